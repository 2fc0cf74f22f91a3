/*
 * Converts a stored colour to 0xRRGGBB by swapping its low and high bytes, or looks up a named
 * one.
 */
#include "Colors.h"

#include "Kinds.h"

namespace desc {

std::optional<std::uint32_t> rgbOf(std::int64_t color)
{
    if (!isNamedColor(color)) {
        const auto bgr = static_cast<std::uint32_t>(color);
        return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    }
    return fixedColor(colorName(color));
}

}  // namespace desc
