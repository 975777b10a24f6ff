// The harness itself: its screens, its files, and the line fixture driven
// from the console, the caller's line and the clock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/harness/harness.h"

namespace vorlund::harness {
namespace {

using namespace std::chrono_literals;

// ---------------------------------------------------------------------------
// Screens.

struct ColourCase {
    const char* name;
    // Fed to an empty screen just before one letter, whose cell then shows the colours in force.
    const char* sequence;
    // Numbers follow the terminal's order, where 1 is red and 4 is blue, not the PC's. -1 stands
    // for a colour outside the palette.
    int foreground;
    int background;
};

void PrintTo(const ColourCase& one, std::ostream* out) { *out << one.name; }

class harness_screen_colour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(harness_screen_colour, reads_palette_numbers) {
    Screen screen;
    screen.feed(std::string(GetParam().sequence) + "X");
    const Cell cell = screen.cell(1, 1);
    EXPECT_EQ(cell.text, "X");
    EXPECT_EQ(cell.foreground, GetParam().foreground);
    EXPECT_EQ(cell.background, GetParam().background);
}

// Bold adds 8 to a foreground below 8: 3 becomes 11 and the default 7 becomes 15, while the
// background stays as it is. An RGB foreground has no number and reads as -1, with the background
// still 0.
INSTANTIATE_TEST_SUITE_P(
    sequences, harness_screen_colour,
    ::testing::Values(ColourCase{"untouched", "", 7, 0},
                      ColourCase{"yellow_on_blue", "\x1b[33;44m", 3, 4},
                      ColourCase{"bold_is_bright", "\x1b[1;33;44m", 11, 4},
                      ColourCase{"bold_default", "\x1b[1m", 15, 0},
                      ColourCase{"reset_after_colour", "\x1b[1;31;42m\x1b[0m", 7, 0},
                      ColourCase{"bright_codes", "\x1b[93;104m", 11, 12},
                      ColourCase{"indexed_256", "\x1b[38;5;12;48;5;6m", 12, 6},
                      ColourCase{"indexed_low_with_bold", "\x1b[1;38;5;2m", 10, 0},
                      ColourCase{"rgb", "\x1b[38;2;10;20;30m", -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(harness_screen, pc_colour_swaps_red_and_blue_and_yellow_and_cyan) {
    // The two orders differ in that the lowest and the third bit change places: 1 becomes 4, 3
    // becomes 6, and 2 stays. The brightness bit is kept, so 9 becomes 12.
    const int pc_of_ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int ansi = 0; ansi < 16; ++ansi) EXPECT_EQ(pc_colour(ansi), pc_of_ansi[ansi]) << ansi;
    EXPECT_EQ(pc_colour(-1), -1);
}

TEST(harness_screen, rows_cells_cursor_and_split_utf8) {
    Screen screen;
    // The text starts in column 5 and takes six columns with its blanks, so the box character
    // lands in column 11 and the cursor in column 12.
    screen.feed("\x1b[2J\x1b[3;5Habc   ");
    // A read from a terminal may end in the middle of a character, so the screen has to keep the
    // first bytes until the next feed completes them.
    screen.feed("\xe2\x95");   // the first two bytes of a box character
    screen.feed("\x94");
    EXPECT_EQ(screen.row(3), "    abc   ╔");
    // The size counts bytes, not columns: 79 one-byte cells and one of three bytes make 82.
    EXPECT_EQ(screen.row_untrimmed(3).size(), 80u + 2u);   // one 3-byte glyph
    EXPECT_EQ(screen.row(1), "");
    EXPECT_TRUE(screen.contains("abc   ╔"));
    EXPECT_FALSE(screen.contains("abcd"));
    EXPECT_EQ(screen.cell(3, 11).code_point, U'╔');
    EXPECT_EQ(screen.cursor_row(), 3);
    EXPECT_EQ(screen.cursor_column(), 12);
    EXPECT_NE(screen.dump().find(" 3 |    abc   ╔\n"), std::string::npos) << screen.dump();
}

TEST(harness_screen, cp437_upper_half_and_controls) {
    EXPECT_EQ(cp437_to_utf8("\xC9\xCD\xBB"), "╔═╗");
    EXPECT_EQ(cp437_to_utf8("\x80\xAE\xAF\xB0\xDB\xE1\xFE\xFF"), "Ç«»░█ß■\u00A0");
    // The length is given because the text ends in a zero byte, at which a plain C string would
    // stop. Controls and escape sequences have to pass unchanged, or the screen could not act on
    // them.
    EXPECT_EQ(cp437_to_utf8(std::string("\x1b[0m\r\n\x07\x08\x7f\x00", 10)),
              std::string("\x1b[0m\r\n\x07\x08\x7f\x00", 10));
    EXPECT_EQ(cp437_to_utf8("Plain text 123"), "Plain text 123");
}

// ---------------------------------------------------------------------------
// Files.

TEST(harness_files, fresh_directory_names_itself_and_is_removed) {
    // Declared outside the block, so the path can still be tested after the directory object is
    // gone.
    std::filesystem::path kept;
    {
        GameDir dir;
        kept = dir.path();
        EXPECT_EQ(dir.read_file("_ZOLT.PAT"), dir.path().string() + "/\r\n");
        EXPECT_EQ(dir.data_path().back(), '/');
        dir.write_file("X.TXT", "abc");
        EXPECT_TRUE(dir.exists("X.TXT"));
        dir.remove("X.TXT");
        EXPECT_FALSE(dir.exists("X.TXT"));
        EXPECT_THROW(dir.read_file("X.TXT"), std::runtime_error);
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

// The fields follow one another without separators: 25 + 20 + 20 + 75 + 10 + 150 + 2 = 302 bytes,
// with text filled up by blanks.
TEST(harness_files, node_config_record_layout) {
    GameDir dir;
    NodeConfig config;
    config.bbs_name = "THE BOARD";
    config.locked_dte_rate = "19200";
    // The two bytes differ, so the check at offset 300 can tell the order: the low byte 02 comes
    // first.
    config.host_bbs_code = 0x0102;
    dir.write_node_config("_ZOLT1.CFG", config);
    const std::string record = dir.read_file("_ZOLT1.CFG");
    ASSERT_EQ(record.size(), 302u);
    EXPECT_EQ(record.substr(0, 25), "THE BOARD                ");
    EXPECT_EQ(record.substr(25, 20), "JOHN" + std::string(16, ' '));
    EXPECT_EQ(record.substr(45, 20), "SMITH" + std::string(15, ' '));
    const std::string drop_path = dir.file("DOOR.SYS");
    // The path must have at most 75 characters, the width of the field, for this subtraction of
    // unsigned sizes to hold.
    EXPECT_EQ(record.substr(65, 75), drop_path + std::string(75 - drop_path.size(), ' '));
    EXPECT_EQ(record.substr(140, 10), "19200     ");
    EXPECT_EQ(record.substr(150, 150), std::string(150, ' '));
    EXPECT_EQ(record.substr(300), "\x02\x01");
}

TEST(harness_files, door_sys_lines_and_line_ends) {
    GameDir dir;
    dir.write_door_sys("DOOR.SYS", DoorSys{}.set(10, "ANN CALLER"));
    const auto lines = dir.read_lines("DOOR.SYS");
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[0], "COM1:");
    EXPECT_EQ(lines[9], "ANN CALLER");
    EXPECT_EQ(lines[17], "1800");
    EXPECT_EQ(lines[19], "GR");
    EXPECT_EQ(lines[35], "TESTER");
    EXPECT_EQ(lines[51], "");

    DoorSys long_lf;
    long_lf.lf_only = true;
    long_lf.set(60, "LAST");
    dir.write_door_sys("LF.SYS", long_lf);
    const std::string text = dir.read_file("LF.SYS");
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.substr(0, 12), "COM1:\n38400\n");
    EXPECT_EQ(text.substr(text.size() - 6), "\nLAST\n");
}

// A news entry starts with a lone line feed, so a single LF or CR has to stay inside its line. An
// empty line is kept, and so is a last line without an end.
TEST(harness_files, read_lines_splits_at_cr_lf_only) {
    GameDir dir;
    dir.write_file("_ZOLT.NWS", "first\r\n\nheadline\r\nin\rside\r\n\r\nlast");
    const std::vector<std::string> expected = {"first", "\nheadline", "in\rside", "", "last"};
    EXPECT_EQ(dir.read_lines("_ZOLT.NWS"), expected);
    dir.write_resume_marker(1, "_ZOLT2.CFG");
    EXPECT_EQ(dir.read_file("_ZOLT.POS"), "1\r\n_ZOLT2.CFG\r\n");
}

TEST(harness_files, raw_nation_records) {
    GameDir dir;
    // Two blank records; the second starts at byte 189, and the offsets added to 189 below are
    // positions inside it.
    std::string file(189 * 2, ' ');
    file.replace(189, 13, "PRESIDENT TWO");
    file[189 + 75] = '\x34';
    file[189 + 76] = '\x12';
    // Seven bytes do not make a third record: the count stays at 2, and asking for record 3 throws
    // as record 0 does, since numbers start at one.
    file += "partial";
    dir.write_file("_ZOLT.PLA", file);
    EXPECT_EQ(dir.record_count(), 2);
    const auto second = dir.read_record_bytes(2);
    ASSERT_EQ(second.size(), 189u);
    // The low byte comes first in the file, so 34 12 reads as 0x1234.
    EXPECT_EQ(field_int16(second, 75), 0x1234);
    EXPECT_EQ(field_text(second, 0, 25), "PRESIDENT TWO");
    EXPECT_EQ(field_text(second, 25, 25), "");
    EXPECT_EQ(dir.read_player(2).real_name.trimmed(), "PRESIDENT TWO");
    EXPECT_THROW(dir.read_record_bytes(3), std::runtime_error);
    EXPECT_THROW(dir.read_record_bytes(0), std::runtime_error);
}

// ---------------------------------------------------------------------------
// The line fixture on real pseudo-terminals.

const char* const ready = "FIXTURE READY ╔═╗";
// The same text as it travels on the line: box characters as single CP437 bytes, with the colour
// sequence before and the reset and line end after.
const char* const ready_on_line = "\x1b[1;33;44mFIXTURE READY \xC9\xCD\xBB\x1b[0m\r\n";

std::string line_fixture() { return bin_program("line_fixture").string(); }

// The program's own argument has to agree with the line the session gives it; a caller on COM1 and
// one on stdio are both remote.
const char* mode_of(Line line) { return line == Line::none ? "local" : "remote"; }

// Requires the ready text in row 1 and nothing printed after it. The text is 14 characters and
// three box characters long, hence 17 columns, and its line end leaves the cursor at the start of
// row 2.
void expect_yellow_on_blue_ready(const Screen& screen) {
    for (int column = 1; column <= 17; ++column) {
        EXPECT_EQ(pc_colour(screen.cell(1, column).foreground), 14) << column << "\n" << screen.dump();
        EXPECT_EQ(pc_colour(screen.cell(1, column).background), 1) << column;
    }
    EXPECT_EQ(screen.cell(1, 15).code_point, U'╔');
    EXPECT_EQ(screen.cell(1, 16).code_point, U'═');
    EXPECT_EQ(screen.cell(1, 17).code_point, U'╗');
    EXPECT_EQ(screen.cursor_row(), 2);
    EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(harness_line, both_screens_show_colours_and_box_characters) {
    GameDir dir;
    Session visit(dir, line_fixture(), {"remote"});
    ASSERT_TRUE(visit.wait_for_local(ready)) << visit.local().dump();
    ASSERT_TRUE(visit.wait_for_caller(ready)) << visit.caller().dump();
    EXPECT_EQ(visit.local().row(1), ready);
    EXPECT_EQ(visit.caller().row(1), ready);
    expect_yellow_on_blue_ready(visit.local());
    expect_yellow_on_blue_ready(visit.caller());
    // Compared from the first byte, so anything sent ahead of the ready text would fail, even if
    // it left no mark on the screen.
    EXPECT_EQ(visit.caller_bytes().substr(0, std::string(ready_on_line).size()), ready_on_line);

    // After the reset, new text is grey on black again.
    visit.type_caller("g");
    ASSERT_TRUE(visit.wait_for_caller("R:g")) << visit.caller().dump();
    const Cell after = visit.caller().cell(2, 1);
    EXPECT_EQ(after.text, "R");
    EXPECT_EQ(after.foreground, 7);
    EXPECT_EQ(after.background, 0);
}

enum class Side { local, caller };

struct KeyCase {
    const char* name;
    Side side;
    // Sent as typed text, except that "F8" stands for the function key itself.
    const char* keys;
    const char* local_text;
    const char* line_bytes;
};

void PrintTo(const KeyCase& one, std::ostream* out) { *out << one.name; }

class harness_line_keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(harness_line_keys, reach_the_program_and_echo_on_both_screens) {
    const KeyCase& key = GetParam();
    GameDir dir;
    Session visit(dir, line_fixture(), {"remote"});
    ASSERT_TRUE(visit.wait_for_caller(ready)) << visit.caller().dump();
    // The search for the echo starts at this offset, so bytes that came before the key can't
    // satisfy it.
    const std::size_t before = visit.caller_bytes().size();
    if (key.side == Side::local) {
        if (std::string(key.keys) == "F8") {
            visit.press_f8();
        } else {
            visit.type_local(key.keys);
        }
    } else {
        visit.type_caller(key.keys);
    }
    EXPECT_TRUE(visit.wait_for_local(key.local_text)) << visit.local().dump();
    EXPECT_TRUE(visit.wait_for_caller_bytes(key.line_bytes, before)) << visit.caller().dump();
    // The caller's side ends the program in each case, also when the tested key came from the
    // console.
    visit.type_caller("q");
    EXPECT_TRUE(visit.wait_for_caller("BYE")) << visit.caller().dump();
    EXPECT_EQ(visit.wait_for_exit(), 0);
    // The program leaves this file when it loses the carrier; an ordinary end must not look like a
    // loss.
    EXPECT_FALSE(dir.exists("carrier.txt"));
}

// The echo's first letter names the side the key came from, L or R. Cursor up arrives as the PC's
// extended key, a zero and scan code 72, and F8 arrives as escape.
INSTANTIATE_TEST_SUITE_P(
    cases, harness_line_keys,
    ::testing::Values(KeyCase{"local_letter", Side::local, "a", "L:a", "L:a\r\n"},
                      KeyCase{"local_cursor_up", Side::local, "\x1b[A", "L:0,72", "L:0,72\r\n"},
                      KeyCase{"local_f8_as_escape", Side::local, "F8", "L:ESC", "L:ESC\r\n"},
                      KeyCase{"caller_letter", Side::caller, "b", "R:b", "R:b\r\n"},
                      KeyCase{"caller_digit", Side::caller, "7", "R:7", "R:7\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(harness_line, f10_forces_off) {
    GameDir dir;
    Session visit(dir, line_fixture(), {"remote"});
    ASSERT_TRUE(visit.wait_for_local(ready)) << visit.local().dump();
    visit.press_f10();
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_TRUE(visit.local().contains("FORCE OFF")) << visit.local().dump();
    // Looked for in the bytes as well, because the console's screen alone would not show that the
    // caller was told.
    EXPECT_NE(visit.caller_bytes().find("FORCE OFF"), std::string::npos);
    EXPECT_FALSE(dir.exists("carrier.txt"));
}

struct LossCase {
    const char* name;
    Line line;
    bool hang_up;   // else SIGTERM
};

void PrintTo(const LossCase& one, std::ostream* out) { *out << one.name; }

class harness_line_carrier : public ::testing::TestWithParam<LossCase> {};

// A hang-up and a SIGTERM have to end alike: the program notes the loss and exits with 0. Had the
// signal killed it, wait_for_exit would give the negative signal number.
TEST_P(harness_line_carrier, loss_is_seen_and_the_program_ends) {
    GameDir dir;
    Session visit(dir, line_fixture(), {mode_of(GetParam().line)}, GetParam().line);
    ASSERT_TRUE(visit.wait_for_caller(ready)) << visit.caller().dump();
    if (GetParam().hang_up) {
        visit.hang_up();
    } else {
        visit.terminate();
    }
    EXPECT_EQ(visit.wait_for_exit(), 0);
    // Reading a missing file throws, so its absence is reported here as a plain failure first.
    ASSERT_TRUE(dir.exists("carrier.txt"));
    EXPECT_EQ(dir.read_file("carrier.txt"), "LOST\r\n");
}

INSTANTIATE_TEST_SUITE_P(cases, harness_line_carrier,
                         ::testing::Values(LossCase{"com1_hang_up", Line::com1, true},
                                           LossCase{"stdio_hang_up", Line::stdio, true},
                                           LossCase{"com1_sigterm", Line::com1, false},
                                           LossCase{"stdio_sigterm", Line::stdio, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(harness_line, caller_on_stdio_has_no_console) {
    GameDir dir;
    Session visit(dir, line_fixture(), {"remote"}, Line::stdio);
    ASSERT_TRUE(visit.wait_for_caller(ready)) << visit.caller().dump();
    EXPECT_FALSE(dir.exists("COM1"));
    EXPECT_EQ(visit.caller_bytes().substr(0, std::string(ready_on_line).size()), ready_on_line);
    expect_yellow_on_blue_ready(visit.caller());
    visit.type_caller("z");
    ASSERT_TRUE(visit.wait_for_caller("R:z")) << visit.caller().dump();
    // Typing at a console that this session does not have is an error in the test itself, so the
    // harness throws instead of dropping the key.
    EXPECT_THROW(visit.type_local("a"), std::logic_error);
    visit.type_caller("q");
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_TRUE(visit.local_bytes().empty());
}

// The mirror of the stdio case: the console works, while typing or hanging up on the line throws
// and no byte is recorded for the caller.
TEST(harness_line, local_visit_has_no_line) {
    GameDir dir;
    Session visit(dir, line_fixture(), {"local"}, Line::none);
    ASSERT_TRUE(visit.wait_for_local(ready)) << visit.local().dump();
    EXPECT_FALSE(dir.exists("COM1"));
    EXPECT_THROW(visit.type_caller("a"), std::logic_error);
    EXPECT_THROW(visit.hang_up(), std::logic_error);
    visit.type_local("q");
    EXPECT_TRUE(visit.wait_for_local("BYE")) << visit.local().dump();
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_TRUE(visit.caller_bytes().empty());
}

TEST(harness_line, signal_and_destruction_end_a_program) {
    GameDir dir;
    {
        Session visit(dir, line_fixture(), {"local"}, Line::none);
        ASSERT_TRUE(visit.wait_for_local(ready)) << visit.local().dump();
        // A wait that runs out gives no value and leaves the program alone, which the next check
        // confirms.
        EXPECT_EQ(visit.wait_for_exit(300ms), std::nullopt);
        EXPECT_TRUE(visit.running());
        visit.send_signal(SIGKILL);
        EXPECT_EQ(visit.wait_for_exit(), -SIGKILL);
        EXPECT_FALSE(visit.running());
    }
    // Kept outside the block because the session, and with it pid(), is gone when the check is
    // made.
    pid_t left_running = 0;
    {
        Session visit(dir, line_fixture(), {"remote"});
        ASSERT_TRUE(visit.wait_for_local(ready)) << visit.local().dump();
        left_running = visit.pid();
    }
    // Signal 0 sends nothing and just asks whether the process exists. An ended child that nobody
    // has waited for still exists, so the destructor has to collect it too.
    EXPECT_NE(kill(left_running, 0), 0) << "the destructor left the program running";
}

TEST(harness_line, a_missing_program_fails_to_start) {
    GameDir dir;
    // The failure comes from the constructor, not as an exit code later on.
    EXPECT_THROW(Session(dir, "NO-SUCH.OVL", {}, Line::none), std::runtime_error);
}

TEST(harness_line, fake_clock_starts_at_the_given_time) {
    GameDir dir;
    Session visit(dir, line_fixture(), {"remote"}, Line::com1, FakeTime("@2027-03-04 10:20:30"));
    ASSERT_TRUE(visit.wait_for_caller(ready)) << visit.caller().dump();
    visit.type_caller("t");
    // The last digit of the minute and the seconds are left open, so a slow start is no failure
    // until the faked clock reaches 10:30.
    ASSERT_TRUE(visit.wait_for_local("TIME 03-04-2027 10:2")) << visit.local().dump();
    EXPECT_TRUE(visit.wait_for_caller("TIME 03-04-2027 10:2")) << visit.caller().dump();
}

TEST(harness_line, fast_fake_clock_shortens_a_pause) {
    GameDir dir;
    Session visit(dir, line_fixture(), {"remote"}, Line::com1, FakeTime("@2027-01-01 10:00:00", "x30"));
    ASSERT_TRUE(visit.wait_for_caller(ready)) << visit.caller().dump();
    visit.type_caller("p");
    // Five faked seconds at thirty times the speed: well under the real five.
    ASSERT_TRUE(visit.wait_for_caller("PAUSE DONE", 4s)) << visit.caller().dump();
    visit.type_caller("t");
    ASSERT_TRUE(visit.wait_for_caller("TIME 01-01-2027 10:0")) << visit.caller().dump();
    // The time line ends with a line end, so it stands one row above the cursor.
    const std::string time_row = visit.caller().row(visit.caller().cursor_row() - 1);
    // Comparing text works because the format has fixed width and the date is the same: later
    // times sort higher. At least five faked seconds must have passed, so the pause was not cut
    // short.
    EXPECT_GE(time_row, "TIME 01-01-2027 10:00:05") << visit.caller().dump();
}

// Two programs of one visit on the same line, as a hand-over runs them: the
// first closes COM1 when it ends and the next opens it again.
TEST(harness_line, line_and_fast_clock_run_on_across_programs) {
    GameDir dir;
    // The first program runs as a child of the shell. The second replaces the shell through exec,
    // so its exit code is the one the session gets.
    dir.write_file("VISIT.SH", "#!/bin/sh\n'" + line_fixture() + "' remote\nexec '" + line_fixture() +
                                   "' remote\n");
    // The written file has to be made executable, since the session starts it directly as a
    // program.
    std::filesystem::permissions(dir.file("VISIT.SH"), std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    Session visit(dir, "./VISIT.SH", {}, Line::com1, FakeTime("@2027-01-01 10:00:00", "x30"));
    ASSERT_TRUE(visit.wait_for_caller(ready)) << visit.caller().dump();
    visit.type_caller("p");
    ASSERT_TRUE(visit.wait_for_caller("PAUSE DONE")) << visit.caller().dump();
    visit.type_caller("q");
    ASSERT_TRUE(visit.wait_for_caller("BYE")) << visit.caller().dump();

    const auto ready_count = [&] {
        int count = 0;
        for (auto at = visit.caller_bytes().find(ready_on_line); at != std::string::npos;
             at = visit.caller_bytes().find(ready_on_line, at + 1)) {
            ++count;
        }
        return count;
    };
    // The first program's ready text is already in the record, so waiting for the text would
    // succeed at once; a second copy shows that the next program has opened the line.
    ASSERT_TRUE(visit.wait_until([&] { return ready_count() == 2; })) << visit.caller().dump();
    visit.type_caller("t");
    ASSERT_TRUE(visit.wait_for_caller("TIME 01-01-2027 10:0")) << visit.caller().dump();
    // The second program reads the clock after the first one's pause, so a clock that started
    // again with each program could show less than five seconds.
    const std::string time_row = visit.caller().row(visit.caller().cursor_row() - 1);
    EXPECT_GE(time_row, "TIME 01-01-2027 10:00:05") << "the clock restarted\n" << visit.caller().dump();
    visit.type_caller("q");
    EXPECT_EQ(visit.wait_for_exit(), 0);
}

// libfaketime's shared clock, named for the process that set it up.
std::vector<std::filesystem::path> fake_clock_files(pid_t pid) {
    // The first name is the shared memory and the second its semaphore, which Linux keeps in the
    // same directory with "sem." in front.
    const std::string id = std::to_string(pid);
    return {"/dev/shm/faketime_shm_" + id, "/dev/shm/sem.faketime_sem_" + id};
}

bool any_exists(const std::vector<std::filesystem::path>& files) {
    return std::any_of(files.begin(), files.end(), [](const auto& file) { return std::filesystem::exists(file); });
}

// The program's own clock, and the clocks that children started without the
// program's set up for themselves: none outlives the session.
TEST(harness_line, no_fake_clock_is_left_after_a_session) {
    GameDir dir;
    // Three process ids are noted. Single quotes leave $$ to the inner shell, which writes its own
    // id, and exec keeps that id for date. Taking FAKETIME_SHARED away makes a child set up a
    // clock of its own.
    dir.write_file("VISIT.SH",
                   "#!/bin/sh\n"
                   "echo $$ > pids.txt\n"
                   "env -u FAKETIME_SHARED sh -c 'echo $$ >> pids.txt'\n"
                   "env -u FAKETIME_SHARED sh -c 'echo $$ >> pids.txt; exec date > /dev/null'\n");
    std::filesystem::permissions(dir.file("VISIT.SH"), std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    Session visit(dir, "./VISIT.SH", {}, Line::none, FakeTime("@2027-01-01 10:00:00"));
    ASSERT_EQ(visit.wait_for_exit(), 0) << visit.local().dump();
    std::vector<std::string> pids;
    std::istringstream listed(dir.read_file("pids.txt"));
    for (std::string pid; std::getline(listed, pid);) pids.push_back(pid);
    // A missing id would leave a clock unchecked and let the test pass for the wrong reason.
    ASSERT_EQ(pids.size(), 3u) << dir.read_file("pids.txt");
    EXPECT_EQ(pids[0], std::to_string(visit.pid()));
    for (const std::string& pid : pids) {
        // The session object still exists at this point, so the clocks have to be gone once the
        // exit has been waited for, not just after destruction.
        EXPECT_FALSE(any_exists(fake_clock_files(std::stoi(pid)))) << "left by " << pid;
    }
}

// A clock left by a process that is gone would keep the next program given
// its id from faking time; one of a live process is still in use.
TEST(harness_line, stale_fake_clocks_are_removed_before_a_start) {
    // The child gives an id that was in use and no longer is. It leaves by _exit, which skips the
    // exit handlers and buffers copied from the test program.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, the ended child keeps its id and would still pass for a live
    // process.
    waitpid(gone, nullptr, 0);
    const auto stale = fake_clock_files(gone);
    // The test program itself serves as the live process.
    const auto live = fake_clock_files(getpid());
    for (const auto& file : stale) std::ofstream{file} << "x";
    for (const auto& file : live) std::ofstream{file} << "x";

    GameDir dir;
    Session visit(dir, line_fixture(), {"local"}, Line::none, FakeTime("@2027-01-01 10:00:00"));
    // Both results are noted first and judged after the clean-up, so the files made for the live
    // process are removed whatever the outcome.
    const bool stale_left = any_exists(stale);
    const bool live_kept = std::all_of(live.begin(), live.end(), [](const auto& f) { return std::filesystem::exists(f); });
    for (const auto& file : live) std::filesystem::remove(file);
    EXPECT_FALSE(stale_left);
    EXPECT_TRUE(live_kept);
    ASSERT_TRUE(visit.wait_for_local(ready)) << visit.local().dump();
    visit.type_local("q");
    EXPECT_EQ(visit.wait_for_exit(), 0);
}

TEST(harness_line, local_key_ends_a_pause_early) {
    GameDir dir;
    // The clock runs at normal speed here, so an uncut pause takes five real seconds and would
    // miss the four-second wait below.
    Session visit(dir, line_fixture(), {"remote"}, Line::com1, FakeTime("@2027-01-01 10:00:00"));
    ASSERT_TRUE(visit.wait_for_local(ready)) << visit.local().dump();
    visit.type_caller("p");
    // Gives the pause time to begin, so that the key meets the pause and not the program's
    // ordinary reading of keys.
    visit.pump_for(300ms);
    visit.type_local("x");
    ASSERT_TRUE(visit.wait_for_local("PAUSE DONE", 4s)) << visit.local().dump();
    visit.type_local("t");
    ASSERT_TRUE(visit.wait_for_local("TIME 01-01-2027 10:00:0")) << visit.local().dump();
    const std::string time_row = visit.local().row(visit.local().cursor_row() - 1);
    // The counterpart of the fast clock test: less than five seconds on the program's own clock
    // shows that the key ended the pause.
    EXPECT_LT(time_row, "TIME 01-01-2027 10:00:05") << visit.local().dump();
}

}  // namespace
}  // namespace vorlund::harness
