#include "Ast.h"
#include "Error.h"

namespace desc {

std::string SourcePos::toString() const
{
    const std::string name = file ? *file : std::string("<description>");
    // A fault of the file as a whole has no line.
    if (line <= 0)
        return name;
    return name + ":" + std::to_string(line) + ":" + std::to_string(column);
}

const char* valueKindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Integer: return "an integer";
    case ValueKind::Identifier: return "an identifier";
    case ValueKind::String: return "a string";
    case ValueKind::Boolean: return "a boolean";
    case ValueKind::Set: return "a set";
    case ValueKind::StringList: return "a list of strings";
    case ValueKind::Reference: return "a reference";
    case ValueKind::Handler: return "a handler binding";
    }
    return "a value";
}

bool Value::operator==(const Value& other) const
{
    return kind == other.kind && integer == other.integer && boolean == other.boolean && text == other.text
        && items == other.items;
}

const Setting* Component::setting(std::string_view path) const
{
    for (const auto& s : settings)
        if (s.path == path)
            return &s;
    return nullptr;
}

Setting* Component::setting(std::string_view path)
{
    for (auto& s : settings)
        if (s.path == path)
            return &s;
    return nullptr;
}

void Component::set(Setting s)
{
    if (auto* existing = setting(s.path))
        *existing = std::move(s);
    else
        settings.push_back(std::move(s));
}

std::string cut(std::string_view text)
{
    constexpr std::size_t kLongest = 60;
    if (text.size() <= kLongest)
        return std::string(text);
    std::size_t end = kLongest;
    // Back to the first byte of a UTF-8 sequence, so that no character is split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    std::string out(text.substr(0, end));
    out += "\u2026";
    return out;
}

std::string quoted(std::string_view text)
{
    // Appended, not added to a literal in front: GCC 12 at -O3 warns falsely on that.
    std::string out = "'";
    out += cut(text);
    out += '\'';
    return out;
}

std::string Diagnostic::toString() const
{
    return pos.toString() + ": error: " + message;
}

DescriptionError::DescriptionError(Diagnostic d)
    : std::runtime_error(d.toString())
    , m_diagnostic(std::move(d))
{
}

}  // namespace desc
