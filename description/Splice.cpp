#include "Splice.h"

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

std::vector<Splice> compose(std::string_view text, const std::vector<Splice>& first, const std::vector<Splice>& then)
{
    const std::string between = desc::apply(text, first);
    std::vector<Splice> out;
    // What the splices of `first` taken so far grew the text by: a place of the text between
    // less it is the same place of `text`, outside what they inserted. Wraps round as inverse()'s.
    std::size_t grown = 0;
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return first[k].offset + grown; };
    const auto end = [&](std::size_t k) { return at(k) + first[k].inserted.size(); };
    const auto take = [&] {
        grown += first[i].inserted.size() - first[i].removed.size();
        ++i;
    };
    for (std::size_t k = 0; k < then.size();) {
        const std::size_t from = then[k].offset;
        const std::size_t to = from + then[k].removed.size();
        // Those of `first` wholly before it, one that ends just where it starts included.
        for (; i < first.size() && end(i) <= from; take())
            out.push_back(first[i]);
        if (i == first.size() || !(at(i) < to && from < end(i))) {
            out.push_back({from - grown, then[k].removed, then[k].inserted});
            ++k;
            continue;
        }
        // The run of splices of both that overlap one another, in the text between, as one.
        std::size_t runFrom = std::min(from, at(i));
        std::size_t runTo = to;
        const std::size_t origin = runFrom - grown;
        std::vector<Splice> inside;
        for (bool more = true; more;) {
            more = false;
            for (; i < first.size() && at(i) < runTo && runFrom < end(i); more = true) {
                runTo = std::max(runTo, end(i));
                take();
            }
            for (; k < then.size() && then[k].offset < runTo; more = true) {
                runTo = std::max(runTo, then[k].offset + then[k].removed.size());
                inside.push_back({then[k].offset - runFrom, then[k].removed, then[k].inserted});
                ++k;
            }
        }
        const std::string_view run = std::string_view(between).substr(runFrom, runTo - runFrom);
        out.push_back({origin, std::string(text.substr(origin, runTo - grown - origin)), desc::apply(run, inside)});
    }
    out.insert(out.end(), first.begin() + std::ptrdiff_t(i), first.end());
    return out;
}

}  // namespace desc
