#pragma once
// The system date and time of day, in local time.
#include <string>

namespace vorlund::platform {

std::string date_text();              // "mm-dd-yyyy"
std::string time_text();              // "hh:mm:ss"
double seconds_since_midnight();      // with hundredths
double monotonic_seconds();           // for measuring pauses

// a - b for two times of day, taken within the same 24 hours (the result
// lies in [-43200, 43200)), so that a deadline just past midnight compares
// later than a time just before it.
double time_of_day_difference(double a, double b);

}  // namespace vorlund::platform
