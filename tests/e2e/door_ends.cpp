// The start of a door visit and every way it ends: the status bar, the time
// limit, the inactivity time-out, carrier loss, F10, the error trap and the
// silent exit, with the game-wide lock and the caller's nation record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "tests/e2e/door_visit.h"

namespace vorlund::door_e2e {
namespace {

using namespace std::chrono_literals;
using harness::DoorSys;
using harness::FakeTime;
using harness::Line;
using harness::NodeConfig;

// The bar sits on rows 24 and 25 of the local screen. It is compared there column by column; on
// the caller's side the raw bytes are searched for its texts, since the caller's screen would not
// show something sent and later cleared.
TEST(door_status_bar, shows_on_the_local_screen_only) {
    DoorVisit visit;
    visit.place_lock();
    auto& session = visit.start({"status", "lock"});
    ASSERT_TRUE(session.wait_for_local("Area: Main Menu")) << session.local().dump();
    // The untrimmed row keeps its blanks, so an offset into the string is the screen column less
    // one: offset 1 is column 2 and offset 57 is column 58.
    const std::string bar = session.local().row_untrimmed(24);
    EXPECT_EQ(bar.substr(1, 11), "TEST CALLER");
    EXPECT_EQ(bar.substr(32, 13), "VORLUND v7.00");
    EXPECT_EQ(bar.substr(57, 7), "(38400)");
    EXPECT_EQ(bar.substr(70, 4), " 29 ");
    // The left text takes 16 characters and the gap 43, so the area name starts at offset 59,
    // which is column 60.
    EXPECT_EQ(session.local().row(25), " [F10]=Force Off" + std::string(43, ' ') + "Area: Main Menu");
    for (const int column : {1, 40, 80}) {
        EXPECT_EQ(harness::pc_colour(session.local().cell(24, column).background), 2) << column;
        EXPECT_EQ(harness::pc_colour(session.local().cell(25, column).foreground), 15) << column;
    }
    EXPECT_EQ(session.local().row(1), "Key:");

    ASSERT_TRUE(session.wait_for_caller("Key: ")) << session.caller().dump();
    // The caller's page begins cleared, its first row empty.
    EXPECT_EQ(session.caller_bytes().substr(0, 18), "\x1b[1;37;40m\f\r\nKey: ");
    session.type_caller("q");
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_TRUE(session.caller().contains(closing_line)) << session.caller().dump();
    EXPECT_TRUE(session.local().contains(closing_line)) << session.local().dump();
    EXPECT_EQ(session.caller_bytes().find("Force Off"), std::string::npos);
    EXPECT_EQ(session.caller_bytes().find("VORLUND v7.00"), std::string::npos);
    EXPECT_FALSE(visit.dir.exists(lock_file));
}

// On a stdio line the caller's stream must stay free of the bar. The search for the cursor move to
// row 24 would find a bar whatever its text, while the search for the F10 label depends on the
// wording.
TEST(door_status_bar, stdio_line_gets_no_local_screen) {
    DoorVisit visit;
    auto& session = visit.start({"status"}, node_config, Line::stdio);
    ASSERT_TRUE(session.wait_for_caller("Key: ")) << session.caller().dump();
    session.type_caller("q");
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_TRUE(session.caller().contains(closing_line)) << session.caller().dump();
    EXPECT_EQ(session.caller_bytes().find("Force Off"), std::string::npos);
    EXPECT_EQ(session.caller_bytes().find("\x1b[24;"), std::string::npos);
}

// DOOR.SYS: the harness's lines with these changed.
struct DropLines {
    // Pairs of a DOOR.SYS line number, counted from 1, and its new text. Of the lines changed
    // below, 1 is the port, 2 the connect speed and 18 the seconds left.
    std::vector<std::pair<int, std::string>> changed;
    bool lf_only = false;

    // Starts from the harness's defaults on each call and replaces just the listed lines, so an
    // empty list leaves the default caller, TEST CALLER at 38400.
    DoorSys door_sys() const {
        DoorSys door_sys;
        for (const auto& [line, text] : changed) door_sys.set(line, text);
        door_sys.lf_only = lf_only;
        return door_sys;
    }
};

struct StartCase {
    const char* name;
    // Chooses how the door starts: "/L" is the sysop at the local console, "*" and a name is a
    // local user of that name, and node_config is a visit that reads the drop file.
    std::string start_parameter;
    DropLines drop_lines;
    NodeConfig config;
    std::string chain_txt;   // written when not empty
    Line line;
    std::string user;        // on the status bar
    std::string speed;
    // The minutes left: a limit of 40 minutes shows 40 or 39, as the
    // rounded limit falls just after or before the clock's minute.
    std::vector<std::string> minutes;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// the type. Without it a failing case would be printed as raw bytes.
void PrintTo(const StartCase& one, std::ostream* out) { *out << one.name; }

class door_start : public ::testing::TestWithParam<StartCase> {};

TEST_P(door_start, takes_the_visit_from_the_start_parameter) {
    const StartCase& start = GetParam();
    DoorVisit visit(start.drop_lines.door_sys(), start.config);
    if (!start.chain_txt.empty()) visit.dir.write_file("CHAIN.TXT", start.chain_txt);
    auto& session = visit.start({"status"}, start.start_parameter, start.line);
    ASSERT_TRUE(session.wait_for_local("Key: ")) << session.local().dump();
    // The bar may reach the screen after the prompt: wait for the whole of it.
    const auto shown = [&] {
        const std::string row = session.local().row_untrimmed(24);
        // The extra blank pins the end of the name: "SYSOP " does not match a longer name that
        // begins with SYSOP.
        return row.substr(1, start.user.size() + 1) == start.user + " " &&
               row.substr(57, start.speed.size()) == start.speed &&
               std::ranges::find(start.minutes, row.substr(70, 4)) != start.minutes.end();
    };
    // A wait that runs out does not end the test here; the three expectations below then tell
    // which part of the bar is wrong.
    session.wait_until(shown);
    const std::string bar = session.local().row_untrimmed(24);
    EXPECT_EQ(bar.substr(1, start.user.size() + 1), start.user + " ") << session.local().dump();
    EXPECT_EQ(bar.substr(57, start.speed.size()), start.speed);
    EXPECT_THAT(start.minutes, ::testing::Contains(bar.substr(70, 4)));
    // The visit is ended at the local keyboard, which serves the cases without a line as well as
    // those on a port.
    session.type_local("q");
    ASSERT_EQ(session.wait_for_exit(), 0);
}

// A BBS of type 2, which leaves CHAIN.TXT beside the drop file.
NodeConfig chain_config(std::optional<std::string> drop_file_path = std::nullopt) {
    NodeConfig config;
    config.host_bbs_code = 2;
    config.drop_file_path = std::move(drop_file_path);
    return config;
}

NodeConfig locked_config(std::string rate) {
    NodeConfig config;
    // A locked rate may differ from the speed the caller connected at: with 19200 here and 2400 in
    // the drop file, the bar shows (2400).
    config.locked_dte_rate = std::move(rate);
    return config;
}

// A limit of 600 seconds shows as 9 minutes, and 5000 seconds, over 83 minutes, is cut to 40. With
// a chain file the user's name comes from its third line and not from the drop file. The case name
// becomes part of the test name, so it has to be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    forms, door_start,
    ::testing::Values(
        StartCase{"sysop", "/L", {}, {}, "", Line::none, "SYSOP", "(Local)", {" 39 ", " 40 "}},
        StartCase{"named_user", "*Ann Other", {}, {}, "", Line::none, "Ann Other", "(Local)", {" 39 ", " 40 "}},
        StartCase{"local_logon_keeps_the_drop_file_limit", node_config, DropLines{{{1, "COM0:"}, {18, "600"}}}, {},
                  "", Line::none, "TEST CALLER", "(Local)", {" 9  "}},
        StartCase{"limit_is_at_most_40_minutes", node_config, DropLines{{{18, "5000"}}}, {}, "", Line::com1,
                  "TEST CALLER", "(38400)", {" 39 ", " 40 "}},
        StartCase{"line_feed_drop_file", node_config, DropLines{{}, true}, {}, "", Line::com1, "TEST CALLER",
                  "(38400)", {" 29 "}},
        StartCase{"chain_file_names_the_user", node_config, {}, chain_config(),
                  "1\r\nTHE ALIAS\r\nCHAINED NAME\r\n", Line::com1, "CHAINED NAME", "(38400)", {" 29 "}},
        StartCase{"locked_rate_keeps_the_connect_speed", node_config, DropLines{{{2, "2400"}}},
                  locked_config("19200"), "", Line::com1, "TEST CALLER", "(2400)", {" 29 "}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    std::vector<std::string> words;
    NodeConfig config;
    std::string chain_txt;
    const char* drop_file_name;   // where DOOR.SYS lies; nullptr: nowhere
    // A start-up that fails opens no line: the visit needs none.
    Line line;
    std::string error_line;
};

void PrintTo(const FailureCase& one, std::ostream* out) { *out << one.name; }

class door_failure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(door_failure, shows_the_error_and_removes_the_lock) {
    const FailureCase& failure = GetParam();
    DoorVisit visit({}, failure.config);
    // The visit comes with its own DOOR.SYS; removing it first lets a case put the file under
    // another name or leave it out.
    visit.dir.remove("DOOR.SYS");
    if (failure.drop_file_name != nullptr) visit.dir.write_door_sys(failure.drop_file_name, {});
    if (!failure.chain_txt.empty()) visit.dir.write_file("CHAIN.TXT", failure.chain_txt);
    visit.place_lock();
    visit.place_nation();
    auto& session = visit.start(failure.words, node_config, failure.line);
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_TRUE(session.local().contains("PROGRAM FAILURE! in VORLUND - Please notify SYSOP"))
        << session.local().dump();
    EXPECT_TRUE(session.local().contains(failure.error_line)) << session.local().dump();
    EXPECT_FALSE(visit.dir.exists(lock_file));
    // These are the numbers the record had before the visit: the error trap does not save it. An
    // ending that saves leaves 555 as the second number.
    expect_nation(visit, {3, 100});
}

INSTANTIATE_TEST_SUITE_P(
    kinds, door_failure,
    ::testing::Values(
        FailureCase{"in_a_screen", {"failure", "lock", "nation"}, {}, "", "DOOR.SYS", Line::com1,
                    "Error  53 at Location Main Menu"},
        FailureCase{"missing_drop_file", {"status", "lock"}, {}, "", nullptr, Line::none, "Error  53 at Location"},
        FailureCase{"missing_chain_file", {"status", "lock"}, chain_config(), "", "DOOR.SYS", Line::none,
                    "Error  53 at Location"},
        FailureCase{"short_chain_file", {"status", "lock"}, chain_config(), "1\r\nALIAS\r\n", "DOOR.SYS",
                    Line::none, "Error  62 at Location"},
        FailureCase{"drop_file_path_too_short_for_the_chain_file", {"status", "lock"}, chain_config("D.SYS"), "",
                    "D.SYS", Line::none, "Error  5 at Location"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(door_failure, reaches_the_caller_with_the_two_blanks) {
    DoorVisit visit;
    visit.place_lock();
    auto& session = visit.start({"failure", "lock"});
    ASSERT_EQ(session.wait_for_exit(), 0);
    // Compared as bytes because the blank before the first line end counts here, and so does the
    // order after "Failing"; on a screen such a blank looks the same as an empty cell.
    EXPECT_NE(session.caller_bytes().find("Failing\r\nPROGRAM FAILURE! in VORLUND - Please notify SYSOP \r\n"
                                          "Error  53 at Location Main Menu\r\n"),
              std::string::npos)
        << session.caller().dump();
    EXPECT_FALSE(visit.dir.exists(lock_file));
}

TEST(door_failure, stdio_line_gets_the_report_without_the_local_screen) {
    DoorVisit visit;
    auto& session = visit.start({"failure"}, node_config, Line::stdio);
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_NE(session.caller_bytes().find("PROGRAM FAILURE! in VORLUND - Please notify SYSOP \r\n"
                                          "Error  53 at Location Main Menu\r\n"),
              std::string::npos)
        << session.caller().dump();
    EXPECT_EQ(session.caller_bytes().find("\x1b[2;1H"), std::string::npos);
}

// Before the hub has taken the lock, it may be another node's.
TEST(door_failure, leaves_a_lock_the_visit_does_not_hold) {
    DoorVisit visit;
    visit.place_lock();
    auto& session = visit.start({"failure"});
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_TRUE(session.caller().contains("Error  53 at Location Main Menu")) << session.caller().dump();
    ASSERT_TRUE(visit.dir.exists(lock_file));
    // Without the word "lock" the visit does not hold the file, so the error trap has to leave it
    // alone. The content is compared as well, since a lock removed and written anew would also
    // exist.
    EXPECT_EQ(visit.dir.read_file(lock_file), other_node_lock);
}

TEST(door_time_limit, ends_the_visit_at_the_first_line_and_saves_the_nation) {
    DoorVisit visit(DoorSys{}.set(18, "0"));
    visit.place_lock();
    visit.place_nation();
    auto& session = visit.start({"status", "lock", "nation"}, node_config, Line::com1, FakeTime("+0", "x10"));
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_NE(session.caller_bytes().find("\x1b[1;31;40mTIME LIMIT EXCEEDED!\r\n"), std::string::npos)
        << session.caller().dump();
    EXPECT_TRUE(session.caller().contains(closing_line)) << session.caller().dump();
    EXPECT_EQ(session.caller_bytes().find("Key: "), std::string::npos);
    EXPECT_FALSE(visit.dir.exists(lock_file));
    // Unlike the error trap and F10, the time limit saves the record: 555 replaces 100, and the 3
    // stays.
    expect_nation(visit, {3, 555});
}

// A limit that falls after midnight holds before it and ends the visit once
// it has passed.
TEST(door_time_limit, falls_due_across_midnight) {
    // The limit is 00:00:29; the inactivity time-out would come at 00:02:30.
    DoorVisit visit(DoorSys{}.set(18, "60"));
    // Counted in seconds of the day, the start is 86370 and the limit 29, so a plain comparison
    // would take the limit for passed at once; the answer to "a" shows that it does not. At x30
    // the 4 real seconds below are 120 on the door's clock, which ends up past the limit and one
    // minute short of the inactivity time-out.
    auto& session =
        visit.start({"input", "line", "line"}, node_config, Line::com1, FakeTime("@2027-01-01 23:59:30", "x30"));
    ASSERT_TRUE(session.wait_for_caller("line> ")) << session.caller().dump();
    session.type_caller("a\r");
    ASSERT_TRUE(session.wait_for_caller("<A> 1 0")) << session.caller().dump();
    session.pump_for(4000ms);   // to 00:01:30
    session.type_caller("b\r");
    ASSERT_EQ(session.wait_for_exit(), 0);
    // The line end of the answer is the first line written past the limit.
    EXPECT_NE(session.caller_bytes().find("line> B\r\n\x1b[1;31;40mTIME LIMIT EXCEEDED!"), std::string::npos)
        << session.caller().dump();
    // The first and the last match are the same place when the message was sent once; the lines
    // written after it must not raise it again.
    EXPECT_EQ(session.caller_bytes().find("TIME LIMIT"), session.caller_bytes().rfind("TIME LIMIT"));
    EXPECT_TRUE(session.caller().contains(closing_line)) << session.caller().dump();
}

struct TimeOutCase {
    const char* name;
    std::string start;
};

void PrintTo(const TimeOutCase& one, std::ostream* out) { *out << one.name; }

class door_inactivity : public ::testing::TestWithParam<TimeOutCase> {};

TEST_P(door_inactivity, returns_a_silent_caller_to_the_bbs_after_3_minutes) {
    DoorVisit visit;
    visit.place_lock();
    // At x60 three minutes take three real seconds, well within the 20 allowed for the message
    // below.
    auto& session = visit.start({"wait", "lock"}, node_config, Line::com1, FakeTime(GetParam().start, "x60"));
    ASSERT_TRUE(session.wait_for_caller("Command: ")) << session.caller().dump();
    // Keys do not move the deadline.
    session.type_caller("abc");
    ASSERT_TRUE(session.wait_for_caller("No input in 3 minutes!  Returning to BBS.", 20s))
        << session.caller().dump();
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_NE(session.caller_bytes().find("Command: ABC\r\n\r\nNo input in 3 minutes!  Returning to BBS.\r\n"),
              std::string::npos);
    EXPECT_TRUE(session.caller().contains(closing_line)) << session.caller().dump();
    EXPECT_EQ(session.caller_bytes().find("TIME LIMIT"), std::string::npos);
    EXPECT_FALSE(visit.dir.exists(lock_file));
}

INSTANTIATE_TEST_SUITE_P(
    clocks, door_inactivity,
    ::testing::Values(TimeOutCase{"in_the_morning", "@2027-01-01 10:00:00"},
                      TimeOutCase{"across_midnight", "@2027-01-01 23:58:30"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(door_inactivity, never_ends_a_local_visit) {
    DoorVisit visit;
    auto& session = visit.start({"wait"}, "/L", Line::none, FakeTime("@2027-01-01 10:00:00", "x120"));
    ASSERT_TRUE(session.wait_for_local("Command: ")) << session.local().dump();
    // At x120 this is past the 3 minutes a silent caller gets and far below the time limit of a
    // local visit, so the visit has no other reason to end here.
    session.pump_for(2500ms);   // 5 faked minutes
    ASSERT_TRUE(session.running());
    EXPECT_FALSE(session.local().contains("No input")) << session.local().dump();
    session.type_local("\r");
    EXPECT_EQ(session.wait_for_exit(), 0);
}

struct CarrierCase {
    const char* name;
    std::vector<std::string> words;
    NationAfter nation;
};

void PrintTo(const CarrierCase& one, std::ostream* out) { *out << one.name; }

class door_carrier_loss : public ::testing::TestWithParam<CarrierCase> {};

TEST_P(door_carrier_loss, ends_the_visit_and_forfeits_a_turn_under_way) {
    DoorVisit visit;
    visit.place_lock();
    visit.place_nation();
    auto& session = visit.start(GetParam().words);
    ASSERT_TRUE(session.wait_for_caller("Command: ")) << session.caller().dump();
    session.hang_up();
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_FALSE(visit.dir.exists(lock_file));
    expect_nation(visit, GetParam().nation);
    EXPECT_FALSE(session.local().contains("Closing")) << session.local().dump();
}

// During a turn the record is saved with its first number at 0, so hanging up does not win the
// turn back. Between turns it stays as it was before the visit, 3 and 100.
INSTANTIATE_TEST_SUITE_P(
    turns, door_carrier_loss,
    ::testing::Values(CarrierCase{"during_a_turn", {"wait", "lock", "nation", "turn"}, {0, 555}},
                      CarrierCase{"between_turns", {"wait", "lock", "nation"}, {3, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(door_carrier_loss, leaves_a_lock_the_visit_does_not_hold) {
    DoorVisit visit;
    visit.place_lock();
    auto& session = visit.start({"wait"});
    ASSERT_TRUE(session.wait_for_caller("Command: ")) << session.caller().dump();
    session.hang_up();
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_EQ(visit.dir.read_file(lock_file), other_node_lock);
}

TEST(door_carrier_loss, sigterm_ends_a_local_visit_the_same_way) {
    DoorVisit visit;
    visit.place_lock();
    // A visit without a line has no carrier to lose, so SIGTERM takes its place. Exit code 0 shows
    // that the door ended by itself and was not killed by the signal.
    auto& session = visit.start({"wait", "lock"}, "/L", Line::none);
    ASSERT_TRUE(session.wait_for_local("Command: ")) << session.local().dump();
    session.terminate();
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_FALSE(visit.dir.exists(lock_file));
}

TEST(door_force_off, f10_sends_the_caller_back_without_saving) {
    DoorVisit visit;
    visit.place_lock();
    visit.place_nation();
    // The same words as in the carrier case during a turn, which leaves 0 and 555; after F10 the
    // record must still be 3 and 100.
    auto& session = visit.start({"wait", "lock", "nation", "turn"});
    ASSERT_TRUE(session.wait_for_local("Command: ")) << session.local().dump();
    session.press_f10();
    ASSERT_EQ(session.wait_for_exit(), 0);
    for (auto* screen : {&session.caller(), &session.local()}) {
        EXPECT_TRUE(screen->contains("Sysop has requested that you return to VORLUND TEST BBS")) << screen->dump();
        EXPECT_TRUE(screen->contains("«Closing VORLUND Door and Returning to BBS -- Please Wait »")) << screen->dump();
    }
    // The caller's bytes are in code page 437, where the opening quotation mark is AE; the screens
    // turn it into the character tested above. The literal is split because C is a hexadecimal
    // digit and would otherwise join the escape.
    EXPECT_NE(session.caller_bytes().find("\x1b[1;33;40mVORLUND TEST BBS\r\n\r\n\r\n\x1b[1;37;40m\xAE" "Closing"),
              std::string::npos);
    EXPECT_FALSE(visit.dir.exists(lock_file));
    expect_nation(visit, {3, 100});
}

TEST(door_abort, clears_the_screen_without_a_message) {
    DoorVisit visit;
    visit.place_lock();
    visit.place_nation();
    auto& session = visit.start({"abort", "lock", "nation"});
    ASSERT_EQ(session.wait_for_exit(), 0);
    // The line is closed before the screen is cleared.
    EXPECT_EQ(session.caller_bytes(), "Aborting\r\n");
    // The clearing shows on the local side: the text that the caller keeps is absent here.
    EXPECT_FALSE(session.local().contains("Aborting")) << session.local().dump();
    EXPECT_FALSE(visit.dir.exists(lock_file));
    expect_nation(visit, {3, 100});
}

}  // namespace
}  // namespace vorlund::door_e2e
