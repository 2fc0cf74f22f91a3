#pragma once

// A change to a text as the place it makes it at and the bytes it swaps there, which is all an
// undo needs: an edit is a list of them, and its inverse gives the text back byte for byte.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace desc {

// At `offset` of a text, `removed` gives way to `inserted`.
struct Splice {
    std::size_t offset = 0;
    std::string removed;
    std::string inserted;

    bool operator==(const Splice&) const = default;
};

// An edit that the file's text cannot take: the person reads the message as it stands.
class EditRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The splices of one edit are in the order of the text and do not overlap, each offset in the
// text before the edit. apply() throws EditRefused when a splice's `removed` is not what the text
// holds there: the text changed since the edit was made.
std::string apply(std::string_view text, const std::vector<Splice>& edit);
// The edit that undoes `edit`, its offsets in the text `edit` made.
std::vector<Splice> inverse(const std::vector<Splice>& edit);
// `first`, and then `then` made on the text `first` made, as one edit of the text `first` was
// made on. Splices of the two that touch or overlap become one; the others stay as they were.
std::vector<Splice> compose(const std::vector<Splice>& first, const std::vector<Splice>& then);

// Two edits made on the same text, each placed where it stands once the other is made: `edit` on
// the text `other` makes, `other` on the text `edit` makes; either way round the text comes out
// the same.
struct Crossed {
    std::vector<Splice> edit;
    std::vector<Splice> other;
};
// Nothing when they do not go apart: `other` removes or puts text in among the characters `edit`
// removes, or removes the place where `edit` only inserts. Where both insert at one place, or
// `other` inserts where `edit`'s characters begin, `other`'s text comes first.
std::optional<Crossed> cross(const std::vector<Splice>& edit, const std::vector<Splice>& other);

}  // namespace desc
