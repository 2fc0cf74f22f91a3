// bench_driver: runs the benchmark's programs as separate processes, times them from the
// outside, and writes the report. Start-up: each window's three programs (toolkit, plain Qt,
// runtime loader) in interleaved rounds. Growth: synthetic windows of 1,000 to 16,000 radio
// buttons, and arrow-key moves along the board's lattice and along the synthetic groups. The
// designer: a drag over the board's lattice, each mouse move to its repaint, and a move, a drag
// and a removal of the whole board selected.

#include "Driver.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

namespace driver {

std::string floorOf(const std::string& window)
{
    if (window == "pointboard")
        return "empty-board";
    return window == "dialog" ? "empty-dialog" : "empty-grid";
}

// The programs' targets are named as every target is, with underscores; the report's keys keep
// their hyphens.
std::string binaryName(std::string key)
{
    std::replace(key.begin(), key.end(), '-', '_');
    return key;
}

fs::path Bench::program(const std::string& w, const std::string& v) const
{
    return o.bin / (v == "floor" ? "bench_" + binaryName(floorOf(w)) : "bench_" + w + "_" + v);
}

void Bench::noteBusy()
{
    for (const auto& [name, count] : busyProcesses())
        busy[name] = std::max(busy[name], count);
}

}  // namespace driver

namespace {

using namespace driver;

int usage()
{
    std::cerr << "usage: bench_driver --bin DIR --out FILE [--rounds N] [--warmup N] [--growth-runs N] [--moves N] [--move-runs N]\n";
    return 2;
}

// The options, and the folders and environment every program runs in; nothing for options that
// make no sense.
std::optional<Bench> setUp(int argc, char** argv)
{
    Bench b;
    Options& o = b.o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--bin") o.bin = next();
        else if (a == "--out") o.out = next();
        else if (a == "--rounds") o.rounds = std::atoi(next().c_str());
        else if (a == "--warmup") o.warmup = std::atoi(next().c_str());
        else if (a == "--growth-runs") o.growthRuns = std::atoi(next().c_str());
        else if (a == "--moves") o.moves = std::atoi(next().c_str());
        else if (a == "--move-runs") o.moveRuns = std::atoi(next().c_str());
        else return std::nullopt;
    }
    if (o.bin.empty() || o.out.empty() || o.rounds < 1)
        return std::nullopt;

    b.work = o.bin / "results";
    fs::create_directories(b.work);
    const fs::path runtime = o.bin / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    b.errLog = b.work / "stderr.log";
    std::ofstream(b.errLog, std::ios::trunc).close();
    b.env = {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_FONT_DPI", "96"}, {"XDG_RUNTIME_DIR", runtime.string()}, {"BENCH_FD", "1"}};
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<Bench> set = setUp(argc, argv);
    if (!set)
        return usage();
    Bench& b = *set;
    const Options& o = b.o;

    const Machine m = machine();
    b.busy = busyProcesses();
    const std::string loadBefore = loadAverage();
    const auto started = now();

    Figures figures;
    checkSameWindow(b, figures);
    measureStartup(b, figures);
    measureGrowth(b, figures);
    measureArrowKeys(b, figures);
    measureTabPresses(b, figures);
    measureDesignerDrag(b, figures);
    measureDesignerSelection(b, figures);
    countStartup(b, figures);
    countSteps(b, figures);
    const double minutes = double(now() - started) / 60e9;
    const std::string loadAfter = loadAverage();

    const std::string t = results(o, figures);
    std::cout << "\n" << t;
    std::ofstream report(o.out, std::ios::trunc);
    report << document(m, b, loadBefore, loadAfter, minutes, t);
    if (!report) {
        std::cerr << "cannot write " << o.out << "\n";
        return 1;
    }
    std::cout << "\nReport written to " << o.out.string() << " (" << fixed(minutes, 1) << " minutes).\n";
    if (!b.busy.empty())
        std::cout << "Other work was running on this machine meanwhile; see the report.\n";
    return 0;
}
