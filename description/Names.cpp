/*
 * Decides whether a name from a description can stand in the generated C++ in a given role, and if
 * not, says why in a message that quotes the name. nameFault runs its checks in a fixed order, and
 * the first that fails gives the message. The order is: spelling as an identifier, keywords and
 * operator words, reserved underscore patterns, and macros of the included headers. Then come the
 * clashes that depend on the role: with the window's class, toolkit kinds, global or form-member
 * names, and names the generated code uses. commandLineHandlerFaults puts command-line handler
 * names through the handler role and wraps each fault as a diagnostic.
 */
#include "Names.h"
#include "HeaderNames.h"
#include "Files.h"
#include "Kinds.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace desc {

namespace {

// C++20's keywords, which no identifier may be.
constexpr std::string_view kKeywords[] = {
    "alignas", "alignof", "asm", "auto", "bool", "break", "case", "catch", "char", "char16_t", "char32_t",
    "char8_t", "class", "co_await", "co_return", "co_yield", "concept", "const", "const_cast", "consteval",
    "constexpr", "constinit", "continue", "decltype", "default", "delete", "do", "double", "dynamic_cast",
    "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline",
    "int", "long", "mutable", "namespace", "new", "noexcept", "nullptr", "operator", "private", "protected",
    "public", "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
    "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
    "wchar_t", "while",
};

// The words C++ reads as operators wherever they stand.
constexpr std::pair<std::string_view, std::string_view> kAlternativeTokens[] = {
    {"and", "&&"}, {"and_eq", "&="}, {"bitand", "&"}, {"bitor", "|"}, {"compl", "~"},  {"not", "!"},
    {"not_eq", "!="}, {"or", "||"}, {"or_eq", "|="}, {"xor", "^"},   {"xor_eq", "^="},
};

// Names the generated source uses where a member or a global of the same name would take their
// place: in the class's constructor, which hands the form the window's table and maker of parts.
constexpr std::string_view kGeneratedNames[] = {"kWindow", "makePart"};
// The parameters of the member function that calls each handler by its number.
constexpr std::string_view kDispatchParameters[] = {"handler", "sender"};

// A linear search, for the short unsorted tables in this file.
bool listed(std::span<const std::string_view> list, std::string_view name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// std::binary_search is right only when `list` is sorted ascending, so macroNames(), globalNames()
// and formMemberNames() must come sorted.
bool inSorted(std::span<const std::string_view> list, std::string_view name)
{
    return std::binary_search(list.begin(), list.end(), name);
}

std::string_view roleName(NameRole role)
{
    switch (role) {
    case NameRole::WindowClass: return "the window's class";
    case NameRole::Window: return "the window";
    case NameRole::Control: return "a control";
    case NameRole::Component: return "a component";
    case NameRole::Handler: return "a handler";
    }
    // Reached only for a value outside the five enumerators.
    return "a name";
}

// Only the class and the window's pointer live at global scope, so only these two roles also lose
// every name with a leading underscore.
bool atGlobalScope(NameRole role)
{
    return role == NameRole::WindowClass || role == NameRole::Window;
}

// Builds the quoted name, then `why`, then the role, as in "'int' is a C++ keyword and cannot name
// a control".
std::string because(std::string_view name, std::string_view why, NameRole role)
{
    std::string out = quoted(name);
    out += ' ';
    out += why;
    out += " and cannot name ";
    out += roleName(role);
    return out;
}

std::string reserved(std::string_view name, NameRole role, std::string_view which)
{
    std::string out = quoted(name);
    out += " cannot name ";
    out += roleName(role);
    out += ": C++ keeps ";
    out += which;
    out += " for its implementation";
    return out;
}

}  // namespace

// The identifier check comes first, so every later check can index name[0] and name[1] of a
// nonempty ASCII name.
std::optional<std::string> nameFault(std::string_view name, NameRole role, std::string_view windowClass)
{
    // A description's reader takes only such names; a command line may hold anything.
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    // "2x" fails at its first character and "a-b" at its '-'; an empty name fails before anything
    // is indexed.
    if (name.empty() || !letter(name[0])
        || !std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); }))
        return quoted(name) + " cannot name " + std::string(roleName(role))
            + ": a C++ name is ASCII letters, digits and underscores, and does not start with a digit";
    if (listed(kKeywords, name))
        return because(name, "is a C++ keyword", role);
    for (const auto& [word, op] : kAlternativeTokens)
        if (name == word)
            return because(name, "is C++'s other spelling of the operator '" + std::string(op) + "'", role);
    // A double underscore anywhere is refused, as in "a__b" as well as "__a".
    if (name.find("__") != std::string_view::npos)
        return reserved(name, role, "names with two underscores in a row");
    // "_X" is refused in every role, while "_x" falls through to the global-scope rule below.
    if (name.size() > 1 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z')
        return reserved(name, role, "names that start with an underscore and a capital");
    if (atGlobalScope(role) && name[0] == '_')
        return reserved(name, role, "names at global scope that start with an underscore");
    if (inSorted(macroNames(), name))
        return because(name, "is a macro of the headers the window's class includes", role);
    if (role == NameRole::WindowClass) {
        // The class's name is its generated files' name, and a file's name has a length a file
        // system takes: said at the check, not first as a build's failure to write.
        constexpr std::size_t mostName = NAME_MAX;
        // The name is counted with a ".cpp" suffix: where NAME_MAX is 255, a name of 251 bytes
        // passes and one of 252 bytes makes 256 and is refused.
        if (name.size() + std::string_view(".cpp").size() > mostName)
            return "the class name " + quoted(name) + " is " + readableCount(name.size())
                + " bytes, too long for a file name: a generated file's name may be at most "
                + std::to_string(mostName) + " bytes";
        // The class to generate, mistaken for one to use: say what to write instead.
        if (findKind(name) || name == formKind().name)
            return "the window's kind " + quoted(name) + " is a toolkit class; name the window's own class, such as TForm1";
        if (inSorted(globalNames(), name))
            return "the window's kind " + quoted(name)
                + " is already declared at global scope by the headers the window's class includes; name the "
                  "window's own class, such as TForm1";
    } else if (!windowClass.empty() && name == windowClass) {
        return because(name, "is the window's own class", role);
    }
    // A class name that is a kind has already returned above, so this catches kinds used for the
    // other roles.
    if (findKind(name))
        return because(name, "is a kind of component", role);
    if (role == NameRole::Window) {
        if (name == "main")
            return because(name, "is the program's entry point", role);
        if (inSorted(globalNames(), name))
            return because(name, "is already declared at global scope by the headers the window's class includes", role);
    } else if (inSorted(formMemberNames(), name)) {
        return because(name, "is a member the window's class has", role);
    }
    // The generated names are refused in every role; the dispatch parameters only for handlers,
    // whose code runs in the member function that declares them.
    if (listed(kGeneratedNames, name) || (role == NameRole::Handler && listed(kDispatchParameters, name)))
        return because(name, "is a name the generated code uses", role);
    return std::nullopt;
}

// No window class is passed, so the clash with the class is not checked; the set hands names over
// sorted and once each, so faults come in name order.
std::vector<Diagnostic> commandLineHandlerFaults(const std::set<std::string>& handlers)
{
    std::vector<Diagnostic> faults;
    for (const auto& handler : handlers) {
        if (auto fault = nameFault(handler, NameRole::Handler, {})) {
            // The diagnostic's place names only the file "command line"; its other position fields
            // keep their defaults.
            SourcePos where;
            where.file = std::make_shared<const std::string>("command line");
            faults.push_back({where, "--handler: " + *fault});
        }
    }
    return faults;
}

}  // namespace desc
