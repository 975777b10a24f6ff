#include "platform/clock.h"

#include <cmath>
#include <ctime>
#include <string>

#include "platform/local_zone.h"

namespace vorlund::platform {

namespace {

constexpr double seconds_per_day = 86400;

CivilTime local_now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return process_zone().local_time(now.tv_sec);
}

// The digits of a field of the date or time (never negative), with leading
// zeros up to the width. Built here rather than by the C library's formatted
// printing, which every program would otherwise fault in at its start.
std::string padded(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

}  // namespace

std::string date_text() {
    const auto now = local_now();
    return padded(now.month, 2) + "-" + padded(now.day, 2) + "-" + padded(now.year, 4);
}

std::string time_text() {
    const auto now = local_now();
    return padded(now.hour, 2) + ":" + padded(now.minute, 2) + ":" + padded(now.second, 2);
}

namespace {

double seconds_since_midnight_by(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    // Asked at every text written (the time limit), and the local time is
    // dear to work out: it is worked out once a minute. A zone's offset
    // changes only at the turn of a minute, so the second within the minute
    // is added as it stands.
    static std::time_t minute_start = -1;
    static long seconds_at_minute_start = 0;
    const std::time_t second_in_minute = ((now.tv_sec % 60) + 60) % 60;
    if (now.tv_sec - second_in_minute != minute_start) {
        minute_start = now.tv_sec - second_in_minute;
        const CivilTime local = process_zone().local_time(minute_start);
        seconds_at_minute_start = local.hour * 3600L + local.minute * 60L + local.second;
    }
    const long whole = seconds_at_minute_start + static_cast<long>(second_in_minute);
    const long hundredths = now.tv_nsec / 10'000'000L;
    return static_cast<double>(whole) + static_cast<double>(hundredths) / 100.0;
}

}  // namespace

double seconds_since_midnight() { return seconds_since_midnight_by(CLOCK_REALTIME); }

double coarse_seconds_since_midnight() { return seconds_since_midnight_by(CLOCK_REALTIME_COARSE); }

std::int64_t coarse_clock_second() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now.tv_sec;
}

double monotonic_seconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double StallClock::seconds_left() {
    const double now = monotonic_seconds();
    if (since_ < 0) since_ = now;
    return since_ + limit_ - now;
}

double time_of_day_difference(double a, double b) {
    const double difference = a - b;
    return difference - seconds_per_day * std::floor((difference + seconds_per_day / 2) / seconds_per_day);
}

}  // namespace vorlund::platform
