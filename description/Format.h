#pragma once

#include <string>
#include <string_view>

namespace desc {

// Lays a description file (a window or a layer) out again in the one layout the project's files
// keep, with every comment and the order of everything as they were. The result reads to the
// same tree, and laying it out again changes nothing. Throws DescriptionError, with the place, at
// the first fault reading finds.
std::string format(std::string_view text, const std::string& fileName);

}  // namespace desc
