#include "Files.h"
#include "Error.h"
#include "Merge.h"
#include "Reader.h"
#include "Validate.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desc {

namespace {

// The window's name shows what a layer of it starts with, when the window is known.
Diagnostic notALayer(const Document& doc, const std::string& windowName)
{
    const std::string example = windowName.empty() ? "" : " ('change " + windowName + " { ... }')";
    return {doc.window.pos, "expected a layer of changes" + example + ", found a whole window"};
}

FileRead unread(int error)
{
    return {std::nullopt, std::string("cannot read the file: ") + std::strerror(error), error};
}

// Said as strerror says "Is a directory", which is what a directory gets.
FileRead notRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return unread(EISDIR);
    const std::string what = S_ISFIFO(mode)   ? "Is a named pipe, not"
                             : S_ISCHR(mode)  ? "Is a character device, not"
                             : S_ISBLK(mode)  ? "Is a block device, not"
                             : S_ISSOCK(mode) ? "Is a socket, not"
                                              : "Is not";
    return {std::nullopt, "cannot read the file: " + what + " a regular file", 0};
}

// A limit as it was chosen, in the unit it was chosen in.
std::string readableSize(std::size_t bytes)
{
    if (bytes >= (std::size_t(1) << 20) && bytes % (std::size_t(1) << 20) == 0)
        return readableCount(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0)
        return readableCount(bytes >> 10) + " KiB";
    return readableCount(bytes) + (bytes == 1 ? " byte" : " bytes");
}

FileRead overLimit(std::optional<std::uint64_t> size, std::size_t most)
{
    const std::string limit = "over the limit of " + readableSize(most);
    if (!size)
        return {std::nullopt, "the file is " + limit, 0};
    return {std::nullopt, "the file is " + readableCount(*size) + (*size == 1 ? " byte, " : " bytes, ") + limit, 0};
}

class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

FileRead readFile(const std::string& path, std::size_t most)
{
    // What the open descriptor is, not what the path named a moment before: a file replaced by a
    // pipe between a stat and an open would keep the reader waiting for a writer. Opened without
    // blocking, a pipe opens at once and is then refused.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int error = errno;
        // A socket cannot be opened at all; that it is one says more than "No such device".
        struct stat st {};
        if (error == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return notRegular(st.st_mode);
        return unread(error);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return unread(errno);
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    // Refused before a byte is read: a sparse file of gigabytes costs nothing to make.
    if (std::uint64_t(st.st_size) > most)
        return overLimit(std::uint64_t(st.st_size), most);

    // One byte past the limit is enough to know that a file is over it, whatever its size said.
    const std::size_t enough = most == SIZE_MAX ? most : most + 1;
    std::string text(std::min(std::size_t(st.st_size) + 1, enough), '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == text.size()) {
            if (done >= enough)
                break;
            text.resize(std::min(enough, std::max(done * 2, std::size_t(4096))));
        }
        const ssize_t n = ::read(fd.get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return unread(errno);
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    if (done > most)
        return overLimit(std::nullopt, most);
    text.resize(done);
    return {std::move(text), {}, 0};
}

std::string readDescription(const std::string& path)
{
    FileRead read = readFile(path);
    if (!read.text) {
        SourcePos wholeFile;
        wholeFile.file = std::make_shared<const std::string>(path);
        throw DescriptionError({wholeFile, std::move(read.fault)});
    }
    return std::move(*read.text);
}

ShownFaults firstFaults(std::vector<Diagnostic> faults, std::size_t most)
{
    ShownFaults cut;
    if (faults.size() > most) {
        cut.leftOff = faults.size() - most;
        faults.erase(faults.begin() + std::ptrdiff_t(most), faults.end());
    }
    cut.shown = std::move(faults);
    return cut;
}

std::string faultsLeftOff(std::size_t leftOff)
{
    return readableCount(leftOff) + (leftOff == 1 ? " more fault not shown" : " more faults not shown");
}

std::string readableCount(std::uint64_t n)
{
    // Written forwards, a comma before each group of three from the right.
    const std::string digits = std::to_string(n);
    std::string readable;
    readable.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            readable += ',';
        readable += digits[i];
    }
    return readable;
}

Component loadWindow(const std::vector<std::string>& files)
{
    Component window;
    const auto faults = loadWindowReportingAll(files, window);
    if (!faults.empty())
        throw DescriptionError(faults.front());
    return window;
}

namespace {

// The layer before `i` that names the same file, however spelt: through a link, or another path.
// By what the paths name where they name something, else by their spelling.
std::optional<std::size_t> namedBefore(const std::vector<std::string>& files, std::size_t i)
{
    struct stat st {};
    const bool there = ::stat(files[i].c_str(), &st) == 0;
    for (std::size_t j = 1; j < i; ++j) {
        struct stat before {};
        if (there ? ::stat(files[j].c_str(), &before) == 0 && before.st_dev == st.st_dev && before.st_ino == st.st_ino
                  : files[j] == files[i])
            return j;
    }
    return std::nullopt;
}

// At the second naming: a layer applied twice would clash with its own first application, and
// say so of its own names.
Diagnostic namedTwice(const std::vector<std::string>& files, std::size_t i, std::size_t first)
{
    SourcePos wholeFile;
    wholeFile.file = std::make_shared<const std::string>(files[i]);
    if (files[first] == files[i])
        return {wholeFile, "the layer is named twice"};
    return {wholeFile, "the layer is named twice, first as " + quoted(files[first])};
}

// Reading and merging, with each file's text from `textOf`, which throws DescriptionError for a
// file it cannot give.
template <class TextOf>
std::vector<Diagnostic> mergeReportingAll(const std::vector<std::string>& files, const TextOf& textOf, Component& window)
{
    std::vector<Diagnostic> faults;
    Component base;
    try {
        base = readWindowComponent(textOf(0), files.at(0));
    } catch (const DescriptionError& e) {
        faults.push_back(e.diagnostic());
    }
    std::vector<Change> layers;
    for (std::size_t i = 1; i < files.size(); ++i) {
        if (const auto first = namedBefore(files, i)) {
            faults.push_back(namedTwice(files, i, *first));
            continue;
        }
        try {
            Document doc = read(textOf(i), files[i]);
            if (doc.isLayer)
                layers.push_back(std::move(doc.layer));
            else
                faults.push_back(notALayer(doc, base.name));
        } catch (const DescriptionError& e) {
            faults.push_back(e.diagnostic());
        }
    }
    if (!faults.empty())
        return faults;
    for (const Change& layer : layers) {
        const auto lacking = applyLayerReportingAll(base, layer);
        faults.insert(faults.end(), lacking.begin(), lacking.end());
    }
    if (faults.empty())
        window = std::move(base);
    return faults;
}

std::vector<Diagnostic> validateMerged(const std::vector<std::string>& files, std::vector<Diagnostic> faults,
                                       const std::set<std::string>* handlers, const Component& window)
{
    // Validating a window that is not whole would report the echoes of what is missing.
    if (!faults.empty())
        return faults;
    faults = validate(window, handlers ? *handlers : boundHandlers(window));
    // Validation goes through the merged window, where a layer's objects may stand before the
    // base's; the report goes by the files.
    const auto fileIndex = [&](const Diagnostic& d) {
        return d.pos.file ? std::find(files.begin(), files.end(), *d.pos.file) - files.begin() : 0;
    };
    std::stable_sort(faults.begin(), faults.end(), [&](const Diagnostic& a, const Diagnostic& b) {
        if (fileIndex(a) != fileIndex(b))
            return fileIndex(a) < fileIndex(b);
        return a.pos.line != b.pos.line ? a.pos.line < b.pos.line : a.pos.column < b.pos.column;
    });
    return faults;
}

}  // namespace

std::vector<Diagnostic> loadWindowReportingAll(const std::vector<std::string>& files, Component& window)
{
    return mergeReportingAll(files, [&](std::size_t i) { return readDescription(files[i]); }, window);
}

std::vector<Diagnostic> checkWindow(const std::vector<std::string>& files, const std::set<std::string>* handlers,
                                    Component& window)
{
    return validateMerged(files, loadWindowReportingAll(files, window), handlers, window);
}

std::vector<Diagnostic> checkWindowTexts(const std::vector<std::string>& files, const std::vector<std::string>& texts,
                                         const std::set<std::string>* handlers, Component& window)
{
    const auto faults = mergeReportingAll(files, [&](std::size_t i) -> const std::string& { return texts.at(i); }, window);
    return validateMerged(files, faults, handlers, window);
}

std::string writeIfChanged(const std::string& path, const std::string& text)
{
    // No more than the new text of the old: a larger file is not the same.
    if (const FileRead old = readFile(path, text.size()); old.text && *old.text == text)
        return {};
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return writeAtomically(path, text, 0666 & ~mask);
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

// Writes `text` to a new file in `folder`, with `mode` and, where `owner` is given and this user
// may give them, its owner and group, and renames it to `file`: whole or not at all.
std::string writeAndRename(const std::string& path, const std::string& file, const std::string& folder,
                           const std::string& base, const std::string& text, mode_t mode, const struct stat* owner)
{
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
    if (owner && ::fchown(fd, owner->st_uid, owner->st_gid) != 0 && ::fchown(fd, ::geteuid(), owner->st_gid) != 0) {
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

std::string folderOf(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "./" : file.substr(0, slash + 1);
}

std::string baseOf(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

}  // namespace

std::string replaceAtomically(const std::string& path, const std::string& text)
{
    const std::string file = target(path);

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
    // so would root, whom the file's bits do not stop. A file system mounted read-only is
    // said to be so (EROFS), not taken for the file's bits.
    if (::access(file.c_str(), F_OK) == 0) {
        if (::access(file.c_str(), W_OK) != 0)
            return failure("cannot write", path, errno);
        if ((mode & 0222) == 0)
            return failure("cannot write", path, EACCES);
    }
    return writeAndRename(path, file, folderOf(file), baseOf(file), text, mode, existed ? &st : nullptr);
}

std::string writeAtomically(const std::string& path, const std::string& text, unsigned mode)
{
    return writeAndRename(path, path, folderOf(path), baseOf(path), text, mode_t(mode) & 07777, nullptr);
}

}  // namespace desc
