// How the driver runs one program and times it from the outside.

#include "Driver.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The driver's own environment, which run copies into each child's environment.
extern char** environ;

namespace driver {

// CLOCK_MONOTONIC in nanoseconds, the same clock the child stamps before execve. That makes the
// stamps and the driver's own readings comparable.
std::int64_t now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Runs the program with args, with stdin from /dev/null, stderr appended to errLog and stdout read
// through a pipe until EOF or the deadline. Every whitespace-separated "key number" pair on stdout
// goes into values. ok is set only on a clean exit with status 0; otherwise why says "pipe",
// "timed out" or the exit status.
Result run(const fs::path& program, const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
           const fs::path& errLog, int timeoutSeconds)
{
    Result r;
    std::vector<std::string> envStrings;
    // Variables that env names are dropped here so that env's value replaces them instead of
    // appearing twice.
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
    // O_CLOEXEC keeps the pipe's ends out of the exec'd program. dup2 onto fd 1 clears the flag on
    // that copy, so only the child's stdout stays open as the writer.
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
        // The stamp is taken as late as possible before execve and written first to stdout, so it
        // is parsed under the key "exec".
        const int n = std::snprintf(line, sizeof line, "exec %lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
        [[maybe_unused]] auto w = ::write(1, line, std::size_t(n));
        execve(argv[0], argv.data(), envp.data());
        // If execve fails, the child exits with 127, which the parent reports as "exit status
        // 127".
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    const std::int64_t deadline = now() + std::int64_t(timeoutSeconds) * 1000000000;
    bool timedOut = false;
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        // The time left is in milliseconds and clamped at zero. When poll returns 0, the deadline
        // has passed, and the child is killed.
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
        // A read of 0 is EOF: every holder of the write end has closed it, normally because the
        // program exited.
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
    // CPU time is user plus system time in milliseconds, the seconds and microseconds summed
    // separately.
    r.cpuMs = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    std::istringstream lines(text);
    std::string key;
    double value;
    while (lines >> key >> value)
        r.values[key] = value;
    // If no "exec" line was read, operator[] inserts 0 and execNs is 0.
    r.execNs = r.values["exec"];
    if (timedOut)
        r.why = "timed out";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        r.why = "exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    else
        r.ok = true;
    return r;
}

}  // namespace driver
