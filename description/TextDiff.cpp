#include "TextDiff.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

namespace desc {

namespace {

// Past this many lines, or words within a run of lines, removed and put in, the comparison's
// time and memory grow with the square of it; such a change is taken as one.
constexpr int kMostLines = 1000;
constexpr int kMostWords = 400;

// A stretch of each sequence that differs from the other, between two that are the same.
struct Run {
    std::size_t fromBegin;
    std::size_t fromEnd;
    std::size_t toBegin;
    std::size_t toEnd;
};

// Pieces of a text, each at its offset, and each piece's number: equal pieces, equal numbers.
struct Pieces {
    std::vector<std::size_t> starts;
    std::vector<int> ids;
};

// The runs in which `a` and `b` differ, by the fewest pieces removed and put in (Myers'
// comparison, which follows every path of d changes for d = 0, 1, ...), or nothing where they
// differ by more than `most`.
std::optional<std::vector<Run>> differingRuns(const std::vector<int>& a, const std::vector<int>& b, int most)
{
    const auto n = std::ptrdiff_t(a.size());
    const auto m = std::ptrdiff_t(b.size());
    const std::ptrdiff_t limit = std::min<std::ptrdiff_t>(n + m, most);
    // The furthest `a` reaches on each diagonal k = x - y, at index k + limit + 1.
    std::vector<std::ptrdiff_t> far(std::size_t(2 * limit + 3), 0);
    const auto at = [&](std::ptrdiff_t k) -> std::ptrdiff_t& { return far[std::size_t(k + limit + 1)]; };
    // What `far` held on diagonals -d..d before each d, to walk the path back.
    std::vector<std::vector<std::ptrdiff_t>> trace;
    std::ptrdiff_t found = -1;
    for (std::ptrdiff_t d = 0; d <= limit && found < 0; ++d) {
        trace.emplace_back(far.begin() + (limit + 1 - d), far.begin() + (limit + 2 + d));
        for (std::ptrdiff_t k = -d; k <= d; k += 2) {
            std::ptrdiff_t x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            std::ptrdiff_t y = x - k;
            while (x < n && y < m && a[std::size_t(x)] == b[std::size_t(y)])
                ++x, ++y;
            at(k) = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    if (found < 0)
        return std::nullopt;

    // Back from the end: each step of the path is one piece removed or put in after a stretch
    // of equal ones.
    std::vector<Run> runs;
    std::ptrdiff_t x = n;
    std::ptrdiff_t y = m;
    for (std::ptrdiff_t d = found; d > 0; --d) {
        const std::vector<std::ptrdiff_t>& was = trace[std::size_t(d)];
        const auto before = [&](std::ptrdiff_t k) { return was[std::size_t(k + d)]; };
        const std::ptrdiff_t k = x - y;
        const std::ptrdiff_t prevK = (k == -d || (k != d && before(k - 1) < before(k + 1))) ? k + 1 : k - 1;
        const std::ptrdiff_t prevX = before(prevK);
        const std::ptrdiff_t prevY = prevX - prevK;
        while (x > prevX && y > prevY)
            --x, --y;
        // One piece from (prevX, prevY) to (x, y), joined to the run after it when they meet.
        const Run step{std::size_t(prevX), std::size_t(x), std::size_t(prevY), std::size_t(y)};
        if (!runs.empty() && runs.back().fromBegin == step.fromEnd && runs.back().toBegin == step.toEnd) {
            runs.back().fromBegin = step.fromBegin;
            runs.back().toBegin = step.toBegin;
        } else {
            runs.push_back(step);
        }
        x = prevX;
        y = prevY;
    }
    std::reverse(runs.begin(), runs.end());
    return runs;
}

// The runs in which `a` and `b` differ, by the indexes of their pieces: the pieces alike at either
// end are left out of the comparison, and a middle that differs by more than `most` is one run.
std::vector<Run> runsBetween(const Pieces& a, const Pieces& b, int most)
{
    std::size_t head = 0;
    while (head < a.ids.size() && head < b.ids.size() && a.ids[head] == b.ids[head])
        ++head;
    std::size_t tail = 0;
    while (tail < a.ids.size() - head && tail < b.ids.size() - head
           && a.ids[a.ids.size() - 1 - tail] == b.ids[b.ids.size() - 1 - tail])
        ++tail;
    const std::vector<int> aMiddle(a.ids.begin() + std::ptrdiff_t(head), a.ids.end() - std::ptrdiff_t(tail));
    const std::vector<int> bMiddle(b.ids.begin() + std::ptrdiff_t(head), b.ids.end() - std::ptrdiff_t(tail));
    std::vector<Run> runs;
    if (auto found = differingRuns(aMiddle, bMiddle, most))
        runs = std::move(*found);
    else
        runs.push_back({0, aMiddle.size(), 0, bMiddle.size()});
    for (Run& r : runs) {
        r.fromBegin += head;
        r.fromEnd += head;
        r.toBegin += head;
        r.toEnd += head;
    }
    return runs;
}

bool wordCharacter(unsigned char c)
{
    // A byte of a character past ASCII is part of a word, so that no splice cuts one in two.
    return c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool blank(unsigned char c)
{
    return c == ' ' || c == '\t';
}

using Numbers = std::unordered_map<std::string_view, int>;

// Each piece numbered by its text; the last one ends at `end`.
void number(Pieces& pieces, std::string_view text, std::size_t end, Numbers& numbers)
{
    for (std::size_t i = 0; i < pieces.starts.size(); ++i) {
        const std::size_t from = pieces.starts[i];
        const std::size_t to = i + 1 < pieces.starts.size() ? pieces.starts[i + 1] : end;
        pieces.ids.push_back(numbers.try_emplace(text.substr(from, to - from), int(numbers.size())).first->second);
    }
}

Pieces lines(std::string_view text, Numbers& numbers)
{
    Pieces out;
    for (std::size_t at = 0; at < text.size();) {
        out.starts.push_back(at);
        const std::size_t end = text.find('\n', at);
        at = end == std::string_view::npos ? text.size() : end + 1;
    }
    number(out, text, text.size(), numbers);
    return out;
}

Pieces words(std::string_view text, std::size_t begin, std::size_t end, Numbers& numbers)
{
    Pieces out;
    for (std::size_t at = begin; at < end;) {
        out.starts.push_back(at);
        const auto c = static_cast<unsigned char>(text[at]);
        std::size_t next = at + 1;
        if (wordCharacter(c)) {
            while (next < end && wordCharacter(static_cast<unsigned char>(text[next])))
                ++next;
        } else if (blank(c)) {
            while (next < end && blank(static_cast<unsigned char>(text[next])))
                ++next;
        }
        at = next;
    }
    number(out, text, end, numbers);
    return out;
}

// The offset where piece `i` of `pieces` begins, the end of the stretch for one past the last.
std::size_t offsetOf(const Pieces& pieces, std::size_t i, std::size_t end)
{
    return i < pieces.starts.size() ? pieces.starts[i] : end;
}

void addSplice(std::vector<Splice>& out, std::string_view from, std::size_t fromBegin, std::size_t fromEnd,
               std::string_view to, std::size_t toBegin, std::size_t toEnd)
{
    out.push_back({fromBegin, std::string(from.substr(fromBegin, fromEnd - fromBegin)),
                   std::string(to.substr(toBegin, toEnd - toBegin))});
}

// The splices of one run of changed lines, `from`'s [fromBegin, fromEnd) made into `to`'s
// [toBegin, toEnd), narrowed to the words that differ.
void narrow(std::vector<Splice>& out, std::string_view from, std::size_t fromBegin, std::size_t fromEnd,
            std::string_view to, std::size_t toBegin, std::size_t toEnd)
{
    if (fromBegin == fromEnd || toBegin == toEnd) {
        addSplice(out, from, fromBegin, fromEnd, to, toBegin, toEnd);
        return;
    }
    Numbers numbers;
    const Pieces a = words(from, fromBegin, fromEnd, numbers);
    const Pieces b = words(to, toBegin, toEnd, numbers);
    for (const Run& r : runsBetween(a, b, kMostWords))
        addSplice(out, from, offsetOf(a, r.fromBegin, fromEnd), offsetOf(a, r.fromEnd, fromEnd), to,
                  offsetOf(b, r.toBegin, toEnd), offsetOf(b, r.toEnd, toEnd));
}

}  // namespace

std::vector<Splice> difference(std::string_view from, std::string_view to)
{
    std::vector<Splice> out;
    if (from == to)
        return out;
    Numbers numbers;
    const Pieces a = lines(from, numbers);
    const Pieces b = lines(to, numbers);
    for (const Run& r : runsBetween(a, b, kMostLines))
        narrow(out, from, offsetOf(a, r.fromBegin, from.size()), offsetOf(a, r.fromEnd, from.size()), to,
               offsetOf(b, r.toBegin, to.size()), offsetOf(b, r.toEnd, to.size()));
    return out;
}

}  // namespace desc
