// The start-up phase: every window's three programs and its empty window, timed from the outside.

#include "Driver.h"

#include <fstream>
#include <iostream>

namespace driver {

// Start-up, interleaved: every round runs every window's three programs and its empty window
// once, in the next of four orders. A program runs faster straight after one that warmed the
// caches with the same libraries and fonts, so the orders are a balanced Latin square: over
// any four rounds each program comes first once and follows each of the other three once.
void measureStartup(Bench& b, Figures& figures)
{
    const Options& o = b.o;
    std::cerr << "start-up: " << o.warmup << " warm-up and " << o.rounds << " measured rounds of " << kWindows.size() * kTimed.size()
              << " programs\n";
    std::ofstream raw(b.work / "startup.tsv", std::ios::trunc);
    raw << "round\twindow\tprogram\tmain_ms\tpaint_ms\texit_ms\tcpu_ms\trss_mib\n";
    static constexpr int kOrders[4][4] = {{0, 1, 3, 2}, {1, 2, 0, 3}, {2, 3, 1, 0}, {3, 0, 2, 1}};
    for (int round = 0; round < o.warmup + o.rounds; ++round) {
        for (const auto& w : kWindows) {
            for (const int place : kOrders[round % 4]) {
                const std::string& v = kTimed[std::size_t(place)];
                const Result r = run(b.program(w, v), {}, b.env, b.errLog);
                if (round < o.warmup)
                    continue;
                Startup& s = figures.startup[w + "-" + v];
                if (!r.ok || !r.values.count("paint")) {
                    ++s.failures;
                    s.lastFailure = r.ok ? "no paint stamp" : r.why;
                    continue;
                }
                s.paint.push_back((r.values.at("paint") - r.execNs) / 1e6);
                s.main.push_back((r.values.at("main") - r.execNs) / 1e6);
                s.exit.push_back((r.endNs - r.execNs) / 1e6);
                s.rss.push_back(double(r.maxRssKiB) / 1024.0);
                s.cpu.push_back(r.cpuMs);
                s.paintByRound[round] = s.paint.back();
                raw << round - o.warmup << "\t" << w << "\t" << v << "\t" << s.main.back() << "\t" << s.paint.back() << "\t"
                    << s.exit.back() << "\t" << s.cpu.back() << "\t" << s.rss.back() << "\n";
            }
        }
        b.noteBusy();
        std::cerr << "  round " << round + 1 << "/" << o.warmup + o.rounds << "\n";
    }
}

}  // namespace driver
