#include "Edit.h"
#include "Error.h"
#include "Lexer.h"
#include "Reader.h"
#include "Writer.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <variant>

namespace desc {

namespace {

// As format() lays a nested block out: on one line up to this many settings.
constexpr std::size_t kMostSettingsOnOneLine = 6;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

[[noreturn]] void refuse(std::string message)
{
    throw EditRefused(std::move(message));
}

std::string readableLiteral(const std::string& text)
{
    // The reader takes no escape at all for NUL.
    if (text.find('\0') != std::string::npos)
        refuse("a string cannot hold the character NUL");
    return stringLiteral(text);
}

std::string joined(const std::vector<std::string>& parts, std::string (*each)(const std::string&))
{
    std::string out;
    for (const std::string& part : parts)
        out.append(out.empty() ? "" : ", ").append(each ? each(part) : part);
    return out;
}

std::string settingText(const Setting& s)
{
    return s.path + " = " + spelled(s.value) + ";";
}

// `lines` as the body of a block, a depth deeper than its header.
std::vector<std::string> wrapped(const std::string& head, const std::vector<std::string>& lines)
{
    std::vector<std::string> out{head + " {"};
    for (const std::string& line : lines)
        out.push_back("  " + line);
    out.push_back("}");
    return out;
}

// A new object as the layout writes it, its lines indented from its own.
std::vector<std::string> objectLines(const Object& o)
{
    const std::string head = o.name + ": " + o.kind;
    std::vector<std::string> body;
    for (const Setting& s : o.settings)
        body.push_back(settingText(s));
    if (o.children.empty() && body.size() <= kMostSettingsOnOneLine) {
        std::string line = head + " {";
        for (const std::string& s : body)
            line.append(" ").append(s);
        return {line + (body.empty() ? "}" : " }")};
    }
    for (const Object& child : o.children)
        for (const std::string& line : objectLines(child))
            body.push_back(line);
    return wrapped(head, body);
}

// The objects from the window down to the one named `name`; empty where there is none.
std::vector<const Object*> lineage(const Object& root, std::string_view name)
{
    if (root.name == name)
        return {&root};
    for (const Object& child : root.children)
        if (auto below = lineage(child, name); !below.empty()) {
            below.insert(below.begin(), &root);
            return below;
        }
    return {};
}

void namesIn(const Object& o, std::vector<std::string>& names)
{
    names.push_back(o.name);
    for (const Object& child : o.children)
        namesIn(child, names);
}

// A block of the text: an object's, a change's or an insertion's.
using Node = std::variant<const Object*, const Change*, const Insertion*>;

std::size_t startOf(const Node& node)
{
    return std::visit([](const auto* n) { return n->pos.offset; }, node);
}

// An entry of a block's body, where the text has it.
struct Item {
    std::size_t begin = 0;
    std::size_t end = 0;
    // Past the comments that follow it on its line.
    std::size_t tail = 0;
    const Setting* setting = nullptr;
    const Notes* notes = nullptr;
};

struct Block {
    int depth = 0;
    bool insertion = false;
    const Notes* notes = nullptr;
    // Where its header starts, its '{' and its '}'.
    std::size_t begin = 0;
    std::size_t open = 0;
    std::size_t close = 0;
    std::vector<Item> items;
};

bool hasComment(const Notes& notes, std::initializer_list<Comment::Place> places)
{
    return std::any_of(notes.comments.begin(), notes.comments.end(), [&](const Comment& c) {
        return std::find(places.begin(), places.end(), c.place) != places.end();
    });
}

// Whether format() puts the block on one line once item `skip` is gone and `added` plain
// settings joined it. Comments that lie before the item taken out stay in the body.
bool fitsOneLine(const Block& b, std::size_t skip, std::size_t added)
{
    using P = Comment::Place;
    if (b.depth == 0 || b.insertion || hasComment(*b.notes, {P::Inside, P::After, P::BeforeClose}))
        return false;
    std::size_t settings = added;
    for (std::size_t i = 0; i < b.items.size(); ++i) {
        const Item& item = b.items[i];
        if (i == skip ? hasComment(*item.notes, {P::Before}) : !item.setting || !item.notes->comments.empty())
            return false;
        settings += i != skip;
    }
    return settings <= kMostSettingsOnOneLine;
}

// Reads the file once and gathers an edit's splices, each at offsets of the text as read.
class Editor {
public:
    Editor(std::string_view text, const std::string& fileName)
        : m_text(text)
        , m_fileName(fileName)
        , m_doc(read(text, fileName, ReadOptions{.keepLayout = true}))
    {
        const std::size_t lf = text.find('\n');
        m_nl = lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
    }

    // Each edit is one splice, or none.
    std::vector<Splice> result() { return std::move(m_out); }

    void set(const Object& window, std::string_view object, std::string_view path, std::string_view valueText)
    {
        const std::string value = checkedValue(path, valueText);
        const std::string line = std::string(path) + " = " + value + ";";
        if (const auto nodes = written(object); !nodes.empty())
            return setIn(blockOf(nodes.back(), nodes.size() - 1), path, value, line);
        const auto chain = ancestry(window, object);
        const auto changes = changeChain(chain);
        const Block b = blockOf(changes.back(), changes.size() - 1);
        if (changes.size() == chain.size())
            return setIn(b, path, value, line);
        append(b, chainLines(chain, changes.size(), {line}, true));
    }

    void unset(const Object& window, std::string_view object, std::string_view path)
    {
        auto nodes = written(object);
        if (nodes.empty()) {
            const auto chain = ancestry(window, object);
            nodes = changeChain(chain);
            if (nodes.size() < chain.size())
                return checkPath(window, object, path);
        }
        const Block b = blockOf(nodes.back(), nodes.size() - 1);
        for (std::size_t i = b.items.size(); i-- > 0;)
            if (b.items[i].setting && b.items[i].setting->path == path)
                return remove(nodes, nodes.size() - 1, i);
        checkPath(window, object, path);
    }

    void removeObject(const Object& window, std::string_view object)
    {
        const auto nodes = written(object);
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

    void add(const Object& window, std::string_view parent, const Object& object)
    {
        const std::vector<std::string> lines = checkedObject(window, object);
        if (const auto nodes = written(parent); !nodes.empty())
            return append(blockOf(nodes.back(), nodes.size() - 1), lines);
        const auto chain = ancestry(window, parent);
        if (chain.back()->children.empty())
            return appendToChange(chain, lines);
        // After the last child, which the layer may hold itself, or else names as its anchor.
        const std::string& last = chain.back()->children.back().name;
        if (const auto nodes = written(last); !nodes.empty()) {
            const std::size_t j = nodes.size() - 2;
            const Block b = blockOf(nodes[j], j);
            return insertAt(b, indexOf(b, startOf(nodes.back())) + 1, lines);
        }
        if (const auto changes = changeChain(chain); changes.size() == chain.size()) {
            const Insertion* reused = nullptr;
            for (const Insertion& ins : std::get<const Change*>(changes.back())->insertions)
                if (ins.where == Insertion::Where::After && ins.anchor == last)
                    reused = &ins;
            if (reused)
                return append(blockOf(reused, changes.size()), lines);
        }
        appendToChange(chain, wrapped("insert after " + last, lines));
    }

private:
    // The setting as it would be written, once it reads back as exactly that setting.
    std::string checkedValue(std::string_view path, std::string_view value) const
    {
        const std::string setting = std::string(path) + " = " + std::string(value) + ";";
        Object form;
        try {
            form = readWindow("Form: TForm { " + setting + " }", m_fileName);
        } catch (const DescriptionError&) {
        }
        if (form.settings.size() != 1 || !form.children.empty() || form.settings[0].path != path)
            refuse(quoted(setting) + " does not read as one setting");
        return spelled(form.settings[0].value);
    }

    std::vector<std::string> checkedObject(const Object& window, const Object& object) const
    {
        std::vector<std::string> names;
        namesIn(object, names);
        std::sort(names.begin(), names.end());
        for (std::size_t i = 0; i < names.size(); ++i)
            if ((i > 0 && names[i] == names[i - 1]) || !lineage(window, names[i]).empty() || !written(names[i]).empty())
                refuse("the window already has an object named " + quoted(names[i]));
        // Names, kinds and paths go into the text as they are: they must read back as themselves.
        const std::vector<std::string> lines = objectLines(object);
        Object back;
        try {
            back = readWindow(laidOut(lines, ""), m_fileName);
        } catch (const DescriptionError&) {
        }
        if (objectLines(back) != lines)
            refuse("the object " + quoted(object.name) + " cannot be written as it is");
        return lines;
    }

    void checkPath(const Object& window, std::string_view object, std::string_view path) const
    {
        const auto chain = lineage(window, object);
        if (chain.empty() || !chain.back()->setting(path))
            refuse(quoted(object) + " has no setting " + quoted(path));
    }

    std::vector<const Object*> ancestry(const Object& window, std::string_view name) const
    {
        auto chain = lineage(window, name);
        if (chain.empty())
            refuse("the window has no object " + quoted(name));
        if (!m_doc.isLayer)
            refuse(quoted(name) + " is not in this file");
        return chain;
    }

    // The blocks from the file's top-level one down to the object named `name` that this text
    // writes out; empty where it writes none of that name.
    std::vector<Node> written(std::string_view name) const
    {
        std::vector<Node> path;
        find(m_doc.isLayer ? Node(&m_doc.layer) : Node(&m_doc.window), name, path);
        return path;
    }

    static bool find(const Node& node, std::string_view name, std::vector<Node>& path)
    {
        path.push_back(node);
        const auto any = [&](const auto& list) {
            return std::any_of(list.begin(), list.end(), [&](const auto& n) { return find(&n, name, path); });
        };
        bool found = false;
        if (const auto* o = std::get_if<const Object*>(&node))
            found = (*o)->name == name || any((*o)->children);
        else if (const auto* c = std::get_if<const Change*>(&node))
            found = any((*c)->changes) || any((*c)->insertions) || any((*c)->appended);
        else
            found = any(std::get<const Insertion*>(node)->objects);
        if (!found)
            path.pop_back();
        return found;
    }

    // The layer's change blocks that follow `chain` down from the window, as far as it has them.
    std::vector<Node> changeChain(const std::vector<const Object*>& chain) const
    {
        const Change* at = &m_doc.layer;
        if (at->target != chain[0]->name)
            refuse("the layer changes " + quoted(at->target) + ", but the window is " + quoted(chain[0]->name));
        std::vector<Node> nodes{at};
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
    static std::vector<std::string> chainLines(const std::vector<const Object*>& chain, std::size_t from,
                                               std::vector<std::string> inner, bool isSetting)
    {
        for (std::size_t i = chain.size(); i-- > from;) {
            const std::string head = "change " + chain[i]->name;
            inner = i + 1 == chain.size() && isSetting ? std::vector{head + " { " + inner[0] + " }"} : wrapped(head, inner);
        }
        return inner;
    }

    void appendToChange(const std::vector<const Object*>& chain, const std::vector<std::string>& lines)
    {
        const auto changes = changeChain(chain);
        const Block b = blockOf(changes.back(), changes.size() - 1);
        append(b, changes.size() == chain.size() ? lines : chainLines(chain, changes.size(), lines, false));
    }

    Block blockOf(const Node& node, std::size_t depth) const
    {
        Block b;
        b.depth = static_cast<int>(depth);
        const auto head = [&](const auto& n) {
            b.notes = &n.notes;
            b.begin = n.pos.offset;
            b.open = openBrace(n.pos.offset);
            b.close = n.end.offset - 1;
        };
        const auto add = [&](const auto& list) {
            for (const auto& n : list) {
                Item item{n.pos.offset, n.end.offset, n.end.offset, nullptr, &n.notes};
                for (const Comment& c : n.notes.comments)
                    if (c.place != Comment::Place::Before)
                        item.tail = std::max(item.tail, c.end.offset);
                if constexpr (std::is_same_v<std::decay_t<decltype(n)>, Setting>)
                    item.setting = &n;
                b.items.push_back(item);
            }
        };
        if (const auto* o = std::get_if<const Object*>(&node)) {
            head(**o);
            add((*o)->settings);
            add((*o)->children);
        } else if (const auto* c = std::get_if<const Change*>(&node)) {
            head(**c);
            add((*c)->settings);
            add((*c)->changes);
            add((*c)->insertions);
            add((*c)->appended);
        } else {
            head(*std::get<const Insertion*>(node));
            b.insertion = true;
            add(std::get<const Insertion*>(node)->objects);
        }
        std::sort(b.items.begin(), b.items.end(), [](const Item& x, const Item& y) { return x.begin < y.begin; });
        return b;
    }

    std::size_t openBrace(std::size_t from) const
    {
        Lexer lexer(m_text.substr(from), nullptr);
        Lexeme lx = lexer.next();
        while (lx.token != Token::LeftBrace && lx.token != Token::End)
            lx = lexer.next();
        return from + lx.begin;
    }

    static std::size_t indexOf(const Block& b, std::size_t begin)
    {
        std::size_t i = 0;
        while (b.items[i].begin != begin)
            ++i;
        return i;
    }

    void setIn(const Block& b, std::string_view path, const std::string& value, const std::string& line)
    {
        for (std::size_t i = b.items.size(); i-- > 0;) {
            if (const Setting* s = b.items[i].setting; s && s->path == path) {
                const std::size_t from = s->value.pos.offset;
                const std::size_t to = s->value.end.offset;
                if (m_text.substr(from, to - from) != value)
                    splice(from, to, value);
                return;
            }
        }
        if (oneLine(b) && fitsOneLine(b, kNone, 1)) {
            if (b.items.empty())
                return splice(b.open + 1, b.close, " " + line + " ");
            return splice(b.items.back().end, b.items.back().end, " " + line);
        }
        std::size_t after = 0;
        for (std::size_t i = 0; i < b.items.size(); ++i)
            if (b.items[i].setting)
                after = i + 1;
        insertAt(b, after, {line});
    }

    // After the block's first `at` entries, or after its '{' line.
    void insertAt(const Block& b, std::size_t at, const std::vector<std::string>& lines)
    {
        if (oneLine(b))
            return multiLine(b, at, lines);
        const std::size_t after = at > 0 ? b.items[at - 1].tail : headerEnd(b);
        const std::string text = laidOut(lines, childIndent(b));
        // On the lines after its own, where nothing else follows it there.
        if (restOfLineBlank(after)) {
            const std::size_t next = nextLine(after);
            return splice(next, next, text);
        }
        splice(after, after, m_nl + text.substr(0, text.size() - m_nl.size()));
    }

    // At the end of the block's body, before its '}'.
    void append(const Block& b, const std::vector<std::string>& lines)
    {
        if (oneLine(b))
            return multiLine(b, b.items.size(), lines);
        const std::size_t closeLine = lineStart(b.close);
        if (onlySpace(closeLine, b.close))
            return splice(closeLine, closeLine, laidOut(lines, childIndent(b)));
        std::size_t end = b.close;
        while (m_text[end - 1] == ' ' || m_text[end - 1] == '\t')
            --end;
        splice(end, b.close, m_nl + laidOut(lines, childIndent(b)) + indentAt(b.begin));
    }

    // Takes item `index` out of block `nodes[j]`; and a change or an insertion it leaves empty,
    // as far up as they go empty, for they mean nothing then.
    void remove(const std::vector<Node>& nodes, std::size_t j, std::size_t index)
    {
        using P = Comment::Place;
        Block b = blockOf(nodes[j], j);
        while (j > 0 && !std::holds_alternative<const Object*>(nodes[j]) && b.items.size() == 1
               && !hasComment(*b.items[0].notes, {P::Before}) && !hasComment(*b.notes, {P::Inside, P::After, P::BeforeClose})) {
            --j;
            const Block outer = blockOf(nodes[j], j);
            index = indexOf(outer, b.begin);
            b = outer;
        }
        removeItem(b, index);
    }

    void removeItem(const Block& b, std::size_t index)
    {
        const Item& item = b.items[index];
        if (!oneLine(b) && !fitsOneLine(b, kNone, 0) && fitsOneLine(b, index, 0)) {
            std::string body;
            for (std::size_t i = 0; i < b.items.size(); ++i)
                if (i != index)
                    body.append(" ").append(m_text.substr(b.items[i].begin, b.items[i].end - b.items[i].begin));
            return splice(b.open + 1, b.close, body.empty() ? body : body + " ");
        }
        if (!oneLine(b) && onlySpace(lineStart(item.begin), item.begin) && restOfLineBlank(item.tail)) {
            // Its lines, and a blank line that would be left next to another, or at the body's ends.
            std::size_t from = lineStart(item.begin);
            std::size_t to = nextLine(item.tail);
            const bool blankAbove = blankLine(lineStart(from - 1));
            const bool blankBelow = blankLine(to);
            if (blankAbove && (blankBelow || lineStart(b.close) == to))
                from = lineStart(from - 1);
            else if (blankBelow && lineStart(from - 1) <= b.open)
                to = nextLine(to);
            return splice(from, to, "");
        }
        if (trimmed(b.open + 1, b.close) == m_text.substr(item.begin, item.end - item.begin))
            return splice(b.open + 1, b.close, "");
        std::size_t from = item.begin;
        std::size_t to = item.end;
        if (onlySpace(lineStart(from), from))
            while (to < m_text.size() && (m_text[to] == ' ' || m_text[to] == '\t'))
                ++to;
        else
            while (m_text[from - 1] == ' ' || m_text[from - 1] == '\t')
                --from;
        splice(from, to, "");
    }

    // A block on one line in the text, laid out a line an entry, with `lines` before entry `at`.
    void multiLine(const Block& b, std::size_t at, const std::vector<std::string>& lines)
    {
        const std::string indent = childIndent(b);
        std::string body = m_nl;
        std::size_t from = b.open + 1;
        const auto entry = [&](std::size_t to) {
            if (const std::string_view text = trimmed(from, to); !text.empty())
                body.append(indent).append(text).append(m_nl);
            from = to;
        };
        for (std::size_t i = 0; i < b.items.size(); ++i) {
            if (i == at)
                body += laidOut(lines, indent);
            entry(b.items[i].tail);
        }
        entry(b.close);
        if (at >= b.items.size())
            body += laidOut(lines, indent);
        splice(b.open + 1, b.close, body + indentAt(b.begin));
    }

    std::string laidOut(const std::vector<std::string>& lines, const std::string& indent) const
    {
        std::string out;
        for (const std::string& line : lines)
            out.append(indent).append(line).append(m_nl);
        return out;
    }

    std::size_t headerEnd(const Block& b) const
    {
        std::size_t end = b.open + 1;
        for (const Comment& c : b.notes->comments)
            if (c.place == Comment::Place::After)
                end = std::max(end, c.end.offset);
        return end;
    }

    std::string childIndent(const Block& b) const { return indentAt(b.begin) + "  "; }
    bool oneLine(const Block& b) const { return m_text.substr(b.open, b.close - b.open).find('\n') == std::string_view::npos; }

    std::size_t lineStart(std::size_t i) const
    {
        const std::size_t lf = i == 0 ? std::string_view::npos : m_text.rfind('\n', i - 1);
        return lf == std::string_view::npos ? 0 : lf + 1;
    }

    std::size_t nextLine(std::size_t i) const
    {
        const std::size_t lf = m_text.find('\n', i);
        return lf == std::string_view::npos ? m_text.size() : lf + 1;
    }

    bool onlySpace(std::size_t from, std::size_t to) const
    {
        return m_text.substr(from, to - from).find_first_not_of(" \t\r") == std::string_view::npos;
    }

    bool restOfLineBlank(std::size_t i) const { return onlySpace(i, std::min(m_text.find('\n', i), m_text.size())); }
    bool blankLine(std::size_t start) const { return start < m_text.size() && restOfLineBlank(start); }

    std::string indentAt(std::size_t i) const
    {
        const std::size_t start = lineStart(i);
        const std::size_t end = m_text.find_first_not_of(" \t", start);
        return std::string(m_text.substr(start, std::min(end, i) - start));
    }

    std::string_view trimmed(std::size_t from, std::size_t to) const
    {
        std::string_view s = m_text.substr(from, to - from);
        const std::size_t first = s.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos)
            return {};
        return s.substr(first, s.find_last_not_of(" \t\r\n") + 1 - first);
    }

    void splice(std::size_t from, std::size_t to, std::string inserted)
    {
        m_out.push_back({from, std::string(m_text.substr(from, to - from)), std::move(inserted)});
    }

    std::string_view m_text;
    const std::string& m_fileName;
    Document m_doc;
    std::string m_nl;
    std::vector<Splice> m_out;
};

}  // namespace

std::string apply(std::string_view text, const std::vector<Splice>& edit)
{
    std::string out;
    std::size_t at = 0;
    for (const Splice& s : edit) {
        if (s.offset < at || s.offset > text.size() || text.substr(s.offset, s.removed.size()) != s.removed)
            refuse("the text has changed since the edit was made");
        out.append(text.substr(at, s.offset - at)).append(s.inserted);
        at = s.offset + s.removed.size();
    }
    return out.append(text.substr(at));
}

std::vector<Splice> inverse(const std::vector<Splice>& edit)
{
    std::vector<Splice> out;
    std::size_t grown = 0;
    for (const Splice& s : edit) {
        // What the splices before it grew the text by; a shrinking wraps round, and comes right
        // again added to an offset, which lies past what shrank.
        out.push_back({s.offset + grown, s.inserted, s.removed});
        grown += s.inserted.size() - s.removed.size();
    }
    return out;
}

std::string spelled(const Value& value)
{
    switch (value.kind) {
    case ValueKind::Integer: return std::to_string(value.integer);
    case ValueKind::Identifier: return value.text;
    case ValueKind::String: return readableLiteral(value.text);
    case ValueKind::Boolean: return value.boolean ? "true" : "false";
    case ValueKind::Set: return std::string("{").append(joined(value.items, nullptr)).append("}");
    case ValueKind::StringList: return std::string("[").append(joined(value.items, readableLiteral)).append("]");
    case ValueKind::Reference: return std::string("@").append(value.text);
    case ValueKind::Handler: return std::string(value.text).append("()");
    }
    return {};
}

std::vector<Splice> setSetting(std::string_view text, const std::string& fileName, const Object& window,
                               std::string_view object, std::string_view path, std::string_view value)
{
    Editor editor(text, fileName);
    editor.set(window, object, path, value);
    return editor.result();
}

std::vector<Splice> removeSetting(std::string_view text, const std::string& fileName, const Object& window,
                                  std::string_view object, std::string_view path)
{
    Editor editor(text, fileName);
    editor.unset(window, object, path);
    return editor.result();
}

std::vector<Splice> removeObject(std::string_view text, const std::string& fileName, const Object& window,
                                 std::string_view object)
{
    Editor editor(text, fileName);
    editor.removeObject(window, object);
    return editor.result();
}

std::vector<Splice> addObject(std::string_view text, const std::string& fileName, const Object& window,
                              std::string_view parent, const Object& object)
{
    Editor editor(text, fileName);
    editor.add(window, parent, object);
    return editor.result();
}

}  // namespace desc
