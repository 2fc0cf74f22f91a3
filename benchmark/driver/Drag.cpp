// The designer's phases: bench_designer's drag over the board, and its edits of the whole board.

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

// The designer with the whole board selected by a band: an arrow key, a drag's mouse moves and
// its drop, and Delete, each written and repainted, in every process.
void measureDesignerSelection(Bench& b, Figures& figures)
{
    const Options& o = b.o;
    std::cerr << "designer, the whole board selected: " << o.moveRuns << " runs\n";
    for (int run_ = 0; run_ < o.moveRuns; ++run_) {
        const Result r = run(o.bin / "bench_designer", {std::to_string(o.moves), "selected"}, b.env, b.errLog);
        if (!r.ok) {
            ++figures.selectedFailures;
            std::cerr << "  designer, all selected: " << r.why << "\n";
            continue;
        }
        for (const auto& series : kSelectedSeries) {
            figures.selectedUs[series].push_back(r.values.at(series + "_us"));
            figures.selectedPaintUs[series].push_back(r.values.at(series + "_paint_us"));
            figures.selectedP90Us[series].push_back(r.values.at(series + "_paint_p90_us"));
        }
        figures.selectedDropUs.push_back(r.values.at("selected_drop_paint_us"));
        figures.selectedControls = int(r.values.at("controls"));
        b.noteBusy();
    }
}

}  // namespace driver
