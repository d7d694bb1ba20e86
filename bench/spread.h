#pragma once
// The order statistics of a set of timings.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

struct waits {
    double median = 0, min = 0, p99 = 0, max = 0;
};

// The statistics of t (not empty).
inline waits spread(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    auto at = [&](double q) { return t[static_cast<std::size_t>(q * static_cast<double>(t.size() - 1))]; };
    waits w;
    w.median = at(0.5);
    w.min = t.front();
    w.p99 = at(0.99);
    w.max = t.back();
    return w;
}

}  // namespace bench
