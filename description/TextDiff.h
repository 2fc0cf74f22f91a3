#pragma once

// What changed between two versions of a text, as the splices that make the one from the other:
// the lines that differ, found as a line-by-line comparison finds them, and within each run of
// changed lines the words that differ. What lies between the splices is text both versions have
// in the same order, so a place in the one can be followed to the other by the splices alone.

#include "Splice.h"

#include <string_view>
#include <vector>

namespace desc {

// The fewest lines removed and put in that make `to` from `from`, each run of them narrowed to
// the words that differ (a word being a run of letters, digits and '_', a run of spaces and
// tabs, or any other character alone), in the order of the text. A difference too wide to
// compare in good time is one splice over it, from its first differing line to its last.
std::vector<Splice> difference(std::string_view from, std::string_view to);

}  // namespace desc
