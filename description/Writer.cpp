#include "Writer.h"

namespace desc {

std::string stringLiteral(const std::string& s)
{
    std::string out = "\"";
    for (const char c : s) {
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

namespace {

void quote(std::string& out, const std::string& s)
{
    out += stringLiteral(s);
}

void writeValue(std::string& out, const Value& v)
{
    switch (v.kind) {
    case ValueKind::Integer: out += std::to_string(v.integer); break;
    case ValueKind::Identifier: out += v.text; break;
    case ValueKind::String: quote(out, v.text); break;
    case ValueKind::Boolean: out += v.boolean ? "true" : "false"; break;
    case ValueKind::Reference: out += '@' + v.text; break;
    case ValueKind::Handler: out += v.text + "()"; break;
    case ValueKind::Set:
        out += '{';
        for (std::size_t i = 0; i < v.items.size(); ++i)
            out += (i ? ", " : "") + v.items[i];
        out += '}';
        break;
    case ValueKind::StringList:
        out += '[';
        for (std::size_t i = 0; i < v.items.size(); ++i) {
            if (i)
                out += ", ";
            quote(out, v.items[i]);
        }
        out += ']';
        break;
    }
}

void writeObject(std::string& out, const Object& o, int depth)
{
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + o.name + ": " + o.kind + " {\n";
    for (const auto& s : o.settings) {
        out += indent + "  " + s.path + " = ";
        writeValue(out, s.value);
        out += ";\n";
    }
    for (const auto& child : o.children)
        writeObject(out, child, depth + 1);
    out += indent + "}\n";
}

}  // namespace

std::string write(const Object& window)
{
    std::string out;
    writeObject(out, window, 0);
    return out;
}

}  // namespace desc
