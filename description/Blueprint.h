#pragma once

// A window resolved against the table of kinds and settings: each component's kind, each setting
// and each value as the run time takes them, with references and handlers as indices. The form
// compiler writes one as static tables of the generated window; resolve() makes the same from a
// description read at run time. The toolkit's one builder walks either.

#include "Ast.h"
#include "Kinds.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace desc {

// One setting with its value in the type the setting takes: integers, booleans, colours,
// enumeration members, sets, references (a component's index) and handlers (an index into the
// window's handlers) as number(); strings as text(); string lists as lines(). Text is UTF-8.
// Which of the three a resolved setting holds follows from its setting's type in the table. A window
// has thousands of them, in tables the loader relocates, so one is kept to 16 bytes.
class ResolvedSetting {
public:
    SettingId setting;

    constexpr ResolvedSetting(SettingId s, std::int64_t n)
        : setting(s)
        , m_number(n)
    {
    }
    constexpr ResolvedSetting(SettingId s, std::string_view t)
        : setting(s)
        , m_size(static_cast<std::uint32_t>(t.size()))
        , m_text(t.data())
    {
    }
    constexpr ResolvedSetting(SettingId s, std::span<const std::string_view> l)
        : setting(s)
        , m_size(static_cast<std::uint32_t>(l.size()))
        , m_lines(l.data())
    {
    }

    constexpr std::int64_t number() const { return m_number; }
    constexpr std::string_view text() const { return {m_text, m_size}; }
    constexpr std::span<const std::string_view> lines() const { return {m_lines, m_size}; }

private:
    std::uint32_t m_size = 0;
    union {
        std::int64_t m_number = 0;
        const char* m_text;
        const std::string_view* m_lines;
    };
};

// One component of the window, in creation order: each parent before its children, and its
// children, with theirs, before its next sibling.
struct ResolvedComponent {
    KindId kind;
    std::string_view name;
    std::span<const ResolvedSetting> settings;
    // The index of the component that holds it; kWindowParent for the window's own.
    std::int32_t parent = kWindowParent;

    static constexpr std::int32_t kWindowParent = -1;
};

struct Blueprint {
    std::string_view name;  // the window's
    std::span<const ResolvedSetting> settings;  // the window's own
    std::span<const ResolvedComponent> components;
    // Handlers in the order the description first binds them; an event's value indexes this.
    std::span<const std::string_view> handlers;
};

// A blueprint made at run time, with the storage its views point into.
class Resolved {
public:
    const Blueprint& blueprint() const { return m_blueprint; }

private:
    friend Resolved resolve(Component window);

    std::unique_ptr<const Component> m_window;
    std::vector<std::vector<ResolvedSetting>> m_settings;  // the window's, then each component's
    std::vector<std::vector<std::string_view>> m_lines;
    // Each picture's bytes; a deque, as views point into them while more come.
    std::deque<std::string> m_pictures;
    std::vector<ResolvedComponent> m_components;
    std::vector<std::string_view> m_handlers;
    Blueprint m_blueprint;
};

// Resolves a merged, validated window. Throws std::logic_error for what validation rejects, and
// DescriptionError, at the value's place, for a picture that no longer reads as validation read it.
// A Picture resolves to the bytes of the file it names.
Resolved resolve(Component window);

// Resolves one setting of a component of `kind`; nullopt when the kind has no such setting.
// `indexOf` gives a reference's component or a handler's index; a string list's lines go into
// `lines`, which must outlive the resolved setting, as must the setting's own text.
using IndexOf = std::function<std::int64_t(const Value& referenceOrHandler)>;
std::optional<ResolvedSetting> resolveSetting(KindId kind, const Setting& setting, const IndexOf& indexOf,
                                   std::vector<std::string_view>& lines);

// What a setting is where a description leaves it out, as a kind's row says: resolved, for a
// class that starts from the table (nullopt for a reference or an event, which by default name
// nothing), and as a description would state it. The resolved text and lines point into the table.
std::optional<ResolvedSetting> resolvedDefault(const SettingRow& setting);
// The default of a setting the kind takes, which must be neither a reference nor an event.
// Throws std::logic_error otherwise.
ResolvedSetting resolvedDefault(KindId kind, SettingId setting);
Value defaultValue(const SettingRow& setting);

}  // namespace desc
