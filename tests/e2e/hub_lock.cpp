// The game-wide lock: one caller at a time, across every node.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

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
                      FreeLockCase{"same_node_earlier_caller", "EARLIER CALLER\r\n1\r\n", remote_lock},
                      // Nobody holds it: the visit that wrote it is gone.
                      FreeLockCase{"other_node_left_behind", "OTHER CALLER\r\n2\r\n", remote_lock},
                      // What an end leaves when it dies between blanking the
                      // file and removing it, or cannot remove it.
                      FreeLockCase{"blanked_by_an_end", "ZZZZZ\r\n", remote_lock},
                      FreeLockCase{"two_bytes_without_a_line_end", "ZZ", remote_lock},
                      FreeLockCase{"junk", std::string("\x01\xFF\x00junk", 7), remote_lock}),
    [](const auto& info) { return std::string(info.param.name); });

// A temporary file of the programs' replace writer, "<name>.<pid>.<n>.new",
// last written `age` ago by the real clock (libfaketime shifts what the
// program reads of file times along with its clock). One "written within
// the minute" is dated ahead, so that no pace of the machine ages it.
void leave_temporary(const GameDir& dir, const std::string& name, std::chrono::minutes age) {
    dir.write_file(name, "half written");
    std::filesystem::last_write_time(dir.file(name), std::filesystem::file_time_type::clock::now() - age);
}

// The visit that takes the lock clears what killed writers left, and only
// that: not a file whose writer lives, nor one written within the minute.
TEST(hub_lock, the_next_visit_removes_what_a_killed_writer_left) {
    GameDir dir;
    Game game;
    game.rule(5, "TEST CALLER", "GENERAL X");
    game.write(dir);
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string gone_id = std::to_string(gone);
    const std::string live_id = std::to_string(getpid());
    const std::vector<std::pair<std::string, bool>> files = {
        {"_ZOLT.PLA." + gone_id + ".1.new", false},
        {"_ZOLT.TMP." + gone_id + ".7.new", false},
        {"_ZOLT.POS." + gone_id + ".2.new", true},   // written within the minute
        {"_ZOLT.PLA." + live_id + ".1.new", true},   // its writer lives
        {"NOTES." + gone_id + ".new", true},         // not the writer's name form
        {"NOTES.TXT", true},
    };
    for (const auto& [name, kept] : files) leave_temporary(dir, name, name.starts_with("_ZOLT.POS") ? -10min : 60min);
    Session visit(dir, remote_visit(dir));
    CallerLine caller(visit);
    ASSERT_TRUE(caller.sees("Version v7.00"));
    for (const auto& [name, kept] : files) EXPECT_EQ(dir.exists(name), kept) << name;
    visit.hang_up();
    EXPECT_EQ(visit.wait_for_exit(), 0);
}

// A lock whose holder is alive, and what the caller does while being turned
// away.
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
    const LiveHolder holder(dir, GetParam().lock);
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
        BusyLockCase{"same_node_other_caller", "EARLIER CALLER\r\n1\r\n",
                     "VORLUND is currently in use by EARLIER CALLER on Node #1", BusyLockCase::Then::waits},
        BusyLockCase{"same_node_same_caller", remote_lock, "VORLUND is currently in use by TEST CALLER on Node #1",
                     BusyLockCase::Then::waits},
        // Held by a live visit, a blanked lock still keeps callers out.
        BusyLockCase{"held_while_blanked", "ZZZZZ\r\n", "VORLUND is currently in use by ZZZZZ on Node #",
                     BusyLockCase::Then::waits},
        BusyLockCase{"hang_up_during_message", "OTHER CALLER\r\n2\r\n", "on Node #2",
                     BusyLockCase::Then::hangs_up},
        BusyLockCase{"f10_during_message", "OTHER CALLER\r\n2\r\n", "on Node #2",
                     BusyLockCase::Then::sysop_presses_f10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(hub_lock, in_use_message_is_centred_on_both_screens) {
    GameDir dir;
    Game().write(dir);
    const LiveHolder holder(dir, "OTHER CALLER\r\n2\r\n");
    Session visit(dir, remote_visit(dir));
    ASSERT_TRUE(visit.wait_for_local("Please try back in a little while!")) << visit.local().dump();
    const std::string busy = "VORLUND is currently in use by OTHER CALLER on Node #2";   // 54 characters
    EXPECT_EQ(visit.local().row(3), std::string(12, ' ') + busy) << visit.local().dump();
    EXPECT_EQ(visit.local().row(5), std::string(22, ' ') + "Please try back in a little while!");
    EXPECT_EQ(visit.wait_for_exit(), 0);
}

// The lock of a visit that was killed is in nobody's way; one whose visit
// is alive keeps every other start out, on its own node too.
TEST(hub_lock, a_killed_visit_frees_the_game_a_live_one_keeps_it) {
    GameDir dir;
    Game().write(dir);
    {
        Session killed(dir, node_visit(dir, 1, "FIRST CALLER"));
        ASSERT_TRUE(killed.wait_for_caller("Version v7.00")) << killed.caller().dump();
        killed.send_signal(SIGKILL);
        EXPECT_EQ(killed.wait_for_exit(), -SIGKILL);
    }
    EXPECT_EQ(dir.read_file("_ZOLT.XYZ"), "FIRST CALLER\r\n1\r\n") << "left behind";

    Session playing(dir, node_visit(dir, 2, "SECOND CALLER"));
    ASSERT_TRUE(playing.wait_for_caller("Version v7.00")) << playing.caller().dump();
    EXPECT_EQ(dir.read_file("_ZOLT.XYZ"), "SECOND CALLER\r\n2\r\n");

    // The same drop file again: two local windows of one node, say.
    Session same_node(dir, node_visit(dir, 2, "SECOND CALLER"));
    ASSERT_TRUE(same_node.wait_for_caller("VORLUND is currently in use by SECOND CALLER on Node #2"))
        << same_node.caller().dump();
    EXPECT_EQ(same_node.wait_for_exit(), 0);
    EXPECT_FALSE(same_node.caller().contains("Version v7.00"));
    EXPECT_EQ(dir.read_file("_ZOLT.XYZ"), "SECOND CALLER\r\n2\r\n");
    EXPECT_TRUE(playing.running());
}

// The programs of a visit hand the hold on to one another: a start on
// another node meanwhile finds the game in use.
TEST(hub_lock, is_held_through_every_hand_over) {
    GameDir dir;
    Game().write(dir);
    dir.copy_program("game_fixture", "ZOLT-1.OVL");
    dir.copy_program("game_fixture", "ZOLT-2.OVL");
    dir.write_file("ZOLT-1.OVL.script", "take_lock\nset own_record_number 1\nchain ZOLT-2.OVL\n");
    dir.write_file("ZOLT-2.OVL.script", "print SECOND READY\nkey\n");
    SessionOptions first_node = node_visit(dir, 1, "FIRST CALLER");
    first_node.program = "ZOLT-1.OVL";
    Session visit(dir, first_node);
    ASSERT_TRUE(visit.wait_for_caller("SECOND READY")) << visit.caller().dump();

    Session other(dir, node_visit(dir, 2, "SECOND CALLER"));
    ASSERT_TRUE(other.wait_for_caller("VORLUND is currently in use by FIRST CALLER on Node #1"))
        << other.caller().dump();
    EXPECT_EQ(other.wait_for_exit(), 0);

    visit.type_caller("X");
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));
}

// Two callers on two nodes enter the door at the same moment: exactly one
// of them plays.
TEST(hub_lock, two_nodes_at_the_same_moment_let_one_caller_play) {
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        GameDir dir;
        Game().write(dir);
        const SessionOptions first_node = node_visit(dir, 1, "CALLER 1");
        const SessionOptions second_node = node_visit(dir, 2, "CALLER 2");
        Session first(dir, first_node);
        Session second(dir, second_node);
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
