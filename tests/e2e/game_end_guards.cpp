// One end of a visit never starts inside another: what the first end
// writes (or does not write) of the caller's nation stands.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_visit.h"

namespace vorlund::harness {
namespace {

// 09:43:20 on the fixture's clock of 10:00: a time limit already passed.
constexpr const char* passed_logoff_time = "35000";

TEST(game_end_guards, an_error_trap_after_the_time_limit_writes_no_record) {
    GameVisit visit;
    visit.write_nations(vacant_game());
    visit.script("game_fixture", {
        "take_lock",
        "set own_record_number 2",
        "load_own",
        "own money 999",
        std::string("set logoff_time ") + passed_logoff_time,
        "fail 61",
    });

    auto session = visit.start();
    ASSERT_TRUE(session->wait_for_caller("Error  61 at Location")) << session->caller().dump();
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_EQ(session->caller_bytes().find("TIME LIMIT EXCEEDED!"), std::string::npos);
    EXPECT_EQ(session->caller_bytes().find("Closing Door"), std::string::npos);
    EXPECT_EQ(visit.dir.read_player(2).money, 25) << "the trap does not save the nation";
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
}

TEST(game_end_guards, a_carrier_loss_during_the_closing_lines_keeps_turns_left) {
    GameVisit visit;
    visit.write_nations(vacant_game());
    visit.script("game_fixture", {
        "take_lock",
        "set own_record_number 2",
        "set turn_in_progress 1",
        "load_own",
        "own turns_left 3",
        "print HANG UP NOW",
        "await_hang_up",
        "exit",
    });

    auto session = visit.start();
    ASSERT_TRUE(session->wait_for_caller("HANG UP NOW")) << session->caller().dump();
    session->hang_up();
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_EQ(visit.dir.read_player(2).turns_left, 3) << "the normal exit's save stands";
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
}

}  // namespace
}  // namespace vorlund::harness
