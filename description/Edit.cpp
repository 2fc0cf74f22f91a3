#include "Edit.h"
#include "BlockSplices.h"
#include "Blocks.h"
#include "Error.h"
#include "Layout.h"
#include "Lexer.h"
#include "Reader.h"
#include "Spelling.h"

#include <algorithm>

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

    void set(const Component& window, std::string_view object, std::string_view path, std::string_view valueText)
    {
        const std::string value = checkedValue(path, valueText);
        const std::string line = settingText(path, value);
        if (const auto nodes = written(m_doc, object); !nodes.empty())
            return m_splices.set(blockOf(nodes.back(), nodes.size() - 1), path, value, line);
        const auto chain = ancestry(window, object);
        const auto changes = changeChain(chain);
        const Block b = blockOf(changes.back(), changes.size() - 1);
        if (changes.size() == chain.size())
            return m_splices.set(b, path, value, line);
        m_splices.append(b, chainLines(chain, changes.size(), {line}, true));
    }

    void unset(const Component& window, std::string_view object, std::string_view path)
    {
        auto nodes = written(m_doc, object);
        if (nodes.empty()) {
            const auto chain = ancestry(window, object);
            nodes = changeChain(chain);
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
        const auto nodes = written(m_doc, object);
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

    void add(const Component& window, std::string_view parent, const Component& object)
    {
        const std::vector<std::string> lines = checkedObject(window, object);
        if (const auto nodes = written(m_doc, parent); !nodes.empty())
            return m_splices.append(blockOf(nodes.back(), nodes.size() - 1), lines);
        const auto chain = ancestry(window, parent);
        if (chain.back()->children.empty())
            return appendToChange(chain, lines);
        // After the last child, which the layer may hold itself, or else names as its anchor.
        const std::string& last = chain.back()->children.back().name;
        if (const auto nodes = written(m_doc, last); !nodes.empty()) {
            const std::size_t j = nodes.size() - 2;
            const Block b = blockOf(nodes[j], j);
            return m_splices.insertAt(b, indexOf(b, startOf(nodes.back())) + 1, lines);
        }
        if (const auto changes = changeChain(chain); changes.size() == chain.size()) {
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

    std::vector<std::string> checkedObject(const Component& window, const Component& object) const
    {
        std::vector<std::string> names;
        namesIn(object, names);
        std::sort(names.begin(), names.end());
        for (std::size_t i = 0; i < names.size(); ++i)
            if ((i > 0 && names[i] == names[i - 1]) || !lineage(window, names[i]).empty()
                || !written(m_doc, names[i]).empty())
                refuse("the window already has an object named " + quoted(names[i]));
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
        return lines;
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

    // The layer's change blocks that follow `chain` down from the window, as far as it has them.
    std::vector<BlockNode> changeChain(const std::vector<const Component*>& chain) const
    {
        const Change* at = &m_doc.layer;
        if (at->target != chain[0]->name)
            refuse("the layer changes " + quoted(at->target) + ", but the window is " + quoted(chain[0]->name));
        std::vector<BlockNode> nodes{at};
        for (std::size_t i = 1; i < chain.size() && at; ++i) {
            const Change* next = nullptr;
            for (const Change& c : at->changes)
                if (c.target == chain[i]->name)
                    next = &c;
            if ((at = next))
                nodes.push_back(at);
        }
        return nodes;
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
        const auto changes = changeChain(chain);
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
    BlockSplices m_splices;
};

}  // namespace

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
    editor.add(window, parent, object);
    return editor.result();
}

}  // namespace desc
