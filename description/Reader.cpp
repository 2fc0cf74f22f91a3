/*
 * Turns description text into a Document by recursive descent. read first rejects text that is not
 * UTF-8, placing the fault by line and column. A Parser then pulls lexemes from the Lexer, always
 * holding the next one in m_current as its single lexeme of lookahead. Each grammar method starts
 * at m_current and leaves it on the first lexeme past what it read. Comments queue in m_pending
 * until an item's notes take them, so where itemNotes, open, close and the give calls run relative
 * to take decides which item a comment lands on. Every fault throws DescriptionError at once.
 */
#include "Reader.h"
#include "Error.h"
#include "Lexer.h"

#include <algorithm>
#include <limits>

namespace desc {

namespace {

// Deep nesting would only come from a damaged file; a bound keeps the recursion off the stack's end.
constexpr int kMaxDepth = 64;

// Returns the byte offset of the first byte that is not part of well-formed UTF-8, or npos.
std::size_t firstInvalidUtf8(std::string_view s)
{
    // ASCII bytes stand alone. At any other byte decodeUtf8 gives the length of the sequence
    // starting there, and a length of zero marks the first byte that starts none.
    std::size_t i = 0;
    while (i < s.size()) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = decodeUtf8(s.substr(i)).length;
        if (length == 0)
            return i;
        i += length;
    }
    return std::string_view::npos;
}

SourcePos positionOf(std::string_view text, std::size_t offset, std::shared_ptr<const std::string> file)
{
    SourcePos p{std::move(file), 1, 1, offset};
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++p.column;
        }
    }
    return p;
}

// Reading with the layout kept takes the lexer's comments as they come, between the tokens the
// grammar takes, and hands them to the item whose place they are in. Without it the lexer skips
// them, and the item's notes stay empty.
class Parser {
public:
    // m_file is declared before m_lexer, so it copies file before the lexer's initializer moves
    // file away; declared after, it would be an empty pointer. The lexer reports comments only in
    // Layout mode. The final advance fills m_current, which every grammar method expects to hold
    // the next lexeme.
    Parser(std::string_view text, std::shared_ptr<const std::string> file, const ReadOptions& options)
        : m_text(text)
        , m_file(file)
        , m_keepLayout(options.keepLayout)
        , m_lexer(text, std::move(file), options.keepLayout ? Lexer::Mode::Layout : Lexer::Mode::Tokens)
    {
        advance();
    }

    // The first word decides the kind: the keyword "change" starts a layer, and anything else must
    // be a window's object, at depth 0. Comments still pending after the top-level item, such as
    // those after its last '}', become the document's end comments.
    Document document()
    {
        Document doc;
        if (isKeyword("change")) {
            doc.isLayer = true;
            doc.layer = change(0);
        } else {
            doc.window = object(0);
        }
        give(doc.endComments, Comment::Place::End);
        if (m_current.token != Token::End)
            fail("expected the end of the file after the top-level object, found " + describe(m_current));
        return doc;
    }

private:
    [[noreturn]] void fail(std::string message) const { throw DescriptionError({m_current.pos, std::move(message)}); }

    static std::string describe(const Lexeme& lx)
    {
        switch (lx.token) {
        case Token::Name: return quoted(lx.text);
        case Token::Integer: return "the integer " + cut(lx.text);
        case Token::String: return "a string";
        default: return tokenName(lx.token);
        }
    }

    bool isKeyword(std::string_view word) const { return m_current.token == Token::Name && m_current.text == word; }

    // The end of the lexeme is saved before advance replaces m_current, because taken() builds end
    // places from it after the lexeme has been moved out.
    Lexeme take()
    {
        Lexeme lx = std::move(m_current);
        m_takenEnd = lx.end;
        m_takenEndLine = lx.endLine;
        m_takenEndColumn = lx.endColumn;
        advance();
        return lx;
    }

    // Comment lexemes never reach the grammar: each one queues in m_pending and the loop reads on
    // to a real token. m_currentIsFirst is true only for the first lexeme of the text, comment or
    // not, and comment() reads it while that comment is still current.
    void advance()
    {
        for (;;) {
            m_currentIsFirst = !m_started;
            m_started = true;
            m_current = m_lexer.next();
            if (m_current.token != Token::Comment)
                return;
            m_pending.push_back(comment(m_current));
        }
    }

    // Only white space lies before the first lexeme of the text, however few line breaks.
    bool blankBefore(const Lexeme& lx) const { return lx.breaksBefore > (m_currentIsFirst ? 0 : 1); }

    // A comment starts its line when a break precedes it or nothing at all does; otherwise it
    // trails the previous token on the same line.
    Comment comment(Lexeme& lx) const
    {
        Comment c;
        c.text = std::move(lx.text);
        c.pos = lx.pos;
        c.end = {m_file, lx.endLine, lx.endColumn, lx.end};
        c.startsLine = m_currentIsFirst || lx.breaksBefore > 0;
        c.blankBefore = blankBefore(lx);
        return c;
    }

    // Where the last token taken ends. Kept apart from the file's name until asked for, as most
    // tokens end nothing anyone asks about.
    SourcePos taken() const { return {m_file, m_takenEndLine, m_takenEndColumn, m_takenEnd}; }

    // Gives the comments no item has taken yet to `into`, at `place`.
    void give(std::vector<Comment>& into, Comment::Place place) { giveUpTo(into, place, m_pending.end()); }

    // Only those on the line of the last token taken; the rest belong to what comes next.
    void giveOnItsLine(std::vector<Comment>& into, Comment::Place place)
    {
        // Only the leading run of comments that do not start a line is given. For "x = 1; // a"
        // followed by a line "// b", a goes to the setting as After and b stays pending for the
        // next item.
        giveUpTo(into, place, std::find_if(m_pending.begin(), m_pending.end(), [](const Comment& c) { return c.startsLine; }));
    }

    // Each comment from the front up to last is stamped with place and moved into `into`, then
    // that range is erased, keeping the rest in order.
    void giveUpTo(std::vector<Comment>& into, Comment::Place place, std::vector<Comment>::iterator last)
    {
        for (auto it = m_pending.begin(); it != last; ++it) {
            it->place = place;
            into.push_back(std::move(*it));
        }
        m_pending.erase(m_pending.begin(), last);
    }

    // What lies before an item that is about to start.
    Notes itemNotes()
    {
        Notes notes;
        notes.blankBefore = blankBefore(m_current);
        give(notes.comments, Comment::Place::Before);
        return notes;
    }

    // Comments between the item's start and its '{' go Inside, and one trailing on the brace's
    // line goes After. at becomes the brace's place.
    void open(Notes& notes, SourcePos& at, std::string_view what)
    {
        give(notes.comments, Comment::Place::Inside);
        at = expect(Token::LeftBrace, what).pos;
        giveOnItsLine(notes.comments, Comment::Place::After);
    }

    // Called only with m_current on '}', where each body loop stops. Comments above the brace go
    // BeforeClose; at is where the brace starts, end where it ends, and a comment trailing on its
    // line goes AfterClose.
    void close(Notes& notes, SourcePos& at, SourcePos& end)
    {
        give(notes.comments, Comment::Place::BeforeClose);
        at = take().pos;
        end = taken();
        giveOnItsLine(notes.comments, Comment::Place::AfterClose);
    }

    Lexeme expect(Token t, std::string_view what)
    {
        if (m_current.token != t)
            fail("expected " + std::string(what) + ", found " + describe(m_current));
        return take();
    }

    // Depth counts from 0 at the top-level item and rises by one per level; only depths above
    // kMaxDepth throw, so 64 passes and 65 fails, at the place given.
    void enter(int depth, const SourcePos& at) const
    {
        if (depth > kMaxDepth)
            throw DescriptionError({at, "objects are nested more than " + std::to_string(kMaxDepth) + " deep"});
    }

    // object := NAME ':' NAME '{' (setting | object)* '}'
    Component object(int depth)
    {
        Notes notes = itemNotes();
        Lexeme name = expect(Token::Name, "an object name");
        if (m_current.token != Token::Colon)
            fail("expected ':' and the object's kind after its name, found " + describe(m_current));
        return objectAfterName(std::move(name), std::move(notes), depth);
    }

    // Shared by objects and changes: either a setting or a child object.
    void bodyItem(std::vector<Setting>& settings, std::vector<Component>* children, int depth)
    {
        if (m_current.token != Token::Name)
            fail("expected a setting or a child object, found " + describe(m_current));
        Notes notes = itemNotes();
        // A name followed by ':' starts a child; anything else is a setting's path.
        Lexeme first = take();
        if (m_current.token == Token::Colon) {
            children->push_back(objectAfterName(std::move(first), std::move(notes), depth + 1));
            return;
        }
        settings.push_back(settingAfterName(std::move(first), std::move(notes)));
    }

    // Entered with the name taken and m_current on ':'. An end of text before the closing '}' is
    // reported at the object's name.
    Component objectAfterName(Lexeme name, Notes notes, int depth)
    {
        // By now the name is taken; the fault is the object's, not the ':' after its name.
        enter(depth, name.pos);
        Component o;
        o.pos = name.pos;
        o.name = std::move(name.text);
        if (isReserved(o.name))
            throw DescriptionError({o.pos, quoted(o.name) + " is a keyword and cannot name an object"});
        take();  // ':'
        o.kind = expect(Token::Name, "the object's kind").text;
        o.notes = std::move(notes);
        open(o.notes, o.open, "'{' to open the object's body");
        while (m_current.token != Token::RightBrace) {
            if (m_current.token == Token::End)
                throw DescriptionError({o.pos, "object " + quoted(o.name) + " is not closed with '}'"});
            if (isKeyword("change") || isKeyword("insert"))
                fail(quoted(m_current.text) + " belongs in a layer of changes, not in a window's own description");
            bodyItem(o.settings, &o.children, depth);
        }
        close(o.notes, o.close, o.end);
        return o;
    }

    // setting := path '=' value ';'   path := NAME ('.' NAME)*
    Setting settingAfterName(Lexeme first, Notes notes)
    {
        Setting s;
        s.notes = std::move(notes);
        s.pos = first.pos;
        s.path = std::move(first.text);
        while (m_current.token == Token::Dot) {
            take();
            s.path += '.';
            s.path += expect(Token::Name, "a name after '.' in a setting's path").text;
        }
        expect(Token::Equals, "'=' after the setting " + quoted(s.path));
        s.value = value();
        give(s.notes.comments, Comment::Place::Inside);
        expect(Token::Semicolon, "';' after the value of " + quoted(s.path));
        s.end = taken();
        giveOnItsLine(s.notes.comments, Comment::Place::After);
        return s;
    }

    // end is set after the value's last lexeme, whatever its kind, so it covers closing brackets,
    // '()' and the digits after a minus.
    Value value()
    {
        Value v = valueItself();
        v.end = taken();
        return v;
    }

    Value valueItself()
    {
        Value v;
        v.pos = m_current.pos;
        switch (m_current.token) {
        // Only digits may follow '-'. integer() is told of the sign so the lowest value fits:
        // "-2147483648" is read and "-2147483649" throws.
        case Token::Minus: {
            take();
            if (m_current.token != Token::Integer)
                fail("expected digits after '-', found " + describe(m_current));
            v.kind = ValueKind::Integer;
            // The sign is part of the value the message quotes, so the value's place is the sign's.
            Lexeme digits = take();
            digits.pos = v.pos;
            v.integer = -integer(digits, true);
            if (m_keepLayout)
                v.spelling = "-" + digits.text;
            return v;
        }
        // With the layout kept, the digits are kept as written, so "007" is laid out again as 007
        // although its value is 7.
        case Token::Integer: {
            v.kind = ValueKind::Integer;
            Lexeme digits = take();
            v.integer = integer(digits, false);
            if (m_keepLayout)
                v.spelling = std::move(digits.text);
            return v;
        }
        case Token::String: {
            v.kind = ValueKind::String;
            Lexeme string = take();
            if (m_keepLayout)
                v.spelling = spelling(string);
            v.text = std::move(string.text);
            return v;
        }
        case Token::At:
            take();
            v.kind = ValueKind::Reference;
            v.text = expect(Token::Name, "a component's name after '@'").text;
            return v;
        // The loop ends at '}' or after a member with no comma behind it, so "{}" is empty, "{a,
        // b,}" is read, and "{a b}" fails at b where '}' is expected. Lists below follow the same
        // pattern with strings.
        case Token::LeftBrace:
            take();
            v.kind = ValueKind::Set;
            while (m_current.token != Token::RightBrace) {
                Lexeme member = expect(Token::Name, "an identifier in the set");
                v.itemPositions.push_back(std::move(member.pos));
                v.items.push_back(std::move(member.text));
                if (m_current.token != Token::Comma)
                    break;
                take();
            }
            expect(Token::RightBrace, "'}' to close the set");
            return v;
        case Token::LeftBracket:
            take();
            v.kind = ValueKind::StringList;
            while (m_current.token != Token::RightBracket) {
                Lexeme string = expect(Token::String, "a string in the list");
                if (m_keepLayout)
                    v.itemSpellings.push_back(spelling(string));
                v.items.push_back(std::move(string.text));
                if (m_current.token != Token::Comma)
                    break;
                take();
            }
            expect(Token::RightBracket, "']' to close the list of strings");
            return v;
        // A '(' after a name makes a handler whatever the name, so "true()" is a handler;
        // otherwise true and false are booleans and any other name is an identifier.
        case Token::Name: {
            Lexeme name = take();
            if (m_current.token == Token::LeftParen) {
                take();
                expect(Token::RightParen, "')' after the handler's name");
                v.kind = ValueKind::Handler;
                v.text = std::move(name.text);
            } else if (name.text == "true" || name.text == "false") {
                v.kind = ValueKind::Boolean;
                v.boolean = name.text == "true";
            } else {
                v.kind = ValueKind::Identifier;
                v.text = std::move(name.text);
            }
            return v;
        }
        default:
            fail("expected a value, found " + describe(m_current));
        }
    }

    // The lexeme holds only digits. Checking after every digit keeps v below ten times the limit,
    // well inside 64 bits, so a long run of digits throws instead of wrapping: "2147483648" throws
    // as a positive value but gives -2147483648 after a minus.
    std::int64_t integer(const Lexeme& lx, bool negative) const
    {
        // Values are 32-bit in every kind; anything longer is a typo, not a setting.
        const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
        std::uint64_t v = 0;
        for (char c : lx.text) {
            v = v * 10 + static_cast<std::uint64_t>(c - '0');
            if (v > limit)
                throw DescriptionError({lx.pos, "integer " + cut((negative ? "-" : "") + lx.text) + " does not fit in 32 bits"});
        }
        return static_cast<std::int64_t>(v);
    }

    // change := 'change' NAME '{' (setting | object | change | insertion)* '}'
    Change change(int depth)
    {
        enter(depth, m_current.pos);
        Change c;
        c.notes = itemNotes();
        c.pos = take().pos;  // 'change'
        c.target = expect(Token::Name, "the name of the object to change").text;
        open(c.notes, c.open, "'{' to open the change");
        while (m_current.token != Token::RightBrace) {
            if (m_current.token == Token::End)
                throw DescriptionError({c.pos, "change of " + quoted(c.target) + " is not closed with '}'"});
            if (isKeyword("change")) {
                c.changes.push_back(change(depth + 1));
            } else if (isKeyword("insert")) {
                c.insertions.push_back(insertion(depth + 1));
            } else {
                bodyItem(c.settings, &c.appended, depth);
            }
        }
        close(c.notes, c.close, c.end);
        return c;
    }

    // insertion := 'insert' ('before' | 'after') NAME '{' object* '}'
    Insertion insertion(int depth)
    {
        Insertion ins;
        ins.notes = itemNotes();
        ins.pos = take().pos;  // 'insert'
        if (isKeyword("before"))
            ins.where = Insertion::Where::Before;
        else if (isKeyword("after"))
            ins.where = Insertion::Where::After;
        else
            fail("expected 'before' or 'after' after 'insert', found " + describe(m_current));
        // Consumes 'before' or 'after', which the tests above only looked at.
        take();
        ins.anchor = expect(Token::Name, "the name of the child to insert next to").text;
        open(ins.notes, ins.open, "'{' to open the inserted objects");
        while (m_current.token != Token::RightBrace) {
            if (m_current.token == Token::End)
                throw DescriptionError({ins.pos, "insertion is not closed with '}'"});
            ins.objects.push_back(object(depth + 1));
        }
        close(ins.notes, ins.close, ins.end);
        return ins;
    }

    // These words mean something else in the grammar: change and insert start layer items, and
    // true and false are read as booleans.
    static bool isReserved(std::string_view name)
    {
        return name == "change" || name == "insert" || name == "true" || name == "false";
    }

    // The text exactly as written, from the lexeme's first byte up to its end.
    std::string spelling(const Lexeme& lx) const { return std::string(m_text.substr(lx.begin, lx.end - lx.begin)); }

    // A view, so the caller's text must stay alive for the parser's whole life.
    std::string_view m_text;
    std::shared_ptr<const std::string> m_file;
    bool m_keepLayout;
    Lexer m_lexer;
    Lexeme m_current;
    // m_started is false only until the first advance; together they tell the first lexeme of the
    // text from the rest.
    bool m_started = false;
    bool m_currentIsFirst = false;
    std::size_t m_takenEnd = 0;
    int m_takenEndLine = 0;
    int m_takenEndColumn = 0;
    // Comments read but not yet given to any item, in text order.
    std::vector<Comment> m_pending;
};

}  // namespace

// One shared copy of the file name serves every place the parser records. The UTF-8 check covers
// the whole text before parsing starts, so a bad byte is reported even where a grammar fault would
// come earlier.
Document read(std::string_view text, const std::string& fileName, const ReadOptions& options)
{
    auto file = std::make_shared<const std::string>(fileName);
    if (const auto bad = firstInvalidUtf8(text); bad != std::string_view::npos)
        throw DescriptionError(
            {positionOf(text, bad, file), "the file is not valid UTF-8: byte " + hexByte(static_cast<unsigned char>(text[bad]))});
    Parser parser(text, file, options);
    return parser.document();
}

// Reads with the default options, so no layout is kept; a layer is refused at its 'change'
// keyword.
Component readWindowComponent(std::string_view text, const std::string& fileName)
{
    Document doc = read(text, fileName);
    if (doc.isLayer)
        throw DescriptionError({doc.layer.pos, "expected a window, found a layer of changes"});
    return std::move(doc.window);
}

}  // namespace desc
