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
};

const char* tokenName(Token t);

struct Lexeme {
    Token token = Token::End;
    std::string text;
    SourcePos pos;
};

// Splits description text into lexemes, skipping white space and comments (// to the end of the
// line, /* ... */ across lines). Throws DescriptionError at the first character it cannot use.
class Lexer {
public:
    Lexer(std::string_view text, std::shared_ptr<const std::string> file);

    Lexeme next();

private:
    SourcePos here() const;
    char peek(std::size_t ahead = 0) const;
    void advance();
    void skipSpaceAndComments();
    Lexeme readString();
    void appendUtf8(std::string& out, unsigned long codePoint, const SourcePos& at) const;

    std::string_view m_text;
    std::shared_ptr<const std::string> m_file;
    std::size_t m_index = 0;
    int m_line = 1;
    int m_column = 1;
};

}  // namespace desc
