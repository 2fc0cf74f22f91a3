#pragma once

// How the benchmark's programs time what a person does to a shown window, one step after
// another, and hand the figures to the driver.

#include "Probe.h"
#include "Quantile.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

namespace bench {

// A "key value" line for the driver.
inline void print(const char* key, double value)
{
    std::printf("%s %.6f\n", key, value);
}

// Times `count` steps. `next()` makes each before the clock starts, the event it delivers
// built, and returns it; running it is `handling`, and with `paint` the loop is then run until
// it is idle, which paints and flushes what the step changed: `withPaint` is both, from before
// the step. Times are in µs. Returns how many steps `landed()`, asked after each, denied.
template <class Next, class Landed>
int timeSteps(int count, bool paint, std::vector<double>* handling, std::vector<double>* withPaint, const Next& next,
              const Landed& landed)
{
    int missed = 0;
    for (int i = 0; i < count; ++i) {
        auto step = next();
        const auto t0 = now();
        step();
        const auto t1 = now();
        if (paint)
            QCoreApplication::processEvents();
        const auto t2 = now();
        if (!landed())
            ++missed;
        if (handling)
            handling->push_back(double(t1 - t0) / 1e3);
        if (withPaint)
            withPaint->push_back(double(t2 - t0) / 1e3);
    }
    return missed;
}

}  // namespace bench
