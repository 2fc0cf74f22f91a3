// A libFuzzer target over the description library as the form compiler drives it: read a window,
// apply layers of changes to it, validate the result, and write it back; and lay each file out.
//
// One input holds a window and any number of layers, separated by NUL bytes, a byte that no
// description may hold, so that every part stays a plausible file on its own.
//
// What must hold for every input: each step ends either in a result or in a DescriptionError whose
// place lies inside the file it names; validation places every fault inside one of the files; and
// a window that reads comes back from the writer as text that reads to an equal tree, and writes to
// the same text again; and a window that validates resolves into a blueprint, as the form
// compiler and a run-time read resolve it. Every file of the input that reads lays out, to text
// that reads to an equal tree and keeps the file's comments in order, and lays out to itself
// again. The merge that reports every fault of a layer finds a fault exactly where the throwing
// merge throws one, and otherwise makes the same window. A broken promise aborts, so that
// libFuzzer keeps the input.
//
// The files' reader too, for one input in sixteen: each part is written to a file and read back
// whole, refused a byte under its size and read at its size exactly; and the window's files read
// from disk give the faults their texts give. Once per run, before the inputs, the reader is
// given what is not a file to read: a named pipe (which must not block it), a folder, a link to
// itself, an endless device, a socket, and sparse files at the limit and a byte over it.

#include "Input.h"

#include "description/Blueprint.h"
#include "description/Error.h"
#include "description/Files.h"
#include "description/Format.h"
#include "description/Lexer.h"
#include "description/Merge.h"
#include "description/Reader.h"
#include "description/Validate.h"
#include "description/Writer.h"

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <functional>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The handlers the project's windows and test fixtures define, so that bound events can validate.
const std::set<std::string> kHandlers = {
    "FormActivate", "Button1Click", "Activated", "RadioClicked", "ButtonClicked", "SpeedClicked", "Ticked",
};

using fuzz::Part;

[[noreturn]] void broken(const std::string& what, const std::string& detail)
{
    std::fprintf(stderr, "description fuzzer: %s\n%s\n", what.c_str(), detail.c_str());
    std::fflush(stderr);
    std::abort();
}

int lineCount(std::string_view text)
{
    int lines = 1;
    for (const char c : text)
        lines += c == '\n';
    return lines;
}

// A place must name one of the input's files and lie within it: line 1 up to one past the last
// line, column 1 up to one past the longest line's length in bytes.
void checkPlace(const desc::SourcePos& pos, const std::vector<Part>& parts, const std::string& what)
{
    if (!pos.file)
        broken(what + " has no file name", pos.toString());
    for (const Part& p : parts) {
        if (*pos.file != p.name)
            continue;
        const int lines = lineCount(p.text);
        if (pos.line < 1 || pos.line > lines || pos.column < 1 || pos.column > int(p.text.size()) + 1)
            broken(what + " lies outside its file (" + std::to_string(lines) + " lines, " + std::to_string(p.text.size())
                       + " bytes)",
                   pos.toString());
        return;
    }
    broken(what + " names a file the input does not have", pos.toString());
}

void checkError(const desc::DescriptionError& e, const std::vector<Part>& parts)
{
    const desc::Diagnostic& d = e.diagnostic();
    if (d.message.empty())
        broken("a description error has no message", d.toString());
    checkPlace(d.pos, parts, "a description error");
}

// Empty when the trees are equal, else where they part. Places are not compared: written text
// has places of its own.
std::string difference(const desc::Component& a, const desc::Component& b, const std::string& where = {})
{
    const std::string here = where + "/" + a.name;
    if (a.name != b.name || a.kind != b.kind)
        return here + ": '" + a.name + ": " + a.kind + "' came back as '" + b.name + ": " + b.kind + "'";
    if (a.settings.size() != b.settings.size())
        return here + ": " + std::to_string(a.settings.size()) + " settings came back as " + std::to_string(b.settings.size());
    for (std::size_t i = 0; i < a.settings.size(); ++i) {
        if (a.settings[i].path != b.settings[i].path)
            return here + ": setting '" + a.settings[i].path + "' came back as '" + b.settings[i].path + "'";
        if (!(a.settings[i].value == b.settings[i].value))
            return here + ": the value of '" + a.settings[i].path + "' came back different";
    }
    if (a.children.size() != b.children.size())
        return here + ": " + std::to_string(a.children.size()) + " children came back as " + std::to_string(b.children.size());
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (std::string d = difference(a.children[i], b.children[i], here); !d.empty())
            return d;
    return {};
}

std::string changeDifference(const desc::Change& a, const desc::Change& b, const std::string& where = {})
{
    const std::string here = where + "/change " + a.target;
    const auto objects = [&](const std::vector<desc::Component>& x, const std::vector<desc::Component>& y) {
        if (x.size() != y.size())
            return here + ": " + std::to_string(x.size()) + " objects came back as " + std::to_string(y.size());
        for (std::size_t i = 0; i < x.size(); ++i)
            if (std::string d = difference(x[i], y[i], here); !d.empty())
                return d;
        return std::string();
    };
    if (a.target != b.target)
        return here + ": came back as a change of '" + b.target + "'";
    desc::Component settingsOfA;
    desc::Component settingsOfB;
    settingsOfA.settings = a.settings;
    settingsOfB.settings = b.settings;
    if (std::string d = difference(settingsOfA, settingsOfB, here); !d.empty())
        return d;
    if (a.changes.size() != b.changes.size())
        return here + ": " + std::to_string(a.changes.size()) + " changes came back as " + std::to_string(b.changes.size());
    for (std::size_t i = 0; i < a.changes.size(); ++i)
        if (std::string d = changeDifference(a.changes[i], b.changes[i], here); !d.empty())
            return d;
    if (a.insertions.size() != b.insertions.size())
        return here + ": " + std::to_string(a.insertions.size()) + " insertions came back as "
             + std::to_string(b.insertions.size());
    for (std::size_t i = 0; i < a.insertions.size(); ++i) {
        if (a.insertions[i].where != b.insertions[i].where || a.insertions[i].anchor != b.insertions[i].anchor)
            return here + ": insertion " + std::to_string(i) + " came back next to another child";
        if (std::string d = objects(a.insertions[i].objects, b.insertions[i].objects); !d.empty())
            return d;
    }
    return objects(a.appended, b.appended);
}

// The comments of a text in order, as the layout writes them.
std::vector<std::string> commentsOf(std::string_view text)
{
    desc::Lexer lexer(text, std::make_shared<const std::string>("comments"), desc::Lexer::Mode::Layout);
    std::vector<std::string> comments;
    for (desc::Lexeme lx = lexer.next(); lx.token != desc::Token::End; lx = lexer.next()) {
        if (lx.token != desc::Token::Comment)
            continue;
        std::string c;
        if (lx.text.starts_with("//")) {
            c = lx.text.substr(0, lx.text.find_last_not_of(" \t\r") + 1);
        } else {
            for (std::size_t i = 0; i < lx.text.size(); ++i)
                if (!(lx.text[i] == '\r' && i + 1 < lx.text.size() && lx.text[i + 1] == '\n'))
                    c += lx.text[i];
        }
        comments.push_back(std::move(c));
    }
    return comments;
}

void checkFormat(const Part& part, const desc::Document& doc)
{
    std::string out;
    try {
        out = desc::format(part.text, part.name);
    } catch (const std::exception& e) {
        broken(std::string("a file that reads does not lay out: ") + e.what(), std::string(part.text));
    }
    desc::Document back;
    try {
        back = desc::read(out, "laid out");
    } catch (const desc::DescriptionError& e) {
        broken(std::string("the layout of a file does not read: ") + e.what(), out);
    }
    if (back.isLayer != doc.isLayer)
        broken("the layout of a window reads as a layer, or the other way round", out);
    if (const std::string d = doc.isLayer ? changeDifference(doc.layer, back.layer) : difference(doc.window, back.window);
        !d.empty())
        broken("the layout of a file reads to another tree: " + d, out);
    if (commentsOf(out) != commentsOf(part.text))
        broken("the layout of a file lost, split or moved a comment out of its order", out);
    std::string again;
    try {
        again = desc::format(out, "laid out");
    } catch (const std::exception& e) {
        broken(std::string("the layout of a file does not lay out: ") + e.what(), out);
    }
    if (again != out)
        broken("the layout of a file lays out to other text", out + "\n---\n" + again);
}

// The reporting merge against the throwing one, on copies; the window stays as it was.
void checkReportingMerge(const desc::Component& window, const desc::Change& layer, const std::vector<Part>& parts)
{
    desc::Component reported = window;
    const std::vector<desc::Diagnostic> faults = desc::applyLayerReportingAll(reported, layer);
    for (const desc::Diagnostic& d : faults)
        checkPlace(d.pos, parts, "a reported merge fault");
    desc::Component thrown = window;
    try {
        desc::applyLayer(thrown, layer);
    } catch (const desc::DescriptionError& e) {
        const desc::Diagnostic& t = e.diagnostic();
        if (std::none_of(faults.begin(), faults.end(), [&](const desc::Diagnostic& d) {
                return d.message == t.message && d.pos.line == t.pos.line && d.pos.column == t.pos.column;
            }))
            broken("the reporting merge does not report the fault the throwing merge throws", e.what());
        return;
    }
    if (!faults.empty())
        broken("the reporting merge reports a fault the throwing merge does not find", faults.front().toString());
    if (const std::string d = difference(thrown, reported); !d.empty())
        broken("the reporting merge makes another window: " + d, desc::write(thrown));
}

void checkWriter(const desc::Component& window, const std::string& stage)
{
    const std::string written = desc::write(window);
    desc::Component back;
    try {
        back = desc::readWindowComponent(written, "written");
    } catch (const desc::DescriptionError& e) {
        broken("the writer's text of a " + stage + " window does not read: " + e.what(), written);
    }
    if (const std::string d = difference(window, back); !d.empty())
        broken("the writer's text of a " + stage + " window reads to another tree: " + d, written);
    if (desc::write(back) != written)
        broken("the writer's text of a " + stage + " window does not write to itself", written);
}

// This process's folder for the files the reader is given.
std::string& scratch()
{
    static std::string folder;
    return folder;
}

void removeScratch()
{
    for (const char* name : {"input.window", "pipe", "loop", "socket", "at-limit", "over-limit"})
        ::unlink((scratch() + "/" + name).c_str());
    for (std::size_t i = 1;; ++i)
        if (::unlink((scratch() + "/input-" + std::to_string(i) + ".layer").c_str()) != 0)
            break;
    ::rmdir((scratch() + "/folder").c_str());
    ::rmdir(scratch().c_str());
}

void expectRefused(const std::string& path, const std::string& fault)
{
    const desc::FileRead read = desc::readFile(path);
    if (read.text)
        broken("the reader read what it must refuse", path);
    if (read.fault != fault)
        broken("the reader refused " + path + " for another reason", read.fault + "\nnot\n" + fault);
}

bool sparse(const std::string& path, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool sized = ::ftruncate(fd, off_t(size)) == 0;
    return ::close(fd) == 0 && sized;
}

// What no input can make: what a path names besides a regular file, and sizes at the limit.
void checkWhatIsNotAFile()
{
    const std::string& dir = scratch();
    const std::string notRegular = "cannot read the file: Is a named pipe, not a regular file";
    if (::mkfifo((dir + "/pipe").c_str(), 0644) != 0 || ::mkdir((dir + "/folder").c_str(), 0755) != 0
        || ::symlink("loop", (dir + "/loop").c_str()) != 0)
        broken("cannot make the reader's files", dir);
    expectRefused(dir + "/pipe", notRegular);
    expectRefused(dir + "/folder", "cannot read the file: Is a directory");
    expectRefused(dir + "/loop", "cannot read the file: Too many levels of symbolic links");
    expectRefused("/dev/zero", "cannot read the file: Is a character device, not a regular file");
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir + "/socket";
    if (s >= 0 && socketPath.size() < sizeof address.sun_path) {
        socketPath.copy(address.sun_path, socketPath.size());
        if (::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            expectRefused(socketPath, "cannot read the file: Is a socket, not a regular file");
    }
    if (s >= 0)
        ::close(s);

    if (!sparse(dir + "/at-limit", desc::kMostFileBytes) || !sparse(dir + "/over-limit", desc::kMostFileBytes + 1))
        broken("cannot make the reader's sized files", dir);
    const desc::FileRead atLimit = desc::readFile(dir + "/at-limit");
    if (!atLimit.text || atLimit.text->size() != desc::kMostFileBytes)
        broken("the reader does not read a file of the limit exactly", atLimit.fault);
    expectRefused(dir + "/over-limit",
                  "the file is " + desc::readableCount(desc::kMostFileBytes + 1) + " bytes, over the limit of 8 MiB");
}

// Each part as a file: read back whole, refused a byte under its size, read at its size; and the
// files' faults as formc finds them, from disk, are the faults of their texts.
void checkReadingFiles(const std::vector<Part>& parts)
{
    // An input of NUL bytes is as many parts: a few files make the point, thousands the time.
    if (parts.size() > 8)
        return;
    std::vector<std::string> files;
    std::vector<std::string> texts;
    for (const Part& p : parts) {
        const std::string path = scratch() + "/" + p.name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written = fd >= 0 && ::write(fd, p.text.data(), p.text.size()) == ssize_t(p.text.size());
        if (fd < 0 || ::close(fd) != 0 || !written)
            broken("cannot write a part to a file", path);
        const desc::FileRead whole = desc::readFile(path);
        if (!whole.text || *whole.text != p.text)
            broken("the reader does not give a file's bytes back", path + ": " + whole.fault);
        if (!p.text.empty()) {
            const desc::FileRead under = desc::readFile(path, p.text.size() - 1);
            if (under.text || under.fault.find(desc::readableCount(p.text.size()) + " byte") == std::string::npos)
                broken("the reader does not refuse a file a byte over its limit", path + ": " + under.fault);
        }
        const desc::FileRead exactly = desc::readFile(path, p.text.size());
        if (!exactly.text || *exactly.text != p.text)
            broken("the reader does not read a file of its limit exactly", path + ": " + exactly.fault);
        files.push_back(path);
        texts.emplace_back(p.text);
    }
    desc::Component fromDisk;
    desc::Component fromTexts;
    const auto read = desc::checkWindow(files, &kHandlers, fromDisk);
    const auto given = desc::checkWindowTexts(files, texts, &kHandlers, fromTexts);
    if (read.size() != given.size())
        broken("the files from disk have " + std::to_string(read.size()) + " faults, their texts "
                   + std::to_string(given.size()),
               read.empty() ? given.front().toString() : read.front().toString());
    for (std::size_t i = 0; i < read.size(); ++i)
        if (read[i].toString() != given[i].toString())
            broken("the files from disk have another fault than their texts", read[i].toString() + "\n" + given[i].toString());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // In memory where the system has a file system there: each input writes its parts.
    std::string folder = "/tmp";
    struct stat shm {};
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp)
        folder = tmp;
    else if (::stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode))
        folder = "/dev/shm";
    folder += "/description-fuzzer-XXXXXX";
    if (!::mkdtemp(folder.data()))
        broken("cannot make a folder for the reader's files", folder);
    scratch() = folder;
    std::atexit(removeScratch);
    checkWhatIsNotAFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<Part> parts = fuzz::split(input);
    // The round trip through files costs as much as all the rest; one input in sixteen, chosen by
    // its bytes so that a kept input repeats it, covers the reader without slowing the session
    // to a third.
    if (std::hash<std::string_view>{}(input) % 16 == 0)
        checkReadingFiles(parts);

    desc::Component window;
    try {
        desc::Document doc = desc::read(parts[0].text, parts[0].name);
        checkFormat(parts[0], doc);
        if (doc.isLayer)
            return 0;
        window = std::move(doc.window);
    } catch (const desc::DescriptionError& e) {
        checkError(e, parts);
        return 0;
    }
    checkPlace(window.pos, parts, "the window");
    checkWriter(window, "read");

    for (std::size_t i = 1; i < parts.size(); ++i) {
        try {
            const desc::Document doc = desc::read(parts[i].text, parts[i].name);
            checkFormat(parts[i], doc);
            // formc refuses a whole window where a layer belongs; so does this.
            if (!doc.isLayer)
                return 0;
            checkReportingMerge(window, doc.layer, parts);
            desc::applyLayer(window, doc.layer);
        } catch (const desc::DescriptionError& e) {
            checkError(e, parts);
            return 0;
        }
    }

    const std::vector<desc::Diagnostic> faults = desc::validate(window, kHandlers);
    for (const desc::Diagnostic& d : faults) {
        if (d.message.empty())
            broken("a validation fault has no message", d.toString());
        checkPlace(d.pos, parts, "a validation fault");
    }
    if (parts.size() > 1 || faults.empty())
        checkWriter(window, faults.empty() ? "valid" : "merged");
    if (faults.empty()) {
        try {
            const desc::Resolved resolved = desc::resolve(window);
            // Every component of the tree is a part, those inside others too.
            const auto count = [](const auto& self, const desc::Component& o) -> std::size_t {
                std::size_t n = o.children.size();
                for (const auto& child : o.children)
                    n += self(self, child);
                return n;
            };
            if (resolved.blueprint().components.size() != count(count, window))
                broken("a valid window resolves to another number of parts", desc::write(window));
        } catch (const std::exception& e) {
            broken(std::string("a valid window does not resolve: ") + e.what(), desc::write(window));
        }
    }
    return 0;
}
