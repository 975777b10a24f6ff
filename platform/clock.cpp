#include "platform/clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace vorlund::platform {

namespace {

constexpr double seconds_per_day = 86400;

struct LocalNow {
    std::tm fields{};
    long nanoseconds = 0;
};

LocalNow local_now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    LocalNow local;
    localtime_r(&now.tv_sec, &local.fields);
    local.nanoseconds = now.tv_nsec;
    return local;
}

}  // namespace

std::string date_text() {
    const auto now = local_now().fields;
    char text[48];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.tm_mon + 1, now.tm_mday, now.tm_year + 1900);
    return text;
}

std::string time_text() {
    const auto now = local_now().fields;
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
    return text;
}

double seconds_since_midnight() {
    const auto now = local_now();
    const long whole = now.fields.tm_hour * 3600L + now.fields.tm_min * 60L + now.fields.tm_sec;
    const long hundredths = now.nanoseconds / 10'000'000L;
    return static_cast<double>(whole) + static_cast<double>(hundredths) / 100.0;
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
