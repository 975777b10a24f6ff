#pragma once
// A zone given as a POSIX TZ string ("CET-1CEST,M3.5.0,M10.5.0/3"), read
// and applied the way the C library does, down to its defaults and its
// handling of malformed strings, so that a time reads the same here as in
// any other program on the machine.
#include <cstdint>
#include <string_view>

namespace vorlund::platform {

class ZoneRule {
public:
    // The zone the string names; a string the C library cannot read as a
    // zone is UTC, as there.
    static ZoneRule parsed(std::string_view text);

    // Seconds east of UTC at the given second since the epoch.
    std::int64_t utc_offset(std::int64_t utc_second) const;

private:
    struct Change {
        enum class Day { from_zero, julian, month_week_day };
        Day day_kind = Day::from_zero;
        int day = 0;
        int week = 0;
        int month = 0;
        std::int64_t seconds = 0;   // after local midnight, in the offset before it
        std::int64_t offset = 0;    // seconds east of UTC up to the change

        std::int64_t utc_second_in(int year) const;
    };
    struct ChangeReader;

    // Into daylight time, then back to standard time. Without daylight
    // time both keep the standard offset.
    Change changes_[2];
};

}  // namespace vorlund::platform
