#pragma once

#include <optional>
#include <string>

// Files as the designer writes them: whole or not at all, so that an editor, a build or a
// crash never finds half a description.

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> readWhole(const std::string& path);

// Writes `text` to a new file beside the one `path` names (beside what a link there points to),
// with the old file's permissions, and renames it over the old one. Returns what failed, as a
// person reads it, or an empty string; the old file is then as it was.
std::string replaceAtomically(const std::string& path, const std::string& text);
