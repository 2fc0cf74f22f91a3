#pragma once

#include <string>
#include <vector>

namespace formview {

// Where the text of an edit that could not be written is kept when formview must end before it
// is, so that the next session of the file can offer it back: beside the file, named after it
// with ".recovered" added, or, where the file's folder cannot be written, in formview's state
// folder, named after the file's whole path, since two files of one name in different folders
// would otherwise meet there.

// formview's state folder: $XDG_STATE_HOME/formview, or ~/.local/state/formview where that is
// not set (or not an absolute path, which the variable must be).
std::string stateFolder();

std::string recoveryBeside(const std::string& file);
std::string recoveryInState(const std::string& file, const std::string& stateFolder);

struct KeptRecovery {
    // Where the text went, or empty when it could be written nowhere.
    std::string path;
    // Why it could not, as a person reads it.
    std::string failed;
};

// Writes `text`, what the person made of `file`, to its recovery file: whole or not at all, and
// never more open than the file itself. Beside the file when its folder can be written, else in
// `stateFolder`, made when it is not there. Never over one of `keep`, which hold other edits of
// the person's already, nor over a recovery file that is there and not one of `ours`, those this
// session wrote or took up: in the state folder, where the one beside the file is of those.
KeptRecovery keepRecovery(const std::string& file, const std::string& text, const std::string& stateFolder,
                          const std::vector<std::string>& keep = {}, const std::vector<std::string>& ours = {});

// The recovery file of `file` that is there, beside it or in `stateFolder`; empty for none.
std::string findRecovery(const std::string& file, const std::string& stateFolder);

}  // namespace formview
