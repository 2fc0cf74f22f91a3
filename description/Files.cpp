#include "Files.h"
#include "Error.h"
#include "Merge.h"
#include "Reader.h"
#include "Validate.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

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

}  // namespace

std::optional<std::string> readFile(const std::string& path)
{
    // A folder opens as a stream that reads nothing, which would pass for an empty file, and a
    // pipe or a device would keep the reader waiting.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return buffer.str();
}

std::string readDescription(const std::string& path)
{
    auto text = readFile(path);
    if (!text) {
        SourcePos wholeFile;
        wholeFile.file = std::make_shared<const std::string>(path);
        throw DescriptionError({wholeFile, "cannot read the file"});
    }
    return std::move(*text);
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

bool writeIfChanged(const std::string& path, const std::string& text)
{
    if (const auto old = readFile(path); old && *old == text)
        return true;
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out)
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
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
    // so would root, whom the file's bits do not stop.
    if (::access(file.c_str(), F_OK) == 0 && (::access(file.c_str(), W_OK) != 0 || (mode & 0222) == 0))
        return failure("cannot write", path, EACCES);
    return writeAndRename(path, file, folderOf(file), baseOf(file), text, mode, existed ? &st : nullptr);
}

std::string writeAtomically(const std::string& path, const std::string& text, unsigned mode)
{
    return writeAndRename(path, path, folderOf(path), baseOf(path), text, mode_t(mode) & 07777, nullptr);
}

}  // namespace desc
