/*
 * Turns chosen components into clipboard text and back into components for pasting. clipboardText
 * lifts each outermost chosen component's own text from the file that writes it, or writes it
 * anew, then lays it out inside a temporary holder window and strips the holder again.
 * readClipboard reads pasted text inside the same holder and throws EditRefused for anything that
 * is not one or more known, uniquely named controls. renamePasted and offsetPasted then run on its
 * result: the first gives every pasted component a free name and repoints references, the second
 * moves placed ones off positions already taken.
 */
#include "Clipboard.h"

#include "Commands.h"

#include "description/Blocks.h"
#include "description/Error.h"
#include "description/Format.h"
#include "description/Kinds.h"
#include "description/Layout.h"
#include "description/Reader.h"
#include "description/Spelling.h"
#include "description/Splice.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace formview {

namespace {

// The clipboard's components are read and laid out as the children of a window of their own,
// which is what they are in a file: on a line of its own, so that the lines of the clipboard's
// text are one line further down.
constexpr std::string_view kHolder = "Clipboard: TForm1 {\n";
// The file name given to format and read, so diagnostics name the clipboard rather than a path.
const std::string kClipboardName = "the clipboard";

[[noreturn]] void refuse(std::string message)
{
    throw desc::EditRefused(std::move(message));
}

// For example, "A: TButton {}" becomes the holder's header line, that text, then a closing "}" on
// its own line.
std::string held(std::string_view components)
{
    return std::string(kHolder).append(components).append("\n}\n");
}

// The same component, whatever the order of its settings, which a layer's changes leave at the
// end where they add one.
bool sameComponent(const desc::Component& a, const desc::Component& b)
{
    // Settings are matched by path rather than position, but children must come in the same order.
    if (a.name != b.name || a.kind != b.kind || a.settings.size() != b.settings.size()
        || a.children.size() != b.children.size())
        return false;
    for (const desc::Setting& s : a.settings)
        if (const desc::Setting* other = b.setting(s.path); !other || !(other->value == s.value))
            return false;
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!sameComponent(a.children[i], b.children[i]))
            return false;
    return true;
}

// The components named, outermost first in creation order, none inside another of them.
void chosenIn(const desc::Component& o, const std::vector<std::string>& names, std::vector<const desc::Component*>& out)
{
    for (const desc::Component& child : o.children) {
        if (std::find(names.begin(), names.end(), child.name) != names.end())
            out.push_back(&child);
        else
            chosenIn(child, names, out);
    }
}

// The text one of the files writes `o` in, from its name to its '}', where that file writes it
// whole and no other changes it; empty otherwise.
std::string writtenWhole(const std::vector<std::optional<desc::Document>>& docs, const std::vector<std::string>& texts,
                         const desc::Component& o)
{
    // Only the first document that writes the name decides: if its last node for it is not an
    // identical block, the text is rebuilt instead.
    for (std::size_t i = 0; i < docs.size(); ++i) {
        if (!docs[i])
            continue;
        const auto nodes = desc::written(*docs[i], o.name);
        if (nodes.empty())
            continue;
        // A last node that is not a block means a later change, not the block itself, has the
        // final word, so the written text would be stale.
        const auto* block = std::get_if<const desc::Component*>(&nodes.back());
        if (!block || !sameComponent(**block, o))
            return {};
        // With the comments that follow its '}' on that line, which are of it.
        std::size_t end = (*block)->end.offset;
        for (const desc::Comment& c : (*block)->notes.comments)
            if (c.place == desc::Comment::Place::AfterClose)
                end = std::max(end, c.end.offset);
        const std::size_t begin = (*block)->pos.offset;
        return texts[i].substr(begin, end - begin);
    }
    return {};
}

bool placed(const desc::Component& o)
{
    const desc::KindRow* row = desc::findKind(o.kind);
    return row && row->setting(desc::settingPath(desc::SettingId::Left));
}

void checkKinds(const desc::Component& o, std::vector<std::string>& names)
{
    const desc::KindRow* row = desc::findKind(o.kind);
    // A form kind is refused, so a whole window cannot be pasted as a child.
    if (!row || row->isForm())
        refuse("The clipboard's text does not read as components: " + desc::quoted(o.kind) + " is no kind of control.");
    // Names must be unique across every nesting level of the pasted text, since renames map old
    // names to new ones one to one.
    if (std::find(names.begin(), names.end(), o.name) != names.end())
        refuse("The clipboard's text names " + desc::quoted(o.name) + " twice.");
    names.push_back(o.name);
    for (const desc::Component& child : o.children)
        checkKinds(child, names);
}

void renameAll(desc::Component& o, const FreeName& freeName, std::vector<std::string>& taken,
               std::vector<std::pair<std::string, std::string>>& renames)
{
    // Each name is chosen against the ones this paste has already taken, so two pasted buttons
    // never get the same free name.
    std::string name = freeName(o.kind, taken);
    taken.push_back(name);
    renames.emplace_back(o.name, name);
    o.name = std::move(name);
    for (desc::Component& child : o.children)
        renameAll(child, freeName, taken, renames);
}

void followRenames(desc::Component& o, const std::vector<std::pair<std::string, std::string>>& renames)
{
    for (desc::Setting& s : o.settings) {
        if (s.value.kind != desc::ValueKind::Reference)
            continue;
        // Only references to components inside the paste are changed; a reference to anything else
        // keeps its name.
        const auto renamed = std::find_if(renames.begin(), renames.end(), [&](const auto& r) { return r.first == s.value.text; });
        if (renamed != renames.end())
            s.value.text = renamed->second;
    }
    for (desc::Component& child : o.children)
        followRenames(child, renames);
}

void setInteger(desc::Component& o, desc::SettingId id, int n)
{
    desc::Setting s;
    s.path = std::string(desc::settingPath(id));
    s.value.kind = desc::ValueKind::Integer;
    s.value.integer = n;
    o.set(std::move(s));
}

}  // namespace

std::string clipboardText(const std::vector<std::string>& files, const std::vector<std::string>& texts,
                          const desc::Component& window, const std::vector<std::string>& names)
{
    std::vector<const desc::Component*> chosen;
    chosenIn(window, names, chosen);
    if (chosen.empty())
        return {};
    std::vector<std::optional<desc::Document>> docs;
    // A file that fails to read keeps an empty slot, so docs stays aligned with texts by index.
    for (std::size_t i = 0; i < files.size() && i < texts.size(); ++i) {
        try {
            docs.emplace_back(desc::read(texts[i], files[i], desc::ReadOptions{.keepLayout = true}));
        } catch (const desc::DescriptionError&) {
            docs.emplace_back();
        }
    }
    std::string components;
    for (const desc::Component* o : chosen) {
        std::string text = writtenWhole(docs, texts, *o);
        // Without a written block the component is written from its model, one line per
        // objectLines entry.
        if (text.empty())
            for (const std::string& line : desc::objectLines(*o))
                text.append(text.empty() ? "" : "\n").append(line);
        components.append(text).append("\n");
    }
    // Laid out as children of a window, then a step less deep: as a window's file has them.
    const std::string laidOut = desc::format(held(components), kClipboardName);
    // The first line is the holder's header; last is the start of the holder's closing "}" line,
    // found from size()-2 because the text ends with a newline.
    const std::size_t first = laidOut.find('\n') + 1;
    const std::size_t last = laidOut.rfind('\n', laidOut.size() - 2) + 1;
    std::string out;
    for (std::size_t at = first; at < last;) {
        const std::size_t end = laidOut.find('\n', at) + 1;
        std::string_view line = std::string_view(laidOut).substr(at, end - at);
        // Lines of nested children keep their remaining indent; only the holder's one level is
        // taken off.
        if (line.starts_with(desc::kIndentStep))
            line.remove_prefix(desc::kIndentStep.size());
        out.append(line);
        at = end;
    }
    return out;
}

std::vector<desc::Component> readClipboard(std::string_view text)
{
    // Text of only spaces, tabs and line ends counts as empty.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        refuse("The clipboard holds no text to paste.");
    desc::Component holder;
    try {
        holder = desc::readWindowComponent(held(text), kClipboardName);
    } catch (const desc::DescriptionError& e) {
        const desc::Diagnostic& d = e.diagnostic();
        // Only the holder's own header stands on its first line, and only a '}' the text lacks
        // leaves the holder open.
        if (d.pos.line <= 1)
            refuse("The clipboard's text does not read as components: a block is not closed with '}'.");
        refuse("The clipboard's text does not read as components: at line " + std::to_string(d.pos.line - 1) + ", "
               + d.message + ".");
    }
    // A setting directly in the holder is text written outside any component.
    if (!holder.settings.empty())
        refuse("The clipboard's text does not read as components: " + desc::quoted(desc::settingText(holder.settings.front()))
               + " stands outside any.");
    if (holder.children.empty())
        refuse("The clipboard's text holds no components.");
    std::vector<std::string> names;
    for (const desc::Component& o : holder.children)
        checkKinds(o, names);
    return std::move(holder.children);
}

// Every component in each pasted tree is renamed, outer before inner; the names returned are the
// new names of the outermost ones only.
std::vector<std::string> renamePasted(std::vector<desc::Component>& pasted, const FreeName& freeName)
{
    std::vector<std::string> taken;
    std::vector<std::pair<std::string, std::string>> renames;
    std::vector<std::string> outermost;
    for (desc::Component& o : pasted) {
        renameAll(o, freeName, taken, renames);
        outermost.push_back(o.name);
    }
    // References are followed only after all renames, so a reference to a component pasted later
    // in the list is repointed too.
    for (desc::Component& o : pasted)
        followRenames(o, renames);
    return outermost;
}

void offsetPasted(std::vector<desc::Component>& pasted, const desc::Component& parent, int grid)
{
    if (grid <= 0)
        return;
    // Only the left and top of the parent's placed children count: a pasted control hides only
    // when it lands on exactly the same corner.
    std::vector<std::pair<int, int>> standing;
    for (const desc::Component& child : parent.children)
        if (placed(child))
            standing.emplace_back(statedBounds(child).left, statedBounds(child).top);
    int by = 0;
    const auto hides = [&] {
        return std::any_of(pasted.begin(), pasted.end(), [&](const desc::Component& o) {
            const StatedBounds b = statedBounds(o);
            return placed(o) && std::find(standing.begin(), standing.end(), std::pair(b.left + by, b.top + by)) != standing.end();
        });
    };
    // The shift grows by one grid step at a time until no placed pasted component shares a corner
    // with a standing one. With grid 8, a paste at (16,24) and children at (16,24) and (24,32), 0
    // and 8 both collide, so the shift is 16, giving (32,40).
    while (hides())
        by += grid;
    if (by == 0)
        return;
    // Components of kinds without a Left setting are left where they are.
    for (desc::Component& o : pasted) {
        if (!placed(o))
            continue;
        const StatedBounds b = statedBounds(o);
        setInteger(o, desc::SettingId::Left, b.left + by);
        setInteger(o, desc::SettingId::Top, b.top + by);
    }
}

}  // namespace formview
