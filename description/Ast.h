#pragma once

// The in-memory shape of a window description: a tree of named objects, each with a kind,
// dotted-path settings and children in creation order. Layers of changes have their own nodes
// because they name places in a tree rather than build one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace desc {

// A place in a description's text. Lines and columns count from 1, columns in characters rather
// than the bytes of UTF-8, as an editor shows them; the offset counts bytes from the text's first,
// a byte-order mark included, so that the text can be cut at it. Where a thing is said to end, the
// place is the first one past it: the character after its last, which may be a line break, or the
// end of the text.
struct SourcePos {
    std::shared_ptr<const std::string> file;
    int line = 0;
    int column = 0;
    std::size_t offset = 0;

    std::string toString() const;
};

// A comment as the text has it. A line comment runs from its "//" to the end of its line, the line
// break not included but a carriage return before it and any white space are; a block comment from
// its "/*" to its "*/", over every line between.
struct Comment {
    // Where it lies from the item whose notes hold it. A comment on lines of its own goes with the
    // item after it; one that follows a token on its line, with the item that token ends.
    enum class Place {
        // Between the item before, or the line of the block's '{', and this one, none of them
        // after a token on its line.
        Before,
        // Between the item's own tokens: a setting's from its path to its ';', a block's from its
        // first word to its '{'.
        Inside,
        // After a setting's ';', or a block's '{', on the same line.
        After,
        // A block's only: after the last item of its body, or its '{' line, up to its '}'.
        BeforeClose,
        // A block's only: after its '}' on the same line.
        AfterClose,
        // After the line of the top-level block's '}', to the end of the text.
        End,
    };

    Place place = Place::Before;
    std::string text;
    SourcePos pos;
    SourcePos end{};
    // Nothing but white space lies before it on its line; otherwise it follows a token or another
    // comment there.
    bool startsLine = false;
    // A blank line, or several, lies between it and the token or comment before it.
    bool blankBefore = false;
};

// What the text has around an item of a body (a setting, an object, a change or an insertion)
// beyond what it means. Only a read that keeps the layout fills it in (see ReadOptions); otherwise
// it stays empty.
struct Notes {
    // A blank line, or several, lies between the item and the token or comment before it.
    bool blankBefore = false;
    // In the order of the text, which is the order of their places too. In one list rather than a
    // list a place, so that an item with none costs no more than one empty list.
    std::vector<Comment> comments;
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
    // Kept only by a read that keeps the layout: an integer's digits as written, after a '-' when
    // it had one ("007", "-0"); a string as written, its quotes and escapes included; and each
    // string of a list so. Whatever lay between a sign and its digits is not part of it.
    std::string spelling;
    std::vector<std::string> itemSpellings;
    // A set read from text: where each member starts, so that a fault of one member is reported
    // at it. Empty for a value made otherwise.
    std::vector<SourcePos> itemPositions;
    // From the value's first token, a negative integer's '-', to just past its last: the closing
    // quote, '}', ']' or ')', or the last character of its name or digits.
    SourcePos pos;
    SourcePos end{};

    bool operator==(const Value& other) const;
};

// In a tree read from one text, the places of a body's items order them as the text did, across
// the lists that keep them apart by what they are.

struct Setting {
    std::string path;
    Value value;
    // From the first name of its path to just past its ';'.
    SourcePos pos;
    SourcePos end{};
    Notes notes{};
};

struct Component {
    std::string name;
    std::string kind;
    std::vector<Setting> settings;
    std::vector<Component> children;
    // From its name to just past its '}'.
    SourcePos pos;
    SourcePos end{};
    // Its body's '{' and '}', where an edit puts text into the body or lays it out again.
    SourcePos open{};
    SourcePos close{};
    Notes notes{};

    const Setting* setting(std::string_view path) const;
    Setting* setting(std::string_view path);
    // Replaces the setting with the same path, or appends it.
    void set(Setting s);
};

struct Insertion {
    enum class Where { Before, After };
    Where where = Where::Before;
    std::string anchor;
    std::vector<Component> objects;
    // From the word "insert" to just past its '}'.
    SourcePos pos;
    SourcePos end{};
    // Its body's '{' and '}'.
    SourcePos open{};
    SourcePos close{};
    Notes notes{};
};

struct Change {
    std::string target;
    std::vector<Setting> settings;
    std::vector<Change> changes;
    std::vector<Insertion> insertions;
    // Plain objects in a change are appended after the target's existing children.
    std::vector<Component> appended;
    // From the word "change" to just past its '}'.
    SourcePos pos;
    SourcePos end{};
    // Its body's '{' and '}'.
    SourcePos open{};
    SourcePos close{};
    Notes notes{};
};

// A file holds either a whole window or a layer of changes to one.
struct Document {
    bool isLayer = false;
    Component window;
    Change layer;
    // With the layout kept: the comments after the line of the top-level block's '}', all at
    // Place::End. Those before the block are in its own notes.
    std::vector<Comment> endComments;
};

}  // namespace desc
