#pragma once
// What the bench's measurements share: the processor time and peak memory of
// a program, and the middle of a set of figures.
#include <algorithm>
#include <vector>

namespace vorlund::bench {

struct Usage {
    double cpu_milliseconds = 0;   // user + system
    long peak_kib = 0;             // the largest resident set
};

// The value below which the share q (0 to 1) of the values lie, interpolated
// between the two nearest; 0 for no values.
inline double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double position = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double weight = position - static_cast<double>(below);
    return values[below] * (1 - weight) + values[above] * weight;
}

inline double median(const std::vector<double>& values) { return quantile(values, 0.5); }

}  // namespace vorlund::bench
