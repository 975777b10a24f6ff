// The attacks that do not strike: thieves, sabotage and propaganda, each
// carried out to the hand-over, with what it writes and when.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/attack_visit.h"

namespace vorlund::harness::attack_test {
namespace {

// Has to stay above thief_cases: objects of one file are initialised in the order they are
// defined, and the table copies this string into its rows.
const std::string caught_news = "England got caught stealing from Germany";

// One raid: what both nations hold, what is typed, what the screen must answer, and the counts and
// news left behind. The counts afterwards are absolute values, not differences.
struct ThiefCase {
    const char* name;
    std::int16_t thieves;
    std::int16_t enemy_missiles;
    // Kept as text so that a row can type a fraction.
    const char* typed_count;
    const char* count_prompt;
    const char* banner;
    std::vector<const char*> reports;
    // False where the raid ends without waiting for a key; the test must then type nothing more
    // after the count.
    bool enter_pause;
    std::int16_t own_missiles_after;
    std::int16_t thieves_after;
    std::int16_t enemy_missiles_after;
    std::vector<std::string> news;
};

void PrintTo(const ThiefCase& one, std::ostream* out) { *out << one.name; }

// At 10:00:24 the first thief's draw (.9999) succeeds and the second's
// (.3534) is caught.
const ThiefCase thief_cases[] = {
    {"one_recovers_and_one_is_caught", 2, 5, "2", "Deploy how many Thieves (2 Max): ", " 2 THIEVES DEPLOYED ",
     {"Your Thief recovered 1 Missile!", "Your Thief was captured and killed!"}, true, 1, 1, 4, {caught_news}},
    {"the_second_finds_no_missile_left", 2, 1, "2", "Deploy how many Thieves (2 Max): ", " 2 THIEVES DEPLOYED ",
     {"Your Thief recovered 1 Missile!", "Your Thief could not locate a missile!"}, true, 1, 2, 0, {}},
    {"a_nation_without_missiles_costs_one_thief", 2, 0, "2", "Deploy how many Thieves (2 Max): ",
     " 2 THIEVES DEPLOYED ", {"Germany had no Missiles...1 Thief captured and killed!"}, false, 0, 1, 0,
     {caught_news}},
    {"a_fraction_sends_one_of_at_most_two", 5, 5, "1.5", "Deploy how many Thieves (2 Max): ",
     " 1 THIEF DEPLOYED ", {"Your Thief recovered 1 Missile!"}, true, 1, 5, 4, {}},
};

class attack_thieves : public ::testing::TestWithParam<ThiefCase> {};

// In the first row two thieves go out against 5 missiles: one brings a missile home (own 1, enemy
// 4), the other is caught (one thief left, one line of news). In the second row the only missile
// is gone after the first thief, so the second returns empty-handed and both are kept. In the last
// row 1.5 sends one thief, and the most offered is 2 although 5 are held.
TEST_P(attack_thieves, raid_saves_each_change_at_once) {
    const ThiefCase& one = GetParam();
    AttackVisit visit;
    // The draws depend on the clock, so the reports in the table hold for this reading; another
    // time needs the rows worked out again.
    visit.clock = "2027-01-01 10:00:24";
    visit.own().thieves = one.thieves;
    visit.enemy().missiles = one.enemy_missiles;
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees("Choose Yer Poison (0=None, ?=Help): "));
    // The menu takes a bare key, while the nation and the count are lines that end with a carriage
    // return. The 4 typed here picks the thieves; the next one is Germany's number.
    caller.types("4");
    ASSERT_TRUE(caller.sees("Deploy Thieve(s) to which Nation (0=None): "));
    caller.types("4\r");
    ASSERT_TRUE(caller.sees(one.count_prompt));
    caller.types(std::string(one.typed_count) + "\r");
    ASSERT_TRUE(caller.sees(one.banner));
    // The reports are awaited in the order of the row, which is the order in which the thieves are
    // drawn.
    for (const char* report : one.reports) ASSERT_TRUE(caller.sees(report, long_wait));
    if (one.enter_pause) {
        ASSERT_TRUE(caller.sees("Press [", long_wait));
        // On disk while the caller still looks at the report.
        EXPECT_EQ(visit.nation_on_disk(own_nation).thieves, one.thieves_after);
        EXPECT_EQ(visit.nation_on_disk(own_nation).missiles, one.own_missiles_after);
        EXPECT_EQ(visit.nation_on_disk(enemy_nation).missiles, one.enemy_missiles_after);
        caller.types("\r");
    }
    EXPECT_EQ(session->wait_for_exit(), 0);
    ASSERT_TRUE(visit.handed_over());

    // Read again after the exit, so that a later save which put back old counts would show up too.
    // For the row without a pause this is the one check of the counts.
    const PlayerRecord own = visit.nation_on_disk(own_nation);
    EXPECT_EQ(own.thieves, one.thieves_after);
    EXPECT_EQ(own.missiles, one.own_missiles_after);
    EXPECT_EQ(visit.nation_on_disk(enemy_nation).missiles, one.enemy_missiles_after);
    // Compares number and order of the lines as well as their text: a caught thief makes news, a
    // recovered missile does not.
    EXPECT_EQ(visit.new_news(), one.news);
}

INSTANTIATE_TEST_SUITE_P(raids, attack_thieves, ::testing::ValuesIn(thief_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(attack_thieves, a_count_above_the_most_shown_goes_back_to_the_menu) {
    AttackVisit visit;
    visit.own().thieves = 1;
    visit.enemy().missiles = 5;
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees("Choose Yer Poison (0=None, ?=Help): "));
    caller.types("4");
    ASSERT_TRUE(caller.sees("Deploy Thieve(s) to which Nation (0=None): "));
    caller.types("4\r");
    ASSERT_TRUE(caller.sees("Deploy how many Thieves (1 Max): "));
    // Taken before the count is typed, so that the search below covers what the program answers to
    // the 2.
    const auto mark = caller.mark();
    caller.types("2\r");
    ASSERT_TRUE(caller.sees("Choose Yer Poison (0=None, ?=Help): "));
    EXPECT_FALSE(caller.saw_since(mark, "DEPLOYED"));
    caller.types("0");
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_EQ(visit.nation_on_disk(own_nation).thieves, 1);
    // The refused raid must leave the whole enemy record as it was, not just its missiles.
    EXPECT_EQ(visit.nation_on_disk(enemy_nation).to_bytes(), visit.enemy().to_bytes());
}

// From the attack menu to the spy count for Germany.
::testing::AssertionResult send_spies_to_germany(CallerLine& caller) {
    // A failed wait is returned as it is, so that its message reaches the ASSERT_TRUE of the test.
    // The ASSERT macros themselves can't be used here, because they need a function that returns
    // void.
    if (auto menu = caller.sees("Choose Yer Poison (0=None, ?=Help): "); !menu) return menu;
    caller.types("2");
    if (auto target = caller.sees("Sabotage which Nation (0=None): "); !target) return target;
    // Stops before looking for the next prompt, since the answer differs: a target with missiles
    // leads to the spy count, one without is turned down.
    caller.types("4\r");
    return ::testing::AssertionSuccess();
}

// Three of the four spies succeed, but Germany has two missiles, so the count of sabotaged ones
// stops at 2. The caught spy is lost: 4 - 1 = 3 are left.
TEST(attack_sabotage, sabotages_no_more_launchers_than_the_target_has_missiles) {
    AttackVisit visit;
    // At 10:00:24 the first spy is caught (.9999), the other three succeed.
    visit.clock = "2027-01-01 10:00:24";
    visit.own().spies = 4;
    visit.enemy().missiles = 2;
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(send_spies_to_germany(caller));
    ASSERT_TRUE(caller.sees("You have 4 Spy(s), Deploy how many: "));
    // One spy more than held is refused and leads back to the choice of nation, not to the attack
    // menu, so Germany's number has to be typed again.
    caller.types("5\r");
    ASSERT_TRUE(caller.sees("NOT ENOUGH SPIES!"));
    ASSERT_TRUE(caller.sees("Sabotage which Nation (0=None): "));
    caller.types("4\r");
    ASSERT_TRUE(caller.sees("You have 4 Spy(s), Deploy how many: "));
    caller.types("4\r");
    ASSERT_TRUE(caller.sees(" NEWS FROM Germany "));
    ASSERT_TRUE(caller.sees("Spy CAPTURED and KILLED! ! !", long_wait));
    ASSERT_TRUE(caller.sees("Missile Control Circuits Sabotaged!", long_wait));
    ASSERT_TRUE(caller.sees("Press [", long_wait));
    // Checked before Enter is typed: the sabotage has to be on disk while the program still waits
    // at the pause.
    EXPECT_EQ(visit.nation_on_disk(enemy_nation).sabotaged_missiles, 2);
    caller.types("\r");
    EXPECT_EQ(session->wait_for_exit(), 0);
    ASSERT_TRUE(visit.handed_over());

    EXPECT_EQ(visit.nation_on_disk(own_nation).spies, 3);
    // Starts from the enemy as set up and changes a single field, so the comparison of bytes also
    // shows that the missiles themselves stay at 2.
    PlayerRecord expected = visit.enemy();
    expected.sabotaged_missiles = 2;
    EXPECT_EQ(visit.nation_on_disk(enemy_nation).to_bytes(), expected.to_bytes());
    // Unlike a caught thief, a caught spy makes no news.
    EXPECT_TRUE(visit.new_news().empty());
}

TEST(attack_sabotage, a_target_without_missiles_ends_the_phase_with_every_spy_kept) {
    AttackVisit visit;
    visit.own().spies = 4;
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(send_spies_to_germany(caller));
    ASSERT_TRUE(caller.sees("Germany has NO Missiles!"));
    // No key is typed after the refusal: the phase ends without a pause and without going back to
    // the menu.
    EXPECT_EQ(session->wait_for_exit(), 0);
    ASSERT_TRUE(visit.handed_over());
    EXPECT_FALSE(caller.saw_since(0, "Deploy how many"));
    EXPECT_EQ(visit.nation_on_disk(own_nation).spies, 4);
    EXPECT_EQ(visit.nation_on_disk(enemy_nation).to_bytes(), visit.enemy().to_bytes());
}

// One campaign. The budget and the amount are separate, because the amount typed may be less than
// the budget, and the most that may be spent can be lower than the budget too: a budget of 40 is
// offered as 15.
struct PropagandaCase {
    const char* name;
    bool vacant_target;
    std::int16_t enemy_population;
    std::int16_t enemy_state;
    float budget;
    const char* most_shown;
    const char* amount;
    float persuaded;
    // The target afterwards: nothing when it became vacant.
    std::optional<std::int16_t> enemy_population_after;
    // Has no meaning in a row whose target becomes vacant; the whole record is then compared with
    // a vacant one.
    std::int16_t enemy_state_after;
    // Text, because the hand-over carries it as text; the caller's money is compared with the same
    // number.
    const char* budget_after;
};

void PrintTo(const PropagandaCase& one, std::ostream* out) { *out << one.name; }

// A State of the Nation of 0 is always persuaded, one of 24 never; at
// 10:00:00 the first draw (.0351) does not persuade a State of 10.
const PropagandaCase propaganda_cases[] = {
    {"more_persuaded_than_live_there_vacates_the_nation", false, 3, 0, 10, "10", "5", 5, std::nullopt, 0, "5"},
    {"as_many_persuaded_as_live_there_leaves_the_ruler", false, 5, 0, 10, "10", "5", 5, 0, 0, "5"},
    {"a_state_of_24_persuades_nobody", false, 75, 24, 40, "15", "2", 0, 75, 24, "38"},
    {"a_fractional_budget_runs_whole_units", false, 75, 0, 12.5F, "12.5", "12.5", 12, 63, 0, "0"},
    {"a_vacant_nation_is_held_to_a_state_of_10", true, 75, 15, 10, "10", "1", 0, 75, 10, "9"},
};

class attack_propaganda : public ::testing::TestWithParam<PropagandaCase> {};

// With 5 persuaded out of 3 the nation becomes vacant, yet the caller gains all 5; with 5 out of 5
// it stays ruled at a population of 0. A budget of 12.5 runs twelve units, so 75 - 12 = 63 remain,
// and the half is spent as well. The clock is left at the visit's own setting, on which the draw
// in the last row depends.
TEST_P(attack_propaganda, moves_the_persuaded_and_spends_the_budget) {
    const PropagandaCase& one = GetParam();
    AttackVisit visit;
    visit.propaganda_budget = one.budget;
    // A reference, so that the lines below change the record the visit starts with. The vacant
    // record has to be assigned first, as it would overwrite the population and state set after
    // it.
    PlayerRecord& enemy = visit.enemy();
    if (one.vacant_target) enemy = vacant_nation(enemy_nation);
    enemy.population = one.enemy_population;
    enemy.state_of_the_nation = one.enemy_state;
    // Differs from what is left in each row, so that money which was never replaced by the
    // remaining budget would show.
    visit.own().money = 500;
    // Lets the vacated row prove that the mailbox is removed, and the other rows that it is kept.
    visit.dir.write_file(enemy_mailbox, "\xFF\r\nold mail\r\n");
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees("Choose Yer Poison (0=None, ?=Help): "));
    caller.types("3");
    ASSERT_TRUE(caller.sees("Send Propaganda to which Nation (0=None): "));
    caller.types("4\r");
    ASSERT_TRUE(caller.sees(std::string("Spend How Much (") + one.most_shown + " Max, 0=None): "));
    caller.types(std::string(one.amount) + "\r");
    // The screen text has no blank between "persuaded" and the number, so any gap has to come from
    // number_string; the news line further down is built with number_digits instead.
    const std::string persuaded = number_string(one.persuaded);
    ASSERT_TRUE(caller.sees("You persuaded" + persuaded + " million people from Germany", long_wait));
    ASSERT_TRUE(caller.sees("Press [", long_wait));
    EXPECT_EQ(caller.saw_since(0, "You persuded ALL their people!"), !one.enemy_population_after);
    caller.types("\r");
    EXPECT_EQ(session->wait_for_exit(), 0);
    ASSERT_TRUE(visit.handed_over());

    const PlayerRecord own = visit.nation_on_disk(own_nation);
    EXPECT_EQ(own.population, 75 + one.persuaded);
    EXPECT_EQ(own.money, numeric_value(one.budget_after));
    // The fourth letter belongs to Germany, nation 4. It is set even when nobody was persuaded.
    EXPECT_EQ(own.propaganda_sent_flags.stored().substr(0, 5), "NNNYN");
    EXPECT_EQ(visit.handed_over_value("propaganda_budget"), one.budget_after);

    const PlayerRecord enemy_after = visit.nation_on_disk(enemy_nation);
    if (one.enemy_population_after) {
        PlayerRecord expected = enemy;
        expected.population = *one.enemy_population_after;
        expected.state_of_the_nation = one.enemy_state_after;
        EXPECT_EQ(enemy_after.to_bytes(), expected.to_bytes());
        EXPECT_TRUE(visit.dir.exists(enemy_mailbox));
    } else {
        EXPECT_EQ(enemy_after.to_bytes(), vacant_nation(enemy_nation).to_bytes());
        // The next ruler of Germany starts with an empty mailbox.
        EXPECT_FALSE(visit.dir.exists(enemy_mailbox));
    }
    // The news appears for a campaign without success too, then with 0 million.
    const std::string news = number_digits(one.persuaded) + " Million people defect from Germany to England";
    EXPECT_EQ(visit.new_news(), std::vector<std::string>{news});
}

INSTANTIATE_TEST_SUITE_P(campaigns, attack_propaganda, ::testing::ValuesIn(propaganda_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlund::harness::attack_test
