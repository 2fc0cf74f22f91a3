#pragma once

#include <span>
#include <string_view>

namespace desc {

// What the headers a window's generated class includes already name, read from them by
// tools/scripts/header-names.sh; each list is sorted, and holds no name reserved to the
// implementation.

// Every public and protected member of the form and of its bases, their own names included.
std::span<const std::string_view> formMemberNames();
// Every name declared at global scope but the kinds', which the table gives.
std::span<const std::string_view> globalNames();
// Every macro.
std::span<const std::string_view> macroNames();

}  // namespace desc
