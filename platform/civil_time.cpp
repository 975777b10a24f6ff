/*
 * Converts seconds since the epoch to a calendar date and time, and years to day counts, with no
 * shared state. civil_time splits off whole days, march_date dates them in years that begin in
 * March, and civil_time then moves the result to years that begin in January.
 */
#include "platform/civil_time.h"

namespace vorlund::platform {

namespace {

constexpr std::int64_t seconds_per_day = 86400;
constexpr std::int64_t days_per_era = 146097;   // 400 years
// From 0000-03-01, the start of the era the arithmetic counts in, to the
// epoch.
constexpr std::int64_t epoch_days_from_era_start = 719468;

// Plain division rounds toward zero; this rounds down, so second -1 falls on day -1 at 23:59:59.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Years counted from March, so that the leap day ends the year.
struct MarchDate {
    std::int64_t year;
    int month_from_march;   // 0-11
    int day;                // 1-31
};

MarchDate march_date(std::int64_t days) {
    const std::int64_t z = days + epoch_days_from_era_start;
    const std::int64_t era = floor_div(z, days_per_era);
    const std::int64_t day_of_era = z - era * days_per_era;
    // Leap days are taken out before dividing by 365. On the era's last day, 146096 - 100 + 4 - 1
    // = 145999 gives year 399; without the last term it would give 400.
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Five months from March make 153 days. Day 31 gives month 1 and day 1, the first of April.
    const std::int64_t month = (5 * day_of_year + 2) / 153;
    return {year_of_era + era * 400, static_cast<int>(month),
            static_cast<int>(day_of_year - (153 * month + 2) / 5 + 1)};
}

}  // namespace

CivilTime civil_time(std::int64_t seconds) {
    const std::int64_t days = floor_div(seconds, seconds_per_day);
    const auto in_day = static_cast<int>(seconds - days * seconds_per_day);
    const MarchDate date = march_date(days);
    CivilTime time;
    time.month = date.month_from_march < 10 ? date.month_from_march + 3 : date.month_from_march - 9;
    // January and February close the March year before, so they add one; the month must be set
    // first.
    time.year = static_cast<int>(date.year + (time.month <= 2));
    time.day = date.day;
    time.hour = in_day / 3600;
    time.minute = in_day / 60 % 60;
    time.second = in_day % 60;
    return time;
}

std::int64_t days_to_year(int year) {
    const std::int64_t before = static_cast<std::int64_t>(year) - 1;
    const auto leap_days = [](std::int64_t y) { return floor_div(y, 4) - floor_div(y, 100) + floor_div(y, 400); };
    // For 2000: 365 * 30 + 484 - 477 = 10957 days.
    return 365 * (before - 1969) + leap_days(before) - leap_days(1969);
}

bool is_leap_year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

}  // namespace vorlund::platform
