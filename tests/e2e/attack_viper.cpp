// The viper warhead: the target's infection by its record, every warhead
// spent, and what is on disk when the caller hangs up at its report.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/attack_visit.h"

namespace vorlund::harness::attack_test {
namespace {

// Fires a Viper Warhead from England at Germany and checks both nation records, the news and the
// hand-over afterwards. The target's state and its mailbox are set up before the game is written
// and the phase started; the launch helper then types the keys of the strike. Results are read
// from disk and compared with the records still held in memory. One test plays each case through
// to the world news phase, the other hangs up at the report.
const std::string viper_news = "England launched a Viper Warhead at Germany";

// The first three numbers are the target's record before the strike; the two after values are the
// only fields of it that may change.
struct ViperCase {
    const char* name;
    std::int16_t population;
    std::int16_t bio_suits;
    std::int16_t bio_agent_turns;
    const char* report;
    std::int16_t bio_suits_after;
    std::int16_t bio_agent_turns_after;
};

void PrintTo(const ViperCase& one, std::ostream* out) { *out << one.name; }

// Pairs around two limits. With 2 turns left the target counts as infected and stays at 2; with 1
// it is set to 8. 50 suits for 50 million protect, at the cost of 10 suits and 2 turns; for 51
// million they do not, and all 50 are kept.
const ViperCase viper_cases[] = {
    {"already_infected_has_little_effect", 75, 0, 2,
     "Germany was already infected with a Bio-Agent!...Your Viper had little affect!", 0, 2},
    {"one_turn_left_is_infected_anew", 75, 0, 1, "Germany was caught off guard!...Millions are infected!", 0, 8},
    {"suits_for_everyone_protect", 50, 50, 0, "Germany was protected by their Bio-Suits!...2 Million infected!", 40,
     2},
    {"one_suit_short_is_caught_off_guard", 51, 50, 0, "Germany was caught off guard!...Millions are infected!", 50,
     8},
};

enum class AtThePause { enter, hang_up };

void arm(AttackVisit& visit, const ViperCase& one) {
    // Three are held and the tests launch one, so 0 left shows that the whole stock goes.
    visit.own().vipers = 3;
    // Viper warheads alone would skip the phase.
    visit.own().spies = 1;
    PlayerRecord& enemy = visit.enemy();
    enemy.population = one.population;
    enemy.bio_suits = one.bio_suits;
    enemy.bio_agent_turns = one.bio_agent_turns;
    visit.dir.write_file(enemy_mailbox, "\xFF\r\nmail\r\n");
}

// Every warhead is spent, the target infected and the news out, whether
// the caller saw the report through or hung up on it.
void expect_launched(AttackVisit& visit, const ViperCase& one) {
    const PlayerRecord own = visit.nation_on_disk(own_nation);
    EXPECT_EQ(own.vipers, 0);
    EXPECT_EQ(own.war_declared_flags.stored().substr(0, 5), "NNNYN");
    // The record in memory is as it was before the start, so a change to any other field fails the
    // comparison.
    PlayerRecord expected = visit.enemy();
    expected.bio_suits = one.bio_suits_after;
    expected.bio_agent_turns = one.bio_agent_turns_after;
    EXPECT_EQ(visit.nation_on_disk(enemy_nation).to_bytes(), expected.to_bytes());
    EXPECT_TRUE(visit.dir.exists(enemy_mailbox));
    EXPECT_EQ(visit.new_news(), std::vector<std::string>{viper_news});
}

class attack_viper : public ::testing::TestWithParam<ViperCase> {};

TEST_P(attack_viper, infects_the_target_by_its_record_and_spends_every_warhead) {
    const ViperCase& one = GetParam();
    AttackVisit visit;
    arm(visit, one);
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(launch(caller, "4", "4", "1"));
    ASSERT_TRUE(caller.sees("Viper Launched!...Waiting for Intelligence...", long_wait));
    const auto page = caller_page(*session);
    EXPECT_EQ(page->row(5), "Launch Sequence... 5 4 3 2 1") << page->dump();
    ASSERT_TRUE(caller.sees(one.report, long_wait));
    ASSERT_TRUE(caller.sees("Press [", long_wait));
    caller.types("\r");
    EXPECT_EQ(session->wait_for_exit(), 0);
    ASSERT_TRUE(visit.handed_over());
    expect_launched(visit, one);
    EXPECT_EQ(visit.nation_on_disk(own_nation).turns_left, 4);
}

INSTANTIATE_TEST_SUITE_P(targets, attack_viper, ::testing::ValuesIn(viper_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(attack_viper, a_hang_up_at_the_report_keeps_the_warheads_spent) {
    // Picked by position: a row inserted above it changes the case played here.
    const ViperCase& one = viper_cases[3];
    AttackVisit visit;
    arm(visit, one);
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(launch(caller, "4", "4", "1"));
    ASSERT_TRUE(caller.sees(one.report, long_wait));
    ASSERT_TRUE(caller.sees("Press [", long_wait));
    session->hang_up();
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_FALSE(visit.handed_over());
    expect_launched(visit, one);
    // A finished visit keeps its 4 turns; the hang-up forfeits them, though the strike stands.
    EXPECT_EQ(visit.nation_on_disk(own_nation).turns_left, 0);
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
}

}  // namespace
}  // namespace vorlund::harness::attack_test
