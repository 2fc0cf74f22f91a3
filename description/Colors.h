#pragma once

#include <cstdint>
#include <optional>

namespace desc {

// A colour value as 0xRRGGBB: a stored 0x00BBGGRR, or one of the fixed named colours (clBlack
// to clWhite). The system's colours have none here; they come from a running application's
// palette.
std::optional<std::uint32_t> rgbOf(std::int64_t color);

}  // namespace desc
