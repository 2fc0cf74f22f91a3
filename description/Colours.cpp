#include "Colours.h"

#include "Blueprint.h"

#include <iterator>

namespace desc {

namespace {

// In namedColours()'s order, whose fixed colours come first.
constexpr std::uint32_t kFixed[] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
static_assert(std::size(kFixed) == std::size_t(NamedColour::clWhite) + 1);

}  // namespace

std::optional<std::uint32_t> rgbOf(std::int64_t colour)
{
    if (!isNamedColour(colour)) {
        const auto bgr = static_cast<std::uint32_t>(colour);
        return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    }
    const NamedColour name = colourName(colour);
    if (name > NamedColour::clWhite)
        return std::nullopt;
    return kFixed[std::size_t(name)];
}

}  // namespace desc
