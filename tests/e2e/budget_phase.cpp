// The budget phase as a ruler plays it: taxes, the social budget, the split
// between defence and propaganda, the catalogue, and the hand-over.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/game_visit.h"
#include "tests/e2e/phase_visit.h"

namespace vorlund::harness::phase_test {
namespace {

TEST(budget_phase, a_new_nation_sets_taxes_funds_its_people_and_buys_plutonium) {
    PhaseVisit visit;
    auto session = visit.start("ZOLT-1.OVL");
    CallerLine caller(*session);

    ASSERT_TRUE(caller.sees("Enter NEW Rate (1-4) or (0=Done): "));
    EXPECT_TRUE(session->caller().contains("Your Tax Rate is: AVERAGE")) << session->caller().dump();
    caller.types("3");
    ASSERT_TRUE(caller.sees("HIGH"));
    caller.types("0");

    // 75 million at HIGH bring in 28 (225 / 8); the people need 6.
    ASSERT_TRUE(caller.sees("Allot How Much (?=Help): "));
    {
        const auto page = caller_page(*session);
        EXPECT_EQ(page->row(6), "Money         : 53 Million") << page->dump();
        EXPECT_EQ(page->row(7), "Population    : 75 Million");
        EXPECT_EQ(page->row(8), "Minimum Needed: 6 Million");
    }
    caller.types("16\r");

    ASSERT_TRUE(caller.sees("Allot how much for Defense (?=Help): "));
    EXPECT_TRUE(session->caller().contains("You have 37 Million in your Budget to allocate for Defense & Propaganda."))
        << session->caller().dump();
    caller.types("30\r");

    ASSERT_TRUE(caller.sees("Purchase Number (0=None, ?=Help): "));
    {
        const auto page = caller_page(*session);
        EXPECT_TRUE(page->contains("  1) PLUTONIUM         10   6) SPY TRAINING       5  11) Smart-Pak          7"))
            << page->dump();
        EXPECT_TRUE(page->contains("  5) REACTOR           30  10) SCUD               3  15) DIPLOMATS         30"));
        EXPECT_TRUE(page->contains("Defense Budget: 30 Million Purchase Number (0=None, ?=Help):"));
        EXPECT_FALSE(page->contains("@")) << "the colour codes are applied, not shown";
    }
    caller.types("1\r");
    ASSERT_TRUE(caller.sees("Purchase \x1b[1;32;40mPLUTONIUM\x1b[1;33;40m - (3 Max): "));
    caller.types("2\r");
    ASSERT_TRUE(caller.sees("PURCHASED!"));
    ASSERT_TRUE(session->wait_for_caller("Defense Budget: 10 Million")) << session->caller().dump();
    caller.types("0\r");

    // The implementation phase takes over with the record as the budget left it.
    ASSERT_TRUE(caller.sees("Implement Which # (0=None, ?=Help): "));
    const PlayerRecord saved = visit.saved();
    EXPECT_EQ(saved.tax_level, 3);
    EXPECT_EQ(saved.money, 7);
    EXPECT_EQ(saved.state_of_the_nation, 18) << "17, -1 for HIGH, +2 for 10 above the minimum";
    EXPECT_EQ(saved.plutonium, 2);
    EXPECT_EQ(saved.turns_left, 4);
    const auto state = visit.visit_state();
    ASSERT_EQ(state.size(), 12u);
    EXPECT_EQ(state[8], " 7 ") << "the propaganda budget: what the allotments left";
    EXPECT_EQ(state[3], " 5 ");
    EXPECT_EQ(state[4], " 1 ");
    EXPECT_EQ(visit.dir.read_lines("_ZOLT.POS"), (std::vector<std::string>{"1", "_ZOLT1.CFG"}));
    EXPECT_EQ(visit.dir.read_file("_ZOLT.XYZ"), remote_lock);

    caller.types("0");
    ASSERT_TRUE(caller.sees("Calling Heads of State to the War Room..."));
    ASSERT_TRUE(session->wait_for_local("Error  53 at Location Implementation")) << session->local().dump();
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_EQ(visit.saved().money, 7);
    EXPECT_EQ(visit.visit_state()[8], " 7 ");
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
}

}  // namespace
}  // namespace vorlund::harness::phase_test
