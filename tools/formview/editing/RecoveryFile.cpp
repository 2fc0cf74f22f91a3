#include "RecoveryFile.h"

#include "description/Files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace formview {

namespace {

constexpr const char* kSuffix = ".recovered";

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string resolved(const std::string& path)
{
    char out[PATH_MAX];
    return ::realpath(path.c_str(), out) ? std::string(out) : std::string();
}

// The file's one absolute name, however it was spelt (relative, through a link), so that every
// session of it finds the same recovery. A file not yet made is named in its folder's.
std::string absoluteName(const std::string& file)
{
    if (std::string whole = resolved(file); !whole.empty())
        return whole;
    const std::string folder = resolved(folderOf(file));
    if (!folder.empty())
        return (folder == "/" ? "" : folder) + "/" + baseOf(file);
    return file;
}

// The person's own locks hold for everyone: a folder made read-only is not written into, even
// by root, whom its bits do not stop.
bool writableFolder(const std::string& folder)
{
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0222) != 0
           && ::access(folder.c_str(), W_OK) == 0;
}

bool makeFolders(const std::string& folder)
{
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/')
            continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return true;
    errno = ENOTDIR;
    return false;
}

// A name a folder entry can take, as short as a person can still read it: the path with its
// slashes escaped, or, where that is too long for one entry, the file's own name and a hash of
// its path.
std::string escapedName(const std::string& whole)
{
    std::string name;
    for (const char c : whole) {
        if (c == '%')
            name += "%25";
        else if (c == '/')
            name += "%2F";
        else
            name += c;
    }
    name += kSuffix;
    if (name.size() <= NAME_MAX)
        return name;
    // FNV-1a: the same on every build, as the name must be from one session to the next.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : whole) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    std::string base = baseOf(whole).substr(0, NAME_MAX - 1 - 16 - std::strlen(kSuffix));
    return base + "." + hex + kSuffix;
}

bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string stateFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return std::string(state) + "/formview";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/.local/state/formview";
}

std::string recoveryBeside(const std::string& file)
{
    return absoluteName(file) + kSuffix;
}

std::string recoveryInState(const std::string& file, const std::string& stateFolder)
{
    return stateFolder + "/" + escapedName(absoluteName(file));
}

KeptRecovery keepRecovery(const std::string& file, const std::string& text, const std::string& stateFolder,
                          const std::vector<std::string>& keep, const std::vector<std::string>& ours)
{
    const auto in = [](const std::vector<std::string>& paths, const std::string& path) {
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    };
    // A recovery file already there holds edits of an earlier session, or of another formview on
    // the same file, which the person has not taken up yet: only one this session wrote is
    // written over.
    const auto taken = [&](const std::string& path) { return in(keep, path) || (exists(path) && !in(ours, path)); };
    // At most the file's own permissions, so that a description only its owner may read is never
    // copied where others may; and readable by its owner, or the next session could not offer it.
    struct stat st {};
    const unsigned mode = ::stat(absoluteName(file).c_str(), &st) == 0 ? unsigned(st.st_mode & 0666) | 0400u : 0600u;
    std::string failed;
    const std::string beside = recoveryBeside(file);
    if (!taken(beside) && writableFolder(folderOf(beside))) {
        failed = desc::writeAtomically(beside, text, mode);
        if (failed.empty())
            return {beside, {}};
    }
    if (!makeFolders(stateFolder))
        return {{}, (failed.empty() ? "" : failed + "; ") + "cannot make " + stateFolder + ": " + std::strerror(errno)};
    const std::string inState = recoveryInState(file, stateFolder);
    if (taken(inState))
        return {{}, (failed.empty() ? "" : failed + "; ") + inState + " holds other edits of it already"};
    const std::string there = desc::writeAtomically(inState, text, mode);
    if (!there.empty())
        return {{}, (failed.empty() ? "" : failed + "; ") + there};
    return {inState, {}};
}

std::string findRecovery(const std::string& file, const std::string& stateFolder)
{
    for (const std::string& path : {recoveryBeside(file), recoveryInState(file, stateFolder)})
        if (exists(path))
            return path;
    return {};
}

}  // namespace formview
