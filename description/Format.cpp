#include "Format.h"
#include "Lexer.h"
#include "Reader.h"

#include <stdexcept>
#include <vector>

namespace desc {

namespace {

// Past this many settings a nested object reads better a setting a line.
constexpr std::size_t kMostSettingsOnOneLine = 6;

// What the layout keeps of a file: one entry per line it writes, but for a block, whose body
// holds entries of its own.
struct Item {
    enum class Kind { Comments, Setting, Object, Change, Insertion };
    Kind kind = Kind::Comments;
    // The source had a blank line before it, or several.
    bool blankBefore = false;
    // A setting as "Path = value;", or a block's header without its '{'.
    std::string text;
    // A line of comments; or those that end the setting's or the header's line: the ones found
    // between its tokens, then the ones that followed it on its line.
    std::vector<std::string> comments;
    std::vector<Item> body;
    // The comments that followed a block's '}' on its line.
    std::vector<std::string> closing;
};

// Takes a file apart the way the reader's grammar does, keeping what the reader drops: comments,
// blank lines, and the spelling of strings and integers.
class Layout {
public:
    Layout(std::string_view text, std::shared_ptr<const std::string> file)
        : m_text(text)
        , m_lexer(text, std::move(file), Lexer::Mode::Layout)
    {
        m_next = m_lexer.next();
    }

    std::vector<Item> file()
    {
        std::vector<Item> items;
        commentLines(items);
        const bool blankBefore = m_next.breaksBefore > 1;
        items.push_back(isKeyword("change") ? keywordBlock(Item::Kind::Change, 2) : object());
        items.back().blankBefore = blankBefore;
        commentLines(items);
        take(Token::End);
        return items;
    }

private:
    bool is(Token t) const { return m_next.token == t; }
    bool isKeyword(std::string_view word) const { return is(Token::Name) && m_next.text == word; }

    Lexeme take(Token t)
    {
        // The reader has taken this text already, so a token the grammar does not have here is a
        // fault of this class, not of the file.
        if (!is(t))
            throw std::logic_error(m_next.pos.toString() + ": the layout expected " + tokenName(t) + ", found "
                                   + tokenName(m_next.token));
        Lexeme lx = std::move(m_next);
        if (t != Token::End)
            m_next = m_lexer.next();
        return lx;
    }

    std::string spelling(const Lexeme& lx) const { return std::string(m_text.substr(lx.begin, lx.end - lx.begin)); }

    // A comment as the layout writes it: a line comment without the white space it ended in, a
    // block comment's lines as written but with plain line breaks.
    std::string comment()
    {
        std::string text = take(Token::Comment).text;
        if (text.starts_with("//")) {
            while (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')
                text.pop_back();
            return text;
        }
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                out += text[i];
        return out;
    }

    // Comments between the tokens of a setting or a header: they go to the end of its line.
    void inner(std::vector<std::string>& into)
    {
        while (is(Token::Comment))
            into.push_back(comment());
    }

    // Comments after the last token of a line, on the same line.
    void trailing(std::vector<std::string>& into)
    {
        while (is(Token::Comment) && m_next.breaksBefore == 0)
            into.push_back(comment());
    }

    // Comments that start a line, each line an entry of its own.
    void commentLines(std::vector<Item>& items)
    {
        while (is(Token::Comment)) {
            Item line;
            line.blankBefore = m_next.breaksBefore > 1;
            line.comments.push_back(comment());
            trailing(line.comments);
            items.push_back(std::move(line));
        }
    }

    Item object()
    {
        const Lexeme name = take(Token::Name);
        std::vector<std::string> comments;
        inner(comments);
        return objectAfterName(name.text, std::move(comments));
    }

    Item objectAfterName(const std::string& name, std::vector<std::string> comments)
    {
        Item o;
        o.kind = Item::Kind::Object;
        o.comments = std::move(comments);
        take(Token::Colon);
        inner(o.comments);
        o.text = name + ": " + take(Token::Name).text;
        inner(o.comments);
        block(o);
        return o;
    }

    // A 'change' or an 'insert' block: the words of its header as the file has them, then its body.
    Item keywordBlock(Item::Kind kind, int words)
    {
        Item b;
        b.kind = kind;
        for (int i = 0; i < words; ++i) {
            if (i > 0)
                b.text += ' ';
            b.text += take(Token::Name).text;
            inner(b.comments);
        }
        block(b);
        return b;
    }

    // From a block's '{' to its '}' and the comments after it on that line.
    void block(Item& b)
    {
        take(Token::LeftBrace);
        trailing(b.comments);
        for (;;) {
            commentLines(b.body);
            if (is(Token::RightBrace))
                break;
            const bool blankBefore = m_next.breaksBefore > 1;
            Item item = isKeyword("change")   ? keywordBlock(Item::Kind::Change, 2)  // change Name
                        : isKeyword("insert") ? keywordBlock(Item::Kind::Insertion, 3)  // insert before|after Name
                                              : settingOrObject();
            item.blankBefore = blankBefore;
            b.body.push_back(std::move(item));
        }
        take(Token::RightBrace);
        trailing(b.closing);
    }

    Item settingOrObject()
    {
        const Lexeme first = take(Token::Name);
        std::vector<std::string> comments;
        inner(comments);
        if (is(Token::Colon))
            return objectAfterName(first.text, std::move(comments));

        Item s;
        s.kind = Item::Kind::Setting;
        s.comments = std::move(comments);
        s.text = first.text;
        while (is(Token::Dot)) {
            take(Token::Dot);
            inner(s.comments);
            s.text += '.' + take(Token::Name).text;
            inner(s.comments);
        }
        take(Token::Equals);
        inner(s.comments);
        s.text += " = ";
        value(s);
        take(Token::Semicolon);
        s.text += ';';
        trailing(s.comments);
        return s;
    }

    // Appends the value as the layout writes it: no space inside it but after a list's commas,
    // strings and digits as the file spells them.
    void value(Item& s)
    {
        switch (m_next.token) {
        case Token::Minus:
            take(Token::Minus);
            inner(s.comments);
            s.text += '-' + take(Token::Integer).text;
            break;
        case Token::Integer: s.text += take(Token::Integer).text; break;
        case Token::String: s.text += spelling(take(Token::String)); break;
        case Token::At:
            take(Token::At);
            inner(s.comments);
            s.text += '@' + take(Token::Name).text;
            break;
        case Token::LeftBrace: list(s, Token::LeftBrace, Token::Name, Token::RightBrace); break;
        case Token::LeftBracket: list(s, Token::LeftBracket, Token::String, Token::RightBracket); break;
        case Token::Name:
            s.text += take(Token::Name).text;
            inner(s.comments);
            if (is(Token::LeftParen)) {
                take(Token::LeftParen);
                inner(s.comments);
                take(Token::RightParen);
                s.text += "()";
            }
            break;
        default: take(Token::Name);  // the fault the reader would have found
        }
        inner(s.comments);
    }

    void list(Item& s, Token open, Token member, Token close)
    {
        s.text += take(open).text;
        inner(s.comments);
        // A comma after the last member reads the same as none.
        for (bool first = true; !is(close); first = false) {
            if (!first)
                s.text += ", ";
            s.text += spelling(take(member));
            inner(s.comments);
            if (!is(Token::Comma))
                break;
            take(Token::Comma);
            inner(s.comments);
        }
        s.text += take(close).text;
    }

    std::string_view m_text;
    Lexer m_lexer;
    Lexeme m_next;
};

// Writes one line: the text, then its comments a space apart. A line comment takes the rest of
// the line, so the comments after one go on lines of their own, at `moreDepth`: where they read
// back as the entries that follow this one.
void line(std::string& out, int depth, const std::string& text, const std::vector<std::string>& comments,
          int moreDepth, std::size_t from = 0)
{
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += text;
    std::size_t i = from;
    while (i < comments.size()) {
        if (!text.empty() || i > from)
            out += ' ';
        out += comments[i];
        if (comments[i++].starts_with("//"))
            break;
    }
    out += '\n';
    if (i < comments.size())
        line(out, moreDepth, {}, comments, moreDepth, i);
}

// A nested object or change of a few settings, with nothing else in it, takes one line; the
// top-level block and insertions, which hold objects, never do.
bool fitsOneLine(const Item& b, int depth)
{
    if (depth == 0 || b.kind == Item::Kind::Insertion || !b.comments.empty() || b.body.size() > kMostSettingsOnOneLine)
        return false;
    for (const Item& item : b.body)
        if (item.kind != Item::Kind::Setting || !item.comments.empty())
            return false;
    return true;
}

void write(std::string& out, const std::vector<Item>& items, int depth);

void writeItem(std::string& out, const Item& item, int depth)
{
    if (item.kind == Item::Kind::Comments || item.kind == Item::Kind::Setting) {
        line(out, depth, item.text, item.comments, depth);
    } else if (fitsOneLine(item, depth)) {
        std::string text = item.text + " {";
        for (const Item& setting : item.body)
            text += ' ' + setting.text;
        text += item.body.empty() ? "}" : " }";
        line(out, depth, text, item.closing, depth);
    } else {
        line(out, depth, item.text + " {", item.comments, depth + 1);
        write(out, item.body, depth + 1);
        line(out, depth, "}", item.closing, depth);
    }
}

void write(std::string& out, const std::vector<Item>& items, int depth)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && items[i].blankBefore)
            out += '\n';
        writeItem(out, items[i], depth);
    }
}

}  // namespace

std::string format(std::string_view text, const std::string& fileName)
{
    // Read first: a faulty file gets the fault, and the message, that every other use of it gets.
    read(text, fileName);
    Layout layout(text, std::make_shared<const std::string>(fileName));
    std::string out;
    write(out, layout.file(), 0);
    return out;
}

}  // namespace desc
