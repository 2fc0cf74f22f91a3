#pragma once

// A text seen by lines, at byte offsets: where a line starts and ends, what white space lies
// where, how a line is indented and how the text ends its lines. What an edit asks before it
// puts text in so that the file keeps its layout.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace desc {

class TextLines {
public:
    explicit TextLines(std::string_view text);

    std::string_view text() const { return m_text; }
    // "\r\n" where the text's first line ends so, else "\n": what new lines end in.
    const std::string& newline() const { return m_newline; }

    std::size_t lineStart(std::size_t at) const;
    // The start of the line after the one `at` is on, or the text's end.
    std::size_t nextLine(std::size_t at) const;
    // Nothing but spaces, tabs and carriage returns lies in [from, to).
    bool onlySpace(std::size_t from, std::size_t to) const;
    bool restOfLineBlank(std::size_t at) const;
    // The line that starts at `start` is there and blank.
    bool blankLine(std::size_t start) const;
    // The white space that starts the line `at` is on, up to `at` at the most.
    std::string indentAt(std::size_t at) const;
    // [from, to) without the white space at its ends.
    std::string_view trimmed(std::size_t from, std::size_t to) const;
    // Each of `lines` after `indent`, ended as the text ends its lines.
    std::string laidOut(const std::vector<std::string>& lines, std::string_view indent) const;

private:
    std::string_view m_text;
    std::string m_newline;
};

}  // namespace desc
