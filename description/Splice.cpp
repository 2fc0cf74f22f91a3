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

}  // namespace desc
