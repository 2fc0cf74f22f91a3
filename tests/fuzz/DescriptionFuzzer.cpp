// A libFuzzer target over the description library as the form compiler drives it: read a window,
// apply layers of changes to it, validate the result, and write it back.
//
// One input holds a window and any number of layers, separated by NUL bytes, a byte that no
// description may hold, so that every part stays a plausible file on its own.
//
// What must hold for every input: each step ends either in a result or in a DescriptionError whose
// place lies inside the file it names; validation places every fault inside one of the files; and
// a window that reads comes back from the writer as text that reads to an equal tree, and writes to
// the same text again; and a window that validates resolves into a blueprint, as the form
// compiler and a run-time read resolve it. A broken promise aborts, so that libFuzzer keeps the
// input.

#include "toolkit/description/Blueprint.h"
#include "toolkit/description/Error.h"
#include "toolkit/description/Merge.h"
#include "toolkit/description/Reader.h"
#include "toolkit/description/Validate.h"
#include "toolkit/description/Writer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The handlers the project's windows and test fixtures define, so that bound events can validate.
const std::set<std::string> kHandlers = {
    "FormActivate", "Button1Click", "Activated", "RadioClicked", "ButtonClicked", "SpeedClicked", "Ticked",
};

struct Part {
    std::string name;
    std::string_view text;
};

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
std::string difference(const desc::Object& a, const desc::Object& b, const std::string& where = {})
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

void checkWriter(const desc::Object& window, const std::string& stage)
{
    const std::string written = desc::write(window);
    desc::Object back;
    try {
        back = desc::readWindow(written, "written");
    } catch (const desc::DescriptionError& e) {
        broken("the writer's text of a " + stage + " window does not read: " + e.what(), written);
    }
    if (const std::string d = difference(window, back); !d.empty())
        broken("the writer's text of a " + stage + " window reads to another tree: " + d, written);
    if (desc::write(back) != written)
        broken("the writer's text of a " + stage + " window does not write to itself", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<Part> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\0', start);
        parts.push_back({parts.empty() ? "input.window" : "input-" + std::to_string(parts.size()) + ".layer",
                         input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)});
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }

    desc::Object window;
    try {
        desc::Document doc = desc::read(parts[0].text, parts[0].name);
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
            // formc refuses a whole window where a layer belongs; so does this.
            if (!doc.isLayer)
                return 0;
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
            if (resolved.blueprint().parts.size() != window.children.size())
                broken("a valid window resolves to another number of parts", desc::write(window));
        } catch (const std::exception& e) {
            broken(std::string("a valid window does not resolve: ") + e.what(), desc::write(window));
        }
    }
    return 0;
}
