// The report: the tables of figures, and the whole page docs/benchmark.md holds.

#include "Driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace driver {

// The median over rounds of a's time over b's in the same round: the two ran one after the
// other, so a slow spell of the shared machine tends to fall on both.
double pairedRatio(const std::map<int, double>& a, const std::map<int, double>& b)
{
    // Only rounds present in both maps count, and a round whose b time is not positive is skipped.
    // For example, a {1: 30, 2: 66} and b {1: 20, 2: 40} give ratios 1.5 and 1.65, whose median is
    // taken.
    std::vector<double> r;
    for (const auto& [round, t] : a)
        if (const auto it = b.find(round); it != b.end() && it->second > 0)
            r.push_back(t / it->second);
    return median(r);
}

std::string fixed(double v, int decimals)
{
    // A NaN, as missing figures produce, prints as "n/a", so every table cell built from absent
    // data reads the same.
    if (std::isnan(v))
        return "n/a";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string ratio(double a, double b)
{
    // Gives "n/a" for a missing value or a non-positive divisor, or else the quotient to two
    // places: ratio(3, 2) gives "1.50×". Passing 1 as b just formats a ratio already computed, as
    // the paired columns do.
    return std::isnan(a) || std::isnan(b) || b <= 0 ? "n/a" : fixed(a / b, 2) + "×";
}

std::string grouped(double v)
{
    // The value is rounded to the nearest integer first. A comma goes before each digit that
    // leaves a multiple of three digits after it, except straight after a minus sign: 16000 gives
    // "16,000", -1234 gives "-1,234", and -123 stays "-123".
    const std::string digits = std::to_string(static_cast<long long>(std::llround(v)));
    std::string s;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-')
            s += ',';
        s += digits[i];
    }
    return s;
}

double instructions(const Figures& f, const std::string& key)
{
    // A count callgrind never produced comes back as NaN, so the ratios and the fixed figures
    // built from it print "n/a".
    const auto it = f.startInstructions.find(key);
    return it != f.startInstructions.end() ? it->second : NAN;
}

// Each figure is the program's less its window's floor. Instructions subtract the two counts and
// are NaN if either is missing. First paint is the median of same-round differences over the
// rounds both ran. Peak RSS subtracts the two medians. Looking up startup with operator[] inserts
// an empty Startup for any key not yet present.
Above above(Figures& f, const std::string& w, const std::string& v)
{
    const auto pairedAbove = [](const std::map<int, double>& a, const std::map<int, double>& floor) {
        std::vector<double> d;
        for (const auto& [round, t] : a)
            if (const auto it = floor.find(round); it != floor.end())
                d.push_back(t - it->second);
        return median(d);
    };
    auto& startup = f.startup;
    return {instructions(f, w + "-" + v) - instructions(f, w + "-floor"),
            pairedAbove(startup[w + "-" + v].paintByRound, startup[w + "-floor"].paintByRound),
            median(startup[w + "-" + v].rss) - median(startup[w + "-floor"].rss)};
}

// Takes its own copy of the figures: a table's row for a figure that was not measured is made
// empty where the table reads it.
std::string results(const Options& o, Figures f)
{
    // These references point into this function's own copy, so the entries that operator[] inserts
    // below for figures never measured do not reach the caller's Figures.
    auto& checks = f.checks;
    auto& startup = f.startup;
    auto& buildMs = f.buildMs;
    auto& showMs = f.showMs;
    auto& totalMs = f.totalMs;
    auto& growthRss = f.growthRss;
    auto& growthFailures = f.growthFailures;
    auto& moveUs = f.moveUs;
    auto& movePaintUs = f.movePaintUs;
    auto& moveUnpaintedUs = f.moveUnpaintedUs;
    auto& groupSize = f.groupSize;
    auto& moveFailures = f.moveFailures;
    auto& tabUs = f.tabUs;
    auto& tabPaintUs = f.tabPaintUs;
    auto& tabUnpaintedUs = f.tabUnpaintedUs;
    auto& tabFailures = f.tabFailures;
    auto& dragUs = f.dragUs;
    auto& dragPaintUs = f.dragPaintUs;
    auto& dragP90Us = f.dragP90Us;
    auto& dragFailures = f.dragFailures;
    auto& startInstructions = f.startInstructions;
    auto& moveInstructions = f.moveInstructions;
    auto& tabInstructions = f.tabInstructions;
    auto& dragInstructions = f.dragInstructions;
    // These local lambdas hide the free functions of the same names and bind the copied figures,
    // so the tables below call them with a key alone.
    const auto instructions = [&f](const std::string& key) { return driver::instructions(f, key); };
    const auto above = [&f](const std::string& w, const std::string& v) { return driver::above(f, w, v); };
    std::ostringstream t;
    t << "### Start-up: exec to the first completed paint, then an orderly quit\n\n"
      << "Medians over " << o.rounds << " runs (after " << o.warmup << " warm-up rounds), interquartile range in brackets. "
      << "*To main* is the dynamic loader's share (exec to the program's static initialisers); *first paint* is exec to "
         "the window painted and flushed; *to exit* is exec to the process reaped after its window closed; *CPU* is the "
         "process's user and system time to exit, which other work on the machine disturbs less than it does the "
         "clock. *Floor* is the empty window of the same outer size (`bench_empty_board` beside the board, "
         "`bench_empty_grid`, of the grids' size, beside the grids, `bench_empty_dialog` beside the dialog): one `QPushButton` in a `QWidget`, set up as the "
         "plain peer is, with its font, window rules and probe, run in the same rounds as the window's programs.\n\n"
      << "| window | program | to main (ms) | first paint (ms) | to exit (ms) | CPU (ms) | peak RSS (MiB) | runs failed |\n"
      << "|---|---|---:|---:|---:|---:|---:|---:|\n";
    // Rows follow kTimed for each window. The floor's row is labelled with the name of the empty
    // window it uses.
    for (const auto& w : kWindows) {
        for (const auto& v : kTimed) {
            const Startup& s = startup[w + "-" + v];
            // The bracket is the interquartile range, the 25th to the 75th percentile of the
            // first-paint times.
            t << "| " << w << " | " << (v == "floor" ? "floor (`" + floorOf(w) + "`)" : v) << " | " << fixed(median(s.main), 1) << " | " << fixed(median(s.paint), 1) << " ["
              << fixed(quantile(s.paint, 0.25), 1) << "–" << fixed(quantile(s.paint, 0.75), 1) << "] | "
              << fixed(median(s.exit), 1) << " | " << fixed(median(s.cpu), 1) << " | " << fixed(median(s.rss), 1) << " | " << s.failures
              << (s.failures ? " (" + s.lastFailure + ")" : "") << " |\n";
        }
    }
    t << "\n### Start-up ratios: the toolkit's program over each peer\n\n"
      << "*Medians* divides the medians above. *Paired* is the median over rounds of the toolkit's time over the "
         "peer's in the same round, run one after the other, so that a slow spell of the shared machine tends to fall "
         "on both. *Instructions* divides callgrind's counts of everything each process executed from exec to exit "
         "(one run each, exact).\n\n"
      << "| window | first paint ÷ plain: medians | paired | instructions | first paint ÷ loader: medians | paired | "
         "instructions | CPU ÷ plain | peak RSS ÷ plain | peak RSS ÷ loader |\n"
      << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const auto& w : kWindows) {
        const Startup& a = startup[w + "-toolkit"];
        const Startup& p = startup[w + "-plain"];
        const Startup& l = startup[w + "-loader"];
        // The paired ratios are already quotients, so ratio(…, 1) only formats them and turns NaN
        // into "n/a".
        t << "| " << w << " | " << ratio(median(a.paint), median(p.paint)) << " | " << ratio(pairedRatio(a.paintByRound, p.paintByRound), 1)
          << " | " << ratio(instructions(w + "-toolkit"), instructions(w + "-plain")) << " | "
          << ratio(median(a.paint), median(l.paint)) << " | " << ratio(pairedRatio(a.paintByRound, l.paintByRound), 1) << " | "
          << ratio(instructions(w + "-toolkit"), instructions(w + "-loader")) << " | " << ratio(median(a.cpu), median(p.cpu))
          << " | " << ratio(median(a.rss), median(p.rss)) << " | " << ratio(median(a.rss), median(l.rss)) << " |\n";
    }
    // This table is written only when at least one callgrind count was kept. A count missing for
    // any one program prints as "n/a".
    if (!startInstructions.empty()) {
        t << "\nInstructions from exec to exit, in millions:\n\n| window | toolkit | plain | loader | floor |\n|---|---:|---:|---:|---:|\n";
        for (const auto& w : kWindows)
            t << "| " << w << " | " << fixed(instructions(w + "-toolkit") / 1e6, 1) << " | "
              << fixed(instructions(w + "-plain") / 1e6, 1) << " | " << fixed(instructions(w + "-loader") / 1e6, 1) << " | "
              << fixed(instructions(w + "-floor") / 1e6, 1) << " |\n";
    }

    // What each program costs above the empty window: the window's own controls and whatever
    // builds them, without what every Qt program pays to show a window at all.
    t << "\n### Start-up above the floor: each program less the empty window of its size\n\n"
      << "*Instructions* subtracts the floor's callgrind count from the program's. *First paint* is the median over "
         "rounds of the program's time less the floor's in the same round; *÷ plain* divides the toolkit's figure "
         "by the plain peer's, each above the floor. *Peak RSS* subtracts the medians.\n\n"
      << "| window | floor: instructions (M) | first paint (ms) | peak RSS (MiB) | program | instructions above (M) | "
         "first paint above (ms) | peak RSS above (MiB) |\n"
      << "|---|---:|---:|---:|---|---:|---:|---:|\n";
    for (const auto& w : kWindows) {
        // Inside this loop, f names the floor's Startup and hides the copied Figures. The above
        // lambda keeps its own reference to the Figures.
        const Startup& f = startup[w + "-floor"];
        // Only each window's first row carries the floor's three figures; the later rows leave
        // those cells empty.
        bool first = true;
        for (const auto& v : kVariants) {
            const auto a = above(w, v);
            t << "| " << (first ? w : "") << " | "
              << (first ? fixed(instructions(w + "-floor") / 1e6, 1) + " | " + fixed(median(f.paint), 1) + " | "
                              + fixed(median(f.rss), 1)
                        : std::string(" | | "))
              << " | " << v << " | " << fixed(a.instructions / 1e6, 1) << " | " << fixed(a.paint, 1) << " | "
              << fixed(a.rss, 2) << " |\n";
            first = false;
        }
        // This row divides figures that are already above the floor, so it compares what each
        // window's own controls cost.
        const auto a = above(w, "toolkit");
        const auto p = above(w, "plain");
        t << "| | | | | toolkit ÷ plain | " << ratio(a.instructions, p.instructions) << " | " << ratio(a.paint, p.paint)
          << " | " << ratio(a.rss, p.rss) << " |\n";
    }

    t << "\n### Growth: a window of N radio buttons in one group, built from description text and shown\n\n"
      << "Medians over " << o.growthRuns << " runs, each in a fresh process. *Build* is `readForm(nullptr, text)`, "
         "which reads the text and builds the window; *show* is `showWithState(ShowState::Normal)` to the first completed paint.\n\n"
      << "| controls | build (ms) | show to first paint (ms) | total (ms) | µs per control, build | µs per control, total | ÷ at 1,000 | peak RSS (MiB) |\n"
      << "|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    // The median total in milliseconds times 1000 gives microseconds, and dividing by 1000
    // controls gives microseconds per control at the 1,000 size. For example, 50 ms gives 50 µs.
    // This is the base of the "÷ at 1,000" column.
    const double perControl1000 = median(totalMs[1000]) * 1000 / 1000;
    for (int n : kGrowthSizes) {
        // Microseconds per control at size n: a median total of 200 ms at 4,000 controls gives 50
        // µs.
        const double per = median(totalMs[n]) * 1000 / n;
        t << "| " << grouped(n) << " | " << fixed(median(buildMs[n]), 1) << " | " << fixed(median(showMs[n]), 1) << " | "
          << fixed(median(totalMs[n]), 1) << " | " << fixed(median(buildMs[n]) * 1000 / n, 1) << " | " << fixed(per, 1) << " | "
          << ratio(per, perControl1000) << " | " << fixed(median(growthRss[n]), 1) << " |\n";
    }

    t << "\n### Arrow-key moves along one group\n\n"
      << o.moves << " arrow keys sent to the focused control after 20 unmeasured ones: Right to the group's last "
         "button in the tab order, Left back to its first, and so on (on the board the walk also passes the start "
         "button, which sits between the lattice's two layers in the tab order). Each move must move the focus and "
         "check the radio button it lands on. *Handling* is the key event's delivery (the form's rule runs "
         "inside it); *with repaint* adds running the loop until it is idle, which paints what the move changed. "
         "*Unpainted* is the handling of as many moves again in the same process, made one after the other with no "
         "painting between them. Medians per move, the median of " << o.moveRuns << " processes.\n\n"
      << "| group | buttons | size ÷ 648 | handling (µs) | ÷ at 648 | with repaint (µs) | ÷ at 648 | unpainted (µs) | ÷ at 648 | instructions in the rule | ÷ at 648 |\n"
      << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    // Group 0 in the move series is the real board window. Its figures are the base of every "÷ at
    // 648" column below.
    const double board = median(movePaintUs[0]);
    const double boardHandling = median(moveUs[0]);
    // The count checks here and below avoid inserting an entry and leave NaN, so the cells print
    // "n/a".
    const double boardInstructions = moveInstructions.count(0) ? moveInstructions[0] : NAN;
    for (int n : kMoveGroups) {
        // The button count comes from the "controls" value bench_growth printed. It falls back to
        // n when no run of that group succeeded.
        const int size = groupSize.count(n) ? groupSize[n] : n;
        const double instructions = moveInstructions.count(n) ? moveInstructions[n] : NAN;
        // For example, 16,000 buttons give a size ratio of 24.69.
        t << "| " << (n == 0 ? "board lattice" : "synthetic") << " | " << grouped(size) << " | " << fixed(double(size) / 648.0, 2)
          << " | " << fixed(median(moveUs[n]), 1) << " | " << ratio(median(moveUs[n]), boardHandling) << " | "
          << fixed(median(movePaintUs[n]), 1) << " | " << ratio(median(movePaintUs[n]), board) << " | "
          << fixed(median(moveUnpaintedUs[n]), 2) << " | " << ratio(median(moveUnpaintedUs[n]), median(moveUnpaintedUs[0])) << " | "
          << (std::isnan(instructions) ? std::string("n/a") : grouped(instructions)) << " | "
          << ratio(instructions, boardInstructions) << " |\n";
    }
    // True when, at 4,000 or 16,000 buttons, the handling time grew more than the group did while
    // the instruction count grew no more than it. For example, at 16,000 (size ratio 24.69), 40×
    // the board's handling with 24× its instructions qualifies. Any missing count or group size
    // rules that size out.
    const bool timeOutgrows = [&] {
        for (int n : {4000, 16000})
            if (moveInstructions.count(n) && moveInstructions.count(0) && groupSize.count(n)
                && median(moveUs[n]) / boardHandling > double(groupSize[n]) / 648.0
                && moveInstructions[n] / boardInstructions <= double(groupSize[n]) / 648.0)
                return true;
        return false;
    }();
    if (timeOutgrows)
        t << "\nThe handling time grows faster than the group where the instruction count does not: the work per "
             "move is the same at every size, but at 16,000 buttons the widgets no longer fit in the processor's "
             "caches, so the same work takes longer.\n";
    // If either median is NaN, the comparison below is false and the paragraph is left out.
    const double unpaintedGrew = median(moveUnpaintedUs[16000]) / median(moveUnpaintedUs[0]);
    if (unpaintedGrew < median(moveUs[16000]) / boardHandling)
        t << "\nWithout painting between the moves, a move at 16,000 buttons takes " << fixed(unpaintedGrew, 2)
          << " × its time at 648 (" << fixed(median(moveUnpaintedUs[16000]), 2) << " µs against "
          << fixed(median(moveUnpaintedUs[0]), 2) << " µs): the rest of the growth in handling comes after a repaint. "
             "Qt's paint looks at every sibling of the buttons it repaints, 16,000 widgets' worth of memory, and "
             "leaves the processor's caches cold for the next move.\n";
    // The move counts map is empty when no per-move count was kept, and this sentence then stands
    // in for the explanation of the column.
    if (moveInstructions.empty())
        t << "\nInstruction counts need valgrind, which was not found.\n";
    else
        t << "\n*Instructions in the rule* are callgrind's count inside the form's arrow-key rule "
             "(`TabSequence::arrowKey`, which includes moving the focus and checking the button it lands on), per "
             "move over both walks of "
          << kCountedMoves << " moves.\n";

    t << "\n### Tab presses across one group\n\n"
      << "A window of N radio buttons in one group, none of them checked, so that none is a tab stop, between a push "
         "button before the group in the tab order and one after it. " << o.moves << " presses after 20 unmeasured "
         "ones: Tab from the button before to the one after, Shift+Tab back, each press passing the whole group; each "
         "must land on the other button. *Handling*, *with repaint* and *unpainted* as for the arrow keys. Medians "
         "per press, the median of " << o.moveRuns << " processes.\n\n"
      << "| buttons | handling (µs) | ÷ at 648 | with repaint (µs) | ÷ at 648 | unpainted (µs) | ÷ at 648 | instructions in the rule | ÷ at 648 |\n"
      << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (int n : kTabGroups) {
        // The base is the 648-button group's count. When that count is missing, the base is NaN,
        // and every ratio in that column prints "n/a".
        const double instructions = tabInstructions.count(n) ? tabInstructions[n] : NAN;
        const double base = tabInstructions.count(648) ? tabInstructions[648] : NAN;
        // The time ratios are taken against the 648-button group, which is one of the Tab groups.
        t << "| " << grouped(n) << " | " << fixed(median(tabUs[n]), 1) << " | " << ratio(median(tabUs[n]), median(tabUs[648]))
          << " | " << fixed(median(tabPaintUs[n]), 1) << " | " << ratio(median(tabPaintUs[n]), median(tabPaintUs[648])) << " | "
          << fixed(median(tabUnpaintedUs[n]), 2) << " | " << ratio(median(tabUnpaintedUs[n]), median(tabUnpaintedUs[648]))
          << " | " << (std::isnan(instructions) ? std::string("n/a") : grouped(instructions)) << " | " << ratio(instructions, base)
          << " |\n";
    }
    if (!tabInstructions.empty())
        t << "\n*Instructions in the rule* are callgrind's count inside the form's Tab rule (`TabSequence::tab`, "
             "which includes moving the focus), per press over both series of "
          << kCountedMoves << " presses.\n";

    t << "\n### Designer: a mouse move to its repaint, dragging over the board\n\n"
      << "formview's designer in design mode over a copy of the board's description (`bench_designer`): a radio "
         "button in the middle of the lattice is pressed through the design pane, then dragged round a square that "
         "reaches 192 pixels from the press, over the lattice, 4 pixels a move; "
      << o.moves << " moves in each series after 20 unmeasured ones. *Alt held*: every move moves the live control "
         "as far as the pointer went. *On the grid*: the same drag without Alt, which lands the control on the "
         "8-pixel grid, so that it moves at every other move. *setGeometry alone*: with design mode off, the same "
         "control moved along the same path by `QWidget::setGeometry`, what Qt itself takes to move one widget over "
         "the lattice. *Handling* is the `QMouseEvent`'s delivery to the pane (the `setGeometry` call on the third "
         "row); *to repaint* adds running the loop until it is idle, which paints what the move changed and flushes "
         "the window to its backing store: the time from the mouse move to its repaint. Per move, the median of "
      << o.moveRuns << " processes; the last row is the arrow-key move on the board from the table above. Each "
         "drag is let go at the end, and the run fails unless the drop wrote the control's new place into the "
         "file.\n\n"
      << "| series | handling (µs) | to repaint: median (µs) | to repaint: 90th percentile (µs) | ÷ setGeometry alone | "
         "instructions per move | ÷ setGeometry alone |\n"
      << "|---|---:|---:|---:|---:|---:|---:|\n";
    // at() throws for a series not in this map, so every name in kDragSeries needs a label here.
    // The same holds for selectedNames below.
    const std::map<std::string, std::string> dragNames = {
        {"free", "drag, Alt held"}, {"grid", "drag on the grid"}, {"plain", "setGeometry alone, design mode off"}};
    // The "plain" series, setGeometry with design mode off, is the base of both ratio columns.
    const double plainPaint = median(dragPaintUs["plain"]);
    const double plainInstructions = dragInstructions.count("plain") ? dragInstructions["plain"] : NAN;
    for (const auto& series : kDragSeries) {
        const double instructions = dragInstructions.count(series) ? dragInstructions[series] : NAN;
        t << "| " << dragNames.at(series) << " | " << fixed(median(dragUs[series]), 1) << " | "
          << fixed(median(dragPaintUs[series]), 1) << " | " << fixed(median(dragP90Us[series]), 1) << " | "
          << ratio(median(dragPaintUs[series]), plainPaint) << " | "
          << (std::isnan(instructions) ? std::string("n/a") : grouped(instructions)) << " | "
          << ratio(instructions, plainInstructions) << " |\n";
    }
    // This last row sets the board's arrow-key move against the same setGeometry base. It has no
    // percentile or instruction count to give.
    t << "| arrow-key move, not in design mode | " << fixed(median(moveUs[0]), 1) << " | " << fixed(median(movePaintUs[0]), 1)
      << " | n/a | " << ratio(median(movePaintUs[0]), plainPaint) << " | n/a | n/a |\n";
    if (!dragInstructions.empty())
        t << "\n*Instructions per move* are callgrind's count of all that a move runs, its repaint included, over one "
             "series of "
          << kCountedMoves << " moves and its 20 unmeasured ones in a process of its own.\n";

    // The step counts follow from the number of moves: a tenth for the arrow key, a fifth for the
    // drag, and a hundredth for Delete, with floors of 1, 1 and 3. With 1000 moves these give 100,
    // 200 and 10; with 200 moves they give 20, 40 and 3.
    t << "\n### Designer: edits of the whole board selected\n\n"
      << "The same copy of the board in `bench_designer selected`, with every one of its " << f.selectedControls
      << " controls selected by a band dragged through the design pane from the window's bare corner to the "
         "opposite one. *Arrow key*: "
      << std::max(o.moves / 10, 1)
      << " presses of Right and Left in turn, each moving every control by a pixel, written to the file and shown "
         "on the live controls. *Drag*: the middle button of the lattice grabbed and dragged with Alt held along "
         "the path of the drag above, "
      << std::max(o.moves / 5, 1)
      << " mouse moves, each moving every live control; the files wait for the drop. *Delete*: "
      << std::max(o.moves / 100, 3)
      << " presses, each taking every control out of the file and showing the window built again without them; "
         "each is undone and the board selected again, unmeasured, before the next. Each series after 3 "
         "unmeasured steps; each step must leave the controls and the file as the edit says, or the run fails. "
         "*Handling* is the event's delivery, the write included; *to repaint* adds running the loop until it is "
         "idle. Per step, the median of "
      << o.moveRuns << " processes; the drag's drop, which writes every control's new place, is timed once a "
         "process to its repaint.\n\n"
      << "| edit | handling (ms) | to repaint: median (ms) | to repaint: 90th percentile (ms) |\n"
      << "|---|---:|---:|---:|\n";
    const std::map<std::string, std::string> selectedNames = {
        {"selected_arrow", "arrow key"}, {"selected_drag", "drag, a mouse move"}, {"selected_delete", "Delete"}};
    // The selected series are stored in microseconds and shown in milliseconds, to two places.
    for (const auto& series : kSelectedSeries)
        t << "| " << selectedNames.at(series) << " | " << fixed(median(f.selectedUs[series]) / 1e3, 2) << " | "
          << fixed(median(f.selectedPaintUs[series]) / 1e3, 2) << " | " << fixed(median(f.selectedP90Us[series]) / 1e3, 2)
          << " |\n";
    t << "| the drag's drop | n/a | " << fixed(median(f.selectedDropUs) / 1e3, 2) << " | n/a |\n";

    t << goals(f);

    t << "\n### Same window, three ways\n\nEach program once more at each dpi, writing what it built (kind, name, place, "
         "size, state and text of every control) and a grab of the window at its first paint, then at each state the "
         "probe brings it to, by the same calls in every program: *active* once the window has activated and focused "
         "its first tab stop; on the board *clicked* (RadioButton1 focused and clicked by a mouse press and release), "
         "*moved* (the focus and the check moved to RadioButton2, as an arrow key moves them), *held* (the mouse "
         "pressed and held on RadioButton325, which overlaps RadioButton1) and *disabled* (the mouse let go away from "
         "it, RadioButton3 and RadioButton326 disabled); on the grids *edit-focused* (Edit1 given the focus) and "
         "*held* (the mouse pressed and held on Button1). Each state follows from the one before. The peers are "
         "compared with the toolkit's program; where pixels differ, the box they lie in and the toolkit's controls "
         "they fall in, with how many of them each holds.\n\n"
      << "| window | dpi | state | plain: widgets | plain: pixels that differ | loader: widgets | loader: pixels that differ |\n"
      << "|---|---:|---|---|---|---|---|\n";
    // The widgets cell says "same", or the number of dump lines that differ and the first of them.
    auto widgets = [](const Check& c) {
        return c.sameWidgets ? std::string("same") : std::to_string(c.differingLines) + " lines differ; first: " + c.firstDifference;
    };
    // A negative pixel count means no pixel comparison was made. If no sizes are given, there was
    // no grab; otherwise, the two grabs differ in size. The box and the controls the differences
    // fall in are appended when known.
    auto pixels = [](const Check& c) {
        std::string s = c.differingPixels < 0
            ? (c.sizes.empty() ? std::string("no grab to compare") : "grabs differ in size: " + c.sizes)
            : grouped(double(c.differingPixels)) + " of " + grouped(double(c.pixels));
        if (!c.where.empty())
            s += " " + c.where;
        return s;
    };
    // This collects every peer, at every window, dpi and state, that reported a layout of its own,
    // for the sentence below the table.
    std::vector<std::string> apart;
    for (const auto& sc : checks) {
        const Check& p = sc.peers.at("plain");
        const Check& l = sc.peers.at("loader");
        t << "| " << sc.window << " | " << sc.dpi << " | " << sc.state << " | " << widgets(p) << " | " << pixels(p) << " | "
          << widgets(l) << " | " << pixels(l) << " |\n";
        for (const auto& [v, c] : sc.peers)
            if (!c.ownLayout.empty())
                apart.push_back(sc.window + " " + v + " at " + std::to_string(sc.dpi) + " dpi: " + c.ownLayout);
    }
    // The last entry of kCheckDpis is taken as the dpi at which the peers are given the toolkit's
    // layout.
    t << "\nAt " << kCheckDpis.back() << " dpi the toolkit scales its font and its controls to the display, while the "
         "peers, as programs written by hand for one display, keep the description's pixels and font size. There each "
         "peer takes the toolkit's window size, font and places from the toolkit's dump of the same state before "
         "each dump and grab (`BENCH_PLACE`), so that the table compares what is drawn at one layout and the states "
         "and texts of the controls; ";
    if (apart.empty())
        t << "no peer's own layout differed from the toolkit's.\n";
    else {
        t << "the peers' own layouts, at the first paint, differed as follows: ";
        for (std::size_t i = 0; i < apart.size(); ++i)
            t << (i ? "; " : "") << apart[i];
        t << ".\n";
    }
    // The failure line appears only when at least one phase had a failed run.
    if (growthFailures || moveFailures || tabFailures || dragFailures || f.selectedFailures)
        t << "\nFailed growth runs: " << growthFailures << "; failed move runs: " << moveFailures
          << "; failed Tab runs: " << tabFailures << "; failed designer runs: " << dragFailures
          << "; failed designer runs with the board selected: " << f.selectedFailures << ".\n";

    return t.str();
}

// Assembles the whole page: the machine table with the load before and after and the other work
// seen, then the results tables passed in, then the fixed description of how each figure is
// measured.
std::string document(const Machine& m, const Bench& b, const std::string& loadBefore, const std::string& loadAfter, double minutes,
                     const std::string& results)
{
    std::ostringstream doc;
    doc << "# Benchmark\n\n"
        << "Written by `./bench` on " << m.date << "; run it again to replace these figures.\n\n"
        << "## Machine\n\n"
        << "| | |\n|---|---|\n"
        << "| processors | " << m.cores << " × " << m.cpu << " |\n"
        << "| memory | " << m.memory << " |\n"
        << "| system | " << m.os << ", " << m.kernel << " |\n"
        << "| Qt | " << m.qt << ", `offscreen` platform at 96 dpi (the check of the three ways also at 120) |\n"
        << "| build | Release (`build-release/`) |\n"
        << "| load average | " << loadBefore << " before, " << loadAfter << " after; the whole run took " << fixed(minutes, 1)
        << " minutes |\n"
        << "| other work seen | "
        << (b.busy.empty() ? std::string("none of the usual build tools")
                         : [&] {
                               std::string s;
                               for (const auto& [name, count] : b.busy)
                                   s += (s.empty() ? "" : ", ") + name + (count > 1 ? " ×" + std::to_string(count) : "");
                               return s;
                           }())
        << " |\n\n"
        << "The machine is shared with other engineers' builds and tests, so single figures move; medians over "
           "interleaved runs are what to compare, and ratios between programs measured in the same rounds hold "
           "better than absolute times.\n\n"
        << "## Results\n\n"
        << results << "\n"
        << "## How it is measured\n\n"
        << "- **The three programs of each window.** *toolkit* is the shipped program: its own `main` (`shell::run` over "
           "the window library that `add_window()` makes), with a start-up hook beside it that watches for the first "
           "paint. *plain* builds the same widgets in plain Qt code (`QRadioButton`, `QPushButton`, `QLineEdit`, "
           "`QPlainTextEdit`, and small custom-painted widgets for the chart, panel, bevel, image and speed buttons, "
           "which draw their faces by the toolkit's own painting functions) from a table compiled into it, with the "
           "same style, font, geometry and texts, the docked control in a `QVBoxLayout`, and no description and none "
           "of the toolkit's controls at run time: what a person writes by hand. *loader* has Qt's `QUiLoader` build the window "
           "from a `.ui` file that `bench_layout` writes at build time from our own description (read and merged with "
           "the Qt-free description library); it reads and parses that file at run time. The check above compares "
           "what the three built and drew.\n"
        << "- **First completed paint.** Every program installs the same application-wide event filter as its "
           "application object is made. At the first `QEvent::Paint` of a top-level widget it queues a call; Qt "
           "Widgets paints the whole window and flushes it to the backing store in one pass before control returns to "
           "the loop, so the queued call runs once the window is complete. It stamps the time and closes the window, "
           "which ends the program the way a user's close does. A paint event on its own would come before the "
           "children are drawn; a backing-store flush has no public hook.\n"
        << "- **Clock.** The driver's child stamps `CLOCK_MONOTONIC` just before `execve`; the programs stamp the same "
           "clock from their static initialisers and at the first completed paint and write the stamps to a pipe; the "
           "end is when `wait4` reaps the process, which also gives the peak resident set (`ru_maxrss`).\n"
        << "- **Growth** uses `bench_growth`, one process per measurement: description text for N radio buttons on "
           "the board's pitch and column count (each with a caption and a TabOrder), then `readForm(nullptr, text)`, "
           "`build()` and `showWithState(ShowState::Normal)` under a `TApplication`. Arrow-key moves use the real "
           "board window for 648 buttons and such synthetic windows for more; Tab presses use such synthetic "
           "windows, 648 buttons included, with a push button before the group in the tab order and one after it.\n"
        << "- **The designer** uses `bench_designer`, one process per run: the board's description copied to a "
           "temporary folder, formview's `Preview` of it and a `Designer` in design mode over it, as `formview --edit` "
           "makes them, under a `TApplication`. The press, the moves and the release are `QMouseEvent`s sent to the "
           "design pane with `QApplication::sendEvent`, as Qt delivers the platform's once it has found the widget "
           "under the pointer; each move must leave the control where the pointer's way puts it. The edits of the "
           "whole board run in a process of their own (`bench_designer K selected`), the band, the keys and the "
           "mouse sent to the pane the same way.\n"
        << "- **The floor** is `bench_empty_board` and `bench_empty_grid`: a `QWidget` of the board's or the grids' "
           "outer size, title and font holding one `QPushButton`, with the plain peer's application set-up, window "
           "rules and probe. Every Qt Widgets program that shows a window pays at least this; a program's cost above "
           "it is what its own window costs.\n"
        << "- **States** for the check are brought by the probe all three programs share (`BENCH_STATES=1`), on "
           "widgets found by name: mouse presses and releases are `QMouseEvent`s sent to the button with "
           "`QApplication::sendEvent`, so Qt's own button handling takes them in every program; the focus is "
           "`QWidget::setFocus`, the check moved is `QAbstractButton::setChecked`, a disabled button "
           "`QWidget::setEnabled(false)`. The check runs at 96 and 120 dpi (`QT_FONT_DPI`).\n"
        << "- **Noise.** The two processors may share one core, and other engineers' work on the machine slows "
           "some runs by half; the times of each program then fall into a fast group and a spread of slow ones, and "
           "a median can land on either side. The start-up goals are judged on the paired ratio, which compares runs "
           "made one after the other, and callgrind's instruction counts, which do not move, are given beside every "
           "ratio. A program starts faster straight after one that used the same libraries and fonts, so each "
           "round runs every window's three programs in the next of their six orders, and each follows each of the "
           "others equally often. The raw start-up figures are kept in `build-release/benchmark/results/startup.tsv`.\n"
        << "- Timings are reported here only; no test asserts on them.\n";
    return doc.str();
}

}  // namespace driver
