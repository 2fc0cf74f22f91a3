// The growth phases: synthetic windows built and shown, and arrow-key moves and Tab presses along
// one group, each measurement a process of bench_growth.

#include "Driver.h"

#include <initializer_list>
#include <iostream>
#include <map>
#include <utility>
#include <vector>

namespace driver {

// Growth: one process per measurement, the sizes interleaved.
void measureGrowth(Bench& b, Figures& figures)
{
    const Options& o = b.o;
    std::cerr << "growth: " << o.growthRuns << " runs of each size\n";
    for (int run_ = 0; run_ < o.growthRuns + 1; ++run_) {
        for (int n : kGrowthSizes) {
            const Result r = run(o.bin / "bench_growth", {"build", std::to_string(n)}, b.env, b.errLog);
            if (run_ == 0)
                continue;  // warm-up
            if (!r.ok) {
                ++figures.growthFailures;
                std::cerr << "  build " << n << ": " << r.why << "\n";
                continue;
            }
            figures.buildMs[n].push_back(r.values.at("build_ms"));
            figures.showMs[n].push_back(r.values.at("show_ms"));
            figures.totalMs[n].push_back(r.values.at("total_ms"));
            figures.growthRss[n].push_back(double(r.maxRssKiB) / 1024.0);
        }
        b.noteBusy();
    }
}

namespace {

using Series = std::map<int, std::vector<double>>;

// Key presses along groups of each size, one bench_growth process of `mode` a group and run;
// each value it prints under a name of `kept` goes to the series beside the name.
int measureKeys(Bench& b, const char* mode, const char* what, const std::vector<int>& groups,
                std::initializer_list<std::pair<const char*, Series*>> kept, std::map<int, int>* groupSize = nullptr)
{
    const Options& o = b.o;
    int failures = 0;
    std::cerr << what << ": " << o.moveRuns << " runs of " << o.moves << " presses on each group\n";
    for (int run_ = 0; run_ < o.moveRuns; ++run_) {
        for (int n : groups) {
            const Result r = run(o.bin / "bench_growth", {mode, std::to_string(n), std::to_string(o.moves)}, b.env, b.errLog);
            if (!r.ok) {
                ++failures;
                std::cerr << "  " << mode << " " << n << ": " << r.why << "\n";
                continue;
            }
            if (groupSize)
                (*groupSize)[n] = int(r.values.at("controls"));
            for (const auto& [name, series] : kept)
                (*series)[n].push_back(r.values.at(name));
        }
        b.noteBusy();
    }
    return failures;
}

}  // namespace

// Arrow-key moves: the real board window, then the synthetic groups.
void measureArrowKeys(Bench& b, Figures& figures)
{
    figures.moveFailures += measureKeys(b, "moves", "arrow-key moves", kMoveGroups,
                                        {{"move_us", &figures.moveUs},
                                         {"move_paint_us", &figures.movePaintUs},
                                         {"move_unpainted_us", &figures.moveUnpaintedUs}},
                                        &figures.groupSize);
}

// Tab presses across one group with none of it checked, between a button before the group
// and one after it.
void measureTabPresses(Bench& b, Figures& figures)
{
    figures.tabFailures += measureKeys(b, "tabs", "Tab presses", kTabGroups,
                                       {{"tab_us", &figures.tabUs},
                                        {"tab_paint_us", &figures.tabPaintUs},
                                        {"tab_unpainted_us", &figures.tabUnpaintedUs}});
}

}  // namespace driver
