#pragma once
// Seconds since the epoch as a calendar date and time of day, by integer
// arithmetic on days (proleptic Gregorian, negative seconds too).
#include <cstdint>

namespace vorlund::platform {

struct CivilTime {
    int year = 1970;
    int month = 1;   // 1-12
    int day = 1;     // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

CivilTime civil_time(std::int64_t seconds);

// The days from 1970-01-01 to the first of January of the year.
std::int64_t days_to_year(int year);

bool is_leap_year(int year);

}  // namespace vorlund::platform
