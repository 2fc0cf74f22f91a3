// bench-driver: runs the benchmark's programs as separate processes, times them from the
// outside, and writes the report. Start-up: each window's three programs (toolkit, plain Qt,
// runtime loader) in interleaved rounds. Growth: synthetic windows of 1,000 to 16,000 radio
// buttons, and arrow-key moves along the board's lattice and along the synthetic groups.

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

double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const double pos = q * double(v.size() - 1);
    const auto lo = std::size_t(std::floor(pos));
    const auto hi = std::size_t(std::ceil(pos));
    return v[lo] + (v[hi] - v[lo]) * (pos - double(lo));
}

double median(const std::vector<double>& v)
{
    return quantile(v, 0.5);
}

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
};

std::vector<std::string> lines(const fs::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

Check compare(const fs::path& dir, const std::string& window, const std::string& variant)
{
    Check c;
    const auto a = lines(dir / (window + "-toolkit.txt"));
    const auto b = lines(dir / (window + "-" + variant + ".txt"));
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
    const QImage ia(QString::fromStdString((dir / (window + "-toolkit.png")).string()));
    const QImage ib(QString::fromStdString((dir / (window + "-" + variant + ".png")).string()));
    if (!ia.isNull() && ia.size() == ib.size()) {
        const QImage xa = ia.convertToFormat(QImage::Format_RGB32);
        const QImage xb = ib.convertToFormat(QImage::Format_RGB32);
        c.differingPixels = 0;
        c.pixels = long(xa.width()) * xa.height();
        for (int y = 0; y < xa.height(); ++y) {
            const auto* pa = reinterpret_cast<const QRgb*>(xa.constScanLine(y));
            const auto* pb = reinterpret_cast<const QRgb*>(xb.constScanLine(y));
            for (int x = 0; x < xa.width(); ++x)
                c.differingPixels += pa[x] != pb[x];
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
    auto program = [&](const std::string& w, const std::string& v) { return o.bin / ("bench-" + w + "-" + v); };

    // The three programs of a window build the same widgets: compare what each built and drew.
    std::cerr << "checking that the three programs of each window show the same window\n";
    std::map<std::string, Check> checks;
    for (const auto& w : kWindows) {
        for (const auto& v : kVariants) {
            auto e = env;
            e["BENCH_DUMP"] = (work / (w + "-" + v + ".txt")).string();
            e["BENCH_GRAB"] = (work / (w + "-" + v + ".png")).string();
            const Result r = run(program(w, v), {}, e, errLog);
            if (!r.ok)
                std::cerr << "  " << w << " " << v << ": " << r.why << "\n";
        }
        for (const auto& v : {"plain", "loader"})
            checks[w + "-" + v] = compare(work, w, v);
    }

    // Start-up, interleaved: every round runs every program once, each window's three programs
    // in the next of their six orders. A program runs faster straight after one that warmed the
    // caches with the same libraries and fonts; rotating one order would let the plain program
    // follow the toolkit's in two rounds of three and never the other way round.
    std::cerr << "start-up: " << o.warmup << " warm-up and " << o.rounds << " measured rounds of " << kWindows.size() * 3
              << " programs\n";
    std::map<std::string, Startup> startup;
    std::ofstream raw(work / "startup.tsv", std::ios::trunc);
    raw << "round\twindow\tprogram\tmain_ms\tpaint_ms\texit_ms\tcpu_ms\trss_mib\n";
    std::vector<std::string> order = kVariants;
    std::sort(order.begin(), order.end());
    for (int round = 0; round < o.warmup + o.rounds; ++round) {
        for (const auto& w : kWindows) {
            for (const std::string& v : order) {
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
        std::next_permutation(order.begin(), order.end());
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
        for (const auto& w : kWindows) {
            for (const auto& v : kVariants) {
                const fs::path outFile = work / ("callgrind-" + w + "-" + v + ".out");
                const Result r = run("/usr/bin/valgrind",
                                     {"--tool=callgrind", "--callgrind-out-file=" + outFile.string(), program(w, v).string()},
                                     env, errLog, 600);
                const double total = totalsOf(outFile);
                if (r.ok && !std::isnan(total))
                    startInstructions[w + "-" + v] = total;
                else
                    std::cerr << "  callgrind " << w << " " << v << ": " << (r.ok ? "no totals" : r.why) << "\n";
            }
        }
    }

    // Instructions in the form's arrow-key rule per move, counted by callgrind where it is
    // installed: unlike times on a shared machine they do not move from run to run, so they
    // show how the rule itself grows with the group.
    std::map<int, double> moveInstructions;
    const fs::path valgrind = "/usr/bin/valgrind";
    const int countedMoves = 200;
    if (fs::exists(valgrind)) {
        std::cerr << "counting instructions per move with callgrind\n";
        for (int n : groups) {
            const fs::path outFile = work / ("callgrind-moves-" + std::to_string(n) + ".out");
            const Result r = run(valgrind,
                                 {"--tool=callgrind", "--toggle-collect=TForm::moveFocusByArrow*",
                                  "--callgrind-out-file=" + outFile.string(), (o.bin / "bench-growth").string(), "moves",
                                  std::to_string(n), std::to_string(countedMoves)},
                                 env, errLog, 600);
            const double total = totalsOf(outFile);
            if (r.ok && !std::isnan(total))
                moveInstructions[n] = total / (2 * (countedMoves + 20));  // both walks, and their unmeasured moves
            else
                std::cerr << "  callgrind " << n << ": " << (r.ok ? "no totals" : r.why) << "\n";
        }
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
         "clock.\n\n"
      << "| window | program | to main (ms) | first paint (ms) | to exit (ms) | CPU (ms) | peak RSS (MiB) | runs failed |\n"
      << "|---|---|---:|---:|---:|---:|---:|---:|\n";
    for (const auto& w : kWindows) {
        for (const auto& v : kVariants) {
            const Startup& s = startup[w + "-" + v];
            t << "| " << w << " | " << v << " | " << fixed(median(s.main), 1) << " | " << fixed(median(s.paint), 1) << " ["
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
        t << "\nInstructions from exec to exit, in millions:\n\n| window | toolkit | plain | loader |\n|---|---:|---:|---:|\n";
        for (const auto& w : kWindows)
            t << "| " << w << " | " << fixed(instructions(w + "-toolkit") / 1e6, 1) << " | "
              << fixed(instructions(w + "-plain") / 1e6, 1) << " | " << fixed(instructions(w + "-loader") / 1e6, 1) << " |\n";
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
             "(`TForm::moveFocusByArrow`, which includes checking the button it lands on), per move over both "
             "walks of "
          << countedMoves << " moves.\n";

    // Goals. Start-up is judged on the paired ratio and the instruction counts together, as
    // both hold better than the medians on a shared machine; the medians are given beside them.
    constexpr double kStartGoal = 1.02;   // × the plain-Qt peer
    constexpr double kLoaderGoal = 0.75;  // × the QUiLoader peer
    constexpr double kMemoryGoal = 1.02;  // peak resident set, × the plain-Qt peer
    constexpr double kMoveGoal = 1.3;     // an arrow-key move at 16,000 buttons, × at 648
    const auto within = [](double figure, double goal) { return !std::isnan(figure) && figure <= goal; };
    t << "\n### Goals\n\n| goal | figure | verdict |\n|---|---|---|\n";
    for (const auto& w : kWindows) {
        const Startup& a = startup[w + "-toolkit"];
        const Startup& p = startup[w + "-plain"];
        const Startup& l = startup[w + "-loader"];
        const double paired = pairedRatio(a.paintByRound, p.paintByRound);
        const double instr = instructions(w + "-toolkit") / instructions(w + "-plain");
        const double loaderPaired = pairedRatio(a.paintByRound, l.paintByRound);
        const double loaderInstr = instructions(w + "-toolkit") / instructions(w + "-loader");
        const double rss = median(a.rss) / median(p.rss);
        t << "| " << w << " start-up ≤ " << fixed(kStartGoal, 2) << " × plain Qt | paired " << fixed(paired, 2)
          << "×; instructions " << fixed(instr, 3) << "×; medians " << fixed(median(a.paint) / median(p.paint), 2) << "× ("
          << fixed(median(a.paint), 1) << " ms vs " << fixed(median(p.paint), 1) << " ms) | "
          << verdict(within(paired, kStartGoal) && within(instr, kStartGoal)) << " |\n"
          << "| " << w << " start-up ≤ " << fixed(kLoaderGoal, 2) << " × QUiLoader | paired " << fixed(loaderPaired, 2)
          << "×; instructions " << fixed(loaderInstr, 3) << "×; medians " << fixed(median(a.paint) / median(l.paint), 2)
          << "×; the plain-Qt peer itself: paired " << fixed(pairedRatio(p.paintByRound, l.paintByRound), 2)
          << "×, instructions " << fixed(instructions(w + "-plain") / instructions(w + "-loader"), 3) << "× | "
          << verdict(within(loaderPaired, kLoaderGoal) && within(loaderInstr, kLoaderGoal)) << " |\n"
          << "| " << w << " peak memory ≤ " << fixed(kMemoryGoal, 2) << " × plain Qt | " << fixed(rss, 3) << "× ("
          << fixed(median(a.rss), 1) << " MiB vs " << fixed(median(p.rss), 1) << " MiB) | " << verdict(within(rss, kMemoryGoal))
          << " |\n";
    }
    const double perRatio = (median(totalMs[16000]) / 16000) / (median(totalMs[1000]) / 1000);
    const double move648 = median(movePaintUs[0]);
    const double handlingGrew = median(moveUs[16000]) / median(moveUs[0]);
    const bool counted = moveInstructions.count(16000) && moveInstructions.count(0);
    const double instructionsGrew = counted ? moveInstructions[16000] / moveInstructions[0] : NAN;
    t << "| cost per control at 16,000 ≤ 1.3 × at 1,000 | " << fixed(perRatio, 2) << "× | " << verdict(perRatio <= 1.3) << " |\n"
      << "| arrow-key move ≤ 1 ms median at 648 buttons | " << fixed(move648 / 1000, 3) << " ms with repaint | "
      << verdict(move648 <= 1000) << " |\n"
      << "| arrow-key move at 16,000 buttons ≤ " << fixed(kMoveGoal, 1) << " × at 648, in handling time and in instructions | "
      << fixed(handlingGrew, 2) << "× the handling time; "
      << (counted ? fixed(instructionsGrew, 3) + "× the instructions" : std::string("no instruction counts")) << "; "
      << fixed(median(movePaintUs[16000]) / move648, 2) << "× with repaint | "
      << verdict(within(handlingGrew, kMoveGoal) && within(instructionsGrew, kMoveGoal)) << " |\n";

    t << "\n### Same window, three ways\n\nEach program once more, writing what it built (kind, name, place, size, "
         "state and text of every control) and a grab of the window at its first paint; the peers are compared with "
         "the toolkit's program.\n\n| window | peer | widgets | pixels that differ |\n|---|---|---|---:|\n";
    for (const auto& w : kWindows) {
        for (const auto& v : {"plain", "loader"}) {
            const Check& c = checks[w + "-" + v];
            t << "| " << w << " | " << v << " | "
              << (c.sameWidgets ? std::string("same") : std::to_string(c.differingLines) + " lines differ; first: " + c.firstDifference)
              << " | "
              << (c.differingPixels < 0 ? std::string("no grab to compare")
                                        : grouped(double(c.differingPixels)) + " of " + grouped(double(c.pixels)))
              << " |\n";
        }
    }
    if (growthFailures || moveFailures)
        t << "\nFailed growth runs: " << growthFailures << "; failed move runs: " << moveFailures << ".\n";

    std::ostringstream doc;
    doc << "# Benchmark\n\n"
        << "Written by `./bench` on " << m.date << "; run it again to replace these figures.\n\n"
        << "## Machine\n\n"
        << "| | |\n|---|---|\n"
        << "| processors | " << m.cores << " × " << m.cpu << " |\n"
        << "| memory | " << m.memory << " |\n"
        << "| system | " << m.os << ", " << m.kernel << " |\n"
        << "| Qt | " << m.qt << ", `offscreen` platform at 96 dpi |\n"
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
           "of the toolkit's controls at run time: the floor for anything built on Qt Widgets. *loader* has Qt's `QUiLoader` build the window "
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
           "board window for 648 buttons and such synthetic windows for more.\n"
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
