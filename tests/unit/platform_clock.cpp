#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

namespace vorlund::platform {
namespace {

TEST(Clock, TimeOfDayDifferenceWrapsAtMidnight) {
    struct Case {
        double a;
        double b;
        double difference;
    };
    const Case cases[] = {
        {10, 5, 5},          {5, 10, -5},         {10, 86390, 20},     {86390, 10, -20},
        {43199, 0, 43199},   {43200, 0, -43200},  {0, 43200, -43200},  {50000, 0, -36400},
        {0.5, 86399.75, 0.75}, {86640, 240, 0},   {86639, 240, -1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(time_of_day_difference(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
}

TEST(Clock, TextsAndSecondsHaveTheirForms) {
    EXPECT_TRUE(std::regex_match(date_text(), std::regex(R"(\d\d-\d\d-\d\d\d\d)"))) << date_text();
    EXPECT_TRUE(std::regex_match(time_text(), std::regex(R"(\d\d:\d\d:\d\d)"))) << time_text();
    const double seconds = seconds_since_midnight();
    EXPECT_GE(seconds, 0);
    EXPECT_LT(seconds, 86401);
    EXPECT_NEAR(seconds * 100, std::round(seconds * 100), 1e-6);
}

// The time limit relies on the coarse clock never running ahead of the
// clock, nor far behind it.
TEST(Clock, CoarseSecondsTrailTheSecondsByATickAtMost) {
    for (int reading = 0; reading < 1000; ++reading) {
        const double before = seconds_since_midnight();
        const double coarse = coarse_seconds_since_midnight();
        const double after = seconds_since_midnight();
        if (after < before) continue;   // midnight passed between the readings
        EXPECT_LE(coarse, after);
        EXPECT_GE(coarse, before - 0.05);
    }
}

// The seconds are worked out once a minute; they must still be the time of
// day that the clock's text shows, second by second.
TEST(Clock, SecondsSinceMidnightFollowTheTimeOfDay) {
    for (int reading = 0; reading < 30; ++reading) {
        const std::string before = time_text();
        const double seconds = seconds_since_midnight();
        if (time_text() != before) continue;   // a second turned between the readings
        const int expected = std::stoi(before.substr(0, 2)) * 3600 + std::stoi(before.substr(3, 2)) * 60 +
                             std::stoi(before.substr(6, 2));
        EXPECT_EQ(static_cast<int>(seconds), expected) << before;
        return;
    }
    FAIL() << "the clock never held still for a second";
}

}  // namespace
}  // namespace vorlund::platform
