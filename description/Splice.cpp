#include "Splice.h"

#include <algorithm>

namespace desc {

std::string apply(std::string_view text, const std::vector<Splice>& edit)
{
    std::string out;
    std::size_t at = 0;
    for (const Splice& s : edit) {
        if (s.offset < at || s.offset > text.size() || text.substr(s.offset, s.removed.size()) != s.removed)
            throw EditRefused("the text has changed since the edit was made");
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

namespace {

std::size_t endOf(const Splice& s)
{
    return s.offset + s.removed.size();
}

std::ptrdiff_t growthOf(const Splice& s)
{
    return std::ptrdiff_t(s.inserted.size()) - std::ptrdiff_t(s.removed.size());
}

std::size_t shifted(std::size_t offset, std::ptrdiff_t by)
{
    return std::size_t(std::ptrdiff_t(offset) + by);
}

// A place where only one of two edits made on the same text can go: `other` removes some of the
// characters `edit` removes, or puts text in among them, or takes away the place where `edit`
// only inserts.
bool clash(const Splice& edit, const Splice& other)
{
    if (edit.removed.empty() && other.removed.empty())
        return false;
    if (other.removed.empty())
        return edit.offset < other.offset && other.offset < endOf(edit);
    if (edit.removed.empty())
        return other.offset < edit.offset && edit.offset < endOf(other);
    return other.offset < endOf(edit) && edit.offset < endOf(other);
}

// Of two that do not clash, whether `other` stands before `edit`: at a place both touch, the
// other's text goes first unless it begins where `edit`'s characters end.
bool otherFirst(const Splice& edit, const Splice& other)
{
    return endOf(other) <= edit.offset;
}

}  // namespace

std::optional<Crossed> cross(const std::vector<Splice>& edit, const std::vector<Splice>& other)
{
    Crossed out;
    out.edit.reserve(edit.size());
    out.other.reserve(other.size());
    std::size_t j = 0;
    std::ptrdiff_t grown = 0;
    for (const Splice& e : edit) {
        while (j < other.size() && otherFirst(e, other[j]))
            grown += growthOf(other[j++]);
        // Past the first that does not stand before it, none can reach back into it.
        if (j < other.size() && clash(e, other[j]))
            return std::nullopt;
        out.edit.push_back({shifted(e.offset, grown), e.removed, e.inserted});
    }
    std::size_t i = 0;
    grown = 0;
    for (const Splice& o : other) {
        while (i < edit.size() && !otherFirst(edit[i], o))
            grown += growthOf(edit[i++]);
        out.other.push_back({shifted(o.offset, grown), o.removed, o.inserted});
    }
    return out;
}

std::vector<Splice> compose(const std::vector<Splice>& first, const std::vector<Splice>& then)
{
    // Each splice as the stretch of the text between the two edits that it touches: what `first`
    // put in, and what `then` takes out. Stretches that meet are one splice of the whole, and
    // every character of such a run is known from the one or the other.
    std::vector<std::size_t> firstAt;
    firstAt.reserve(first.size());
    std::ptrdiff_t grown = 0;
    for (const Splice& s : first) {
        firstAt.push_back(shifted(s.offset, grown));
        grown += growthOf(s);
    }

    std::vector<Splice> out;
    std::size_t i = 0;
    std::size_t j = 0;
    std::ptrdiff_t grownBefore = 0;
    while (i < first.size() || j < then.size()) {
        const bool takeFirst = j == then.size() || (i < first.size() && firstAt[i] <= then[j].offset);
        const std::size_t from = takeFirst ? firstAt[i] : then[j].offset;
        std::size_t to = from;
        const std::size_t i0 = i;
        const std::size_t j0 = j;
        while (true) {
            if (i < first.size() && firstAt[i] <= to) {
                to = std::max(to, firstAt[i] + first[i].inserted.size());
                ++i;
            } else if (j < then.size() && then[j].offset <= to) {
                to = std::max(to, endOf(then[j]));
                ++j;
            } else {
                break;
            }
        }
        std::string between(to - from, '\0');
        std::vector<Splice> undoFirst;
        std::ptrdiff_t grownHere = 0;
        for (std::size_t k = i0; k < i; ++k) {
            between.replace(firstAt[k] - from, first[k].inserted.size(), first[k].inserted);
            undoFirst.push_back({firstAt[k] - from, first[k].inserted, first[k].removed});
            grownHere += growthOf(first[k]);
        }
        std::vector<Splice> thenHere;
        for (std::size_t k = j0; k < j; ++k) {
            between.replace(then[k].offset - from, then[k].removed.size(), then[k].removed);
            thenHere.push_back({then[k].offset - from, then[k].removed, then[k].inserted});
        }
        std::string removed = apply(between, undoFirst);
        std::string inserted = apply(between, thenHere);
        std::size_t offset = shifted(from, -grownBefore);
        grownBefore += grownHere;
        // Where splices met, what the two edits leave as it was at either end is no part of it.
        std::size_t head = 0;
        std::size_t tail = 0;
        if (i - i0 + j - j0 > 1) {
            while (head < removed.size() && head < inserted.size() && removed[head] == inserted[head])
                ++head;
            while (tail < removed.size() - head && tail < inserted.size() - head
                   && removed[removed.size() - 1 - tail] == inserted[inserted.size() - 1 - tail])
                ++tail;
        }
        if (head + tail == removed.size() && head + tail == inserted.size())
            continue;
        out.push_back({offset + head, removed.substr(head, removed.size() - head - tail),
                       inserted.substr(head, inserted.size() - head - tail)});
    }
    return out;
}

}  // namespace desc
