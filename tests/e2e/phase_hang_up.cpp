// A caller who hangs up in a phase of the turn forfeits the turn, and the
// visit ends there.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/phase_visit.h"

namespace vorlund::harness::phase_test {
namespace {

struct HangUpCase {
    const char* name;
    const char* program;
    const char* prompt;   // the phase's first
    const char* next;     // the program it would hand over to
};

void PrintTo(const HangUpCase& one, std::ostream* out) { *out << one.name; }

class phase_hang_up : public ::testing::TestWithParam<HangUpCase> {};

TEST_P(phase_hang_up, spends_the_turn_and_keeps_nothing_else) {
    const HangUpCase& c = GetParam();
    PhaseVisit visit;
    visit.stand_in(c.next);
    auto session = visit.start(c.program);
    const std::string visit_state = visit.dir.read_file("_ZOLT.TMP");
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(c.prompt));
    session->hang_up();
    EXPECT_EQ(session->wait_for_exit(), 0);

    PlayerRecord expected = visit.own();
    expected.turns_left = 0;
    EXPECT_EQ(visit.saved().to_bytes(), expected.to_bytes());
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
    EXPECT_EQ(visit.dir.read_file("_ZOLT.TMP"), visit_state);
    EXPECT_EQ(visit.dir.read_lines("_ZOLT.NWS"), visit.game.news);
    EXPECT_FALSE(visit.dir.exists("handed.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    phases, phase_hang_up,
    ::testing::Values(HangUpCase{"budget", "ZOLT-1.OVL", "Enter NEW Rate (1-4) or (0=Done): ", "ZOLT-2.OVL"},
                      HangUpCase{"implementation", "ZOLT-2.OVL", "Implement Which # (0=None, ?=Help): ",
                                 "ZOLT-3.OVL"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlund::harness::phase_test
