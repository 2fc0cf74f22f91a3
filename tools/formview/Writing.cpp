#include "Writing.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string> readWhole(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

namespace {

std::string failure(const char* what, const std::string& path, int error)
{
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

// A link is followed, so that the link stays a link and the file it names gets the text.
std::string target(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

}  // namespace

std::string replaceAtomically(const std::string& path, const std::string& text)
{
    const std::string file = target(path);
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? file : file.substr(slash + 1);

    mode_t mode = 0;
    struct stat st {};
    const bool existed = ::stat(file.c_str(), &st) == 0;
    if (existed) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // A file the person made read-only stays theirs to unlock: a rename would go past it, and
    // so would root, whom the file's bits do not stop.
    if (::access(file.c_str(), F_OK) == 0 && (::access(file.c_str(), W_OK) != 0 || (mode & 0222) == 0))
        return failure("cannot write", path, EACCES);

    std::string temp = folder + "." + base + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return failure("cannot write beside", path, errno);
    const auto give = [&](const char* what) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return failure(what, path, error);
    };
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return give("cannot write");
        }
        done += std::size_t(n);
    }
    // The owner and group stay the file's where this user may give them (root, or a group the
    // user is in); before the mode, since a change of owner clears the set-id bits.
    if (existed && ::fchown(fd, st.st_uid, st.st_gid) != 0 && ::fchown(fd, ::geteuid(), st.st_gid) != 0) {
        // Neither: the file becomes this user's, in this user's group, as an editor's save makes it.
    }
    if (::fchmod(fd, mode) != 0)
        return give("cannot keep the permissions of");
    if (::fsync(fd) != 0)
        return give("cannot write");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return failure("cannot write", path, error);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return failure("cannot replace", path, error);
    }
    // The rename is in the folder's entries: written too, so that a crash keeps the new file.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        if (::fsync(dir) != 0) {
            // The file is in place; only a crash now could lose the rename.
        }
        ::close(dir);
    }
    return {};
}
