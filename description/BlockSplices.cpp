/*
 * Turns edits of a block's body into splices on the text given at construction, recorded in m_out
 * and never applied here. Every offset is one of that original text, so splices from one
 * BlockSplices do not shift one another. Blocks come from blockOf, with entries in text order and
 * tails reaching past trailing comments. Each edit either keeps a one-line body on its line,
 * rewrites it a line an entry through multiLine, or works line by line on a body already spread
 * over lines.
 */
#include "BlockSplices.h"
#include "Layout.h"

#include <algorithm>

namespace desc {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace

bool BlockSplices::set(const Block& b, std::string_view path, const std::string& value, const std::string& line)
{
    // Searched from the last entry back, so where a path is set twice the later setting is the one
    // changed; an unchanged value adds no splice but still returns true.
    for (std::size_t i = b.entries.size(); i-- > 0;) {
        if (const Setting* s = b.entries[i].setting; s && s->path == path) {
            const std::size_t from = s->value.pos.offset;
            const std::size_t to = s->value.end.offset;
            if (text(from, to) != value)
                splice(from, to, value);
            return true;
        }
    }
    // A new setting stays on the block's one line only if the shape, counted with one more plain
    // setting, still fits: it becomes the whole body of an empty block, or follows the last entry
    // after one space.
    if (oneLine(b) && fitsOneLine(shapeOf(b, kNone, 1))) {
        if (b.entries.empty())
            splice(b.open + 1, b.close, oneLineBody({line}));
        else
            splice(b.entries.back().end, b.entries.back().end, " " + line);
        return false;
    }
    insertAt(b, newSettingPlace(b.entries, [](const BodyEntry& e) { return e.setting != nullptr; }), {line});
    return false;
}

void BlockSplices::insertAt(const Block& b, std::size_t at, const std::vector<std::string>& lines)
{
    if (oneLine(b))
        return multiLine(b, at, lines);
    // The new lines follow the previous entry's tail, past its comments on that line, or for at 0
    // the '{' and any comment after it.
    const std::size_t after = at > 0 ? b.entries[at - 1].tail : headerEnd(b);
    const std::string laid = m_lines.laidOut(lines, childIndent(b));
    // On the lines after its own, where nothing else follows it there.
    if (m_lines.restOfLineBlank(after)) {
        const std::size_t next = m_lines.nextLine(after);
        return splice(next, next, laid);
    }
    const std::string& nl = m_lines.newline();
    // Text still follows on that line, so the lines go after a line break, their last break
    // dropped; what followed, such as a further entry, continues the last new line.
    splice(after, after, nl + laid.substr(0, laid.size() - nl.size()));
}

void BlockSplices::append(const Block& b, const std::vector<std::string>& lines)
{
    if (oneLine(b))
        return multiLine(b, b.entries.size(), lines);
    const std::size_t closeLine = m_lines.lineStart(b.close);
    // With only white space before the '}' on its line, the lines go in at that line's start and
    // the '}' line is left as it was.
    if (m_lines.onlySpace(closeLine, b.close))
        return splice(closeLine, closeLine, m_lines.laidOut(lines, childIndent(b)));
    std::size_t end = b.close;
    while (m_lines.text()[end - 1] == ' ' || m_lines.text()[end - 1] == '\t')
        --end;
    // The '}' follows an entry on its line: the blanks before it become a line break, the new
    // lines and the block's indent, so the '}' moves to its own line.
    splice(end, b.close, m_lines.newline() + m_lines.laidOut(lines, childIndent(b)) + m_lines.indentAt(b.begin));
}

void BlockSplices::remove(const Block& b, std::size_t index)
{
    const BodyEntry& entry = b.entries[index];
    // A multi-line body too long for one line, but fitting once the entry is gone, is rewritten
    // onto one line from the other entries' begin-to-end texts.
    if (!oneLine(b) && !fitsOneLine(shapeOf(b, kNone, 0)) && fitsOneLine(shapeOf(b, index, 0))) {
        std::vector<std::string> rest;
        for (std::size_t i = 0; i < b.entries.size(); ++i)
            if (i != index)
                rest.emplace_back(text(b.entries[i].begin, b.entries[i].end));
        return splice(b.open + 1, b.close, oneLineBody(rest));
    }
    // An entry alone on its lines goes with its whole lines, line break included.
    if (!oneLine(b) && m_lines.onlySpace(m_lines.lineStart(entry.begin), entry.begin) && m_lines.restOfLineBlank(entry.tail)) {
        // Its lines, and a blank line that would be left next to another, or at the body's ends.
        std::size_t from = m_lines.lineStart(entry.begin);
        std::size_t to = m_lines.nextLine(entry.tail);
        const bool blankAbove = m_lines.blankLine(m_lines.lineStart(from - 1));
        const bool blankBelow = m_lines.blankLine(to);
        // With blank lines both above and below, or a blank above and the '}' line next, the blank
        // above goes too; a blank below with the '{' line above goes instead.
        if (blankAbove && (blankBelow || m_lines.lineStart(b.close) == to))
            from = m_lines.lineStart(from - 1);
        else if (blankBelow && m_lines.lineStart(from - 1) <= b.open)
            to = m_lines.nextLine(to);
        return splice(from, to, "");
    }
    // An entry that is the whole body leaves an empty body between the braces.
    if (m_lines.trimmed(b.open + 1, b.close) == text(entry.begin, entry.end))
        return splice(b.open + 1, b.close, "");
    const std::string_view all = m_lines.text();
    std::size_t from = entry.begin;
    std::size_t to = entry.end;
    // Otherwise only the entry's text goes, with the blanks after it where it starts its line, or
    // the blanks before it where it does not.
    if (m_lines.onlySpace(m_lines.lineStart(from), from))
        while (to < all.size() && (all[to] == ' ' || all[to] == '\t'))
            ++to;
    else
        while (all[from - 1] == ' ' || all[from - 1] == '\t')
            --from;
    splice(from, to, "");
}

void BlockSplices::multiLine(const Block& b, std::size_t at, const std::vector<std::string>& lines)
{
    const std::string indent = childIndent(b);
    std::string body = m_lines.newline();
    std::size_t from = b.open + 1;
    // Each piece runs from where the last stopped to an entry's tail, so comments around the entry
    // stay with it; trimmed, it becomes one indented line, and an empty piece adds none.
    const auto entry = [&](std::size_t to) {
        if (const std::string_view entryText = m_lines.trimmed(from, to); !entryText.empty())
            body.append(indent).append(entryText).append(m_lines.newline());
        from = to;
    };
    for (std::size_t i = 0; i < b.entries.size(); ++i) {
        if (i == at)
            body += m_lines.laidOut(lines, indent);
        entry(b.entries[i].tail);
    }
    // Whatever lies between the last tail and the '}', such as a comment before the close, gets
    // its own line.
    entry(b.close);
    if (at >= b.entries.size())
        body += m_lines.laidOut(lines, indent);
    splice(b.open + 1, b.close, body + m_lines.indentAt(b.begin));
}

std::size_t BlockSplices::headerEnd(const Block& b) const
{
    std::size_t end = b.open + 1;
    // A comment after the '{' on its line moves the header's end past it, so lines put in after
    // the header go below it.
    for (const Comment& c : b.notes->comments)
        if (c.place == Comment::Place::After)
            end = std::max(end, c.end.offset);
    return end;
}

std::string BlockSplices::childIndent(const Block& b) const
{
    return m_lines.indentAt(b.begin).append(kIndentStep);
}

bool BlockSplices::oneLine(const Block& b) const
{
    return text(b.open, b.close).find('\n') == std::string_view::npos;
}

std::string_view BlockSplices::text(std::size_t from, std::size_t to) const
{
    return m_lines.text().substr(from, to - from);
}

void BlockSplices::splice(std::size_t from, std::size_t to, std::string inserted)
{
    m_out.push_back({from, std::string(text(from, to)), std::move(inserted)});
}

}  // namespace desc
