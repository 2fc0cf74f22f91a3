// bench-driver: runs the benchmark's programs as separate processes, times them from the
// outside, and writes the report. Start-up: each window's three programs (toolkit, plain Qt,
// runtime loader) in interleaved rounds. Growth: synthetic windows of 1,000 to 16,000 radio
// buttons, and arrow-key moves along the board's lattice and along the synthetic groups. The
// designer: a drag over the board's lattice, each mouse move to its repaint.

#include "benchmark/common/Quantile.h"

#include <QImage>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::int64_t now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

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
           const fs::path& errLog, int timeoutSeconds = 180)
{
    Result r;
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        const auto eq = s.find('=');
        if (eq != std::string::npos && env.count(s.substr(0, eq)))
            continue;
        envStrings.push_back(s);
    }
    for (const auto& [k, v] : env)
        envStrings.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStrings{program.string()};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argStrings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        r.why = "pipe";
        return r;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int nullFd = open("/dev/null", O_RDONLY);
        const int errFd = open(errLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(nullFd, 0);
        dup2(out[1], 1);
        if (errFd >= 0)
            dup2(errFd, 2);
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        char line[64];
        const int n = std::snprintf(line, sizeof line, "exec %lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
        [[maybe_unused]] auto w = ::write(1, line, std::size_t(n));
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    const std::int64_t deadline = now() + std::int64_t(timeoutSeconds) * 1000000000;
    bool timedOut = false;
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        const int left = int(std::max<std::int64_t>(0, (deadline - now()) / 1000000));
        const int ready = poll(&p, 1, left);
        if (ready == 0) {
            timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        if (ready < 0 && errno == EINTR)
            continue;
        const ssize_t got = read(out[0], buf, sizeof buf);
        if (got <= 0)
            break;
        text.append(buf, std::size_t(got));
    }
    close(out[0]);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    r.endNs = double(now());
    r.maxRssKiB = ru.ru_maxrss;
    r.cpuMs = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    std::istringstream lines(text);
    std::string key;
    double value;
    while (lines >> key >> value)
        r.values[key] = value;
    r.execNs = r.values["exec"];
    if (timedOut)
        r.why = "timed out";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        r.why = "exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    else
        r.ok = true;
    return r;
}

using bench::median;
using bench::quantile;

// The median over rounds of a's time over b's in the same round: the two ran one after the
// other, so a slow spell of the shared machine tends to fall on both.
double pairedRatio(const std::map<int, double>& a, const std::map<int, double>& b)
{
    std::vector<double> r;
    for (const auto& [round, t] : a)
        if (const auto it = b.find(round); it != b.end() && it->second > 0)
            r.push_back(t / it->second);
    return median(r);
}

std::string fixed(double v, int decimals)
{
    if (std::isnan(v))
        return "n/a";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string ratio(double a, double b)
{
    return std::isnan(a) || std::isnan(b) || b <= 0 ? "n/a" : fixed(a / b, 2) + "×";
}

std::string grouped(double v)
{
    const std::string digits = std::to_string(static_cast<long long>(std::llround(v)));
    std::string s;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-')
            s += ',';
        s += digits[i];
    }
    return s;
}

std::string readFirstLine(const fs::path& path, const std::string& prefix)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size());
    return {};
}

std::string trim(std::string s)
{
    const auto b = s.find_first_not_of(" \t:=\"");
    const auto e = s.find_last_not_of(" \t\"");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Other work on this shared machine: compilers, linkers and build tools now running.
std::map<std::string, int> busyProcesses()
{
    static const std::vector<std::string> names = {"cc1plus", "cc1", "ld", "collect2", "ninja", "make", "cmake", "ctest"};
    std::map<std::string, int> seen;
    if (DIR* d = opendir("/proc")) {
        while (dirent* e = readdir(d)) {
            if (!std::isdigit(static_cast<unsigned char>(e->d_name[0])))
                continue;
            std::ifstream comm(std::string("/proc/") + e->d_name + "/comm");
            std::string name;
            if (std::getline(comm, name) && std::find(names.begin(), names.end(), name) != names.end())
                ++seen[name];
        }
        closedir(d);
    }
    return seen;
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

struct Machine {
    std::string cpu, memory, qt, kernel, os, date;
    long cores = 0;
};

Machine machine()
{
    Machine m;
    m.cores = sysconf(_SC_NPROCESSORS_ONLN);
    m.cpu = trim(readFirstLine("/proc/cpuinfo", "model name"));
    const std::string mem = trim(readFirstLine("/proc/meminfo", "MemTotal:"));
    m.memory = fixed(std::atof(mem.c_str()) / 1024.0 / 1024.0, 1) + " GiB";
    m.qt = qVersion();
    utsname u{};
    uname(&u);
    m.kernel = std::string(u.sysname) + " " + u.release + " " + u.machine;
    m.os = trim(readFirstLine("/etc/os-release", "PRETTY_NAME="));
    const std::time_t t = std::time(nullptr);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M UTC", std::gmtime(&t));
    m.date = buf;
    return m;
}

const std::vector<std::string> kWindows = {"pointboard", "fieldgrid", "plaingrid", "toolgrid", "notegrid"};
const std::vector<std::string> kVariants = {"toolkit", "plain", "loader"};
// The three, and the empty window of the same size: the floor under the window's start-up.
const std::vector<std::string> kTimed = {"toolkit", "plain", "loader", "floor"};

// The empty window a window's start-up is set against: one of the board's size, one of the grids'.
std::string floorOf(const std::string& window)
{
    return window == "pointboard" ? "empty-board" : "empty-grid";
}
const std::vector<std::string> kFloors = {"empty-board", "empty-grid"};
const std::vector<int> kCheckDpis = {96, 120};
// The dpi the description's pixels are for: at any other the peers, laid out at those pixels,
// are drawn at the places the toolkit scaled its window to.
constexpr int kDescribedDpi = 96;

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

// A control as a dump gives it: "<kind> <name> <x>,<y> <w>x<h> ...".
struct Placed {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

std::vector<Placed> placed(const std::vector<std::string>& dump)
{
    std::vector<Placed> out;
    for (std::size_t i = 1; i < dump.size(); ++i) {
        std::istringstream in(dump[i]);
        std::string kind, at, size;
        Placed p;
        in >> kind >> p.name >> at >> size;
        if (kind == "ScrollBar")
            p.name += " scroll bar";
        else if (kind == "ScrollCorner")
            p.name = "the scroll bars' corner";
        if (std::sscanf(at.c_str(), "%d,%d", &p.x, &p.y) == 2 && std::sscanf(size.c_str(), "%dx%d", &p.w, &p.h) == 2)
            out.push_back(p);
    }
    return out;
}

// The font a dump's first line names: "window <title> <w>x<h> font <family> <n>px".
std::string fontOf(const std::vector<std::string>& dump)
{
    if (dump.empty())
        return {};
    const auto at = dump[0].find(" font ");
    return at == std::string::npos ? std::string() : dump[0].substr(at + 6);
}

std::vector<std::string> lines(const fs::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// Compares what the toolkit's program and a peer wrote for one window, state and dpi: the files
// "<stem with toolkit>.txt/.png" against those with the peer's name in its place.
Check compare(const fs::path& dir, const std::string& toolkitStem, const std::string& peerStem, const std::string& variant)
{
    Check c;
    const auto a = lines(dir / (toolkitStem + ".txt"));
    const auto b = lines(dir / (peerStem + ".txt"));
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string la = i < a.size() ? a[i] : "(none)";
        const std::string lb = i < b.size() ? b[i] : "(none)";
        if (la != lb) {
            if (!c.differingLines)
                c.firstDifference = "toolkit `" + la + "`, " + variant + " `" + lb + "`";
            ++c.differingLines;
        }
    }
    c.sameWidgets = !a.empty() && c.differingLines == 0;
    const QImage ia(QString::fromStdString((dir / (toolkitStem + ".png")).string()));
    const QImage ib(QString::fromStdString((dir / (peerStem + ".png")).string()));
    if (!ia.isNull() && !ib.isNull() && ia.size() != ib.size())
        c.sizes = "toolkit " + std::to_string(ia.width()) + "×" + std::to_string(ia.height()) + ", " + variant + " "
            + std::to_string(ib.width()) + "×" + std::to_string(ib.height());
    if (!ia.isNull() && ia.size() == ib.size()) {
        const QImage xa = ia.convertToFormat(QImage::Format_RGB32);
        const QImage xb = ib.convertToFormat(QImage::Format_RGB32);
        c.differingPixels = 0;
        c.pixels = long(xa.width()) * xa.height();
        int left = xa.width(), top = xa.height(), right = -1, bottom = -1;
        // The topmost control of the toolkit's window under each differing pixel: the last
        // made that holds it, as a dump lists them in the order they were made.
        const std::vector<Placed> controls = placed(a);
        std::map<std::string, long> under;
        for (int y = 0; y < xa.height(); ++y) {
            const auto* pa = reinterpret_cast<const QRgb*>(xa.constScanLine(y));
            const auto* pb = reinterpret_cast<const QRgb*>(xb.constScanLine(y));
            for (int x = 0; x < xa.width(); ++x) {
                if (pa[x] == pb[x])
                    continue;
                ++c.differingPixels;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
                std::string name = "the window";
                for (auto it = controls.rbegin(); it != controls.rend(); ++it)
                    if (x >= it->x && x < it->x + it->w && y >= it->y && y < it->y + it->h) {
                        name = it->name;
                        break;
                    }
                ++under[name];
            }
        }
        if (c.differingPixels > 0) {
            c.where = "in (" + std::to_string(left) + "," + std::to_string(top) + ")–(" + std::to_string(right) + ","
                + std::to_string(bottom) + ")";
            std::vector<std::pair<long, std::string>> most;
            for (const auto& [name, n] : under)
                most.emplace_back(-n, name);
            std::sort(most.begin(), most.end());
            c.where += ", under ";
            for (std::size_t i = 0; i < std::min<std::size_t>(most.size(), 4); ++i)
                c.where += (i ? ", " : "") + most[i].second + " (" + std::to_string(-most[i].first) + ")";
            if (most.size() > 4)
                c.where += " and " + std::to_string(most.size() - 4) + " more controls";
        }
    }
    return c;
}

std::string verdict(bool met)
{
    return met ? "**met**" : "**not met**";
}

int usage()
{
    std::cerr << "usage: bench-driver --bin DIR --out FILE [--rounds N] [--warmup N] [--growth-runs N] [--moves N] [--move-runs N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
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
        else return usage();
    }
    if (o.bin.empty() || o.out.empty() || o.rounds < 1)
        return usage();

    const fs::path work = o.bin / "results";
    fs::create_directories(work);
    const fs::path runtime = o.bin / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path errLog = work / "stderr.log";
    std::ofstream(errLog, std::ios::trunc).close();
    const std::map<std::string, std::string> env = {
        {"QT_QPA_PLATFORM", "offscreen"}, {"QT_FONT_DPI", "96"}, {"XDG_RUNTIME_DIR", runtime.string()}, {"BENCH_FD", "1"}};

    const Machine m = machine();
    // The most of each build tool seen running at once, at the start and after each phase.
    std::map<std::string, int> busy = busyProcesses();
    const std::string loadBefore = loadAverage();
    auto noteBusy = [&busy] {
        for (const auto& [name, count] : busyProcesses())
            busy[name] = std::max(busy[name], count);
    };
    const auto started = now();
    auto program = [&](const std::string& w, const std::string& v) {
        return o.bin / (v == "floor" ? "bench-" + floorOf(w) : "bench-" + w + "-" + v);
    };

    // The three programs of a window build the same widgets: compare what each built and drew,
    // at its first paint and in each state the probe brings it to, at each dpi.
    std::cerr << "checking that the three programs of each window show the same window\n";
    struct StateCheck {
        std::string window, state;
        int dpi;
        std::map<std::string, Check> peers;
    };
    std::vector<StateCheck> checks;
    for (const int dpi : kCheckDpis) {
        for (const auto& w : kWindows) {
            const std::string stem = w + "-" + std::to_string(dpi) + "dpi-";
            for (const auto& v : kVariants) {
                // Leave no state of an earlier run to be compared as this one's.
                for (const auto& f : fs::directory_iterator(work))
                    if (f.path().filename().string().rfind(stem + v, 0) == 0)
                        fs::remove(f.path());
                auto e = env;
                e["QT_FONT_DPI"] = std::to_string(dpi);
                e["BENCH_STATES"] = "1";
                e["BENCH_DUMP"] = (work / (stem + v + ".txt")).string();
                e["BENCH_GRAB"] = (work / (stem + v + ".png")).string();
                if (dpi != kDescribedDpi && v != "toolkit")
                    e["BENCH_PLACE"] = (work / (stem + "toolkit.txt")).string();
                const Result r = run(program(w, v), {}, e, errLog);
                if (!r.ok)
                    std::cerr << "  " << w << " " << v << " at " << dpi << " dpi: " << r.why << "\n";
            }
            // The states are those the toolkit's program wrote: "<stem>toolkit-<n>-<state>.png".
            std::vector<std::string> states = {""};
            std::vector<std::string> found;
            for (const auto& f : fs::directory_iterator(work)) {
                const std::string name = f.path().filename().string();
                const std::string prefix = stem + "toolkit-";
                if (name.rfind(prefix, 0) == 0 && f.path().extension() == ".png")
                    found.push_back(name.substr(prefix.size(), name.size() - prefix.size() - 4));
            }
            std::sort(found.begin(), found.end());
            states.insert(states.end(), found.begin(), found.end());
            for (const auto& state : states) {
                StateCheck sc{w, state.empty() ? std::string("first paint") : state.substr(state.find('-') + 1), dpi, {}};
                const std::string suffix = state.empty() ? "" : "-" + state;
                for (const std::string v : {"plain", "loader"}) {
                    Check c = compare(work, stem + "toolkit" + suffix, stem + v + suffix, v);
                    if (state.empty() && fs::exists(work / (stem + v + ".txt.own"))) {
                        const auto a = lines(work / (stem + "toolkit.txt"));
                        const auto b = lines(work / (stem + v + ".txt.own"));
                        int differ = 0;
                        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
                            differ += i >= a.size() || i >= b.size() || a[i] != b[i];
                        if (differ)
                            c.ownLayout = std::to_string(differ) + " of its own lines differ (font " + fontOf(b) + " against "
                                + fontOf(a) + ")";
                    }
                    sc.peers[v] = c;
                }
                checks.push_back(std::move(sc));
            }
        }
    }

    // Start-up, interleaved: every round runs every window's three programs and its empty window
    // once, in the next of four orders. A program runs faster straight after one that warmed the
    // caches with the same libraries and fonts, so the orders are a balanced Latin square: over
    // any four rounds each program comes first once and follows each of the other three once.
    std::cerr << "start-up: " << o.warmup << " warm-up and " << o.rounds << " measured rounds of " << kWindows.size() * kTimed.size()
              << " programs\n";
    std::map<std::string, Startup> startup;
    std::ofstream raw(work / "startup.tsv", std::ios::trunc);
    raw << "round\twindow\tprogram\tmain_ms\tpaint_ms\texit_ms\tcpu_ms\trss_mib\n";
    static constexpr int kOrders[4][4] = {{0, 1, 3, 2}, {1, 2, 0, 3}, {2, 3, 1, 0}, {3, 0, 2, 1}};
    for (int round = 0; round < o.warmup + o.rounds; ++round) {
        for (const auto& w : kWindows) {
            for (const int place : kOrders[round % 4]) {
                const std::string& v = kTimed[std::size_t(place)];
                const Result r = run(program(w, v), {}, env, errLog);
                if (round < o.warmup)
                    continue;
                Startup& s = startup[w + "-" + v];
                if (!r.ok || !r.values.count("paint")) {
                    ++s.failures;
                    s.lastFailure = r.ok ? "no paint stamp" : r.why;
                    continue;
                }
                s.paint.push_back((r.values.at("paint") - r.execNs) / 1e6);
                s.main.push_back((r.values.at("main") - r.execNs) / 1e6);
                s.exit.push_back((r.endNs - r.execNs) / 1e6);
                s.rss.push_back(double(r.maxRssKiB) / 1024.0);
                s.cpu.push_back(r.cpuMs);
                s.paintByRound[round] = s.paint.back();
                raw << round - o.warmup << "\t" << w << "\t" << v << "\t" << s.main.back() << "\t" << s.paint.back() << "\t"
                    << s.exit.back() << "\t" << s.cpu.back() << "\t" << s.rss.back() << "\n";
            }
        }
        noteBusy();
        std::cerr << "  round " << round + 1 << "/" << o.warmup + o.rounds << "\n";
    }

    // Growth: one process per measurement, the sizes interleaved.
    const std::vector<int> sizes = {1000, 4000, 16000};
    std::cerr << "growth: " << o.growthRuns << " runs of each size\n";
    std::map<int, std::vector<double>> buildMs, showMs, totalMs, growthRss;
    int growthFailures = 0;
    for (int run_ = 0; run_ < o.growthRuns + 1; ++run_) {
        for (int n : sizes) {
            const Result r = run(o.bin / "bench-growth", {"build", std::to_string(n)}, env, errLog);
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
        noteBusy();
    }

    // Arrow-key moves: the real board window (0), then the synthetic groups.
    const std::vector<int> groups = {0, 4000, 16000};
    std::cerr << "arrow-key moves: " << o.moveRuns << " runs of " << o.moves << " moves on each group\n";
    std::map<int, std::vector<double>> moveUs, movePaintUs, moveUnpaintedUs;
    std::map<int, int> groupSize;
    int moveFailures = 0;
    for (int run_ = 0; run_ < o.moveRuns; ++run_) {
        for (int n : groups) {
            const Result r = run(o.bin / "bench-growth", {"moves", std::to_string(n), std::to_string(o.moves)}, env, errLog);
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
        noteBusy();
    }
    // Tab presses across one group with none of it checked, between a button before the group
    // and one after it.
    const std::vector<int> tabGroups = {648, 4000, 16000};
    std::cerr << "Tab presses: " << o.moveRuns << " runs of " << o.moves << " presses on each group\n";
    std::map<int, std::vector<double>> tabUs, tabPaintUs, tabUnpaintedUs;
    int tabFailures = 0;
    for (int run_ = 0; run_ < o.moveRuns; ++run_) {
        for (int n : tabGroups) {
            const Result r = run(o.bin / "bench-growth", {"tabs", std::to_string(n), std::to_string(o.moves)}, env, errLog);
            if (!r.ok) {
                ++tabFailures;
                std::cerr << "  tabs " << n << ": " << r.why << "\n";
                continue;
            }
            tabUs[n].push_back(r.values.at("tab_us"));
            tabPaintUs[n].push_back(r.values.at("tab_paint_us"));
            tabUnpaintedUs[n].push_back(r.values.at("tab_unpainted_us"));
        }
        noteBusy();
    }
    // The designer's drag over the board: a move with Alt held, one on the grid, and the same
    // control moved by setGeometry with design mode off, each series in every process.
    const std::vector<std::string> dragSeries = {"free", "grid", "plain"};
    std::cerr << "designer drag: " << o.moveRuns << " runs of " << o.moves << " mouse moves in each series\n";
    std::map<std::string, std::vector<double>> dragUs, dragPaintUs, dragP90Us;
    int dragFailures = 0;
    for (int run_ = 0; run_ < o.moveRuns; ++run_) {
        const Result r = run(o.bin / "bench-designer", {std::to_string(o.moves)}, env, errLog);
        if (!r.ok) {
            ++dragFailures;
            std::cerr << "  designer: " << r.why << "\n";
            continue;
        }
        for (const auto& series : dragSeries) {
            dragUs[series].push_back(r.values.at(series + "_us"));
            dragPaintUs[series].push_back(r.values.at(series + "_paint_us"));
            dragP90Us[series].push_back(r.values.at(series + "_paint_p90_us"));
        }
        noteBusy();
    }

    // Instructions of each start-up program from exec to exit, counted by callgrind: exact, so
    // they show what each way of building the window costs whatever else the machine does.
    std::map<std::string, double> startInstructions;
    auto totalsOf = [](const fs::path& file) {
        std::ifstream in(file);
        double total = NAN;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
                total = std::atof(line.substr(line.find(':') + 1).c_str());
        return total;
    };
    if (fs::exists("/usr/bin/valgrind")) {
        std::cerr << "counting start-up instructions with callgrind\n";
        auto count = [&](const std::string& name, const fs::path& program) {
            const fs::path outFile = work / ("callgrind-" + name + ".out");
            const Result r = run("/usr/bin/valgrind", {"--tool=callgrind", "--callgrind-out-file=" + outFile.string(), program.string()},
                                 env, errLog, 600);
            const double total = totalsOf(outFile);
            if (r.ok && !std::isnan(total))
                startInstructions[name] = total;
            else
                std::cerr << "  callgrind " << name << ": " << (r.ok ? "no totals" : r.why) << "\n";
        };
        for (const auto& w : kWindows)
            for (const auto& v : kVariants)
                count(w + "-" + v, program(w, v));
        // Each empty window once; every window of its size is set against the same count.
        for (const auto& f : kFloors)
            count(f, o.bin / ("bench-" + f));
        for (const auto& w : kWindows)
            if (startInstructions.count(floorOf(w)))
                startInstructions[w + "-floor"] = startInstructions[floorOf(w)];
    }

    // Instructions in the form's arrow-key rule per move and in its Tab rule per press, counted
    // by callgrind where it is installed: unlike times on a shared machine they do not move from
    // run to run, so they show how each rule itself grows with the group. The designer's are
    // those of a whole drag move, its repaint included, one series to a process.
    std::map<int, double> moveInstructions, tabInstructions;
    std::map<std::string, double> dragInstructions;
    const fs::path valgrind = "/usr/bin/valgrind";
    const int countedMoves = 200;
    // Callgrind's count inside the functions `toggle` names while `args` run, per one of their
    // `steps`; NaN when it could not count.
    auto perStep = [&](const std::string& name, const std::vector<std::string>& args, const std::string& toggle, int steps) {
        const fs::path outFile = work / ("callgrind-" + name + ".out");
        std::vector<std::string> all = {"--tool=callgrind", "--toggle-collect=" + toggle, "--callgrind-out-file=" + outFile.string()};
        all.insert(all.end(), args.begin(), args.end());
        const Result r = run(valgrind, all, env, errLog, 600);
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
        const std::string growth = (o.bin / "bench-growth").string();
        std::cerr << "counting instructions per move with callgrind\n";
        // Both walks, and their unmeasured moves.
        for (int n : groups)
            keep(moveInstructions, n,
                 perStep("moves-" + std::to_string(n), {growth, "moves", std::to_string(n), std::to_string(countedMoves)},
                         "TabSequence::arrowKey*", 2 * (countedMoves + 20)));
        std::cerr << "counting instructions per Tab press with callgrind\n";
        for (int n : tabGroups)
            keep(tabInstructions, n,
                 perStep("tabs-" + std::to_string(n), {growth, "tabs", std::to_string(n), std::to_string(countedMoves)},
                         "TabSequence::tab*", 2 * (countedMoves + 20)));
        std::cerr << "counting instructions per designer move with callgrind\n";
        // bench-designer's series run through one function of its own, whose name leads with its
        // return type; what it calls is named after it too and must not toggle the count back.
        for (const auto& series : dragSeries)
            keep(dragInstructions, series,
                 perStep("designer-" + series,
                         {(o.bin / "bench-designer").string(), std::to_string(countedMoves), series},
                         "void (anonymous namespace)::timedSeries<*", countedMoves + 20));
    }
    const double minutes = double(now() - started) / 60e9;
    const std::string loadAfter = loadAverage();

    // The report.
    std::ostringstream t;
    t << "### Start-up: exec to the first completed paint, then an orderly quit\n\n"
      << "Medians over " << o.rounds << " runs (after " << o.warmup << " warm-up rounds), interquartile range in brackets. "
      << "*To main* is the dynamic loader's share (exec to the program's static initialisers); *first paint* is exec to "
         "the window painted and flushed; *to exit* is exec to the process reaped after its window closed; *CPU* is the "
         "process's user and system time to exit, which other work on the machine disturbs less than it does the "
         "clock. *Floor* is the empty window of the same outer size (`bench-empty-board` beside the board, "
         "`bench-empty-grid`, of the grids' size, beside the grids): one `QPushButton` in a `QWidget`, set up as the "
         "plain peer is, with its font, window rules and probe, run in the same rounds as the window's programs.\n\n"
      << "| window | program | to main (ms) | first paint (ms) | to exit (ms) | CPU (ms) | peak RSS (MiB) | runs failed |\n"
      << "|---|---|---:|---:|---:|---:|---:|---:|\n";
    for (const auto& w : kWindows) {
        for (const auto& v : kTimed) {
            const Startup& s = startup[w + "-" + v];
            t << "| " << w << " | " << (v == "floor" ? "floor (`" + floorOf(w) + "`)" : v) << " | " << fixed(median(s.main), 1) << " | " << fixed(median(s.paint), 1) << " ["
              << fixed(quantile(s.paint, 0.25), 1) << "–" << fixed(quantile(s.paint, 0.75), 1) << "] | "
              << fixed(median(s.exit), 1) << " | " << fixed(median(s.cpu), 1) << " | " << fixed(median(s.rss), 1) << " | " << s.failures
              << (s.failures ? " (" + s.lastFailure + ")" : "") << " |\n";
        }
    }
    auto instructions = [&](const std::string& key) {
        return startInstructions.count(key) ? startInstructions[key] : NAN;
    };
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
        t << "| " << w << " | " << ratio(median(a.paint), median(p.paint)) << " | " << ratio(pairedRatio(a.paintByRound, p.paintByRound), 1)
          << " | " << ratio(instructions(w + "-toolkit"), instructions(w + "-plain")) << " | "
          << ratio(median(a.paint), median(l.paint)) << " | " << ratio(pairedRatio(a.paintByRound, l.paintByRound), 1) << " | "
          << ratio(instructions(w + "-toolkit"), instructions(w + "-loader")) << " | " << ratio(median(a.cpu), median(p.cpu))
          << " | " << ratio(median(a.rss), median(p.rss)) << " | " << ratio(median(a.rss), median(l.rss)) << " |\n";
    }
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
    auto pairedAbove = [](const std::map<int, double>& a, const std::map<int, double>& floor) {
        std::vector<double> d;
        for (const auto& [round, t] : a)
            if (const auto it = floor.find(round); it != floor.end())
                d.push_back(t - it->second);
        return median(d);
    };
    auto above = [&](const std::string& w, const std::string& v) {
        struct {
            double instructions, paint, rss;
        } a{instructions(w + "-" + v) - instructions(w + "-floor"),
            pairedAbove(startup[w + "-" + v].paintByRound, startup[w + "-floor"].paintByRound),
            median(startup[w + "-" + v].rss) - median(startup[w + "-floor"].rss)};
        return a;
    };
    for (const auto& w : kWindows) {
        const Startup& f = startup[w + "-floor"];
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
        const auto a = above(w, "toolkit");
        const auto p = above(w, "plain");
        t << "| | | | | toolkit ÷ plain | " << ratio(a.instructions, p.instructions) << " | " << ratio(a.paint, p.paint)
          << " | " << ratio(a.rss, p.rss) << " |\n";
    }

    t << "\n### Growth: a window of N radio buttons in one group, built from description text and shown\n\n"
      << "Medians over " << o.growthRuns << " runs, each in a fresh process. *Build* is `readWindow(nullptr, text)`, "
         "which reads the text and builds the window; *show* is `showWithState(ShowState::Normal)` to the first completed paint.\n\n"
      << "| controls | build (ms) | show to first paint (ms) | total (ms) | µs per control, build | µs per control, total | ÷ at 1,000 | peak RSS (MiB) |\n"
      << "|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    const double perControl1000 = median(totalMs[1000]) * 1000 / 1000;
    for (int n : sizes) {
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
    const double board = median(movePaintUs[0]);
    const double boardHandling = median(moveUs[0]);
    const double boardInstructions = moveInstructions.count(0) ? moveInstructions[0] : NAN;
    for (int n : groups) {
        const int size = groupSize.count(n) ? groupSize[n] : n;
        const double instructions = moveInstructions.count(n) ? moveInstructions[n] : NAN;
        t << "| " << (n == 0 ? "board lattice" : "synthetic") << " | " << grouped(size) << " | " << fixed(double(size) / 648.0, 2)
          << " | " << fixed(median(moveUs[n]), 1) << " | " << ratio(median(moveUs[n]), boardHandling) << " | "
          << fixed(median(movePaintUs[n]), 1) << " | " << ratio(median(movePaintUs[n]), board) << " | "
          << fixed(median(moveUnpaintedUs[n]), 2) << " | " << ratio(median(moveUnpaintedUs[n]), median(moveUnpaintedUs[0])) << " | "
          << (std::isnan(instructions) ? std::string("n/a") : grouped(instructions)) << " | "
          << ratio(instructions, boardInstructions) << " |\n";
    }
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
    const double unpaintedGrew = median(moveUnpaintedUs[16000]) / median(moveUnpaintedUs[0]);
    if (unpaintedGrew < median(moveUs[16000]) / boardHandling)
        t << "\nWithout painting between the moves, a move at 16,000 buttons takes " << fixed(unpaintedGrew, 2)
          << " × its time at 648 (" << fixed(median(moveUnpaintedUs[16000]), 2) << " µs against "
          << fixed(median(moveUnpaintedUs[0]), 2) << " µs): the rest of the growth in handling comes after a repaint. "
             "Qt's paint looks at every sibling of the buttons it repaints, 16,000 widgets' worth of memory, and "
             "leaves the processor's caches cold for the next move.\n";
    if (moveInstructions.empty())
        t << "\nInstruction counts need valgrind, which was not found.\n";
    else
        t << "\n*Instructions in the rule* are callgrind's count inside the form's arrow-key rule "
             "(`TabSequence::arrowKey`, which includes moving the focus and checking the button it lands on), per "
             "move over both walks of "
          << countedMoves << " moves.\n";

    t << "\n### Tab presses across one group\n\n"
      << "A window of N radio buttons in one group, none of them checked, so that none is a tab stop, between a push "
         "button before the group in the tab order and one after it. " << o.moves << " presses after 20 unmeasured "
         "ones: Tab from the button before to the one after, Shift+Tab back, each press passing the whole group; each "
         "must land on the other button. *Handling*, *with repaint* and *unpainted* as for the arrow keys. Medians "
         "per press, the median of " << o.moveRuns << " processes.\n\n"
      << "| buttons | handling (µs) | ÷ at 648 | with repaint (µs) | ÷ at 648 | unpainted (µs) | ÷ at 648 | instructions in the rule | ÷ at 648 |\n"
      << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (int n : tabGroups) {
        const double instructions = tabInstructions.count(n) ? tabInstructions[n] : NAN;
        const double base = tabInstructions.count(648) ? tabInstructions[648] : NAN;
        t << "| " << grouped(n) << " | " << fixed(median(tabUs[n]), 1) << " | " << ratio(median(tabUs[n]), median(tabUs[648]))
          << " | " << fixed(median(tabPaintUs[n]), 1) << " | " << ratio(median(tabPaintUs[n]), median(tabPaintUs[648])) << " | "
          << fixed(median(tabUnpaintedUs[n]), 2) << " | " << ratio(median(tabUnpaintedUs[n]), median(tabUnpaintedUs[648]))
          << " | " << (std::isnan(instructions) ? std::string("n/a") : grouped(instructions)) << " | " << ratio(instructions, base)
          << " |\n";
    }
    if (!tabInstructions.empty())
        t << "\n*Instructions in the rule* are callgrind's count inside the form's Tab rule (`TabSequence::tab`, "
             "which includes moving the focus), per press over both series of "
          << countedMoves << " presses.\n";

    t << "\n### Designer: a mouse move to its repaint, dragging over the board\n\n"
      << "formview's designer in design mode over a copy of the board's description (`bench-designer`): a radio "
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
    const std::map<std::string, std::string> dragNames = {
        {"free", "drag, Alt held"}, {"grid", "drag on the grid"}, {"plain", "setGeometry alone, design mode off"}};
    const double plainPaint = median(dragPaintUs["plain"]);
    const double plainInstructions = dragInstructions.count("plain") ? dragInstructions["plain"] : NAN;
    for (const auto& series : dragSeries) {
        const double instructions = dragInstructions.count(series) ? dragInstructions[series] : NAN;
        t << "| " << dragNames.at(series) << " | " << fixed(median(dragUs[series]), 1) << " | "
          << fixed(median(dragPaintUs[series]), 1) << " | " << fixed(median(dragP90Us[series]), 1) << " | "
          << ratio(median(dragPaintUs[series]), plainPaint) << " | "
          << (std::isnan(instructions) ? std::string("n/a") : grouped(instructions)) << " | "
          << ratio(instructions, plainInstructions) << " |\n";
    }
    t << "| arrow-key move, not in design mode | " << fixed(median(moveUs[0]), 1) << " | " << fixed(median(movePaintUs[0]), 1)
      << " | n/a | " << ratio(median(movePaintUs[0]), plainPaint) << " | n/a | n/a |\n";
    if (!dragInstructions.empty())
        t << "\n*Instructions per move* are callgrind's count of all that a move runs, its repaint included, over one "
             "series of "
          << countedMoves << " moves and its 20 unmeasured ones in a process of its own.\n";

    // Goals. Start-up is judged on the paired ratio and the instruction counts together, as
    // both hold better than the medians on a shared machine; the medians are given beside them.
    constexpr double kBoardInstructionsGoal = 0.5;  // pointboard, × the plain-Qt peer's instructions
    constexpr double kBoardTimeGoal = 0.6;          // pointboard, × the plain-Qt peer's paired time
    constexpr double kGridGoal = 0.9;               // each grid, × the plain-Qt peer, in both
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
        const double instrGoal = board ? kBoardInstructionsGoal : kGridGoal;
        const double timeGoal = board ? kBoardTimeGoal : kGridGoal;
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
    auto widgets = [](const Check& c) {
        return c.sameWidgets ? std::string("same") : std::to_string(c.differingLines) + " lines differ; first: " + c.firstDifference;
    };
    auto pixels = [](const Check& c) {
        std::string s = c.differingPixels < 0
            ? (c.sizes.empty() ? std::string("no grab to compare") : "grabs differ in size: " + c.sizes)
            : grouped(double(c.differingPixels)) + " of " + grouped(double(c.pixels));
        if (!c.where.empty())
            s += " " + c.where;
        return s;
    };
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
    if (growthFailures || moveFailures || tabFailures || dragFailures)
        t << "\nFailed growth runs: " << growthFailures << "; failed move runs: " << moveFailures
          << "; failed Tab runs: " << tabFailures << "; failed designer runs: " << dragFailures << ".\n";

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
        << (busy.empty() ? std::string("none of the usual build tools")
                         : [&] {
                               std::string s;
                               for (const auto& [name, count] : busy)
                                   s += (s.empty() ? "" : ", ") + name + (count > 1 ? " ×" + std::to_string(count) : "");
                               return s;
                           }())
        << " |\n\n"
        << "The machine is shared with other engineers' builds and tests, so single figures move; medians over "
           "interleaved runs are what to compare, and ratios between programs measured in the same rounds hold "
           "better than absolute times.\n\n"
        << "## Results\n\n"
        << t.str() << "\n"
        << "## How it is measured\n\n"
        << "- **The three programs of each window.** *toolkit* is the shipped program: its own `main` (`shell::run` over "
           "the window library that `add_window()` makes), with a start-up hook beside it that watches for the first "
           "paint. *plain* builds the same widgets in plain Qt code (`QRadioButton`, `QPushButton`, `QLineEdit`, "
           "`QPlainTextEdit`, and small custom-painted widgets for the chart, panel, bevel, image and speed buttons, "
           "which draw their faces by the toolkit's own painting functions) from a table compiled into it, with the "
           "same style, font, geometry and texts, the docked control in a `QVBoxLayout`, and no description and none "
           "of the toolkit's controls at run time: what a person writes by hand. *loader* has Qt's `QUiLoader` build the window "
           "from a `.ui` file that `bench-layout` writes at build time from our own description (read and merged with "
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
        << "- **Growth** uses `bench-growth`, one process per measurement: description text for N radio buttons on "
           "the board's pitch and column count (each with a caption and a TabOrder), then `readWindow(nullptr, text)`, "
           "`build()` and `showWithState(ShowState::Normal)` under a `TApplication`. Arrow-key moves use the real "
           "board window for 648 buttons and such synthetic windows for more; Tab presses use such synthetic "
           "windows, 648 buttons included, with a push button before the group in the tab order and one after it.\n"
        << "- **The designer** uses `bench-designer`, one process per run: the board's description copied to a "
           "temporary folder, formview's `Preview` of it and a `Designer` in design mode over it, as `formview --edit` "
           "makes them, under a `TApplication`. The press, the moves and the release are `QMouseEvent`s sent to the "
           "design pane with `QApplication::sendEvent`, as Qt delivers the platform's once it has found the widget "
           "under the pointer; each move must leave the control where the pointer's way puts it.\n"
        << "- **The floor** is `bench-empty-board` and `bench-empty-grid`: a `QWidget` of the board's or the grids' "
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

    std::cout << "\n" << t.str();
    std::ofstream report(o.out, std::ios::trunc);
    report << doc.str();
    if (!report) {
        std::cerr << "cannot write " << o.out << "\n";
        return 1;
    }
    std::cout << "\nReport written to " << o.out.string() << " (" << fixed(minutes, 1) << " minutes).\n";
    if (!busy.empty())
        std::cout << "Other work was running on this machine meanwhile; see the report.\n";
    return 0;
}
