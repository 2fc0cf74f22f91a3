#pragma once

#include "Ast.h"

#include <string>
#include <string_view>

namespace desc {

enum class Token {
    End,
    Name,     // letters, digits and '_', not starting with a digit
    Integer,  // decimal digits; the sign is the parser's
    String,   // double-quoted, already unescaped
    Colon,
    Semicolon,
    Equals,
    Dot,
    Comma,
    Minus,
    At,
    LeftBrace,
    RightBrace,
    LeftBracket,
    RightBracket,
    LeftParen,
    RightParen,
    Comment,  // "// ..." or "/* ... */" as written; only in the layout mode
};

const char* tokenName(Token t);

// Whether `text` is one name as the format reads names: an object's, a handler's, an
// identifier's.
bool isName(std::string_view text);
// What a name is made of, as a message says it.
inline constexpr std::string_view kNameRule = "letters a to z and A to Z, digits and '_', not starting with a digit";

// The character UTF-8 encodes at the start of `bytes`: its code point and how many bytes it takes.
// The length is 0 where the bytes are not well-formed UTF-8 there: a byte no character starts with,
// a sequence cut short, an overlong form, a surrogate or a code point past U+10FFFF.
struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t length = 0;
};
Utf8Character decodeUtf8(std::string_view bytes);

// A byte as a message names one that is not text: "0xE9".
std::string hexByte(unsigned char byte);

struct Lexeme {
    Token token = Token::End;
    std::string text;
    SourcePos pos;
    // The bytes of the text the lexeme spans, and the line and column just past its end.
    std::size_t begin = 0;
    std::size_t end = 0;
    int endLine = 0;
    int endColumn = 0;
    // Set in the layout mode only: the line breaks between the lexeme before and this one.
    int breaksBefore = 0;
};

// Splits description text into lexemes, skipping white space and comments (// to the end of the
// line, /* ... */ across lines). Throws DescriptionError at the first character it cannot use.
// Reading takes the tokens alone; the layout mode is for laying a file out again, which must keep
// its comments and know where its blank lines were.
class Lexer {
public:
    enum class Mode {
        Tokens,  // what reading needs: comments are skipped
        Layout,  // comments come as lexemes too, and every lexeme says where it lies
    };

    Lexer(std::string_view text, std::shared_ptr<const std::string> file, Mode mode = Mode::Tokens);

    Lexeme next();

private:
    SourcePos here() const;
    char peek(std::size_t ahead = 0) const;
    void advance();
    bool atComment() const;
    void skipComment();
    void skipSpace();
    void skipSpaceAndComments();
    Lexeme token();
    Lexeme number();
    [[noreturn]] void unexpectedCharacter(const SourcePos& at) const;
    Lexeme nextWithLayout();
    void spans(Lexeme& lx, std::size_t begin) const;
    Lexeme readString();
    void appendUtf8(std::string& out, unsigned long codePoint, const SourcePos& at) const;

    std::string_view m_text;
    std::shared_ptr<const std::string> m_file;
    Mode m_mode;
    std::size_t m_index = 0;
    int m_line = 1;
    int m_column = 1;
};

}  // namespace desc
