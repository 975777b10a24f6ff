// The visit's deadlines as times of day.
#include <gtest/gtest.h>

#include "door/visit_clock.h"

namespace visit_clock = vorlund::visit_clock;

namespace {

// The watch answers from what it worked out before only for the deadline it
// worked it out for.
TEST(DeadlineWatch, TellsEachDeadlineAsTheClockDoes) {
    struct Case {
        double seconds_from_now;
        bool passed;
    };
    const Case cases[] = {{2 * 3600, false}, {-5, true}, {2 * 3600, false}, {90, false},
                          {30, false},       {-120, true}, {6 * 3600, false}, {-6 * 3600, true}};
    visit_clock::DeadlineWatch watch;
    for (int asked = 0; asked < 3; ++asked) {
        for (const Case& c : cases) {
            const double deadline = visit_clock::time_of_day_in(c.seconds_from_now);
            EXPECT_EQ(watch.has_passed(deadline), c.passed) << c.seconds_from_now;
        }
    }
}

}  // namespace
