#pragma once
// What the benches share: the processor time and peak memory of a program
// that has ended, and the median of several runs.
#include <sys/resource.h>

#include <algorithm>
#include <vector>

namespace vorlund::bench {

struct Usage {
    double cpu_milliseconds = 0;   // user + system
    long peak_kib = 0;             // the largest resident set
};

inline double milliseconds(const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; }

inline Usage usage_of(const rusage& usage) {
    return {milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime), usage.ru_maxrss};
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The figures of one measurement over several runs: the median processor
// time, the largest peak.
struct Figures {
    std::vector<double> cpu_milliseconds;
    long peak_kib = 0;

    void add(const Usage& usage) {
        cpu_milliseconds.push_back(usage.cpu_milliseconds);
        peak_kib = std::max(peak_kib, usage.peak_kib);
    }
    double cpu() const { return median(cpu_milliseconds); }
};

}  // namespace vorlund::bench
