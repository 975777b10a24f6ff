#pragma once
// The visit's deadlines are times of day (seconds since midnight). A visit
// lasts at most 40 minutes, so a deadline is compared with the clock within
// the same 24 hours: one just past midnight still lies ahead of 23:59.
#include <cstdint>

#include "common/numbers.h"
#include "platform/clock.h"

namespace vorlund::visit_clock {

inline constexpr std::int32_t seconds_per_day = 86400;

// The time of day `seconds` from now, rounded (ties to even) and taken
// round the clock.
inline std::int32_t time_of_day_in(double seconds) {
    const std::int32_t at = round_even(platform::seconds_since_midnight() + seconds) % seconds_per_day;
    return at < 0 ? at + seconds_per_day : at;
}

// Seconds since the time of day `deadline`: negative while it lies ahead.
inline double seconds_past(double deadline) {
    return platform::time_of_day_difference(platform::seconds_since_midnight(), deadline);
}

// Whether a time of day has passed, asked at every text. While the coarse
// clock puts it more than a minute ahead it lies ahead, which spares reading
// the clock itself; and until the coarse clock has run on by as much, which
// spares working out the time of day.
class DeadlineWatch {
public:
    bool has_passed(double deadline) {
        const std::int64_t second = platform::coarse_clock_second();
        if (deadline == deadline_ && second >= ahead_from_ && second < ahead_until_) return false;
        const double ahead = -platform::time_of_day_difference(platform::coarse_seconds_since_midnight(), deadline);
        if (ahead > margin_seconds) {
            deadline_ = deadline;
            ahead_from_ = second;
            ahead_until_ = second + static_cast<std::int64_t>(ahead - margin_seconds);
            return false;
        }
        return seconds_past(deadline) > 0;
    }

private:
    static constexpr double margin_seconds = 60;
    double deadline_ = -1;
    // The coarse clock's seconds within which deadline_ lies ahead: from, to
    // before until.
    std::int64_t ahead_from_ = 0;
    std::int64_t ahead_until_ = 0;
};

// Seconds until the time of day `deadline`: negative once it has passed.
inline double seconds_until(double deadline) {
    return platform::time_of_day_difference(deadline, platform::seconds_since_midnight());
}

}  // namespace vorlund::visit_clock
