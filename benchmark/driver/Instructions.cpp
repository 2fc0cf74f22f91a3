// The counting phases: callgrind's instructions for each start-up program, and per step inside
// the rules the growth and designer programs time.

#include "Driver.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace driver {

namespace {

// Callgrind's total count in its output file; NaN where it wrote none.
double totalsOf(const fs::path& file)
{
    std::ifstream in(file);
    double total = NAN;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
            total = std::atof(line.substr(line.find(':') + 1).c_str());
    return total;
}

}  // namespace

// Instructions of each start-up program from exec to exit, counted by callgrind: exact, so
// they show what each way of building the window costs whatever else the machine does.
void countStartup(Bench& b, Figures& figures)
{
    const Options& o = b.o;
    if (fs::exists("/usr/bin/valgrind")) {
        std::cerr << "counting start-up instructions with callgrind\n";
        auto count = [&](const std::string& name, const fs::path& program) {
            const fs::path outFile = b.work / ("callgrind-" + name + ".out");
            const Result r = run("/usr/bin/valgrind", {"--tool=callgrind", "--callgrind-out-file=" + outFile.string(), program.string()},
                                 b.env, b.errLog, 600);
            const double total = totalsOf(outFile);
            if (r.ok && !std::isnan(total))
                figures.startInstructions[name] = total;
            else
                std::cerr << "  callgrind " << name << ": " << (r.ok ? "no totals" : r.why) << "\n";
        };
        for (const auto& w : kWindows)
            for (const auto& v : kVariants)
                count(w + "-" + v, b.program(w, v));
        // Each empty window once; every window of its size is set against the same count.
        for (const auto& floor : kFloors)
            count(floor, o.bin / ("bench_" + binaryName(floor)));
        for (const auto& w : kWindows)
            if (figures.startInstructions.count(floorOf(w)))
                figures.startInstructions[w + "-floor"] = figures.startInstructions[floorOf(w)];
    }
}

// Instructions in the form's arrow-key rule per move and in its Tab rule per press, counted
// by callgrind where it is installed: unlike times on a shared machine they do not move from
// run to run, so they show how each rule itself grows with the group. The designer's are
// those of a whole drag move, its repaint included, one series to a process.
void countSteps(Bench& b, Figures& figures)
{
    const Options& o = b.o;
    const fs::path valgrind = "/usr/bin/valgrind";
    // Callgrind's count inside the functions `toggle` names while `args` run, per one of their
    // `steps`; NaN when it could not count.
    auto perStep = [&](const std::string& name, const std::vector<std::string>& args, const std::string& toggle, int steps) {
        const fs::path outFile = b.work / ("callgrind-" + name + ".out");
        std::vector<std::string> all = {"--tool=callgrind", "--toggle-collect=" + toggle, "--callgrind-out-file=" + outFile.string()};
        all.insert(all.end(), args.begin(), args.end());
        const Result r = run(valgrind, all, b.env, b.errLog, 600);
        const double total = totalsOf(outFile);
        if (r.ok && !std::isnan(total))
            return total / steps;
        std::cerr << "  callgrind " << name << ": " << (r.ok ? "no totals" : r.why) << "\n";
        return double(NAN);
    };
    const auto keep = [](auto& counts, const auto& key, double count) {
        if (!std::isnan(count))
            counts[key] = count;
    };
    if (fs::exists(valgrind)) {
        const std::string growth = (o.bin / "bench_growth").string();
        std::cerr << "counting instructions per move with callgrind\n";
        // Both walks, and their unmeasured moves.
        for (int n : kMoveGroups)
            keep(figures.moveInstructions, n,
                 perStep("moves-" + std::to_string(n), {growth, "moves", std::to_string(n), std::to_string(kCountedMoves)},
                         "form::TabSequence::arrowKey*", 2 * (kCountedMoves + 20)));
        std::cerr << "counting instructions per Tab press with callgrind\n";
        for (int n : kTabGroups)
            keep(figures.tabInstructions, n,
                 perStep("tabs-" + std::to_string(n), {growth, "tabs", std::to_string(n), std::to_string(kCountedMoves)},
                         "form::TabSequence::tab*", 2 * (kCountedMoves + 20)));
        std::cerr << "counting instructions per designer move with callgrind\n";
        // bench_designer's series run through one function of its own, whose name leads with its
        // return type; what it calls is named after it too and must not toggle the count back.
        for (const auto& series : kDragSeries)
            keep(figures.dragInstructions, series,
                 perStep("designer-" + series,
                         {(o.bin / "bench_designer").string(), std::to_string(kCountedMoves), series},
                         "void (anonymous namespace)::timedSeries<*", kCountedMoves + 20));
    }
}

}  // namespace driver
