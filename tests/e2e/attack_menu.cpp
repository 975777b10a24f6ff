// The attack menu: the skip rule, the status block, and leaving the phase
// with no action.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/attack_visit.h"

namespace vorlund::harness::attack_test {
namespace {

// A row gives the nation at most one kind of holding on top of the bombs and vipers the test sets.
// The member pointer lets one test body fill whichever count the row names.
struct SkipCase {
    const char* name;
    std::int16_t PlayerRecord::*held;   // nullptr: nothing held
    float propaganda_budget;
    bool menu_shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SkipCase; without it a failure would show the row as raw bytes.
void PrintTo(const SkipCase& one, std::ostream* out) { *out << one.name; }

class attack_skip_rule : public ::testing::TestWithParam<SkipCase> {};

TEST_P(attack_skip_rule, hands_over_at_once_without_anything_to_attack_with) {
    AttackVisit visit;
    visit.own().smart_bombs = 3;
    visit.own().vipers = 2;
    // A null member pointer must not be applied to a record, so the row that holds nothing skips
    // the assignment.
    if (GetParam().held != nullptr) visit.own().*GetParam().held = 1;
    visit.propaganda_budget = GetParam().propaganda_budget;
    auto session = visit.start();
    CallerLine caller(*session);

    // The rows without a menu type nothing: there the program has to end by itself.
    if (GetParam().menu_shown) {
        ASSERT_TRUE(caller.sees("Choose Yer Poison (0=None, ?=Help): "));
        caller.types("0");
    }
    EXPECT_EQ(session->wait_for_exit(), 0);
    ASSERT_TRUE(visit.handed_over()) << session->caller().dump();
    EXPECT_EQ(caller.saw_since(0, " EXPECT NO MERCY! "), GetParam().menu_shown);
    EXPECT_EQ(visit.handed_over_value("propaganda_budget"), number_digits(GetParam().propaganda_budget));
    // Comparing all bytes with the record as set up catches a change to any stored field.
    EXPECT_EQ(visit.nation_on_disk(own_nation).to_bytes(), visit.own().to_bytes());
    EXPECT_TRUE(visit.new_news().empty());
}

// The first two rows enclose the budget's limit: 0.5 does not open the menu, exactly 1 does. The
// other four have a budget of 0, so their single item has to open it alone.
INSTANTIATE_TEST_SUITE_P(
    holdings, attack_skip_rule,
    ::testing::Values(SkipCase{"only_bombs_vipers_and_half_a_budget", nullptr, 0.5F, false},
                      SkipCase{"a_budget_of_exactly_one", nullptr, 1, true},
                      SkipCase{"one_missile", &PlayerRecord::missiles, 0, true},
                      SkipCase{"one_scud", &PlayerRecord::scuds, 0, true},
                      SkipCase{"one_spy", &PlayerRecord::spies, 0, true},
                      SkipCase{"one_thief", &PlayerRecord::thieves, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(attack_menu, shows_the_status_block_in_fixed_columns) {
    AttackVisit visit;
    visit.own().smart_bombs = 12345;
    visit.own().scuds = -7;
    visit.own().population = 80;
    visit.own().kills = 12345;
    visit.own().missiles = 2;
    visit.own().vipers = 0;
    visit.propaganda_budget = 12.5F;
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees("Choose Yer Poison (0=None, ?=Help): "));

    const auto page = caller_page(*session);
    EXPECT_EQ(page->row(4), "President Attacker Of England");
    // The Scuds label starts after 20 characters and covers the last digit of 12345, which leaves
    // 1234. A minus takes the place of the blank before a number, as in ":-7". Nothing follows the
    // last column, so its 12345 stays whole.
    EXPECT_EQ(page->row(6), " Smart Bombs  : 1234Scuds        :-7    Population   : 80  # of Kills   : 12345");
    EXPECT_EQ(page->row(7), " Missiles     : 2   Vipers       : 0    Propaganda   : 12.5Turns Left   : 4");
    EXPECT_EQ(page->row(9), "1 - Nuclear Attack    2 - Sabotage Enemy    3 - Propaganda    4 - Deploy Thief");
    EXPECT_EQ(page->row(2), " EXPECT NO MERCY!") << page->dump();
    caller.types("0");
    EXPECT_EQ(session->wait_for_exit(), 0);
}

TEST(attack_menu, a_key_that_is_no_choice_shows_the_menu_again) {
    AttackVisit visit;
    // One missile is enough to get past the skip rule.
    visit.own().missiles = 1;
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees("Choose Yer Poison (0=None, ?=Help): "));
    caller.types("X");
    ASSERT_TRUE(caller.sees("Choose Yer Poison (0=None, ?=Help): "));
    caller.types("0");
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_TRUE(visit.handed_over());
}

}  // namespace
}  // namespace vorlund::harness::attack_test
