#include "Edit.h"
#include "BlockSplices.h"
#include "Blocks.h"
#include "Error.h"
#include "Layout.h"
#include "Lexer.h"
#include "Reader.h"
#include "Spelling.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

namespace desc {

namespace {

[[noreturn]] void refuse(std::string message)
{
    throw EditRefused(std::move(message));
}

void namesIn(const Component& o, std::vector<std::string>& names)
{
    names.push_back(o.name);
    for (const Component& child : o.children)
        namesIn(child, names);
}

// Each of the object's values must have a spelling that reads back.
void checkSpellings(const Component& o)
{
    for (const Setting& s : o.settings)
        spelled(s.value);
    for (const Component& child : o.children)
        checkSpellings(child);
}

// Reads the file once and gathers an edit's splices, each at offsets of the text as read. Which
// block an edit goes to is decided here; how its text changes there, by the block's splices.
class Editor {
public:
    Editor(std::string_view text, const std::string& fileName)
        : m_fileName(fileName)
        , m_doc(read(text, fileName, ReadOptions{.keepLayout = true}))
        , m_splices(text)
    {
    }

    // Each edit is one splice, or none.
    std::vector<Splice> result() { return m_splices.result(); }

    // Whether the file already wrote the setting: then at most its value's text changed.
    bool set(const Component& window, std::string_view object, std::string_view path, std::string_view valueText)
    {
        const std::string value = checkedValue(path, valueText);
        const std::string line = settingText(path, value);
        if (const auto nodes = m_written.find(object); !nodes.empty())
            return m_splices.set(blockOf(nodes.back(), nodes.size() - 1), path, value, line);
        const auto chain = ancestry(window, object);
        const auto changes = changeChain(m_doc.layer, chain);
        const Block b = blockOf(changes.back(), changes.size() - 1);
        if (changes.size() == chain.size())
            return m_splices.set(b, path, value, line);
        m_splices.append(b, chainLines(chain, changes.size(), {line}, true));
        return false;
    }

    void unset(const Component& window, std::string_view object, std::string_view path)
    {
        auto nodes = m_written.find(object);
        if (nodes.empty()) {
            const auto chain = ancestry(window, object);
            nodes = changeChain(m_doc.layer, chain);
            if (nodes.size() < chain.size())
                return checkPath(window, object, path);
        }
        const Block b = blockOf(nodes.back(), nodes.size() - 1);
        for (std::size_t i = b.entries.size(); i-- > 0;)
            if (b.entries[i].setting && b.entries[i].setting->path == path)
                return remove(nodes, nodes.size() - 1, i);
        checkPath(window, object, path);
    }

    void removeObject(const Component& window, std::string_view object)
    {
        const auto nodes = m_written.find(object);
        if (nodes.empty()) {
            if (m_doc.isLayer && !lineage(window, object).empty())
                refuse(quoted(object) + " is part of the window below this layer, and a layer can change a control but "
                                        "has no way to remove it");
            ancestry(window, object);
        }
        if (nodes.size() == 1)
            refuse(quoted(object) + " is the window itself, which cannot be removed");
        const std::size_t j = nodes.size() - 2;
        remove(nodes, j, indexOf(blockOf(nodes[j], j), startOf(nodes.back())));
    }

    void add(const Component& window, std::string_view parent, const std::vector<Component>& objects)
    {
        const std::vector<std::string> lines = checkedObjects(window, objects);
        if (const auto nodes = m_written.find(parent); !nodes.empty())
            return m_splices.append(blockOf(nodes.back(), nodes.size() - 1), lines);
        const auto chain = ancestry(window, parent);
        if (chain.back()->children.empty())
            return appendToChange(chain, lines);
        // After the last child, which the layer may hold itself, or else names as its anchor.
        const std::string& last = chain.back()->children.back().name;
        if (const auto nodes = m_written.find(last); !nodes.empty()) {
            const std::size_t j = nodes.size() - 2;
            const Block b = blockOf(nodes[j], j);
            return m_splices.insertAt(b, indexOf(b, startOf(nodes.back())) + 1, lines);
        }
        if (const auto changes = changeChain(m_doc.layer, chain); changes.size() == chain.size()) {
            const Insertion* reused = nullptr;
            for (const Insertion& ins : std::get<const Change*>(changes.back())->insertions)
                if (ins.where == Insertion::Where::After && ins.anchor == last)
                    reused = &ins;
            if (reused)
                return m_splices.append(blockOf(reused, changes.size()), lines);
        }
        appendToChange(chain, blockLines(insertionHeader(Insertion::Where::After, last), lines));
    }

private:
    // The setting as it would be written, once it reads back as exactly that setting.
    std::string checkedValue(std::string_view path, std::string_view value) const
    {
        const std::string setting = settingText(path, value);
        Component form;
        try {
            form = readWindowComponent("Form: TForm { " + setting + " }", m_fileName);
        } catch (const DescriptionError&) {
        }
        if (form.settings.size() != 1 || !form.children.empty() || form.settings[0].path != path)
            refuse(quoted(setting) + " does not read as one setting");
        return spelled(form.settings[0].value);
    }

    std::vector<std::string> checkedObjects(const Component& window, const std::vector<Component>& objects) const
    {
        std::vector<std::string> names;
        for (const Component& object : objects)
            namesIn(object, names);
        std::sort(names.begin(), names.end());
        for (std::size_t i = 0; i < names.size(); ++i)
            if ((i > 0 && names[i] == names[i - 1]) || !lineage(window, names[i]).empty()
                || !m_written.find(names[i]).empty())
                refuse("the window already has an object named " + quoted(names[i]));
        std::vector<std::string> all;
        for (const Component& object : objects) {
            checkSpellings(object);
            // Names, kinds and paths go into the text as they are: they must read back as themselves.
            const std::vector<std::string> lines = objectLines(object);
            std::string text;
            for (const std::string& line : lines)
                text.append(line).append("\n");
            Component back;
            try {
                back = readWindowComponent(text, m_fileName);
            } catch (const DescriptionError&) {
            }
            if (objectLines(back) != lines)
                refuse("the object " + quoted(object.name) + " cannot be written as it is");
            all.insert(all.end(), lines.begin(), lines.end());
        }
        return all;
    }

    void checkPath(const Component& window, std::string_view object, std::string_view path) const
    {
        const auto chain = lineage(window, object);
        if (chain.empty() || !chain.back()->setting(path))
            refuse(quoted(object) + " has no setting " + quoted(path));
    }

    std::vector<const Component*> ancestry(const Component& window, std::string_view name) const
    {
        auto chain = lineage(window, name);
        if (chain.empty())
            refuse("the window has no object " + quoted(name));
        if (!m_doc.isLayer)
            refuse(quoted(name) + " is not in this file");
        return chain;
    }

    // The change blocks for chain[from...] the layer lacks, around `inner`.
    static std::vector<std::string> chainLines(const std::vector<const Component*>& chain, std::size_t from,
                                               std::vector<std::string> inner, bool isSetting)
    {
        for (std::size_t i = chain.size(); i-- > from;) {
            const std::string head = changeHeader(chain[i]->name);
            inner = i + 1 == chain.size() && isSetting ? std::vector{oneLineBlock(head, inner)} : blockLines(head, inner);
        }
        return inner;
    }

    void appendToChange(const std::vector<const Component*>& chain, const std::vector<std::string>& lines)
    {
        const auto changes = changeChain(m_doc.layer, chain);
        const Block b = blockOf(changes.back(), changes.size() - 1);
        m_splices.append(b, changes.size() == chain.size() ? lines : chainLines(chain, changes.size(), lines, false));
    }

    // Takes entry `index` out of block `nodes[j]`; and a change or an insertion it leaves empty,
    // as far up as they go empty, for they mean nothing then.
    void remove(const std::vector<BlockNode>& nodes, std::size_t j, std::size_t index)
    {
        using P = Comment::Place;
        Block b = blockOf(nodes[j], j);
        while (j > 0 && !std::holds_alternative<const Component*>(nodes[j]) && b.entries.size() == 1
               && !hasComment(*b.entries[0].notes, {P::Before}) && !hasComment(*b.notes, {P::Inside, P::After, P::BeforeClose})) {
            --j;
            const Block outer = blockOf(nodes[j], j);
            index = indexOf(outer, b.begin);
            b = outer;
        }
        m_splices.remove(b, index);
    }

    const std::string& m_fileName;
    Document m_doc;
    WrittenObjects m_written{m_doc};
    BlockSplices m_splices;
};

// Objects taken out of one reading of a text, each as Editor::removeObject() takes it out of the
// text the ones before it left, for as long as each stands on lines of its own in the multi-line
// block of an object: it goes with its lines, and with a blank line beside them where the layout
// wants one gone, so that every other entry keeps its text and only whole lines go. The lines
// gone so far are kept by where they lie in the text as read.
class LineRemovals {
public:
    LineRemovals(std::string_view text, const std::string& fileName)
        : m_doc(read(text, fileName, ReadOptions{.keepLayout = true}))
        , m_lines(text)
    {
    }

    // Takes the object out where it can be taken so; false, with nothing done, otherwise.
    bool take(std::string_view object)
    {
        const auto nodes = m_written.find(object);
        if (nodes.size() < 2 || !std::holds_alternative<const Component*>(nodes[nodes.size() - 2]))
            return false;
        const std::size_t j = nodes.size() - 2;
        auto [it, fresh] = m_blocks.try_emplace(std::get<const Component*>(nodes[j]));
        if (fresh)
            it->second = blockOf(nodes[j], j);
        Block& b = it->second;
        const std::size_t index = indexOf(b, startOf(nodes.back()));
        const BodyEntry& entry = b.entries[index];
        // What BlockSplices::remove() would lay out anew, or take out within a line.
        constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        if (m_lines.text().substr(b.open, b.close - b.open).find('\n') == std::string_view::npos
            || (!fitsOneLine(shapeOf(b, kNone, 0)) && fitsOneLine(shapeOf(b, index, 0))))
            return false;
        const std::size_t from = m_lines.lineStart(entry.begin);
        if (!m_lines.onlySpace(from, entry.begin) || !m_lines.restOfLineBlank(entry.tail))
            return false;
        const std::size_t to = m_lines.nextLine(entry.tail);
        // The lines beside it in the text as the ones before it left it.
        const std::size_t above = shownBefore(from);
        const std::size_t below = shownFrom(to);
        const bool blankAbove = m_lines.blankLine(above);
        const bool blankBelow = m_lines.blankLine(below);
        cut(from, to);
        if (blankAbove && (blankBelow || m_lines.lineStart(b.close) == below))
            cut(above, m_lines.nextLine(above));
        else if (blankBelow && above <= b.open)
            cut(below, m_lines.nextLine(below));
        b.entries.erase(b.entries.begin() + std::ptrdiff_t(index));
        return true;
    }

    // The lines taken out, at offsets of the text as read.
    std::vector<Splice> result() const
    {
        std::vector<Splice> out;
        for (const auto& [from, to] : m_cut)
            out.push_back({from, std::string(m_lines.text().substr(from, to - from)), ""});
        return out;
    }

private:
    // The stretch of lines taken out that holds `at`, or none.
    const std::pair<const std::size_t, std::size_t>* cutAt(std::size_t at) const
    {
        auto it = m_cut.upper_bound(at);
        if (it == m_cut.begin() || (--it)->second <= at)
            return nullptr;
        return &*it;
    }

    // Where the line before the one at `at` starts, lines taken out passed over.
    std::size_t shownBefore(std::size_t at) const
    {
        for (;;) {
            const std::size_t line = m_lines.lineStart(at - 1);
            const auto* gone = cutAt(line);
            if (!gone)
                return line;
            at = gone->first;
        }
    }

    std::size_t shownFrom(std::size_t at) const
    {
        while (const auto* gone = cutAt(at))
            at = gone->second;
        return at;
    }

    void cut(std::size_t from, std::size_t to)
    {
        auto next = m_cut.lower_bound(from);
        if (next != m_cut.begin()) {
            if (auto before = std::prev(next); before->second >= from) {
                from = before->first;
                to = std::max(to, before->second);
                m_cut.erase(before);
            }
        }
        for (next = m_cut.lower_bound(from); next != m_cut.end() && next->first <= to; next = m_cut.erase(next))
            to = std::max(to, next->second);
        m_cut.emplace(from, to);
    }

    Document m_doc;
    WrittenObjects m_written{m_doc};
    TextLines m_lines;
    std::map<const Component*, Block> m_blocks;
    std::map<std::size_t, std::size_t> m_cut;
};

// Whether `s` lies clear of every splice of `edit`, which are in the order of the text, and does
// not even touch one.
bool clearOf(const std::vector<Splice>& edit, const Splice& s)
{
    const auto after = std::upper_bound(edit.begin(), edit.end(), s.offset,
                                        [](std::size_t at, const Splice& e) { return at < e.offset; });
    if (after != edit.end() && after->offset <= s.offset + s.removed.size())
        return false;
    return after == edit.begin() || std::prev(after)->offset + std::prev(after)->removed.size() < s.offset;
}

void insertInOrder(std::vector<Splice>& edit, Splice s)
{
    const auto after = std::upper_bound(edit.begin(), edit.end(), s.offset,
                                        [](std::size_t at, const Splice& e) { return at < e.offset; });
    edit.insert(after, std::move(s));
}

}  // namespace

std::vector<Splice> setSettings(std::string_view text, const std::string& fileName, const Component& window,
                                const std::vector<SettingEdit>& edits)
{
    std::string now(text);
    std::vector<Splice> done;
    // Splices in `now` since it was read, each a value replaced: the reading still holds for
    // every other entry.
    std::vector<Splice> pending;
    std::optional<Editor> editor;
    const auto settle = [&] {
        editor.reset();
        if (pending.empty())
            return;
        std::string next = desc::apply(now, pending);
        done = compose(done, pending);
        now = std::move(next);
        pending.clear();
    };
    for (const SettingEdit& e : edits) {
        for (bool again = true;; again = false) {
            if (!editor)
                editor.emplace(now, fileName);
            const bool valueOnly = editor->set(window, e.object, e.path, e.value);
            std::vector<Splice> made = editor->result();
            // Where one before it changed text it reads, it is made again on the text as that left it.
            const bool clear = std::all_of(made.begin(), made.end(), [&](const Splice& s) { return clearOf(pending, s); });
            if (!clear && again) {
                settle();
                continue;
            }
            for (Splice& s : made)
                insertInOrder(pending, std::move(s));
            if (!valueOnly)
                settle();
            break;
        }
    }
    settle();
    return done;
}

std::vector<Splice> removeObjects(std::string_view text, const std::string& fileName, const Component& window,
                                  const std::vector<std::string>& objects)
{
    const std::set<std::string_view> named(objects.begin(), objects.end());
    // Each object's parent, to tell one inside another of them without a walk of the window for each.
    std::unordered_map<std::string_view, const Component*> parents;
    const auto addParents = [&](const auto& self, const Component& o) -> void {
        for (const Component& child : o.children) {
            parents.try_emplace(child.name, &o);
            self(self, child);
        }
    };
    addParents(addParents, window);
    const auto insideAnother = [&](std::string_view name) {
        for (auto up = parents.find(name); up != parents.end(); up = parents.find(up->second->name))
            if (named.count(up->second->name))
                return true;
        return false;
    };
    std::set<std::string_view> taken;
    std::string now(text);
    std::vector<Splice> done;
    std::optional<LineRemovals> lines;
    const auto settle = [&] {
        if (!lines)
            return;
        const std::vector<Splice> cut = lines->result();
        lines.reset();
        std::string next = desc::apply(now, cut);
        done = compose(done, cut);
        now = std::move(next);
    };
    for (const std::string& name : objects) {
        if (insideAnother(name) || !taken.insert(name).second)
            continue;
        if (!lines)
            lines.emplace(now, fileName);
        if (lines->take(name))
            continue;
        settle();
        Editor editor(now, fileName);
        editor.removeObject(window, name);
        const std::vector<Splice> made = editor.result();
        std::string next = desc::apply(now, made);
        done = compose(done, made);
        now = std::move(next);
    }
    settle();
    return done;
}

std::string spelled(const Value& value)
{
    // The reader takes no escape at all for NUL.
    const auto holdsNul = [](const std::string& s) { return s.find('\0') != std::string::npos; };
    if ((value.kind == ValueKind::String && holdsNul(value.text))
        || (value.kind == ValueKind::StringList && std::any_of(value.items.begin(), value.items.end(), holdsNul)))
        refuse("a string cannot hold the character NUL");
    // Said here, as what is wrong with the name; the setting's text would only fail to read.
    if (value.kind == ValueKind::Handler && !isName(value.text))
        refuse(quoted(value.text) + " cannot name a handler: a handler's name is " + std::string(kNameRule) + ".");
    return valueText(value);
}

std::vector<Splice> setSetting(std::string_view text, const std::string& fileName, const Component& window,
                               std::string_view object, std::string_view path, std::string_view value)
{
    Editor editor(text, fileName);
    editor.set(window, object, path, value);
    return editor.result();
}

std::vector<Splice> removeSetting(std::string_view text, const std::string& fileName, const Component& window,
                                  std::string_view object, std::string_view path)
{
    Editor editor(text, fileName);
    editor.unset(window, object, path);
    return editor.result();
}

std::vector<Splice> removeObject(std::string_view text, const std::string& fileName, const Component& window,
                                 std::string_view object)
{
    Editor editor(text, fileName);
    editor.removeObject(window, object);
    return editor.result();
}

std::vector<Splice> addObject(std::string_view text, const std::string& fileName, const Component& window,
                              std::string_view parent, const Component& object)
{
    Editor editor(text, fileName);
    editor.add(window, parent, {object});
    return editor.result();
}

std::vector<Splice> addObjects(std::string_view text, const std::string& fileName, const Component& window,
                               std::string_view parent, const std::vector<Component>& objects)
{
    Editor editor(text, fileName);
    editor.add(window, parent, objects);
    return editor.result();
}

}  // namespace desc
