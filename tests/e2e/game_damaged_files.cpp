// Game files damaged on the disk: a visit state that names no nation, and a
// nation file that grew past its 24 nations.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/phase_visit.h"

namespace vorlund::harness::phase_test {
namespace {

struct NamedRecord {
    const char* name;
    float own_record_number;
};

void PrintTo(const NamedRecord& one, std::ostream* out) { *out << one.name; }

class game_damaged_visit_state : public ::testing::TestWithParam<NamedRecord> {};

// Such a number must neither grow the nation file (1E+09 once made it
// 189 GB) nor be written anywhere: the error trap ends the visit.
TEST_P(game_damaged_visit_state, naming_no_nation_ends_in_the_error_trap_and_writes_nothing) {
    PhaseVisit visit;
    visit.stand_in("ZOLT-3.OVL");
    SessionOptions options = visit.options("ZOLT-2.OVL");
    hub_test::HandedState state;
    state.own_nation = GetParam().own_record_number;
    visit.dir.write_file("_ZOLT.TMP", state.text());
    const std::string nations = visit.dir.read_file("_ZOLT.PLA");

    Session session(visit.dir, options);
    CallerLine caller(session);
    ASSERT_TRUE(caller.sees("Error  63 at Location"));
    EXPECT_EQ(session.wait_for_exit(), 0);
    EXPECT_EQ(visit.dir.read_file("_ZOLT.PLA"), nations);
    EXPECT_EQ(visit.dir.read_file("_ZOLT.TMP"), state.text());
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
    EXPECT_FALSE(visit.dir.exists("handed.txt"));
}

INSTANTIATE_TEST_SUITE_P(numbers, game_damaged_visit_state,
                         ::testing::Values(NamedRecord{"zero", 0}, NamedRecord{"twenty_five", 25},
                                           NamedRecord{"thirty", 30}, NamedRecord{"a_thousand_million", 1e9f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records 25 to 30, each naming the caller, are no nations: the caller logs
// in to nation 5, and the login's save leaves the file its 24 nations.
TEST(game_damaged_nation_file, thirty_records_log_in_to_the_nation_and_are_cut_back_to_24) {
    GameDir dir;
    Game game;
    game.rule(own_nation, "TEST CALLER", "GENERAL X").last_played = hub_test::yesterday;
    game.write(dir);
    PlayerRecord stray = game.nation(own_nation);
    stray.alias = "STRAY";
    std::string nations = dir.read_file("_ZOLT.PLA");
    for (int number = 25; number <= 30; ++number) {
        const auto bytes = stray.to_bytes();
        nations.append(bytes.begin(), bytes.end());
    }
    dir.write_file("_ZOLT.PLA", nations);

    Session session(dir, hub_test::remote_visit(dir));
    CallerLine caller(session);
    ASSERT_TRUE(caller.logs_in());
    ASSERT_TRUE(caller.sees(")elp"));
    EXPECT_TRUE(session.caller().contains("GENERAL X")) << session.caller().dump();
    EXPECT_EQ(dir.read_file("_ZOLT.PLA").size(), 24u * PlayerRecord::size);
    EXPECT_EQ(dir.read_player(own_nation).alias.trimmed(), "GENERAL X");
    EXPECT_EQ(dir.read_player(own_nation).last_played.stored(), hub_test::today);
    caller.types("Q");
    EXPECT_EQ(session.wait_for_exit(), 0);
    EXPECT_EQ(dir.read_file("_ZOLT.PLA").size(), 24u * PlayerRecord::size);
}

}  // namespace
}  // namespace vorlund::harness::phase_test
