// The growth phases: synthetic windows built and shown, and arrow-key moves and Tab presses along
// one group, each measurement a process of bench_growth.

#include "Driver.h"

#include <iostream>

namespace driver {

// Growth: one process per measurement, the sizes interleaved.
void measureGrowth(Bench& b, Figures& figures)
{
    const Options& o = b.o;
    const auto& env = b.env;
    const fs::path& errLog = b.errLog;
    auto& buildMs = figures.buildMs;
    auto& showMs = figures.showMs;
    auto& totalMs = figures.totalMs;
    auto& growthRss = figures.growthRss;
    int& growthFailures = figures.growthFailures;
    std::cerr << "growth: " << o.growthRuns << " runs of each size\n";
    for (int run_ = 0; run_ < o.growthRuns + 1; ++run_) {
        for (int n : kGrowthSizes) {
            const Result r = run(o.bin / "bench_growth", {"build", std::to_string(n)}, env, errLog);
            if (run_ == 0)
                continue;  // warm-up
            if (!r.ok) {
                ++growthFailures;
                std::cerr << "  build " << n << ": " << r.why << "\n";
                continue;
            }
            buildMs[n].push_back(r.values.at("build_ms"));
            showMs[n].push_back(r.values.at("show_ms"));
            totalMs[n].push_back(r.values.at("total_ms"));
            growthRss[n].push_back(double(r.maxRssKiB) / 1024.0);
        }
        b.noteBusy();
    }
}

// Arrow-key moves: the real board window, then the synthetic groups.
void measureArrowKeys(Bench& b, Figures& figures)
{
    const Options& o = b.o;
    const auto& env = b.env;
    const fs::path& errLog = b.errLog;
    auto& moveUs = figures.moveUs;
    auto& movePaintUs = figures.movePaintUs;
    auto& moveUnpaintedUs = figures.moveUnpaintedUs;
    auto& groupSize = figures.groupSize;
    int& moveFailures = figures.moveFailures;
    std::cerr << "arrow-key moves: " << o.moveRuns << " runs of " << o.moves << " moves on each group\n";
    for (int run_ = 0; run_ < o.moveRuns; ++run_) {
        for (int n : kMoveGroups) {
            const Result r = run(o.bin / "bench_growth", {"moves", std::to_string(n), std::to_string(o.moves)}, env, errLog);
            if (!r.ok) {
                ++moveFailures;
                std::cerr << "  moves " << n << ": " << r.why << "\n";
                continue;
            }
            groupSize[n] = int(r.values.at("controls"));
            moveUs[n].push_back(r.values.at("move_us"));
            movePaintUs[n].push_back(r.values.at("move_paint_us"));
            moveUnpaintedUs[n].push_back(r.values.at("move_unpainted_us"));
        }
        b.noteBusy();
    }
}

// Tab presses across one group with none of it checked, between a button before the group
// and one after it.
void measureTabPresses(Bench& b, Figures& figures)
{
    const Options& o = b.o;
    const auto& env = b.env;
    const fs::path& errLog = b.errLog;
    auto& tabUs = figures.tabUs;
    auto& tabPaintUs = figures.tabPaintUs;
    auto& tabUnpaintedUs = figures.tabUnpaintedUs;
    int& tabFailures = figures.tabFailures;
    std::cerr << "Tab presses: " << o.moveRuns << " runs of " << o.moves << " presses on each group\n";
    for (int run_ = 0; run_ < o.moveRuns; ++run_) {
        for (int n : kTabGroups) {
            const Result r = run(o.bin / "bench_growth", {"tabs", std::to_string(n), std::to_string(o.moves)}, env, errLog);
            if (!r.ok) {
                ++tabFailures;
                std::cerr << "  tabs " << n << ": " << r.why << "\n";
                continue;
            }
            tabUs[n].push_back(r.values.at("tab_us"));
            tabPaintUs[n].push_back(r.values.at("tab_paint_us"));
            tabUnpaintedUs[n].push_back(r.values.at("tab_unpainted_us"));
        }
        b.noteBusy();
    }
}

}  // namespace driver
