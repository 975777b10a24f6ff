#pragma once
// The system date and time of day, in local time.
#include <cstdint>
#include <string>

namespace vorlund::platform {

std::string date_text();              // "mm-dd-yyyy"
std::string time_text();              // "hh:mm:ss"
double seconds_since_midnight();      // with hundredths
// The same as of the last timer tick: behind by a tick at most, a sped-up
// test clock by as many ticks as its rate, and read without the cost of the
// processor's time stamp.
double coarse_seconds_since_midnight();
// The coarse clock's whole seconds since the epoch, without working out the
// time of day.
std::int64_t coarse_clock_second();
double monotonic_seconds();           // for measuring pauses

// How long a writer has been kept waiting by a peer that takes nothing:
// from the first wait after the last progress, on the monotonic clock.
class StallClock {
public:
    explicit StallClock(double limit_seconds) : limit_(limit_seconds) {}
    void progressed() { since_ = -1; }
    // The seconds left before the stall is final (0 or less: it is).
    double seconds_left();

private:
    double limit_;
    double since_ = -1;
};

// a - b for two times of day, taken within the same 24 hours (the result
// lies in [-43200, 43200)), so that a deadline just past midnight compares
// later than a time just before it.
double time_of_day_difference(double a, double b);

}  // namespace vorlund::platform
