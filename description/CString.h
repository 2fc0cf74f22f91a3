#pragma once

#include <string>
#include <string_view>

namespace desc {

// A C++ string literal of UTF-8 text, which stays readable: only what C++ gives a meaning to
// is escaped, with octal escapes, which cannot run on into the characters after them.
std::string cString(std::string_view text);

}  // namespace desc
