/*
 * Spells values, settings and block headers back into text. valueText picks the spelling by the
 * value's kind: with AsWritten it returns the spelling kept from the file where there is one, else
 * it builds the text anew with std::to_string or stringLiteral. The setting and header functions
 * only join fixed words to text already spelled.
 */
#include "Spelling.h"

namespace desc {

namespace {

// A list's items a comma and a space apart.
template <typename Each>
std::string joined(const std::vector<std::string>& items, Each each)
{
    std::string out;
    for (const std::string& item : items) {
        // The separator goes between items only, so an empty list gives an empty string and `{}`
        // or `[]` around it.
        if (!out.empty())
            out += ", ";
        out += each(item);
    }
    return out;
}

}  // namespace

std::string stringLiteral(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                static const char hex[] = "0123456789ABCDEF";
                out += "\\u{";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
                out += '}';
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string valueText(const Value& v, Spelling how)
{
    const bool asWritten = how == Spelling::AsWritten;
    switch (v.kind) {
    // An empty kept spelling counts as none: with AsWritten a kept "007" stays "007", and without
    // it the integer 7 is written "7".
    case ValueKind::Integer: return asWritten && !v.spelling.empty() ? v.spelling : std::to_string(v.integer);
    case ValueKind::String: return asWritten && !v.spelling.empty() ? v.spelling : stringLiteral(v.text);
    case ValueKind::Identifier: return v.text;
    case ValueKind::Boolean: return v.boolean ? "true" : "false";
    case ValueKind::Reference: return std::string("@").append(v.text);
    case ValueKind::Handler: return std::string(v.text).append("()");
    // Appended rather than added to a literal: GCC 12 at -O3 warns falsely on a literal added
    // in front of a temporary string.
    case ValueKind::Set: return std::string("{").append(joined(v.items, [](const std::string& s) { return s; })).append("}");
    case ValueKind::StringList:
        // Kept item spellings are used only when there is one for each item; otherwise every item
        // is escaped anew.
        if (asWritten && v.itemSpellings.size() == v.items.size())
            return std::string("[").append(joined(v.itemSpellings, [](const std::string& s) { return s; })).append("]");
        return std::string("[").append(joined(v.items, [](const std::string& s) { return stringLiteral(s); })).append("]");
    }
    return {};
}

std::string settingText(std::string_view path, std::string_view value)
{
    return std::string(path).append(" = ").append(value).append(";");
}

std::string settingText(const Setting& setting, Spelling how)
{
    // With Font.Height holding -12, this gives `Font.Height = -12;`.
    return settingText(setting.path, valueText(setting.value, how));
}

std::string objectHeader(const Component& object)
{
    return object.name + ": " + object.kind;
}

std::string changeHeader(std::string_view target)
{
    return std::string("change ").append(target);
}

std::string insertionHeader(Insertion::Where where, std::string_view anchor)
{
    return std::string(where == Insertion::Where::Before ? "insert before " : "insert after ").append(anchor);
}

}  // namespace desc
