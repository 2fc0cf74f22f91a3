#pragma once

// How a description spells what it holds back into text: values, settings and the headers of
// blocks. The writer, the formatter and the edits all write through these, so that what one of
// them writes the others would write the same way, and the reader reads it back as it was.

#include "Ast.h"

#include <string>
#include <string_view>

namespace desc {

// Where a value's strings and digits come from.
enum class Spelling {
    // From what the value means: strings escaped as the reader reads them back, digits without
    // leading zeros.
    Anew,
    // As the file had them, where the read kept that (a read that keeps the layout does), else
    // anew: a person's "007" and "\u{41}" stay as they wrote them.
    AsWritten,
};

// A string as a description spells it, escaped so that the reader reads it back. The reader has
// no escape for NUL, which this writes as one the reader refuses.
std::string stringLiteral(const std::string& text);

// No space inside a value but after a list's commas: `12`, `"text"`, `clRed`, `true`,
// `{fsBold, fsItalic}`, `@MainMenu1`, `Button1Click()`, `["one", "two"]`.
std::string valueText(const Value& value, Spelling how = Spelling::Anew);

// `Path = value;`, the value already spelled.
std::string settingText(std::string_view path, std::string_view value);
std::string settingText(const Setting& setting, Spelling how = Spelling::Anew);

// The headers of blocks, without their '{'.
std::string objectHeader(const Component& object);
std::string changeHeader(std::string_view target);
std::string insertionHeader(Insertion::Where where, std::string_view anchor);

}  // namespace desc
