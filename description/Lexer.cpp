/*
 * Turns description text into lexemes one at a time. next() skips white space and, when reading,
 * comments; token() then picks a name, a number, a string or a punctuation mark from the first
 * byte. Position lives in m_index, m_line and m_column, and only advance() moves them, so every
 * lexeme's pos and span come from those three. In the layout mode, comments come back as lexemes
 * and each lexeme counts the line breaks before it. Anything that cannot start a lexeme, and any
 * number not written as plain digits, throws DescriptionError with a message that says what the
 * writer most likely meant.
 */
#include "Lexer.h"
#include "Error.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace desc {

namespace {

bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// An empty text passes every test, so callers that need at least one character check for that
// first.
bool allOf(std::string_view text, bool (*test)(char))
{
    for (const char c : text)
        if (!test(c))
            return false;
    return true;
}

// Characters a message cannot show between quotes: they draw nothing or a blank, or turn the rest
// of the line around. Only their code point tells what they are.
bool isInvisible(char32_t cp)
{
    static constexpr struct {
        char32_t first, last;
    } ranges[] = {
        {0x80, 0xA0},      {0xAD, 0xAD},      {0x34F, 0x34F},     {0x61C, 0x61C},   {0x115F, 0x1160},
        {0x17B4, 0x17B5},  {0x180B, 0x180E},  {0x2000, 0x200F},   {0x2028, 0x202F}, {0x205F, 0x206F},
        {0x3000, 0x3000},  {0x3164, 0x3164},  {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0},
        {0xFFF0, 0xFFFB},  {0xE0000, 0xE0FFF},
    };
    for (const auto& r : ranges)
        if (cp >= r.first && cp <= r.last)
            return true;
    return false;
}

// These are code points that draw as a space; unexpectedCharacter uses them to point the writer to
// ASCII white space.
bool isBlank(char32_t cp)
{
    return cp == 0xA0 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

// These are typographic quotation marks, for which unexpectedCharacter points to straight double
// quotes.
bool isQuotationMark(char32_t cp)
{
    return cp == 0xAB || cp == 0xBB || (cp >= 0x2018 && cp <= 0x201F) || cp == 0x2039 || cp == 0x203A || cp == 0xFF02;
}

std::string codePointName(char32_t cp)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string digits;
    // Hex digits are prepended from the low nibble up, and the loop runs past a zero value until
    // there are four, so 0xA0 gives "U+00A0" and 0xE0001 gives "U+E0001".
    for (char32_t v = cp; v != 0 || digits.size() < 4; v >>= 4)
        digits.insert(digits.begin(), hex[v & 0xF]);
    return "U+" + digits;
}

// The decimal digits of what a number written otherwise means, where the format could hold it.
std::optional<std::string> asDecimal(std::uint64_t value)
{
    // The cap is the largest signed 32-bit value; anything above it gets no decimal suggestion.
    if (value > 2147483647)
        return std::nullopt;
    return std::to_string(value);
}

std::optional<std::string> hexadecimalAsDecimal(std::string_view digits)
{
    std::uint64_t value = 0;
    for (const char c : digits) {
        // (c | 0x20) lowercases a letter, so 'F' and 'f' both give 15; callers pass only hex
        // digits here.
        value = value * 16 + static_cast<std::uint64_t>(isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
        // Checking after each digit keeps value far inside uint64: at most 0xFFFFFFFF * 16 + 15
        // before the check fails.
        if (value > 0xFFFFFFFF)
            return std::nullopt;
    }
    return asDecimal(value);
}

// Digits with at most one '.' among them, at least one before any '.'.
bool isDecimal(std::string_view text)
{
    // "12" and "1." pass; ".5" fails because its dot is at 0, and "1.2.3" fails because the part
    // after the first dot holds a dot.
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos)
        return !text.empty() && allOf(text, isDigit);
    return dot > 0 && allOf(text.substr(0, dot), isDigit) && allOf(text.substr(dot + 1), isDigit);
}

// "1e3", "1.5E+3", "2e-1": a mantissa in decimal and a signed exponent.
bool isExponentForm(std::string_view text)
{
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos || !isDecimal(text.substr(0, e)))
        return false;
    std::string_view exponent = text.substr(e + 1);
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-'))
        exponent.remove_prefix(1);
    return !exponent.empty() && allOf(exponent, isDigit);
}

// The whole number an exponent form stands for, if it is one.
std::optional<std::string> exponentAsDecimal(std::string_view text)
{
    // Precondition: text passed isExponentForm, so an 'e' exists and the exponent has a digit
    // after any sign.
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    std::string_view exponentText = text.substr(e + 1);
    const bool negative = exponentText.front() == '-';
    if (exponentText.front() == '+' || negative)
        exponentText.remove_prefix(1);
    // More than three exponent digits would shift a thousand places or more, past anything the
    // format holds; refusing them also keeps stol's value small.
    if (exponentText.size() > 3)
        return std::nullopt;
    const std::size_t dot = mantissa.find('.');
    std::string digits(mantissa.substr(0, dot));
    long shift = std::stol(std::string(exponentText)) * (negative ? -1 : 1);
    // The fraction's digits join the integer ones and lower the shift by their count: "1.5E+3"
    // gives digits "15" and shift 3 - 1 = 2.
    if (dot != std::string_view::npos) {
        digits += mantissa.substr(dot + 1);
        shift -= static_cast<long>(mantissa.size() - dot - 1);
    }
    // Leading zeros go, so the size check below counts only significant digits; an all-zero
    // mantissa such as "0.0e5" gives "0".
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty())
        return "0";
    // A negative shift can only drop trailing zeros: "20e-1" becomes "2", but "2e-1" has a
    // fraction and gives no suggestion.
    for (; shift < 0; ++shift) {
        if (digits.back() != '0')
            return std::nullopt;
        digits.pop_back();
    }
    // At most ten digits keep stoull in range; "15" with shift 2 becomes "1500".
    if (digits.size() + static_cast<std::size_t>(shift) > 10)
        return std::nullopt;
    digits.append(static_cast<std::size_t>(shift), '0');
    return asDecimal(std::stoull(digits));
}

// What a word that starts with a digit but is not decimal digits alone was meant to be, as far as
// its shape tells.
std::string digitLedFault(std::string_view word)
{
    // Each message quotes the whole word, says what its shape is and, where the value fits, gives
    // its decimal spelling.
    const auto written = [&](std::string what, const std::optional<std::string>& decimal) {
        std::string message = quoted(word) + what + "; a number is written in decimal digits";
        if (decimal)
            message += ", as " + *decimal;
        return message;
    };
    // "0x" alone, or "0x1g", falls through to the later cases and gets the general message.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X') && allOf(word.substr(2), isHexDigit))
        return written(" is hexadecimal", hexadecimalAsDecimal(word.substr(2)));
    if (isExponentForm(word))
        return written(" has an exponent", exponentAsDecimal(word));
    // This is reached only for a word that is not an exponent form, such as "1.5" or "1.".
    if (isDecimal(word))
        return quoted(word) + " has a decimal point; a number is a whole one, written in decimal digits";
    return quoted(word) + " is neither a number nor a name: a number is written in decimal digits alone, and a name "
                          "cannot start with a digit";
}

}  // namespace

Utf8Character decodeUtf8(std::string_view bytes)
{
    // An empty view gives length 0, the same as malformed bytes.
    if (bytes.empty())
        return {};
    const auto c = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    char32_t cp = 0;
    if (c < 0x80)
        return {c, 1};
    // The lead byte's high bits give the length and its low bits start the code point; each
    // continuation byte adds six bits. For 0xC3 0xA9, cp is 0x03, then (0x03 << 6) | 0x29 = 0xE9,
    // with length 2.
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        cp = c & 0x07;
    } else {
        return {};
    }
    if (length > bytes.size())
        return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto cc = static_cast<unsigned char>(bytes[k]);
        if ((cc & 0xC0) != 0x80)
            return {};
        cp = (cp << 6) | (cc & 0x3F);
    }
    // An overlong form spends more bytes than its code point needs; overlong forms, surrogates and
    // code points past U+10FFFF all report length 0.
    const bool overlong = (length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {};
    return {cp, length};
}

std::string hexByte(unsigned char byte)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    return {'0', 'x', hex[byte >> 4], hex[byte & 0xF]};
}

bool isName(std::string_view text)
{
    // This is the same rule token() uses to read a name, so any text that passes reads back as one
    // Name lexeme.
    if (text.empty() || !isNameStart(text.front()))
        return false;
    for (const char c : text)
        if (!isNameStart(c) && !isDigit(c))
            return false;
    return true;
}

const char* tokenName(Token t)
{
    switch (t) {
    case Token::End: return "the end of the file";
    case Token::Name: return "a name";
    case Token::Integer: return "an integer";
    case Token::String: return "a string";
    case Token::Colon: return "':'";
    case Token::Semicolon: return "';'";
    case Token::Equals: return "'='";
    case Token::Dot: return "'.'";
    case Token::Comma: return "','";
    case Token::Minus: return "'-'";
    case Token::At: return "'@'";
    case Token::LeftBrace: return "'{'";
    case Token::RightBrace: return "'}'";
    case Token::LeftBracket: return "'['";
    case Token::RightBracket: return "']'";
    case Token::LeftParen: return "'('";
    case Token::RightParen: return "')'";
    case Token::Comment: return "a comment";
    }
    // Reached only for a value outside the enumerators.
    return "a token";
}

// m_text is a view, so the text must outlive the lexer. A skipped byte-order mark leaves line and
// column at 1.
Lexer::Lexer(std::string_view text, std::shared_ptr<const std::string> file, Mode mode)
    : m_text(text)
    , m_file(std::move(file))
    , m_mode(mode)
{
    // A byte-order mark is an editor's habit, not content.
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
        m_index = 3;
}

SourcePos Lexer::here() const
{
    // The offset is a byte index, while the column counts characters.
    return {m_file, m_line, m_column, m_index};
}

char Lexer::peek(std::size_t ahead) const
{
    // Past the end, peek gives '\0', so lookahead loops stop there without bounds checks. A NUL
    // byte in the text reads the same, which is why callers test m_index to find the end.
    return m_index + ahead < m_text.size() ? m_text[m_index + ahead] : '\0';
}

void Lexer::advance()
{
    // At the end this does nothing, so a caller may advance past a character that is not there, as
    // readString does after a trailing backslash.
    if (m_index >= m_text.size())
        return;
    const char c = m_text[m_index++];
    // Only '\n' starts a line; a '\r' before it counts as a column and is otherwise white space.
    if (c == '\n') {
        ++m_line;
        m_column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        // Columns count characters, not the continuation bytes of UTF-8.
        ++m_column;
    }
}

bool Lexer::atComment() const
{
    // A lone '/' is not a comment and fails later in token().
    return peek() == '/' && (peek(1) == '/' || peek(1) == '*');
}

void Lexer::skipComment()
{
    // A line comment stops before its '\n' and leaves it to skipSpace, so in the layout mode that
    // break counts in the next lexeme's breaksBefore.
    if (peek(1) == '/') {
        while (peek() != '\n' && m_index < m_text.size())
            advance();
        return;
    }
    const SourcePos start = here();
    advance();
    advance();
    while (!(peek() == '*' && peek(1) == '/')) {
        if (m_index >= m_text.size())
            throw DescriptionError({start, "comment is not closed with '*/'"});
        advance();
    }
    advance();
    advance();
}

void Lexer::skipSpace()
{
    // Only ASCII white space is skipped; other blanks reach unexpectedCharacter.
    for (char c = peek(); c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = peek())
        advance();
}

void Lexer::skipSpaceAndComments()
{
    // Looping lets any run of spaces and comments, in any order, be skipped before a token.
    for (;;) {
        skipSpace();
        if (!atComment())
            return;
        skipComment();
    }
}

Lexeme Lexer::next()
{
    if (m_mode == Mode::Layout)
        return nextWithLayout();
    skipSpaceAndComments();
    // The span starts after the skipped space, so it covers the lexeme's own bytes only.
    const std::size_t begin = m_index;
    Lexeme lx = token();
    spans(lx, begin);
    return lx;
}

void Lexer::spans(Lexeme& lx, std::size_t begin) const
{
    lx.begin = begin;
    lx.end = m_index;
    lx.endLine = m_line;
    lx.endColumn = m_column;
}

Lexeme Lexer::nextWithLayout()
{
    // This is taken before the space is skipped, so the difference from the lexeme's line counts
    // the breaks crossed. A name after a comment line and one blank line has breaksBefore 2.
    const int lineBefore = m_line;
    skipSpace();
    const std::size_t begin = m_index;
    Lexeme lx;
    if (atComment()) {
        // The comment's text keeps its markers as written, so it can be laid out again unchanged.
        lx.token = Token::Comment;
        lx.pos = here();
        skipComment();
        lx.text = std::string(m_text.substr(begin, m_index - begin));
    } else {
        // A string's lexeme holds its text unescaped; the range gives its spelling.
        lx = token();
    }
    lx.breaksBefore = lx.pos.line - lineBefore;
    spans(lx, begin);
    return lx;
}

Lexeme Lexer::token()
{
    Lexeme lx;
    lx.pos = here();
    // End has empty text and the position just past the last byte.
    if (m_index >= m_text.size()) {
        lx.token = Token::End;
        return lx;
    }
    const char c = peek();
    if (isNameStart(c)) {
        lx.token = Token::Name;
        while (isNameStart(peek()) || isDigit(peek())) {
            lx.text += peek();
            advance();
        }
        return lx;
    }
    // number() returns only plain digits and throws for any other number form.
    if (isDigit(c))
        return number();
    if (c == '"')
        return readString();

    static constexpr struct {
        char c;
        Token t;
    } punctuation[] = {
        {':', Token::Colon},        {';', Token::Semicolon},    {'=', Token::Equals},     {'.', Token::Dot},
        {',', Token::Comma},        {'-', Token::Minus},        {'@', Token::At},         {'{', Token::LeftBrace},
        {'}', Token::RightBrace},   {'[', Token::LeftBracket},  {']', Token::RightBracket}, {'(', Token::LeftParen},
        {')', Token::RightParen},
    };
    // This is a linear search over thirteen entries. A byte found in none goes to
    // unexpectedCharacter, which always throws.
    for (const auto& p : punctuation) {
        if (p.c == c) {
            lx.token = p.t;
            lx.text = std::string(1, c);
            advance();
            return lx;
        }
    }
    unexpectedCharacter(lx.pos);
}

// Digits directly followed by a letter, a '.' or an exponent's sign make one word, which the
// message quotes whole: a person who wrote 0x10 or 1.5 meant one number.
Lexeme Lexer::number()
{
    Lexeme lx;
    lx.token = Token::Integer;
    lx.pos = here();
    while (isDigit(peek())) {
        lx.text += peek();
        advance();
    }
    // Plain digits end here; a letter, '_' or '.' after them means some other number form was
    // written.
    if (!isNameStart(peek()) && peek() != '.')
        return lx;
    std::string word = std::move(lx.text);
    // Whether the word so far is digits with at most one '.', which an exponent may follow.
    bool mantissa = true;
    bool dot = false;
    for (char c = peek(); isNameStart(c) || isDigit(c) || c == '.'; c = peek()) {
        word += c;
        advance();
        if (isDigit(c))
            continue;
        if (c == '.') {
            // A second '.' ends the mantissa, so in "1.2.3e+4" the '+' stays out of the word.
            mantissa = mantissa && !dot;
            dot = true;
            continue;
        }
        // The sign joins the word only after a pure mantissa and before a digit. "1.5e+3" is one
        // word, which exponentAsDecimal turns into "1500"; in "1a-2" the '-' is left out.
        if (mantissa && (c == 'e' || c == 'E') && (peek() == '+' || peek() == '-') && isDigit(peek(1))) {
            word += peek();
            advance();
        }
        mantissa = false;
    }
    // Every word that gets here throws: only plain digits make a number.
    throw DescriptionError({lx.pos, digitLedFault(word)});
}

void Lexer::unexpectedCharacter(const SourcePos& at) const
{
    // The checks run from the plainest reading of the byte to the full UTF-8 one: control bytes
    // are named by decimal value, other ASCII is quoted, invalid UTF-8 is shown in hex, and a
    // decoded character is named by its code point.
    const auto byte = static_cast<unsigned char>(peek());
    if (byte < 0x20 || byte == 0x7F)
        throw DescriptionError({at, "unexpected control character " + std::to_string(byte)});
    if (byte < 0x80)
        throw DescriptionError({at, "unexpected character '" + std::string(1, static_cast<char>(byte)) + "'"});
    const Utf8Character ch = decodeUtf8(m_text.substr(m_index));
    if (ch.length == 0)
        throw DescriptionError({at, "unexpected byte " + hexByte(byte) + ", which is not UTF-8 here"});
    // An invisible character is named by its code point alone, because quoting it would show
    // nothing.
    std::string message = isInvisible(ch.codePoint)
        ? "unexpected character " + codePointName(ch.codePoint)
        : "unexpected character '" + std::string(m_text.substr(m_index, ch.length)) + "' (" + codePointName(ch.codePoint) + ")";
    // A word processor's spaces and quotes stand where ASCII ones were meant; touching a name,
    // anything else was most likely meant as one of its letters.
    const char before = m_index > 0 ? m_text[m_index - 1] : ' ';
    // `after` is the byte past the whole character. `before` is the previous character's last
    // byte, which after a multibyte character is a continuation byte and so counts as no name
    // character.
    const char after = peek(ch.length);
    // Blanks and quotes get their own hint first, even when they touch a name.
    if (isBlank(ch.codePoint))
        message += ": white space is ASCII spaces, tabs and line breaks";
    else if (isQuotationMark(ch.codePoint))
        message += ": a string is written between straight double quotes '\"'";
    else if (isNameStart(before) || isDigit(before) || isNameStart(after) || isDigit(after))
        message += ": a name is made of " + std::string(kNameRule);
    throw DescriptionError({at, std::move(message)});
}

void Lexer::appendUtf8(std::string& out, unsigned long cp, const SourcePos& at) const
{
    // Zero is refused along with surrogates and values past U+10FFFF, so no escape puts a NUL into
    // the unescaped text.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0)
        throw DescriptionError({at, "\\u{...} is not a Unicode scalar value other than zero"});
    // These are the UTF-8 forms: 0xE9 gives 0xC3 0xA9, and 0x20AC gives 0xE2 0x82 0xAC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

Lexeme Lexer::readString()
{
    Lexeme lx;
    lx.token = Token::String;
    lx.pos = here();
    advance();  // the opening quote
    for (;;) {
        // The error points at the opening quote.
        if (m_index >= m_text.size())
            throw DescriptionError({lx.pos, "string is not closed with '\"'"});
        const char c = peek();
        if (c == '"') {
            advance();
            break;
        }
        if (c == '\n')
            throw DescriptionError({here(), "a string cannot span lines; write \\n for a line break"});
        if (c == '\\') {
            const SourcePos escapePos = here();
            advance();
            // If the backslash is the last byte, e is '\0' and the default case reports an unknown
            // escape.
            const char e = peek();
            advance();
            switch (e) {
            case '"': lx.text += '"'; break;
            case '\\': lx.text += '\\'; break;
            case 'n': lx.text += '\n'; break;
            case 'r': lx.text += '\r'; break;
            case 't': lx.text += '\t'; break;
            case 'u': {
                if (peek() != '{')
                    throw DescriptionError({escapePos, "expected '{' after \\u"});
                advance();
                unsigned long cp = 0;
                int digits = 0;
                // Running out of text reads '\0', which is no hex digit, so an unclosed escape
                // throws inside the loop. Six digits at most keep cp within 0xFFFFFF before
                // appendUtf8 checks its range.
                while (peek() != '}') {
                    const char h = peek();
                    int v = -1;
                    if (h >= '0' && h <= '9') v = h - '0';
                    else if (h >= 'a' && h <= 'f') v = h - 'a' + 10;
                    else if (h >= 'A' && h <= 'F') v = h - 'A' + 10;
                    if (v < 0 || ++digits > 6)
                        throw DescriptionError({here(), "expected one to six hex digits and '}' in \\u{...}"});
                    cp = cp * 16 + static_cast<unsigned long>(v);
                    advance();
                }
                if (digits == 0)
                    throw DescriptionError({here(), "expected one to six hex digits in \\u{...}"});
                advance();
                appendUtf8(lx.text, cp, escapePos);
                break;
            }
            default:
                throw DescriptionError({escapePos, "unknown escape; use \\\" \\\\ \\n \\r \\t or \\u{hex}"});
            }
            continue;
        }
        // A tab passes raw, while other control bytes need an escape. Bytes of 0x80 and up are
        // copied one at a time, as they are.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            throw DescriptionError({here(), "control character in a string; use an escape"});
        lx.text += c;
        advance();
    }
    return lx;
}

}  // namespace desc
