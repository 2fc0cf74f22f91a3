#pragma once

// The figures every part of the benchmark reports a series by, the driver and the programs
// alike, so that a median means the same wherever it is taken.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace bench {

// Between the two nearest values where q falls between them; NaN for no values.
inline double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const double pos = q * double(v.size() - 1);
    const auto lo = std::size_t(std::floor(pos));
    const auto hi = std::size_t(std::ceil(pos));
    return v[lo] + (v[hi] - v[lo]) * (pos - double(lo));
}

inline double median(const std::vector<double>& v)
{
    return quantile(v, 0.5);
}

}  // namespace bench
