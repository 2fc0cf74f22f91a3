#pragma once

// Changes to a description file's text as a person makes them in an editor: each touches only the
// text of what it changes, and leaves every comment, blank line, order and spelling of the rest as
// it was. A change that adds text lays it out as format() would, so that a file in the project's
// layout stays in it. The designer makes its edits through these; each edit is a list of
// splices, whose inverse gives the text back byte for byte.

#include "Ast.h"
#include "Splice.h"

#include <string>
#include <string_view>
#include <vector>

namespace desc {

// A value as the project's layout writes it: `12`, `"text"` (escaped as the reader reads it back),
// `clRed`, `true`, `{fsBold, fsItalic}`, `@MainMenu1`, `Button1Click()`, `["one", "two"]`.
// Throws EditRefused for a string that holds NUL, which no escape spells, and for a handler whose
// name is not a name.
std::string spelled(const Value& value);

// Each edit takes the text of one file, `text` named `fileName`, which holds the window's own
// description or a layer of changes to it, and `window`: the window as every file shown merges
// to, which tells the ancestry of an object a layer changes and the children a new one goes after.
// It throws DescriptionError where the text does not read, and EditRefused where the edit cannot
// be made in this file.

// Sets `path` of the object named `object` (the window's own name for the window) to `value`,
// spelled as spelled() spells it. In the window's file, or in a layer for an object the layer
// inserts: the value's text is replaced where the setting is, or the setting is added after the
// object's last setting. In a layer for an object of the window below it: the setting goes into
// the layer's `change` block for that object, which is made, in the chain of `change` blocks of
// the object's parents, where the layer has none. An equal value already written as it would be
// spelled is no edit (an empty list).
std::vector<Splice> setSetting(std::string_view text, const std::string& fileName, const Component& window,
                               std::string_view object, std::string_view path, std::string_view value);

// Takes `path` out of the object's settings in this file, so that the setting falls back to what
// lies below it: the default in the window's file, the window's value in a layer. No edit where
// this file does not set it; refused where neither this file nor the window does, as a slip.
std::vector<Splice> removeSetting(std::string_view text, const std::string& fileName, const Component& window,
                                  std::string_view object, std::string_view path);

// Removes the object named `object`, with its children. In a layer, only an object the layer
// inserts can go; one of the window below is refused with a message that says so.
std::vector<Splice> removeObject(std::string_view text, const std::string& fileName, const Component& window,
                                 std::string_view object);

// One setting of one object to set, its value spelled, for setSettings().
struct SettingEdit {
    std::string object;
    std::string path;
    std::string value;
};

// Each of `edits` in turn, as setSetting() makes each on the text the ones before it made, as
// one edit of `text`: the text is read again only after an edit that did more than replace a
// value the file already writes, so that moving many objects reads it once.
std::vector<Splice> setSettings(std::string_view text, const std::string& fileName, const Component& window,
                                const std::vector<SettingEdit>& edits);

// Each of `objects` in turn, as removeObject() removes each from the text the ones before it
// left, as one edit of `text`; an object inside another of them goes with that one. The text is
// read again only after an object that does not stand on lines of its own in a block of many
// lines, so that taking many objects out reads it once.
std::vector<Splice> removeObjects(std::string_view text, const std::string& fileName, const Component& window,
                                  const std::vector<std::string>& objects);

// Adds `object` (its name, kind and settings; the settings' values as the reader would read
// them) as the last child of `parent`, last in creation order among its siblings. In a layer for
// a parent of the window below: inside the layer's `insert after` block for the parent's last
// child, made where there is none; and, for a parent with no children yet, as an object at the end
// of the parent's `change` block.
std::vector<Splice> addObject(std::string_view text, const std::string& fileName, const Component& window,
                              std::string_view parent, const Component& object);

// Adds `objects` in their order as addObject adds each, reading the text once: a paste of
// hundreds is one read and one splice rather than one of each an object.
std::vector<Splice> addObjects(std::string_view text, const std::string& fileName, const Component& window,
                               std::string_view parent, const std::vector<Component>& objects);

}  // namespace desc
