// The designer's phases: bench_designer's drag over the board, and its edits of the whole board.

#include "Driver.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace driver {

namespace {

using SeriesFigures = std::map<std::string, std::vector<double>>;

// Each series' three figures from a run of bench_designer: its time, its time to the repaint,
// and the 90th percentile of its repaints.
void takeSeries(const Result& r, const std::vector<std::string>& names, SeriesFigures& us, SeriesFigures& paintUs,
                SeriesFigures& p90Us)
{
    for (const auto& series : names) {
        us[series].push_back(r.values.at(series + "_us"));
        paintUs[series].push_back(r.values.at(series + "_paint_us"));
        p90Us[series].push_back(r.values.at(series + "_paint_p90_us"));
    }
}

}  // namespace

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
        takeSeries(r, kDragSeries, figures.dragUs, figures.dragPaintUs, figures.dragP90Us);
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
        takeSeries(r, kSelectedSeries, figures.selectedUs, figures.selectedPaintUs, figures.selectedP90Us);
        figures.selectedDropUs.push_back(r.values.at("selected_drop_paint_us"));
        figures.selectedControls = int(r.values.at("controls"));
        b.noteBusy();
    }
}

}  // namespace driver
