#pragma once

// What both fuzzers take as one input: a window, then any number of layers, separated by NUL
// bytes, a byte that no description may hold, so that every part stays a plausible file on its
// own.

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct Part {
    std::string name;
    std::string_view text;
};

// The parts in order, each named as a file of its own, so that a fault's place says which.
inline std::vector<Part> split(std::string_view input)
{
    std::vector<Part> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\0', start);
        parts.push_back({parts.empty() ? "input.window" : "input-" + std::to_string(parts.size()) + ".layer",
                         input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)});
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

}  // namespace fuzz
