#pragma once

// What the driver's phases share: the options, the running of one program, the windows and
// programs measured, and the figures each phase adds to, which the report and the goals read.

#include "benchmark/common/Quantile.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace driver {

namespace fs = std::filesystem;

using bench::median;
using bench::quantile;

std::int64_t now();

struct Options {
    fs::path bin;
    fs::path out;
    int rounds = 40;
    int warmup = 2;
    int growthRuns = 5;
    int moves = 1000;
    int moveRuns = 3;
};

struct Result {
    bool ok = false;
    std::string why;
    std::map<std::string, double> values;  // "key value" lines of the child's output
    double execNs = 0;
    double endNs = 0;
    long maxRssKiB = 0;
    double cpuMs = 0;  // user and system time of the whole process
};

// Runs one program with stdout on a pipe: the child stamps "exec" on the monotonic clock just
// before execve, the program adds its own stamps, and the end is when wait4 reaps it, which
// also gives its peak resident set.
Result run(const fs::path& program, const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
           const fs::path& errLog, int timeoutSeconds = 180);

// What every phase runs its programs with.
struct Bench {
    Options o;
    fs::path work;    // the dumps, grabs, counts and raw figures
    fs::path errLog;  // every program's stderr
    std::map<std::string, std::string> env;
    // The most of each build tool seen running at once, at the start and after each phase.
    std::map<std::string, int> busy;

    // A window's program: "toolkit", "plain", "loader", or "floor" for its empty window.
    fs::path program(const std::string& window, const std::string& variant) const;
    void noteBusy();
};

inline const std::vector<std::string> kWindows = {"pointboard", "fieldgrid", "plaingrid", "toolgrid", "notegrid", "dialog"};
inline const std::vector<std::string> kVariants = {"toolkit", "plain", "loader"};
// The three, and the empty window of the same size: the floor under the window's start-up.
inline const std::vector<std::string> kTimed = {"toolkit", "plain", "loader", "floor"};

// The empty window a window's start-up is set against: one of the board's size, one of the grids'.
std::string floorOf(const std::string& window);
std::string binaryName(std::string key);
inline const std::vector<std::string> kFloors = {"empty-board", "empty-grid", "empty-dialog"};
inline const std::vector<int> kCheckDpis = {96, 120};
// The dpi the description's pixels are for: at any other the peers, laid out at those pixels,
// are drawn at the places the toolkit scaled its window to.
inline constexpr int kDescribedDpi = 96;

// The sizes of the synthetic windows and groups, and the designer's series.
inline const std::vector<int> kGrowthSizes = {1000, 4000, 16000};
// The real board window (0), then the synthetic groups.
inline const std::vector<int> kMoveGroups = {0, 4000, 16000};
inline const std::vector<int> kTabGroups = {648, 4000, 16000};
inline const std::vector<std::string> kDragSeries = {"free", "grid", "plain"};
// What bench_designer times with the whole board selected, by the names it prints them under.
inline const std::vector<std::string> kSelectedSeries = {"selected_arrow", "selected_drag", "selected_delete"};
// The moves or presses of each series callgrind counts.
inline constexpr int kCountedMoves = 200;

struct Startup {
    std::vector<double> paint, main, exit, rss, cpu;
    std::map<int, double> paintByRound;
    int failures = 0;
    std::string lastFailure;
};

struct Check {
    bool sameWidgets = false;
    int differingLines = 0;
    std::string firstDifference;
    long differingPixels = -1;
    long pixels = 0;
    std::string sizes;      // when the grabs differ in size: both sizes
    std::string where;      // the box the differing pixels lie in, and the controls they fall in
    std::string ownLayout;  // where the peer drew at the toolkit's places: how its own differed
};

struct StateCheck {
    std::string window, state;
    int dpi;
    std::map<std::string, Check> peers;
};

// Everything the phases measured.
struct Figures {
    std::vector<StateCheck> checks;
    std::map<std::string, Startup> startup;
    std::map<int, std::vector<double>> buildMs, showMs, totalMs, growthRss;
    int growthFailures = 0;
    std::map<int, std::vector<double>> moveUs, movePaintUs, moveUnpaintedUs;
    std::map<int, int> groupSize;
    int moveFailures = 0;
    std::map<int, std::vector<double>> tabUs, tabPaintUs, tabUnpaintedUs;
    int tabFailures = 0;
    std::map<std::string, std::vector<double>> dragUs, dragPaintUs, dragP90Us;
    int dragFailures = 0;
    // The same, each process's medians, with the whole board selected; and each process's drop.
    std::map<std::string, std::vector<double>> selectedUs, selectedPaintUs, selectedP90Us;
    std::vector<double> selectedDropUs;
    int selectedControls = 0;
    int selectedFailures = 0;
    std::map<std::string, double> startInstructions;
    std::map<int, double> moveInstructions, tabInstructions;
    std::map<std::string, double> dragInstructions;
};

// The phases, in the order the driver runs them.
void checkSameWindow(Bench& b, Figures& f);      // SameWindow.cpp
void measureStartup(Bench& b, Figures& f);       // Startup.cpp
void measureGrowth(Bench& b, Figures& f);        // Growth.cpp
void measureArrowKeys(Bench& b, Figures& f);     // Growth.cpp
void measureTabPresses(Bench& b, Figures& f);    // Growth.cpp
void measureDesignerDrag(Bench& b, Figures& f);  // Drag.cpp
void measureDesignerSelection(Bench& b, Figures& f);  // Drag.cpp
void countStartup(Bench& b, Figures& f);         // Instructions.cpp
void countSteps(Bench& b, Figures& f);           // Instructions.cpp

// The report's figures: the time of a run, numbers as the tables write them.
double pairedRatio(const std::map<int, double>& a, const std::map<int, double>& b);
std::string fixed(double v, int decimals);
std::string ratio(double a, double b);
std::string grouped(double v);

// A start-up program's callgrind count by "<window>-<program>"; NaN where there is none.
double instructions(const Figures& f, const std::string& key);
// A program's figures above the empty window of its size.
struct Above {
    double instructions, paint, rss;
};
Above above(Figures& f, const std::string& w, const std::string& v);

// The results' tables (Report.cpp), with the goals' (Goals.cpp) among them.
std::string results(const Options& o, Figures f);
std::string goals(Figures& f);

struct Machine {
    std::string cpu, memory, qt, kernel, os, date;
    long cores = 0;
};

Machine machine();
std::map<std::string, int> busyProcesses();
std::string loadAverage();

// The whole report, as docs/benchmark.md holds it.
std::string document(const Machine& m, const Bench& b, const std::string& loadBefore, const std::string& loadAfter, double minutes,
                     const std::string& results);

}  // namespace driver
