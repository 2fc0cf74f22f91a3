// What the report says of the machine and of the other work on it.

#include "Driver.h"

#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include <dirent.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace driver {

namespace {

// Returns what follows the prefix on the first line that starts with it, or an empty string when
// no line does or the file cannot be opened. The remainder keeps its separators: "model name\t: X"
// with prefix "model name" gives "\t: X", which trim then cleans.
std::string readFirstLine(const fs::path& path, const std::string& prefix)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size());
    return {};
}

// Strips leading blanks, tabs, colons, equals signs and quotes, and trailing blanks, tabs and
// quotes. For example, "\t: X" becomes "X" and "\"X\"" becomes "X". A string made only of those
// characters becomes empty.
std::string trim(std::string s)
{
    const auto b = s.find_first_not_of(" \t:=\"");
    const auto e = s.find_last_not_of(" \t\"");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

// Other work on this shared machine: compilers, linkers and build tools now running.
std::map<std::string, int> busyProcesses()
{
    static const std::vector<std::string> names = {"cc1plus", "cc1", "ld", "collect2", "ninja", "make", "cmake", "ctest"};
    std::map<std::string, int> seen;
    // Only the entries of /proc whose names begin with a digit are processes. Each one whose
    // command name is in the list adds one to its name's count. If /proc cannot be opened, the map
    // comes back empty.
    if (DIR* d = opendir("/proc")) {
        while (dirent* e = readdir(d)) {
            if (!std::isdigit(static_cast<unsigned char>(e->d_name[0])))
                continue;
            // A process that exits between readdir and this open gives no line, so getline fails
            // and the process is not counted.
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
    // The first three fields are the 1, 5 and 15 minute load averages. If the file cannot be read,
    // all three stay empty and the result is two blanks.
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

Machine machine()
{
    Machine m;
    m.cores = sysconf(_SC_NPROCESSORS_ONLN);
    m.cpu = trim(readFirstLine("/proc/cpuinfo", "model name"));
    const std::string mem = trim(readFirstLine("/proc/meminfo", "MemTotal:"));
    // MemTotal is in kB, and atof reads only the leading number. Two divisions by 1024 give GiB:
    // 16384000 kB becomes "15.6 GiB".
    m.memory = fixed(std::atof(mem.c_str()) / 1024.0 / 1024.0, 1) + " GiB";
    m.qt = qVersion();
    utsname u{};
    uname(&u);
    m.kernel = std::string(u.sysname) + " " + u.release + " " + u.machine;
    m.os = trim(readFirstLine("/etc/os-release", "PRETTY_NAME="));
    const std::time_t t = std::time(nullptr);
    char buf[64];
    // The time is written in UTC because gmtime is used, matching the suffix in the format.
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M UTC", std::gmtime(&t));
    m.date = buf;
    return m;
}

}  // namespace driver
