#pragma once
// Figures over a series of runs, as the benchmarks that run their rows interleaved print them.
#include <algorithm>
#include <vector>

namespace bench {

// The middle value (the upper one of the two middle values of an even count).
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The middle half's width (quartile to quartile).
inline double spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() * 3 / 4] - v[v.size() / 4];
}

} // namespace bench
