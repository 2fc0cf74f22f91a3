/*
 * Builds a quoted C++ literal from text, escaping quotes and backslashes with a backslash and
 * control bytes in octal.
 */
#include "CString.h"

namespace desc {

std::string cString(std::string_view text)
{
    static const char* const digits = "01234567";
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            out += '\\';
            out += digits[(c >> 6) & 7];
            out += digits[(c >> 3) & 7];
            out += digits[c & 7];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace desc
