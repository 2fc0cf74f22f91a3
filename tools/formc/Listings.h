#pragma once

// What the build and the docs list of the table of kinds and settings, made from it so that no
// list is kept by hand: the toolkit's includes of every kind's class, the fuzzer's dictionary,
// and the page of the kinds.

#include <string>

namespace formc {

// A header that includes every kind's class, the form's included.
std::string kindHeaders();

// libFuzzer dictionary entries for every name the table gives: kinds, setting paths,
// enumeration members and colour names, one a line.
std::string dictionaryWords();

// docs/kinds.md: each kind with its look, tab stop and default size, and the settings it takes
// with their types and defaults.
std::string kindsPage();

}  // namespace formc
