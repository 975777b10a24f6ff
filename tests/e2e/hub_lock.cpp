// The game-wide lock: one caller at a time, across every node.
#include <optional>
#include <ostream>

#include "tests/e2e/hub_game.h"

namespace vorlund::harness::hub_test {
namespace {

using namespace std::chrono_literals;

// A lock the caller on node 1 (TEST CALLER) finds and may play past.
struct FreeLockCase {
    const char* name;
    std::optional<std::string> before;
    std::string during;   // the lock file while the caller plays
};

void PrintTo(const FreeLockCase& one, std::ostream* out) { *out << one.name; }

class hub_lock_free : public ::testing::TestWithParam<FreeLockCase> {};

TEST_P(hub_lock_free, the_caller_plays_and_the_end_of_the_visit_removes_the_lock) {
    GameDir dir;
    Game game;
    game.rule(5, "TEST CALLER", "GENERAL X");
    game.write(dir);
    if (GetParam().before) dir.write_file("_ZOLT.XYZ", *GetParam().before);
    Session visit(dir, remote_visit(dir));
    CallerLine caller(visit);
    ASSERT_TRUE(caller.sees("Version v7.00"));
    EXPECT_EQ(dir.read_file("_ZOLT.XYZ"), GetParam().during);
    visit.hang_up();
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));
}

INSTANTIATE_TEST_SUITE_P(
    locks, hub_lock_free,
    ::testing::Values(FreeLockCase{"none", std::nullopt, remote_lock},
                      FreeLockCase{"empty", "", remote_lock},
                      FreeLockCase{"one_byte", "X", remote_lock},
                      // Found to be the caller's own, it is not written again.
                      FreeLockCase{"own", remote_lock + "KEPT\r\n", remote_lock + "KEPT\r\n"},
                      FreeLockCase{"same_node_earlier_caller", "EARLIER CALLER\r\n1\r\n", remote_lock}),
    [](const auto& info) { return std::string(info.param.name); });

// Another node's lock, and what the caller does while being turned away.
struct BusyLockCase {
    const char* name;
    std::string lock;
    std::string message;
    enum class Then { waits, hangs_up, sysop_presses_f10 } then;
};

void PrintTo(const BusyLockCase& one, std::ostream* out) { *out << one.name; }

class hub_lock_busy : public ::testing::TestWithParam<BusyLockCase> {};

TEST_P(hub_lock_busy, the_caller_is_turned_away_and_the_lock_stays) {
    GameDir dir;
    Game game;
    game.rule(5, "TEST CALLER", "GENERAL X");
    game.write(dir);
    dir.write_file("_ZOLT.XYZ", GetParam().lock);
    Session visit(dir, remote_visit(dir));
    CallerLine caller(visit);
    ASSERT_TRUE(caller.sees(GetParam().message));
    switch (GetParam().then) {
        case BusyLockCase::Then::waits:
            ASSERT_TRUE(caller.sees("Please try back in a little while!"));
            break;
        case BusyLockCase::Then::hangs_up:
            visit.hang_up();
            break;
        case BusyLockCase::Then::sysop_presses_f10:
            visit.press_f10();
            break;
    }
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_EQ(dir.read_file("_ZOLT.XYZ"), GetParam().lock);
    EXPECT_FALSE(caller.saw_since(0, "Version v7.00"));
    EXPECT_FALSE(dir.exists("_ZOLT.VER"));
    EXPECT_EQ(dir.read_player(5).last_played.stored(), today);
}

INSTANTIATE_TEST_SUITE_P(
    locks, hub_lock_busy,
    ::testing::Values(
        BusyLockCase{"other_node", "OTHER CALLER\r\n2\r\n",
                     "VORLUND is currently in use by OTHER CALLER on Node #2", BusyLockCase::Then::waits},
        BusyLockCase{"other_node_same_name", "TEST CALLER\r\n2\r\n",
                     "VORLUND is currently in use by TEST CALLER on Node #2", BusyLockCase::Then::waits},
        BusyLockCase{"local_visit", "SYSOP\r\n\r\n", "VORLUND is currently in use by SYSOP on Node #",
                     BusyLockCase::Then::waits},
        BusyLockCase{"hang_up_during_message", "OTHER CALLER\r\n2\r\n", "on Node #2",
                     BusyLockCase::Then::hangs_up},
        BusyLockCase{"f10_during_message", "OTHER CALLER\r\n2\r\n", "on Node #2",
                     BusyLockCase::Then::sysop_presses_f10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(hub_lock, in_use_message_is_centred_on_both_screens) {
    GameDir dir;
    Game().write(dir);
    dir.write_file("_ZOLT.XYZ", "OTHER CALLER\r\n2\r\n");
    Session visit(dir, remote_visit(dir));
    ASSERT_TRUE(visit.wait_for_local("Please try back in a little while!")) << visit.local().dump();
    const std::string busy = "VORLUND is currently in use by OTHER CALLER on Node #2";   // 54 characters
    EXPECT_EQ(visit.local().row(3), std::string(12, ' ') + busy) << visit.local().dump();
    EXPECT_EQ(visit.local().row(5), std::string(22, ' ') + "Please try back in a little while!");
    EXPECT_EQ(visit.wait_for_exit(), 0);
}

TEST(hub_lock, a_lock_without_two_lines_fails_and_is_cleared) {
    GameDir dir;
    Game().write(dir);
    dir.write_file("_ZOLT.XYZ", "ZZ");
    Session visit(dir, remote_visit(dir));
    ASSERT_TRUE(visit.wait_for_local("Error  62 at Location")) << visit.local().dump();
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ")) << "the next caller can play";
}

// Two callers on two nodes enter the door at the same moment: exactly one
// of them plays.
TEST(hub_lock, two_nodes_at_the_same_moment_let_one_caller_play) {
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        GameDir dir;
        Game().write(dir);
        std::vector<SessionOptions> nodes;
        for (int node = 1; node <= 2; ++node) {
            const std::string n = std::to_string(node);
            NodeConfig config;
            config.drop_file_path = dir.file("DOOR" + n + ".SYS");
            dir.write_node_config("_ZOLT" + n + ".CFG", config);
            dir.write_door_sys("DOOR" + n + ".SYS", DoorSys{}.set(4, n).set(10, "CALLER " + n));
            SessionOptions options;
            options.program = "ZOLT-P.OVL";
            options.arguments = {"0", "_ZOLT" + n + ".CFG"};
            options.line = Line::stdio;
            options.fake_time = game_clock();
            nodes.push_back(options);
        }
        Session first(dir, nodes[0]);
        Session second(dir, nodes[1]);
        int playing = 0;
        int turned_away = 0;
        for (Session* visit : {&first, &second}) {
            ASSERT_TRUE(visit->wait_until([&] {
                return visit->caller().contains("Version v7.00") ||
                       visit->caller().contains("is currently in use by");
            })) << visit->caller().dump();
            if (visit->caller().contains("Version v7.00")) ++playing;
            if (visit->caller().contains("is currently in use by")) ++turned_away;
        }
        EXPECT_EQ(playing, 1);
        EXPECT_EQ(turned_away, 1);
        const std::string lock = dir.read_file("_ZOLT.XYZ");
        EXPECT_TRUE(lock == "CALLER 1\r\n1\r\n" || lock == "CALLER 2\r\n2\r\n") << lock;
    }
}

}  // namespace
}  // namespace vorlund::harness::hub_test
