#pragma once

// The in-memory shape of a window description: a tree of named objects, each with a kind,
// dotted-path settings and children in creation order. Layers of changes have their own nodes
// because they name places in a tree rather than build one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace desc {

struct SourcePos {
    std::shared_ptr<const std::string> file;
    int line = 0;
    int column = 0;

    std::string toString() const;
};

enum class ValueKind { Integer, Identifier, String, Boolean, Set, StringList, Reference, Handler };

const char* valueKindName(ValueKind kind);

struct Value {
    ValueKind kind = ValueKind::Integer;
    std::int64_t integer = 0;
    bool boolean = false;
    // Identifier, string, reference target or handler name.
    std::string text;
    // Members of a set, or the lines of a string list.
    std::vector<std::string> items;
    SourcePos pos;

    bool operator==(const Value& other) const;
};

struct Setting {
    std::string path;
    Value value;
    SourcePos pos;
};

struct Object {
    std::string name;
    std::string kind;
    std::vector<Setting> settings;
    std::vector<Object> children;
    SourcePos pos;

    const Setting* setting(std::string_view path) const;
    Setting* setting(std::string_view path);
    // Replaces the setting with the same path, or appends it.
    void set(Setting s);
};

struct Insertion {
    enum class Where { Before, After };
    Where where = Where::Before;
    std::string anchor;
    std::vector<Object> objects;
    SourcePos pos;
};

struct Change {
    std::string target;
    std::vector<Setting> settings;
    std::vector<Change> changes;
    std::vector<Insertion> insertions;
    // Plain objects in a change are appended after the target's existing children.
    std::vector<Object> appended;
    SourcePos pos;
};

// A file holds either a whole window or a layer of changes to one.
struct Document {
    bool isLayer = false;
    Object window;
    Change layer;
};

}  // namespace desc
