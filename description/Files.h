#pragma once

#include "Ast.h"
#include "Error.h"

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
// that does not read leaves the window unknown, so then no layer applies. Returns the faults in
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

// The one reader of files for every tool: a regular file's bytes (through a link to one), or
// nothing when the path names no such file or it cannot be read.
std::optional<std::string> readFile(const std::string& path);

// A description file's bytes. Throws DescriptionError, naming the file, when it cannot be read.
std::string readDescription(const std::string& path);

// Leaves a file whose content is already `text` alone, so that what depends on it is not
// rebuilt; otherwise replaces it whole. Returns false when it cannot be written.
bool writeIfChanged(const std::string& path, const std::string& text);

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
