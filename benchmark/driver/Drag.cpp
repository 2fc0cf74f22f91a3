// The designer's phase: bench_designer's drag over the board.

#include "Driver.h"

#include <iostream>

namespace driver {

// The designer's drag over the board: a move with Alt held, one on the grid, and the same
// control moved by setGeometry with design mode off, each series in every process.
void measureDesignerDrag(Bench& b, Figures& figures)
{
    const Options& o = b.o;
    std::cerr << "designer drag: " << o.moveRuns << " runs of " << o.moves << " mouse moves in each series\n";
    for (int run_ = 0; run_ < o.moveRuns; ++run_) {
        const Result r = run(o.bin / "bench_designer", {std::to_string(o.moves)}, b.env, b.errLog);
        if (!r.ok) {
            ++figures.dragFailures;
            std::cerr << "  designer: " << r.why << "\n";
            continue;
        }
        for (const auto& series : kDragSeries) {
            figures.dragUs[series].push_back(r.values.at(series + "_us"));
            figures.dragPaintUs[series].push_back(r.values.at(series + "_paint_us"));
            figures.dragP90Us[series].push_back(r.values.at(series + "_paint_p90_us"));
        }
        b.noteBusy();
    }
}

}  // namespace driver
