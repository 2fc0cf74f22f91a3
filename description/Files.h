#pragma once

#include "Ast.h"
#include "Error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace desc {

// Reads a window from its file and applies each layer file in turn. Throws DescriptionError
// with the first fault loadWindowReportingAll reports: a file that cannot be read, a fault in
// one, a layer file that holds a whole window, or a layer that names what the window lacks.
Component loadWindow(const std::vector<std::string>& files);

// What loadWindow does, going on past faults to find all it can at once: each file is read on its
// own, so that a fault in one does not hide a fault in another, and each layer reports every
// change and insertion that names what the window lacks while the rest of it applies. A file
// that does not read leaves the window unknown, so then no layer applies. A layer named again,
// however spelt (through a link, or another path to it), is a fault at its second naming. Returns the faults in
// the order of the files and of the places in each; `window` is the merged window only when
// there are none.
std::vector<Diagnostic> loadWindowReportingAll(const std::vector<std::string>& files, Component& window);

// All that can be said of a window and its layers at once, for a check or a live preview: the
// faults of reading and merging (loadWindowReportingAll), or, when there are none, every fault of
// validation against `handlers`, or against every handler the window binds when that is null.
// Faults are in the order of the files and of the places in each; `window` is the merged
// window when it reads and merges.
std::vector<Diagnostic> checkWindow(const std::vector<std::string>& files, const std::set<std::string>* handlers,
                                    Component& window);

// The same for the files' texts as given, in the order of `files`, which name them.
std::vector<Diagnostic> checkWindowTexts(const std::vector<std::string>& files, const std::vector<std::string>& texts,
                                         const std::set<std::string>* handlers, Component& window);

// The most bytes readFile() takes of a file. The largest window validation lets through holds
// kMostControls (16,384) controls. Laid out by the formatter, such a window is 1.96 MB when each
// control has the six settings the board's radio buttons have, and 5.81 MB when each has every
// setting its kind takes and a comment of its own. 8 MiB is four times the first and well above
// the second, and still a read that takes no time and little memory.
inline constexpr std::size_t kMostFileBytes = std::size_t(8) << 20;

// What readFile() found: the bytes of a regular file, or why there are none.
struct FileRead {
    std::optional<std::string> text;
    // Without text, the fault at the file, as a person reads it after the file's name: "cannot
    // read the file: " and what strerror says of the failure ("No such file or directory", "Is a
    // directory", "Permission denied"), or what the path names instead of a regular file; or that
    // the file is over the limit, with the limit.
    std::string fault;
    // The failure's errno where the system gave one, else 0: a missing file is ENOENT.
    int error = 0;
};

// The one reader of files for every tool: only a regular file is read (a link to one is
// followed), opened without blocking, so that a pipe or a device in a file's place never keeps a
// tool waiting; and never more than `most` bytes of it, whatever its size says, so that a file
// that grows while it is read, or one whose size says nothing (/proc), stops at the limit too.
FileRead readFile(const std::string& path, std::size_t most = kMostFileBytes);

// A description file's bytes. Throws DescriptionError, naming the file and why, when readFile()
// gives none.
std::string readDescription(const std::string& path);

// The most faults a tool shows at once. A description can hold a million faults, and each is
// one line; past the first hundred a person fixes what they show and checks again.
inline constexpr std::size_t kMostFaultsShown = 100;

// Faults as a tool shows them: the first `most`, and how many more there were.
struct ShownFaults {
    std::vector<Diagnostic> shown;
    std::size_t leftOff = 0;
};
ShownFaults firstFaults(std::vector<Diagnostic> faults, std::size_t most = kMostFaultsShown);

// The line that ends a cut list of faults: "1,234 more faults not shown".
std::string faultsLeftOff(std::size_t leftOff);

// A count as a person reads it, its digits in groups of three: 5,368,709,120.
std::string readableCount(std::uint64_t n);

// Leaves a file whose content is already `text` alone, so that what depends on it is not
// rebuilt; otherwise replaces it whole, as writeAtomically() does, with the permissions a new
// file gets. Returns what failed, as a person reads it, or an empty string.
std::string writeIfChanged(const std::string& path, const std::string& text);

// Files as the designer writes them: whole or not at all, so that an editor, a build or a crash
// never finds half a description. Writes `text` to a new file beside the one `path` names
// (beside what a link there points to), with the old file's permissions, and renames it over the
// old one. Returns what failed, as a person reads it, or an empty string; the old file is then
// as it was.
std::string replaceAtomically(const std::string& path, const std::string& text);

// A file made or replaced whole, as replaceAtomically() writes, with exactly the permissions
// `mode` rather than those of what it replaces: for a copy that must be no more open than its
// original. `path` itself is replaced, a link there included. Returns what failed, or an empty
// string.
std::string writeAtomically(const std::string& path, const std::string& text, unsigned mode);

}  // namespace desc
