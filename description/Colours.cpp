/*
 * Converts a stored colour to 0xRRGGBB by swapping its low and high bytes, or looks up a named
 * one.
 */
#include "Colours.h"

#include "Kinds.h"

namespace desc {

std::optional<std::uint32_t> rgbOf(std::int64_t colour)
{
    if (!isNamedColour(colour)) {
        const auto bgr = static_cast<std::uint32_t>(colour);
        return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    }
    return fixedColour(colourName(colour));
}

}  // namespace desc
