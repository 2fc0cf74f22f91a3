#include "Format.h"
#include "Layout.h"
#include "Reader.h"
#include "Spelling.h"

#include <algorithm>
#include <vector>

namespace desc {

namespace {

// What the layout keeps of a file: one entry per line it writes, but for a block, whose body
// holds entries of its own.
struct Item {
    enum class Kind { Comments, Setting, Component, Change, Insertion };
    Kind kind = Kind::Comments;
    // The source had a blank line before it, or several.
    bool blankBefore = false;
    // A setting as "Path = value;", or a block's header without its '{'.
    std::string text;
    // A line of comments; or those that end the setting's or the header's line: the ones found
    // between its tokens, then the ones that followed it on its line.
    std::vector<std::string> comments;
    std::vector<Item> body;
    // The comments that followed a block's '}' on its line.
    std::vector<std::string> closing;
};

// A comment as the layout writes it: a line comment without the white space it ended in, a block
// comment's lines as written but with plain line breaks.
std::string laidOut(const Comment& c)
{
    std::string text = c.text;
    if (text.starts_with("//")) {
        while (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')
            text.pop_back();
        return text;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

// Comments on lines of their own, an entry a line: those that follow another on its line join it.
void commentLines(std::vector<Item>& items, const std::vector<Comment>& comments, Comment::Place place)
{
    bool first = true;
    for (const Comment& c : comments) {
        if (c.place != place)
            continue;
        if (first || c.startsLine) {
            Item line;
            line.blankBefore = c.blankBefore;
            items.push_back(std::move(line));
        }
        items.back().comments.push_back(laidOut(c));
        first = false;
    }
}

// The comments that end an item's first line are those inside it, then those after it there.
Item itemOf(Item::Kind kind, std::string text, const Notes& notes)
{
    Item item;
    item.kind = kind;
    item.blankBefore = notes.blankBefore;
    item.text = std::move(text);
    for (const Comment& c : notes.comments) {
        if (c.place == Comment::Place::Inside || c.place == Comment::Place::After)
            item.comments.push_back(laidOut(c));
        else if (c.place == Comment::Place::AfterClose)
            item.closing.push_back(laidOut(c));
    }
    return item;
}

Item settingItem(const Setting& s)
{
    return itemOf(Item::Kind::Setting, settingText(s, Spelling::AsWritten), s.notes);
}

// A body's items, which the tree keeps in a list for each kind, in the order of the text.
class Body {
public:
    void add(std::size_t offset, const Notes& notes, Item item) { m_items.push_back({offset, &notes, std::move(item)}); }

    void into(Item& block, const Notes& notes)
    {
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
        for (Placed& p : m_items) {
            commentLines(block.body, p.notes->comments, Comment::Place::Before);
            block.body.push_back(std::move(p.item));
        }
        commentLines(block.body, notes.comments, Comment::Place::BeforeClose);
    }

private:
    struct Placed {
        std::size_t offset;
        const Notes* notes;
        Item item;
    };
    std::vector<Placed> m_items;
};

Item objectItem(const Component& o)
{
    Item item = itemOf(Item::Kind::Component, objectHeader(o), o.notes);
    Body body;
    for (const Setting& s : o.settings)
        body.add(s.pos.offset, s.notes, settingItem(s));
    for (const Component& child : o.children)
        body.add(child.pos.offset, child.notes, objectItem(child));
    body.into(item, o.notes);
    return item;
}

Item insertionItem(const Insertion& ins)
{
    Item item = itemOf(Item::Kind::Insertion, insertionHeader(ins.where, ins.anchor), ins.notes);
    Body body;
    for (const Component& o : ins.objects)
        body.add(o.pos.offset, o.notes, objectItem(o));
    body.into(item, ins.notes);
    return item;
}

Item changeItem(const Change& c)
{
    Item item = itemOf(Item::Kind::Change, changeHeader(c.target), c.notes);
    Body body;
    for (const Setting& s : c.settings)
        body.add(s.pos.offset, s.notes, settingItem(s));
    for (const Change& inner : c.changes)
        body.add(inner.pos.offset, inner.notes, changeItem(inner));
    for (const Insertion& ins : c.insertions)
        body.add(ins.pos.offset, ins.notes, insertionItem(ins));
    for (const Component& o : c.appended)
        body.add(o.pos.offset, o.notes, objectItem(o));
    body.into(item, c.notes);
    return item;
}

std::vector<Item> fileItems(const Document& doc)
{
    const Notes& notes = doc.isLayer ? doc.layer.notes : doc.window.notes;
    std::vector<Item> items;
    commentLines(items, notes.comments, Comment::Place::Before);
    items.push_back(doc.isLayer ? changeItem(doc.layer) : objectItem(doc.window));
    commentLines(items, doc.endComments, Comment::Place::End);
    return items;
}

// Writes one line: the text, then its comments a space apart. A line comment takes the rest of
// the line, so the comments after one go on lines of their own, at `moreDepth`: where they read
// back as the entries that follow this one.
void line(std::string& out, int depth, const std::string& text, const std::vector<std::string>& comments,
          int moreDepth, std::size_t from = 0)
{
    out += indentation(depth);
    out += text;
    std::size_t i = from;
    while (i < comments.size()) {
        if (!text.empty() || i > from)
            out += ' ';
        out += comments[i];
        if (comments[i++].starts_with("//"))
            break;
    }
    out += '\n';
    if (i < comments.size())
        line(out, moreDepth, {}, comments, moreDepth, i);
}

// The block as the layout asks about it. A comment in its body is an entry of its own.
BlockShape shapeOf(const Item& b, int depth)
{
    BlockShape shape{.depth = depth, .insertion = b.kind == Item::Kind::Insertion, .commented = !b.comments.empty()};
    for (const Item& item : b.body) {
        if (item.kind == Item::Kind::Setting && item.comments.empty())
            ++shape.plainSettings;
        else
            shape.more = true;
    }
    return shape;
}

void write(std::string& out, const std::vector<Item>& items, int depth);

void writeItem(std::string& out, const Item& item, int depth)
{
    if (item.kind == Item::Kind::Comments || item.kind == Item::Kind::Setting) {
        line(out, depth, item.text, item.comments, depth);
    } else if (fitsOneLine(shapeOf(item, depth))) {
        std::vector<std::string> settings;
        for (const Item& setting : item.body)
            settings.push_back(setting.text);
        line(out, depth, oneLineBlock(item.text, settings), item.closing, depth);
    } else {
        line(out, depth, item.text + " {", item.comments, depth + 1);
        write(out, item.body, depth + 1);
        line(out, depth, "}", item.closing, depth);
    }
}

void write(std::string& out, const std::vector<Item>& items, int depth)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && items[i].blankBefore)
            out += '\n';
        writeItem(out, items[i], depth);
    }
}

}  // namespace

std::string format(std::string_view text, const std::string& fileName)
{
    ReadOptions options;
    options.keepLayout = true;
    std::string out;
    write(out, fileItems(read(text, fileName, options)), 0);
    return out;
}

}  // namespace desc
