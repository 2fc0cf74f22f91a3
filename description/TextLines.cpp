/*
 * Answers questions about a text seen by lines at byte offsets, keeping a view of the text and the
 * line ending its first line uses. Callers find offsets with lineStart, nextLine and indentAt,
 * check white space with the blank tests, then build new text with laidOut, whose lines end in
 * that same newline.
 */
#include "TextLines.h"

#include <algorithm>

namespace desc {

TextLines::TextLines(std::string_view text)
    : m_text(text)
{
    const std::size_t lf = text.find('\n');
    // Where the text has no newline, or one at offset 0, new lines end in "\n".
    m_newline = lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

std::size_t TextLines::lineStart(std::size_t at) const
{
    // Searching from at - 1 leaves a newline at `at` itself on the line it ends; at 0 there is no
    // earlier byte to search.
    const std::size_t lf = at == 0 ? std::string_view::npos : m_text.rfind('\n', at - 1);
    return lf == std::string_view::npos ? 0 : lf + 1;
}

std::size_t TextLines::nextLine(std::size_t at) const
{
    const std::size_t lf = m_text.find('\n', at);
    return lf == std::string_view::npos ? m_text.size() : lf + 1;
}

bool TextLines::onlySpace(std::size_t from, std::size_t to) const
{
    return m_text.substr(from, to - from).find_first_not_of(" \t\r") == std::string_view::npos;
}

bool TextLines::restOfLineBlank(std::size_t at) const
{
    // The min turns npos into the text's end for a last line that has no newline.
    return onlySpace(at, std::min(m_text.find('\n', at), m_text.size()));
}

bool TextLines::blankLine(std::size_t start) const
{
    return start < m_text.size() && restOfLineBlank(start);
}

std::string TextLines::indentAt(std::size_t at) const
{
    const std::size_t start = lineStart(at);
    const std::size_t end = m_text.find_first_not_of(" \t", start);
    // For "  x" and at = 1 this gives " "; on a blank line find_first_not_of gives npos, so the
    // min stops at `at`.
    return std::string(m_text.substr(start, std::min(end, at) - start));
}

std::string_view TextLines::trimmed(std::size_t from, std::size_t to) const
{
    std::string_view s = m_text.substr(from, to - from);
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") + 1 - first);
}

std::string TextLines::laidOut(const std::vector<std::string>& lines, std::string_view indent) const
{
    std::string out;
    for (const std::string& line : lines)
        out.append(indent).append(line).append(m_newline);
    return out;
}

}  // namespace desc
