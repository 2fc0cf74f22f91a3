// The designer's phase: bench_designer's drag over the board.

#include "Driver.h"

#include <iostream>

namespace driver {

// The designer's drag over the board: a move with Alt held, one on the grid, and the same
// control moved by setGeometry with design mode off, each series in every process.
void measureDesignerDrag(Bench& b, Figures& figures)
{
    const Options& o = b.o;
    const auto& env = b.env;
    const fs::path& errLog = b.errLog;
    auto& dragUs = figures.dragUs;
    auto& dragPaintUs = figures.dragPaintUs;
    auto& dragP90Us = figures.dragP90Us;
    int& dragFailures = figures.dragFailures;
    std::cerr << "designer drag: " << o.moveRuns << " runs of " << o.moves << " mouse moves in each series\n";
    for (int run_ = 0; run_ < o.moveRuns; ++run_) {
        const Result r = run(o.bin / "bench_designer", {std::to_string(o.moves)}, env, errLog);
        if (!r.ok) {
            ++dragFailures;
            std::cerr << "  designer: " << r.why << "\n";
            continue;
        }
        for (const auto& series : kDragSeries) {
            dragUs[series].push_back(r.values.at(series + "_us"));
            dragPaintUs[series].push_back(r.values.at(series + "_paint_us"));
            dragP90Us[series].push_back(r.values.at(series + "_paint_p90_us"));
        }
        b.noteBusy();
    }
}

}  // namespace driver
