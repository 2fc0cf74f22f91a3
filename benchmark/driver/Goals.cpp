// The goals the figures are judged against, and their verdicts.

#include "Driver.h"

#include <cmath>
#include <sstream>

namespace driver {

namespace {

std::string verdict(bool met)
{
    return met ? "**met**" : "**not met**";
}

}  // namespace

// Start-up is judged on the paired ratio and the instruction counts together, as both hold
// better than the medians on a shared machine; the medians are given beside them.
std::string goals(Figures& f)
{
    auto& startup = f.startup;
    auto& moveUs = f.moveUs;
    auto& movePaintUs = f.movePaintUs;
    auto& tabUs = f.tabUs;
    auto& tabPaintUs = f.tabPaintUs;
    auto& moveInstructions = f.moveInstructions;
    auto& tabInstructions = f.tabInstructions;
    const auto instructions = [&f](const std::string& key) { return driver::instructions(f, key); };
    const auto above = [&f](const std::string& w, const std::string& v) { return driver::above(f, w, v); };
    std::ostringstream t;
    constexpr double kBoardInstructionsGoal = 0.5;  // pointboard, × the plain-Qt peer's instructions
    constexpr double kBoardTimeGoal = 0.6;          // pointboard, × the plain-Qt peer's paired time
    constexpr double kGridGoal = 0.9;               // each grid, × the plain-Qt peer, in both
    constexpr double kDialogGoal = 1.0;             // the example dialog: no slower than plain Qt, in both
    constexpr double kMemoryGoal = 1.0;             // peak resident set, × the plain-Qt peer
    constexpr double kMoveGoalUs = 0.5 * 184;       // an arrow-key move with its repaint at 648 buttons
    constexpr double kMoveGrowthGoal = 2.0;         // the same at 16,000 buttons, × at 648
    constexpr double kTabGoal = 1.3;                // a Tab press at 16,000 buttons, × at 648
    const auto within = [](double figure, double goal) { return !std::isnan(figure) && figure <= goal; };
    t << "\n### Goals\n\n| goal | figure | verdict |\n|---|---|---|\n";
    for (const auto& w : kWindows) {
        const Startup& a = startup[w + "-toolkit"];
        const Startup& p = startup[w + "-plain"];
        const double paired = pairedRatio(a.paintByRound, p.paintByRound);
        const double instr = instructions(w + "-toolkit") / instructions(w + "-plain");
        const double rss = median(a.rss) / median(p.rss);
        const bool board = w == "pointboard";
        const double otherGoal = w == "dialog" ? kDialogGoal : kGridGoal;
        const double instrGoal = board ? kBoardInstructionsGoal : otherGoal;
        const double timeGoal = board ? kBoardTimeGoal : otherGoal;
        const auto aa = above(w, "toolkit");
        const auto pa = above(w, "plain");
        t << "| " << w << " start-up ≤ " << fixed(instrGoal, 1) << " × plain Qt's instructions and ≤ " << fixed(timeGoal, 1)
          << " × its paired time | instructions " << fixed(instr, 3) << "× (" << fixed(instructions(w + "-toolkit") / 1e6, 1)
          << " M vs " << fixed(instructions(w + "-plain") / 1e6, 1) << " M); paired " << fixed(paired, 3) << "×; medians "
          << fixed(median(a.paint) / median(p.paint), 2) << "× (" << fixed(median(a.paint), 1) << " ms vs "
          << fixed(median(p.paint), 1) << " ms); above the floor " << ratio(aa.instructions, pa.instructions)
          << " the instructions, " << ratio(aa.paint, pa.paint) << " the paired time | "
          << verdict(within(instr, instrGoal) && within(paired, timeGoal)) << " |\n"
          << "| " << w << " peak memory ≤ " << fixed(kMemoryGoal, 1) << " × plain Qt | " << fixed(rss, 3) << "× ("
          << fixed(median(a.rss), 1) << " MiB vs " << fixed(median(p.rss), 1) << " MiB; above the floor "
          << fixed(aa.rss, 2) << " MiB vs " << fixed(pa.rss, 2) << " MiB) | " << verdict(within(rss, kMemoryGoal)) << " |\n";
    }
    const double move648 = median(movePaintUs[0]);
    const double moveGrew = median(movePaintUs[16000]) / move648;
    const double handlingGrew = median(moveUs[16000]) / median(moveUs[0]);
    const bool counted = moveInstructions.count(16000) && moveInstructions.count(0);
    const double instructionsGrew = counted ? moveInstructions[16000] / moveInstructions[0] : NAN;
    const double tabGrew = median(tabUs[16000]) / median(tabUs[648]);
    const bool tabCounted = tabInstructions.count(16000) && tabInstructions.count(648);
    const double tabInstructionsGrew = tabCounted ? tabInstructions[16000] / tabInstructions[648] : NAN;
    t << "| arrow-key move with its repaint at 648 buttons ≤ 0.5 × 184 µs (" << fixed(kMoveGoalUs, 0) << " µs) | "
      << fixed(move648, 1) << " µs (" << fixed(move648 / 184, 2) << " × 184 µs); handling alone " << fixed(median(moveUs[0]), 1)
      << " µs | " << verdict(within(move648, kMoveGoalUs)) << " |\n"
      << "| arrow-key move with its repaint at 16,000 buttons ≤ " << fixed(kMoveGrowthGoal, 0) << " × at 648 | "
      << fixed(moveGrew, 2) << "× (" << fixed(median(movePaintUs[16000]), 1) << " µs); handling alone " << fixed(handlingGrew, 2)
      << "×; " << (counted ? fixed(instructionsGrew, 3) + "× the instructions in the rule" : std::string("no instruction counts"))
      << " | " << verdict(within(moveGrew, kMoveGrowthGoal)) << " |\n"
      << "| Tab press across a group of 16,000 ≤ " << fixed(kTabGoal, 1) << " × across 648, in handling time and in instructions | "
      << fixed(tabGrew, 2) << "× the handling time (" << fixed(median(tabUs[16000]), 1) << " µs vs " << fixed(median(tabUs[648]), 1)
      << " µs); " << (tabCounted ? fixed(tabInstructionsGrew, 3) + "× the instructions" : std::string("no instruction counts"))
      << "; " << ratio(median(tabPaintUs[16000]), median(tabPaintUs[648])) << " with repaint | "
      << verdict(within(tabGrew, kTabGoal) && within(tabInstructionsGrew, kTabGoal)) << " |\n";
    // With the whole board selected, each to its repaint: a key's move and Delete are each written
    // at once, a drag's move shows within the frame it came in.
    const struct {
        const char* series;
        const char* what;
        double goalMs;
    } selectedGoals[] = {
        {"selected_arrow", "arrow-key move of the whole board selected, written and repainted", 50},
        {"selected_drag", "drag step of the whole board selected, to its repaint, within one 60 Hz frame", 1000.0 / 60},
        {"selected_delete", "Delete of the whole board selected, written and repainted", 100},
    };
    for (const auto& g : selectedGoals) {
        const double ms = median(f.selectedPaintUs[g.series]) / 1e3;
        t << "| " << g.what << " ≤ " << fixed(g.goalMs, 1) << " ms | " << fixed(ms, 2) << " ms (90th percentile "
          << fixed(median(f.selectedP90Us[g.series]) / 1e3, 2) << " ms); handling alone "
          << fixed(median(f.selectedUs[g.series]) / 1e3, 2) << " ms | " << verdict(within(ms, g.goalMs)) << " |\n";
    }
    return t.str();
}

}  // namespace driver
