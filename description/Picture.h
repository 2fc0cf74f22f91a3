#pragma once

// An image's Picture: the file it names, its bytes, and what its header says of them. The form
// compiler embeds the bytes in the program and the toolkit decodes them, so what is checked here
// is what can be told without decoding: the format, the size, and that the file is whole.

#include "Ast.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desc {

enum class PictureFormat { Png, Jpeg, Svg };

struct PictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// What a picture's bytes say of it: its format and size, or why it cannot be shown.
struct PictureMeasure {
    std::optional<PictureFormat> format;
    PictureSize size;
    // Without a format, what is wrong, as a person reads it after the file's name: "is not a PNG,
    // JPEG or SVG picture", "ends before its last chunk".
    std::string fault;
};

// Measures a picture from its header alone: the PNG's IHDR, the JPEG's frame (SOF) marker, the
// SVG's width and height or its viewBox. The size must be known before the picture is decoded: a
// file of a few hundred bytes can name an image of 100,000 by 100,000 pixels, whose decoding asks
// for 40 GB at once. A PNG is walked chunk by chunk, each checked against its CRC, and a JPEG to
// its end marker, so that a cut or damaged file is a fault here too.
PictureMeasure measurePicture(std::string_view bytes);

// The file a Picture names: relative to the folder of the file that names it, as `value`'s place
// says, unless it is absolute. Empty for an empty value, which names no picture.
std::string picturePath(const Value& value);

// A picture as a window takes it: the file's bytes, or the fault at the value's place, as a
// person reads it: that the file does not read, is not a picture, or is larger than a window
// can show.
struct PictureRead {
    std::optional<std::string> bytes;
    std::string fault;
};
PictureRead readPicture(const Value& value);

// The files a window's pictures name, in the order of the description, each once: what a build
// or a live preview depends on beside the description's own files.
std::vector<std::string> picturePaths(const Component& window);

}  // namespace desc
