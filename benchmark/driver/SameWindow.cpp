// The check that the three programs of each window show the same window: what each built and
// drew, compared line by line and pixel by pixel.

#include "Driver.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace driver {

namespace {

// A control as a dump gives it: "<kind> <name> <x>,<y> <w>x<h> ...".
struct Placed {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

std::vector<Placed> placed(const std::vector<std::string>& dump)
{
    std::vector<Placed> out;
    for (std::size_t i = 1; i < dump.size(); ++i) {
        std::istringstream in(dump[i]);
        std::string kind, at, size;
        Placed p;
        in >> kind >> p.name >> at >> size;
        if (kind == "ScrollBar")
            p.name += " scroll bar";
        else if (kind == "ScrollCorner")
            p.name = "the scroll bars' corner";
        if (std::sscanf(at.c_str(), "%d,%d", &p.x, &p.y) == 2 && std::sscanf(size.c_str(), "%dx%d", &p.w, &p.h) == 2)
            out.push_back(p);
    }
    return out;
}

// The font a dump's first line names: "window <title> <w>x<h> font <family> <n>px".
std::string fontOf(const std::vector<std::string>& dump)
{
    if (dump.empty())
        return {};
    const auto at = dump[0].find(" font ");
    return at == std::string::npos ? std::string() : dump[0].substr(at + 6);
}

std::vector<std::string> lines(const fs::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// Compares what the toolkit's program and a peer wrote for one window, state and dpi: the files
// "<stem with toolkit>.txt/.png" against those with the peer's name in its place.
Check compare(const fs::path& dir, const std::string& toolkitStem, const std::string& peerStem, const std::string& variant)
{
    Check c;
    const auto a = lines(dir / (toolkitStem + ".txt"));
    const auto b = lines(dir / (peerStem + ".txt"));
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string la = i < a.size() ? a[i] : "(none)";
        const std::string lb = i < b.size() ? b[i] : "(none)";
        if (la != lb) {
            if (!c.differingLines)
                c.firstDifference = "toolkit `" + la + "`, " + variant + " `" + lb + "`";
            ++c.differingLines;
        }
    }
    c.sameWidgets = !a.empty() && c.differingLines == 0;
    const QImage ia(QString::fromStdString((dir / (toolkitStem + ".png")).string()));
    const QImage ib(QString::fromStdString((dir / (peerStem + ".png")).string()));
    if (!ia.isNull() && !ib.isNull() && ia.size() != ib.size())
        c.sizes = "toolkit " + std::to_string(ia.width()) + "×" + std::to_string(ia.height()) + ", " + variant + " "
            + std::to_string(ib.width()) + "×" + std::to_string(ib.height());
    if (!ia.isNull() && ia.size() == ib.size()) {
        const QImage xa = ia.convertToFormat(QImage::Format_RGB32);
        const QImage xb = ib.convertToFormat(QImage::Format_RGB32);
        c.differingPixels = 0;
        c.pixels = long(xa.width()) * xa.height();
        int left = xa.width(), top = xa.height(), right = -1, bottom = -1;
        // The topmost control of the toolkit's window under each differing pixel: the last
        // made that holds it, as a dump lists them in the order they were made.
        const std::vector<Placed> controls = placed(a);
        std::map<std::string, long> under;
        for (int y = 0; y < xa.height(); ++y) {
            const auto* pa = reinterpret_cast<const QRgb*>(xa.constScanLine(y));
            const auto* pb = reinterpret_cast<const QRgb*>(xb.constScanLine(y));
            for (int x = 0; x < xa.width(); ++x) {
                if (pa[x] == pb[x])
                    continue;
                ++c.differingPixels;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
                std::string name = "the window";
                for (auto it = controls.rbegin(); it != controls.rend(); ++it)
                    if (x >= it->x && x < it->x + it->w && y >= it->y && y < it->y + it->h) {
                        name = it->name;
                        break;
                    }
                ++under[name];
            }
        }
        if (c.differingPixels > 0) {
            c.where = "in (" + std::to_string(left) + "," + std::to_string(top) + ")–(" + std::to_string(right) + ","
                + std::to_string(bottom) + ")";
            std::vector<std::pair<long, std::string>> most;
            for (const auto& [name, n] : under)
                most.emplace_back(-n, name);
            std::sort(most.begin(), most.end());
            c.where += ", under ";
            for (std::size_t i = 0; i < std::min<std::size_t>(most.size(), 4); ++i)
                c.where += (i ? ", " : "") + most[i].second + " (" + std::to_string(-most[i].first) + ")";
            if (most.size() > 4)
                c.where += " and " + std::to_string(most.size() - 4) + " more controls";
        }
    }
    return c;
}

}  // namespace

// The three programs of a window build the same widgets: compare what each built and drew,
// at its first paint and in each state the probe brings it to, at each dpi.
void checkSameWindow(Bench& b, Figures& figures)
{
    std::cerr << "checking that the three programs of each window show the same window\n";
    for (const int dpi : kCheckDpis) {
        for (const auto& w : kWindows) {
            const std::string stem = w + "-" + std::to_string(dpi) + "dpi-";
            for (const auto& v : kVariants) {
                // Leave no state of an earlier run to be compared as this one's.
                for (const auto& f : fs::directory_iterator(b.work))
                    if (f.path().filename().string().rfind(stem + v, 0) == 0)
                        fs::remove(f.path());
                auto e = b.env;
                e["QT_FONT_DPI"] = std::to_string(dpi);
                e["BENCH_STATES"] = "1";
                e["BENCH_DUMP"] = (b.work / (stem + v + ".txt")).string();
                e["BENCH_GRAB"] = (b.work / (stem + v + ".png")).string();
                if (dpi != kDescribedDpi && v != "toolkit")
                    e["BENCH_PLACE"] = (b.work / (stem + "toolkit.txt")).string();
                const Result r = run(b.program(w, v), {}, e, b.errLog);
                if (!r.ok)
                    std::cerr << "  " << w << " " << v << " at " << dpi << " dpi: " << r.why << "\n";
            }
            // The states are those the toolkit's program wrote: "<stem>toolkit-<n>-<state>.png".
            std::vector<std::string> states = {""};
            std::vector<std::string> found;
            for (const auto& f : fs::directory_iterator(b.work)) {
                const std::string name = f.path().filename().string();
                const std::string prefix = stem + "toolkit-";
                if (name.rfind(prefix, 0) == 0 && f.path().extension() == ".png")
                    found.push_back(name.substr(prefix.size(), name.size() - prefix.size() - 4));
            }
            std::sort(found.begin(), found.end());
            states.insert(states.end(), found.begin(), found.end());
            for (const auto& state : states) {
                StateCheck sc{w, state.empty() ? std::string("first paint") : state.substr(state.find('-') + 1), dpi, {}};
                const std::string suffix = state.empty() ? "" : "-" + state;
                for (const std::string v : {"plain", "loader"}) {
                    Check c = compare(b.work, stem + "toolkit" + suffix, stem + v + suffix, v);
                    if (state.empty() && fs::exists(b.work / (stem + v + ".txt.own"))) {
                        const auto toolkit = lines(b.work / (stem + "toolkit.txt"));
                        const auto own = lines(b.work / (stem + v + ".txt.own"));
                        int differ = 0;
                        for (std::size_t i = 0; i < std::max(toolkit.size(), own.size()); ++i)
                            differ += i >= toolkit.size() || i >= own.size() || toolkit[i] != own[i];
                        if (differ)
                            c.ownLayout = std::to_string(differ) + " of its own lines differ (font " + fontOf(own) + " against "
                                + fontOf(toolkit) + ")";
                    }
                    sc.peers[v] = c;
                }
                figures.checks.push_back(std::move(sc));
            }
        }
    }
}

}  // namespace driver
