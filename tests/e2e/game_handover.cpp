// The start-up of a game program and the hand-over from one to the next:
// what a visit carries across, and how a program that cannot start ends.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/game_visit.h"

namespace vorlund::harness {
namespace {

// 10:00 plus the drop file's 1800 seconds less one: a fresh visit's limit.
constexpr const char* fresh_logoff_time = "37799";

// Differs in both lines from the `TEST CALLER`, `1` lock used further down, so a program that
// removed or rewrote it would show up in the byte comparison.
const std::string other_node_lock = "OTHER CALLER\r\n2\r\n";

// ---------------------------------------------------------------------------
// A round trip through two programs.

struct FirstStart {
    // Becomes the end of the test's name, so it may hold just letters, digits and underscores and
    // must be unique within the suite.
    const char* name;
    // Left empty, the program has to take its resume flag and start parameter from `_ZOLT.POS`.
    std::vector<std::string> arguments;
    const char* resume_marker;   // _ZOLT.POS before the visit
};

// GoogleTest finds this by argument-dependent lookup and uses it in its messages; without it a
// parameter would be printed as raw bytes.
void PrintTo(const FirstStart& start, std::ostream* out) { *out << start.name; }

class game_handover_round_trip : public ::testing::TestWithParam<FirstStart> {};

// One fixture program is copied under two names, each with its own script. The first dumps its
// state before changing anything, then sets values that differ from the fresh ones and chains; the
// second dumps what it was started with. Comparing the two dumps shows what crossed over.
TEST_P(game_handover_round_trip, carries_every_visit_value_to_the_next_program) {
    GameVisit visit;
    visit.write_nations(vacant_game());
    visit.dir.write_file("_ZOLT.POS", GetParam().resume_marker);
    visit.dir.copy_program("game_fixture", "ZOLT-1.OVL");
    visit.dir.copy_program("game_fixture", "ZOLT-2.OVL");
    visit.script("ZOLT-1.OVL", {
        "dump fresh.txt",
        "take_lock",
        "set own_record_number 3",
        "set turn_in_progress 1",
        "set war_news_posted 1",
        "set propaganda_budget 12.5",
        "set mail_waiting 2",
        "set mailbox_read 1",
        "set news_shown 1",
        "set last_day 12-24-2026",
        "set logoff_time 45230",
        "load_own",
        "own alias Viper",
        "chain ZOLT-2.OVL",
    });
    // `load_own` comes before the dump so that `own_alias` is read by way of the record number
    // that was carried over. `key` then holds the program, so the files can be examined while the
    // visit is still open.
    visit.script("ZOLT-2.OVL", {"load_own", "dump second.txt", "print SECOND READY", "key"});

    auto session = visit.start("ZOLT-1.OVL", GetParam().arguments);
    // Printed after the dump, so both dump files are complete once this text arrives.
    ASSERT_TRUE(session->wait_for_caller("SECOND READY")) << session->caller().dump();

    const auto fresh = visit.read_dump("fresh.txt");
    EXPECT_EQ(fresh.at("resume_flag"), "0");
    // The start was given as `  _ZOLT1.CFG,NODE 1`: the leading blanks and everything from the
    // comma on are dropped.
    EXPECT_EQ(fresh.at("start_parameter"), "_ZOLT1.CFG");
    EXPECT_EQ(fresh.at("own_record_number"), "0");
    EXPECT_EQ(fresh.at("logoff_time"), fresh_logoff_time);
    EXPECT_EQ(fresh.at("holds_lock"), "0");
    EXPECT_EQ(fresh.at("data_path"), visit.dir.data_path());

    const auto second = visit.read_dump("second.txt");
    // `resume_flag` is the one value that changes by itself, from 0 in the first program to 1 in
    // the second. `separator` and `own_alias` have no line in `_ZOLT.TMP`, yet must come out the
    // same.
    const std::vector<std::pair<std::string, std::string>> carried = {
        {"resume_flag", "1"},        {"start_parameter", "_ZOLT1.CFG"}, {"last_day", "12-24-2026"},
        {"logoff_time", "45230"},    {"own_record_number", "3"},        {"turn_in_progress", "1"},
        {"war_news_posted", "1"},    {"graphics_mode", "GR"},           {"propaganda_budget", "12.5"},
        {"mail_waiting", "2"},       {"mailbox_read", "1"},             {"news_shown", "1"},
        {"holds_lock", "1"},         {"separator", "79x205"},           {"own_alias", "Viper"},
    };
    // `at` throws for a name the dump lacks, so a value that is no longer dumped fails the test
    // instead of being passed over.
    for (const auto& [name, value] : carried) EXPECT_EQ(second.at(name), value) << name;

    // Twelve lines whose order is part of the format, since they carry no names. Numbers have a
    // blank on either side and texts have none: 45230 becomes ` 45230 ` while `GR` stays bare.
    EXPECT_EQ(visit.dir.read_file("_ZOLT.TMP"),
              "_ZOLT1.CFG\r\n12-24-2026\r\n 45230 \r\n 3 \r\n 1 \r\n 1 \r\n 0 \r\nGR\r\n"
              " 12.5 \r\n 2 \r\n 1 \r\n 1 \r\n");
    // The hand-over replaces the marker the visit began with, be it `OTHER.CFG` or the untrimmed
    // parameter, by flag 1 and the cleaned parameter.
    EXPECT_EQ(visit.dir.read_file("_ZOLT.POS"), "1\r\n_ZOLT1.CFG\r\n");
    // Neither script has a save command and the second program is still waiting for its key, so it
    // was the hand-over that put the alias in the record.
    EXPECT_EQ(visit.dir.read_player(3).alias.trimmed(), "Viper");

    session->type_caller("X");
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
}

// Both ways of starting share one set of expectations, so they have to lead to the same state from
// the first dump on.
INSTANTIATE_TEST_SUITE_P(
    starts, game_handover_round_trip,
    ::testing::Values(
        // The launcher's arguments win over a marker another node left.
        FirstStart{"from_arguments", {"0", "  _ZOLT1.CFG,NODE 1"}, "1\r\nOTHER.CFG\r\n"},
        FirstStart{"from_resume_marker", {}, "0\r\n  _ZOLT1.CFG,NODE 1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The resume flag decides whether the visit state is read.

struct ResumeCase {
    const char* name;
    // Passed as the first argument and expected back unchanged in the dump: 2 stays 2 and -1 stays
    // -1.
    const char* flag;
    // Goes into field 20 of `DOOR.SYS`; `graphics_mode` and `separator` are expected to follow it.
    const char* drop_file_mode;
    const char* own_record_number;
    const char* last_day;
    const char* logoff_time;
    const char* holds_lock;
    const char* graphics_mode;
    const char* separator;
};

void PrintTo(const ResumeCase& one, std::ostream* out) { *out << one.name; }

class game_startup_resume_flag : public ::testing::TestWithParam<ResumeCase> {};

// The same saved state lies ready in every case, with values no fresh visit would have, so the
// dump tells whether it was read.
TEST_P(game_startup_resume_flag, reads_the_visit_state_only_above_zero) {
    const ResumeCase& expected = GetParam();
    GameVisit visit;
    visit.dir.write_door_sys("DOOR.SYS", DoorSys{}.set(20, expected.drop_file_mode));
    // The saved mode is `NG` even where the drop file says `GR`. Flag 1 with a `GR` drop file must
    // still give `GR`, which shows that the drop file decides the mode and not the saved line.
    visit.dir.write_file("_ZOLT.TMP",
                         "_ZOLT1.CFG\r\n12-20-2026\r\n 40000 \r\n 7 \r\n 1 \r\n 1 \r\n 0 \r\nNG\r\n"
                         " 3.5 \r\n 4 \r\n 1 \r\n 1 \r\n");
    visit.script("game_fixture", {"dump state.txt"});

    auto session = visit.start("game_fixture", {expected.flag, "_ZOLT1.CFG"});
    EXPECT_EQ(session->wait_for_exit(), 0);

    const auto state = visit.read_dump("state.txt");
    EXPECT_EQ(state.at("resume_flag"), expected.flag);
    EXPECT_EQ(state.at("own_record_number"), expected.own_record_number);
    EXPECT_EQ(state.at("last_day"), expected.last_day);
    EXPECT_EQ(state.at("logoff_time"), expected.logoff_time);
    EXPECT_EQ(state.at("holds_lock"), expected.holds_lock);
    EXPECT_EQ(state.at("graphics_mode"), expected.graphics_mode);
    EXPECT_EQ(state.at("separator"), expected.separator);
}

// Flags 1 and 2 give record 7 and time limit 40000 from the saved state. Flag 0 ignores it and
// works out a new limit, 37799. Flag -1 does neither, so the limit stays 0. `holds_lock` is 1 just
// where the state was restored.
INSTANTIATE_TEST_SUITE_P(
    flags, game_startup_resume_flag,
    ::testing::Values(
        ResumeCase{"zero_ignores_a_stale_state", "0", "GR", "0", "", fresh_logoff_time, "0", "GR", "79x205"},
        ResumeCase{"one_restores", "1", "GR", "7", "12-20-2026", "40000", "1", "GR", "79x205"},
        ResumeCase{"two_restores_like_one", "2", "GR", "7", "12-20-2026", "40000", "1", "GR", "79x205"},
        ResumeCase{"negative_does_neither", "-1", "GR", "0", "", "0", "0", "GR", "79x205"},
        ResumeCase{"plain_mode_kept_while_the_drop_file_says_so", "1", "NG", "7", "12-20-2026", "40000", "1",
                   "NG", "79x45"},
        ResumeCase{"fresh_plain_visit", "0", "NG", "0", "", fresh_logoff_time, "0", "NG", "79x45"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A successor that is not there.

TEST(game_handover, missing_successor_fails_after_saving_and_writing_both_files) {
    // The hand-over saves the nation, writes `_ZOLT.TMP` and `_ZOLT.POS` and closes the caller's
    // line before it tries the successor. A failed start therefore leaves all of that done, and
    // the error trap has just the local console to report to.
    GameVisit visit;
    visit.write_nations(vacant_game());
    visit.script("game_fixture", {
        "take_lock",
        "set own_record_number 2",
        "load_own",
        "own alias Moved",
        "chain ZOLT-9.OVL",
    });

    auto session = visit.start();
    ASSERT_TRUE(session->wait_for_local("PROGRAM FAILURE! in VORLUND - Please notify SYSOP"))
        << session->local().dump();
    ASSERT_TRUE(session->wait_for_local("Error  53 at Location")) << session->local().dump();
    EXPECT_EQ(session->wait_for_exit(), 0);

    EXPECT_EQ(visit.dir.read_player(2).alias.trimmed(), "Moved");
    EXPECT_EQ(visit.dir.read_file("_ZOLT.POS"), "1\r\n_ZOLT1.CFG\r\n");
    EXPECT_EQ(visit.dir.read_lines("_ZOLT.TMP").size(), 12u);
    // Index 3 is the fourth line, the own record number, with its two blanks.
    EXPECT_EQ(visit.dir.read_lines("_ZOLT.TMP").at(3), " 2 ");
    // No successor took the lock over, so the program that failed to start one has to remove it.
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
    // The line was closed before the start was tried: the caller sees nothing of it.
    EXPECT_EQ(session->caller_bytes().find("PROGRAM FAILURE"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Failures before and after the error trap is armed.

enum class DataPathFile { kept, removed, empty };

// These cases fail before the error trap is armed: exit code 1, no failure message, and the lock
// file left as it was. Failures after that point end with exit code 0 and the lock removed.
struct EarlyFailure {
    const char* name;
    DataPathFile data_path_file;
    std::vector<std::string> arguments;
};

void PrintTo(const EarlyFailure& one, std::ostream* out) { *out << one.name; }

class game_startup_early_failure : public ::testing::TestWithParam<EarlyFailure> {};

TEST_P(game_startup_early_failure, ends_at_once_without_the_failure_message_or_the_lock) {
    GameVisit visit;
    // Removed in every case. It matters just where no arguments are given; the two data path cases
    // pass arguments, which leaves `_ZOLT.PAT` as their one cause of failure.
    visit.dir.remove("_ZOLT.POS");
    if (GetParam().data_path_file == DataPathFile::removed) visit.dir.remove("_ZOLT.PAT");
    if (GetParam().data_path_file == DataPathFile::empty) visit.dir.write_file("_ZOLT.PAT", "");
    visit.dir.write_file("_ZOLT.XYZ", other_node_lock);
    visit.script("game_fixture", {"print STARTED", "key"});

    auto session = visit.start("game_fixture", GetParam().arguments, Line::none);
    EXPECT_EQ(session->wait_for_exit(), 1);
    // The search is case-sensitive, so the trap's `Error` with a capital would not satisfy it.
    EXPECT_NE(session->local_bytes().find("error"), std::string::npos) << session->local_bytes();
    EXPECT_EQ(session->local_bytes().find("PROGRAM FAILURE"), std::string::npos);
    EXPECT_EQ(session->local_bytes().find("STARTED"), std::string::npos);
    // The lock belongs to another node, and a program that ends this early has not taken it.
    EXPECT_EQ(visit.dir.read_file("_ZOLT.XYZ"), other_node_lock);
}

INSTANTIATE_TEST_SUITE_P(
    files, game_startup_early_failure,
    ::testing::Values(EarlyFailure{"no_data_path_file", DataPathFile::removed, {"0", "_ZOLT1.CFG"}},
                      EarlyFailure{"empty_data_path_file", DataPathFile::empty, {"0", "_ZOLT1.CFG"}},
                      EarlyFailure{"no_resume_marker", DataPathFile::kept, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Flag 1 makes the program read `_ZOLT.TMP`, which this test does not write. The error trap is
// armed by then, unlike in the early failures above.
TEST(game_startup, handed_over_without_visit_state_ends_through_the_error_trap) {
    GameVisit visit;
    // Stands for the lock the previous program of the visit would have taken; a handed-over
    // program has to remove it when it fails.
    visit.dir.write_file("_ZOLT.XYZ", "TEST CALLER\r\n1\r\n");
    visit.script("game_fixture", {"print STARTED", "key"});

    auto session = visit.start("game_fixture", {"1", "_ZOLT1.CFG"}, Line::none);
    // Exit code 0 and the lock removed: the trap's end, not the early one.
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
    EXPECT_EQ(session->local_bytes().find("STARTED"), std::string::npos);
}

// The failure message names no file: the log (standard error) gets the
// file and the system's reason beside it.
struct NamedFailure {
    const char* name;
    std::vector<std::string> arguments;
    // Serves twice: it is the file removed before the start and the name expected in the log.
    const char* missing;
};

void PrintTo(const NamedFailure& one, std::ostream* out) { *out << one.name; }

class game_startup_named_failure : public ::testing::TestWithParam<NamedFailure> {};

TEST_P(game_startup_named_failure, logs_the_file_and_the_reason) {
    GameVisit visit;
    visit.dir.remove(GetParam().missing);
    visit.script("game_fixture", {"print STARTED", "key"});

    auto session = visit.start("game_fixture", GetParam().arguments, Line::none);
    EXPECT_EQ(session->wait_for_exit(), 0);
    const std::string& console = session->local_bytes();
    EXPECT_NE(console.find("Error  53 at Location"), std::string::npos) << console;
    const std::string logged = visit.dir.file(GetParam().missing) + ": No such file or directory";
    // The search begins at the message, so the log entry has to come after it. If the message is
    // missing, the inner `find` gives `npos` and this check fails too.
    EXPECT_NE(console.find(logged, console.find("Error  53")), std::string::npos) << console;
    // The log entry starts with the program's name and writes the number after a single blank,
    // where the message has two.
    EXPECT_NE(console.find("game_fixture: error 53: "), std::string::npos) << console;
}

INSTANTIATE_TEST_SUITE_P(
    files, game_startup_named_failure,
    ::testing::Values(NamedFailure{"drop_file", {"0", "_ZOLT1.CFG"}, "DOOR.SYS"},
                      NamedFailure{"visit_state", {"1", "_ZOLT1.CFG"}, "_ZOLT.TMP"}),
    [](const auto& info) { return std::string(info.param.name); });

// A failure in the own part, the game's own or one of the C++ library.
struct OwnPartFailure {
    const char* name;
    // One line of the fixture's script, run after `take_lock`, so that there is a lock to remove.
    std::string command;
    std::string error_line;
};

void PrintTo(const OwnPartFailure& one, std::ostream* out) { *out << one.name; }

class game_startup_own_part_failure : public ::testing::TestWithParam<OwnPartFailure> {};

// The caller's line is still open here, so the message must reach the caller as well as the local
// console, unlike after a failed hand-over.
TEST_P(game_startup_own_part_failure, shows_the_message_and_removes_the_lock) {
    GameVisit visit;
    visit.script("game_fixture", {"take_lock", GetParam().command});

    auto session = visit.start();
    ASSERT_TRUE(session->wait_for_caller("PROGRAM FAILURE! in VORLUND - Please notify SYSOP"))
        << session->caller().dump();
    ASSERT_TRUE(session->wait_for_caller(GetParam().error_line)) << session->caller().dump();
    EXPECT_TRUE(session->wait_for_local(GetParam().error_line)) << session->local().dump();
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
}

// `fail 61` keeps its number. Exceptions of the C++ library are turned into numbers:
// `out_of_range` into 9, `bad_alloc` into 7 and a plain `runtime_error` into 5.
INSTANTIATE_TEST_SUITE_P(
    failures, game_startup_own_part_failure,
    ::testing::Values(OwnPartFailure{"disk_full", "fail 61", "Error  61 at Location"},
                      OwnPartFailure{"index_out_of_range", "throw out_of_range", "Error  9 at Location"},
                      OwnPartFailure{"out_of_memory", "throw bad_alloc", "Error  7 at Location"},
                      OwnPartFailure{"other_library_failure", "throw runtime_error", "Error  5 at Location"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlund::harness
