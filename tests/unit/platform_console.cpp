/*
 * Checks a screen of 25 rows and 80 columns kept in memory, the escape sequences that bring a
 * terminal up to date with it, the code page 437 conversion, and the decoding of terminal input
 * into PC keys. The screen tests write through the console functions and read the result back as
 * cells, row texts and cursor position. Those functions share one screen, window, colour and
 * cursor, so the fixture resets them before each test. The drawing tests compare two Screen values
 * of their own, and the key tests use a decoder of their own, so neither depends on that shared
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/screen_drawing.h"

namespace console = vorlund::platform::console;
namespace cp437 = vorlund::platform::cp437;
using vorlund::platform::KeyDecoder;

namespace {

class ConsoleModel : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: clearing fills just the current window with the current colour, so
        // the colour and the full window have to be set first. Clearing also puts the cursor at
        // 1,1.
        console::set_colour(7, 0);
        console::set_window(1, 25);
        console::clear_window();
        console::show_cursor(true);
    }

    // Rows and columns count from 1 here, as in goto_xy and cell.
    static void expect_cursor(int row, int column) {
        EXPECT_EQ(console::cursor_row(), row);
        EXPECT_EQ(console::cursor_column(), column);
    }

    // Marks every row with its number, to see where rows went.
    static void number_rows() {
        for (int row = 1; row <= console::rows; ++row) {
            console::goto_xy(row, 1);
            console::write(std::to_string(row));
        }
    }
};

TEST_F(ConsoleModel, WritingInColumn80MovesToColumn1OfTheNextRow) {
    console::goto_xy(5, 79);
    console::write("AB");
    EXPECT_EQ(console::cell(5, 79).character, 'A');
    EXPECT_EQ(console::cell(5, 80).character, 'B');
    // The cursor moves on as soon as column 80 is written. It does not wait there for the next
    // character, as many terminals do.
    expect_cursor(6, 1);
    console::write("C");
    EXPECT_EQ(console::cell(6, 1).character, 'C');
}

TEST_F(ConsoleModel, WritingInColumn80OfTheWindowsLastRowScrollsTheWindow) {
    console::set_window(1, 23);
    number_rows();
    // Z fills the last cell of the window, and the move to the next row scrolls at once. The old
    // row 23, with its number and the Z, is then found in row 22, while row 24 lies outside the
    // window and stays.
    console::goto_xy(23, 80);
    console::write("Z");
    EXPECT_EQ(console::row_text(22).substr(0, 2), "23");
    // row_text gives a string that counts from 0, so index 79 is column 80.
    EXPECT_EQ(console::row_text(22)[79], 'Z');
    EXPECT_EQ(console::row_text(23), std::string(80, ' '));
    EXPECT_EQ(console::row_text(24).substr(0, 2), "24");
    expect_cursor(23, 1);
}

// Code 29 moves the cursor without erasing. Going back over a row start stops at the window's top
// row, not just at the top of the screen.
TEST_F(ConsoleModel, Code29MovesLeftAndBackOverTheRowStart) {
    struct Case {
        int window_top;
        int row, column;
        int expected_row, expected_column;
    };
    const Case cases[] = {
        {1, 5, 10, 5, 9},    // one column left
        {1, 5, 1, 4, 80},    // from column 1 to the last column of the row above
        {3, 3, 1, 3, 1},     // in the window's top row it stays
        {1, 1, 1, 1, 1},     // the top of the screen
        {1, 5, 80, 5, 79},
    };
    for (const Case& c : cases) {
        console::set_window(c.window_top, 25);
        console::goto_xy(c.row, c.column);
        console::write("\x1d");
        SCOPED_TRACE(testing::Message() << "from " << c.row << "," << c.column);
        expect_cursor(c.expected_row, c.expected_column);
    }
}

TEST_F(ConsoleModel, EraseSequenceInColumn1BlanksTheLastColumnOfTheRowAbove) {
    console::goto_xy(4, 80);
    console::write("X");   // now at 5,1
    // Left, blank, left: from 5,1 the first code goes to 4,80, the blank erases the X there and
    // wraps to 5,1, and the second code returns to 4,80.
    console::write("\x1d \x1d");
    EXPECT_EQ(console::cell(4, 80).character, ' ');
    expect_cursor(4, 80);
}

TEST_F(ConsoleModel, EraseLeftIsTheEraseSequenceWrittenAsOften) {
    struct Case {
        int window_top;
        int row, column;
        int count;
    };
    // Worked examples: from column 30, 29 erasures reach column 1 and the other 12 blank columns
    // 80 down to 69 of row 4. From column 3 in the window's top row, two erasures reach column 1,
    // and the other four blank that column again without leaving it.
    const Case cases[] = {
        {1, 5, 42, 41},   // within the row
        {1, 5, 41, 40},   // up to column 1
        {1, 5, 30, 41},   // on over the row start into the row above
        {1, 5, 1, 3},     // from column 1
        {5, 5, 3, 6},     // into the window's top row start, where it stays
        {1, 1, 2, 4},     // the top of the screen
        {1, 5, 80, 0},
    };
    // Copies every cell of the screen, so that a change outside the erased stretch shows up as
    // well.
    const auto model = [] {
        std::vector<console::Cell> cells;
        for (int row = 1; row <= console::rows; ++row) {
            for (int column = 1; column <= console::columns; ++column) cells.push_back(console::cell(row, column));
        }
        return cells;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " from " << c.row << "," << c.column);
        const auto erase = [&](bool by_sequence) {
            console::set_window(1, 25);
            console::set_colour(7, 0);
            number_rows();
            console::set_window(c.window_top, 25);
            // The colour differs from that of the numbered rows, so an erased blank can be told
            // from a blank that was left alone.
            console::set_colour(14, 1);
            console::goto_xy(c.row, c.column);
            if (!by_sequence) console::erase_left(c.count);
            // The reference is the sequence itself, written count times. A count of 0 writes
            // nothing and has to leave the cursor where it is.
            for (int i = 0; by_sequence && i < c.count; ++i) console::write("\x1d \x1d");
            return std::pair(model(), std::pair(console::cursor_row(), console::cursor_column()));
        };
        EXPECT_EQ(erase(false), erase(true));
    }
}

TEST_F(ConsoleModel, LongTextIsWrittenAsItsCharactersOneByOne) {
    // Control codes and the glyphs below 32, anywhere in a text that runs
    // past the row end.
    const std::string codes = std::string("\a\n\f\r\x1d") + "\x01\x08\x1b\x1f" + " ~\xb3";
    // Gives the window's rows and the cursor position after the text was written, either in one
    // call or with one call for each character. Both ways must end the same, whatever shortcuts a
    // long run of text takes.
    const auto screen = [](std::string_view text, bool one_by_one) {
        console::set_window(3, 20);
        console::clear_window();
        // From column 60 there are 21 cells left in the row, so plain text wraps after its 21st
        // character. Moving the code through all 40 positions puts it before, at and after that
        // wrap.
        console::goto_xy(5, 60);
        if (one_by_one) {
            for (const char character : text) console::write(std::string_view(&character, 1));
        } else {
            console::write(text);
        }
        std::vector<std::string> rows;
        for (int row = 3; row <= 20; ++row) rows.push_back(console::row_text(row));
        rows.push_back(std::to_string(console::cursor_row()) + "," + std::to_string(console::cursor_column()));
        return rows;
    };
    for (const char code : codes) {
        for (std::size_t at = 0; at < 40; ++at) {
            std::string text(40, 'x');
            for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
            text[at] = code;
            SCOPED_TRACE(testing::Message() << "code " << static_cast<int>(static_cast<unsigned char>(code)) << " at " << at);
            EXPECT_EQ(screen(text, false), screen(text, true));
        }
    }
}

TEST_F(ConsoleModel, ControlCodes) {
    console::goto_xy(7, 10);
    // The carriage return goes to column 1 of the same row and erases nothing, so a and b stay at
    // columns 10 and 11 while c lands in column 1.
    console::write("ab\rc");
    EXPECT_EQ(console::cell(7, 1).character, 'c');
    EXPECT_EQ(console::cell(7, 10).character, 'a');
    EXPECT_EQ(console::cell(7, 11).character, 'b');
    expect_cursor(7, 2);

    console::write("\n");
    expect_cursor(8, 1);

    // The bell takes no cell and does not move the cursor.
    console::write("\a");
    expect_cursor(8, 1);
    EXPECT_EQ(console::cell(8, 1).character, ' ');

    // Other control codes are the PC's glyphs.
    console::write("\x01\x08");
    // Code 8 is stored as a glyph and does not step back. Moving left is the task of code 29.
    EXPECT_EQ(console::cell(8, 1).character, 1);
    EXPECT_EQ(console::cell(8, 2).character, 8);

    console::set_window(5, 10);
    console::goto_xy(9, 9);
    // The form feed clears the window, not the screen, and puts the cursor at the window's first
    // row. Rows 7 and 8, written above, lie inside rows 5 to 10.
    console::write("\x0c");
    EXPECT_EQ(console::row_text(7), std::string(80, ' '));
    EXPECT_EQ(console::cell(8, 1).character, ' ');
    expect_cursor(5, 1);
}

TEST_F(ConsoleModel, NewLineAtTheWindowBottomScrollsOnlyTheWindow) {
    number_rows();
    console::set_window(3, 23);
    console::goto_xy(23, 5);
    // Set before the scroll, because the row that comes in at the bottom is filled with the colour
    // in force.
    console::set_colour(7, 4);
    console::new_line();
    EXPECT_EQ(console::row_text(2).substr(0, 2), "2 ");
    // Row 3, the top of the window, is lost and row 4 takes its place, while rows 2, 24 and 25
    // outside the window keep their numbers.
    EXPECT_EQ(console::row_text(3).substr(0, 2), "4 ");
    EXPECT_EQ(console::row_text(22).substr(0, 2), "23");
    EXPECT_EQ(console::row_text(23), std::string(80, ' '));
    EXPECT_EQ(console::cell(23, 1).background, 4);
    EXPECT_EQ(console::row_text(24).substr(0, 2), "24");
    EXPECT_EQ(console::row_text(25).substr(0, 2), "25");
    expect_cursor(23, 1);
}

TEST_F(ConsoleModel, NewLineInsideTheWindowMovesDown) {
    console::set_window(1, 23);
    console::goto_xy(10, 40);
    console::new_line();
    expect_cursor(11, 1);
}

TEST_F(ConsoleModel, SetWindowMovesTheCursorToItsFirstRow) {
    console::goto_xy(20, 30);
    // The cursor goes to the first row even though 20,30 lies inside the new window, so a caller
    // that wants to stay has to place it again.
    console::set_window(1, 23);
    expect_cursor(1, 1);
    console::set_window(24, 25);
    expect_cursor(24, 1);
}

TEST_F(ConsoleModel, ClearWindowFillsOnlyTheWindowInTheCurrentColour) {
    number_rows();
    console::set_window(1, 23);
    console::set_colour(15, 2);
    console::goto_xy(10, 10);
    console::clear_window();
    expect_cursor(1, 1);
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(console::row_text(row), std::string(80, ' ')) << "row " << row;
        EXPECT_EQ(console::cell(row, 80).background, 2);
        EXPECT_EQ(console::cell(row, 1).foreground, 15);
    }
    EXPECT_EQ(console::row_text(24).substr(0, 2), "24");
    // Row 24 was numbered before the colour changed and lies outside the window, so its old
    // background shows that the fill stopped at row 23.
    EXPECT_EQ(console::cell(24, 1).background, 0);
}

TEST_F(ConsoleModel, CharactersTakeTheColourInForce) {
    console::set_colour(14, 1);
    console::write("\xC9");
    // A cell keeps the colours it was written with. A later change must not recolour what is
    // already on the screen.
    console::set_colour(7, 0);
    console::write("x");
    EXPECT_EQ(console::cell(1, 1).character, 0xC9);
    EXPECT_EQ(console::cell(1, 1).foreground, 14);
    EXPECT_EQ(console::cell(1, 1).background, 1);
    EXPECT_EQ(console::cell(1, 2).foreground, 7);
    EXPECT_EQ(console::cell(1, 2).background, 0);
}

TEST_F(ConsoleModel, HeadlessConsoleHasNoKeys) {
    // The answers below hold for a console without a terminal, so the test stops here if there is
    // one. No key is told by an empty string, and -1 is a descriptor that poll() ignores.
    ASSERT_FALSE(console::has_terminal());
    EXPECT_EQ(console::read_key(), "");
    EXPECT_FALSE(console::key_waiting());
    EXPECT_FALSE(console::force_off_pending());
    EXPECT_EQ(console::poll_fd(), -1);
}

TEST(ConsoleColours, PcColoursMapToAnsi) {
    struct Case {
        int foreground, background;
        const char* expected;
    };
    // PC colours count blue as 1 and red as 4, and ANSI has them the other way round, so 1 becomes
    // 34 and 4 becomes 31. Foregrounds from 8 on use the 90s: 14 is 8 + 6, and 6 is ANSI 3, which
    // gives 93. The leading 0 resets earlier attributes.
    const Case cases[] = {
        {0, 0, "\x1b[0;30;40m"},  {1, 0, "\x1b[0;34;40m"},  {2, 0, "\x1b[0;32;40m"},
        {3, 0, "\x1b[0;36;40m"},  {4, 0, "\x1b[0;31;40m"},  {5, 0, "\x1b[0;35;40m"},
        {6, 0, "\x1b[0;33;40m"},  {7, 0, "\x1b[0;37;40m"},  {8, 0, "\x1b[0;90;40m"},
        {9, 0, "\x1b[0;94;40m"},  {12, 0, "\x1b[0;91;40m"}, {14, 1, "\x1b[0;93;44m"},
        {15, 2, "\x1b[0;97;42m"}, {15, 0, "\x1b[0;97;40m"}, {4, 7, "\x1b[0;31;47m"},
        {11, 6, "\x1b[0;96;43m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(console::colour_sequence(c.foreground, c.background), c.expected)
            << c.foreground << " on " << c.background;
    }
}

TEST(ConsoleDrawing, OnlyChangedCellsAreSent) {
    console::Screen shown;
    console::Screen wanted = shown;
    // Equal screens must give an empty string, so that drawing again without a change sends
    // nothing.
    EXPECT_EQ(console::draw_changes(wanted, &shown), "");

    // The array counts from 0 and the cursor from 1, so cells[4][9] is row 5, column 10, as in the
    // expected "5;10H". The neighbouring cell has the same colours and follows directly, so
    // neither a move nor a colour is sent for it.
    wanted.cells[4][9] = console::Cell{0xC9, 14, 1};
    wanted.cells[4][10] = console::Cell{0xCD, 14, 1};
    wanted.cursor_row = 5;
    wanted.cursor_column = 12;
    EXPECT_EQ(console::draw_changes(wanted, &shown),
              "\x1b[?25l\x1b[5;10H\x1b[0;93;44m\xE2\x95\x94\xE2\x95\x90\x1b[5;12H\x1b[?25h");
}

TEST(ConsoleDrawing, CursorAloneMovesOrHides) {
    console::Screen shown;
    console::Screen wanted = shown;
    wanted.cursor_row = 3;
    wanted.cursor_column = 4;
    EXPECT_EQ(console::draw_changes(wanted, &shown), "\x1b[3;4H");
    // Brings the known state level with the wanted one, so that the next call differs in the
    // cursor's visibility alone.
    shown = wanted;
    wanted.cursor_visible = false;
    EXPECT_EQ(console::draw_changes(wanted, &shown), "\x1b[?25l");
}

TEST(ConsoleDrawing, CellsAfterColumn80ArePlacedExplicitly) {
    console::Screen shown;
    console::Screen wanted = shown;
    wanted.cells[0][79].character = 'A';
    wanted.cells[1][0].character = 'B';
    const std::string out = console::draw_changes(wanted, &shown);
    // Terminals differ in where the cursor stands after column 80, so B gets a position of its own
    // although it is the next cell. Its colour is unchanged and is not sent again.
    EXPECT_NE(out.find("\x1b[1;80H\x1b[0;37;40mA\x1b[2;1HB"), std::string::npos) << out;
}

TEST(ConsoleDrawing, FirstDrawClearsAndDrawsEverything) {
    console::Screen wanted;
    wanted.cells[0][0].character = 1;
    wanted.cells[0][1].character = 127;
    // A null pointer means that nothing is known of what the terminal shows, so the output begins
    // with a reset and a clear, and then sends the blank cells as well.
    const std::string out = console::draw_changes(wanted, nullptr);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_NE(out.find("\x1b[1;1H\x1b[0;37;40m\xE2\x98\xBA\xE2\x8C\x82   "), std::string::npos);
    std::size_t blanks = 0;
    for (const char c : out) blanks += c == ' ';
    // The escape sequences contain no blanks, so every blank counted is a cell: 25 rows of 80 less
    // the two glyphs, 1998.
    EXPECT_EQ(blanks, 80u * 25u - 2u);
}

TEST(CodePage437, GlyphsAsUtf8) {
    struct Case {
        int code;
        const char* utf8;
    };
    // Codes below 32 and 127 have glyphs and must not reach the terminal as control codes. Code 0
    // shows as a plain blank, while 255 is the no-break space.
    const Case cases[] = {
        {'A', "A"}, {0, " "}, {1, "\xE2\x98\xBA"}, {3, "\xE2\x99\xA5"}, {29, "\xE2\x86\x94"},
        {127, "\xE2\x8C\x82"}, {130, "\xC3\xA9"}, {174, "\xC2\xAB"}, {175, "\xC2\xBB"},
        {201, "\xE2\x95\x94"}, {205, "\xE2\x95\x90"}, {187, "\xE2\x95\x97"}, {219, "\xE2\x96\x88"},
        {225, "\xC3\x9F"}, {255, "\xC2\xA0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437::to_utf8(static_cast<std::uint8_t>(c.code)), c.utf8) << c.code;
    }
}

TEST(CodePage437, EveryUpperGlyphReadsBackAsItsCode) {
    for (int code = 128; code < 256; ++code) {
        const std::string utf8(cp437::to_utf8(static_cast<std::uint8_t>(code)));
        char32_t code_point = 0;
        if (utf8.size() == 2) {
            // Two bytes carry 5 + 6 bits of the code point and three bytes carry 4 + 6 + 6. Code
            // 201 is E2 95 94, which gives 0x2000 + 0x540 + 0x14 = 0x2554. The masks also remove
            // the sign bits that a signed char brings along.
            code_point = ((utf8[0] & 0x1F) << 6) | (utf8[1] & 0x3F);
        } else {
            ASSERT_EQ(utf8.size(), 3u) << code;
            code_point = ((utf8[0] & 0x0F) << 12) | ((utf8[1] & 0x3F) << 6) | (utf8[2] & 0x3F);
        }
        EXPECT_EQ(cp437::from_code_point(code_point), code);
    }
    // The euro sign is not in the code page. The answer is -1, since every value from 0 to 255 is
    // a possible code.
    EXPECT_EQ(cp437::from_code_point(U'\u20AC'), -1);
}

// A PC key without a character is a zero byte followed by its scan code. The string is built from
// a list of characters, because a literal would end at the zero.
std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

TEST(KeyDecoding, TerminalSequencesBecomePcKeys) {
    struct Case {
        const char* name;
        std::vector<std::string> feeds;   // the bytes as separate reads
        bool resolve;                     // no more bytes came in time
        std::vector<std::string> keys;
        // F10 gives no key but sets this flag, and keys that follow it in the same read are still
        // decoded.
        bool force_off;
    };
    const std::string esc = "\x1b";
    // The "a" after an unknown sequence shows that the sequence was swallowed whole and the next
    // key survived. It is a separate literal because a is a hex digit and would otherwise join an
    // escape such as \xA9. A line feed right after a carriage return is dropped even when it comes
    // in the next read, but two line feeds are two Enters. A sequence cut short ends as one
    // Escape, and an unfinished UTF-8 letter as nothing.
    const Case cases[] = {
        {"letter", {"a"}, false, {"a"}, false},
        {"up", {"\x1b[A"}, false, {extended(72)}, false},
        {"down", {"\x1b[B"}, false, {extended(80)}, false},
        {"right", {"\x1b[C"}, false, {extended(77)}, false},
        {"left", {"\x1b[D"}, false, {extended(75)}, false},
        {"home", {"\x1b[H"}, false, {extended(71)}, false},
        {"end", {"\x1b[F"}, false, {extended(79)}, false},
        {"home vt", {"\x1b[1~"}, false, {extended(71)}, false},
        {"end vt", {"\x1b[4~"}, false, {extended(79)}, false},
        {"insert", {"\x1b[2~"}, false, {extended(82)}, false},
        {"delete", {"\x1b[3~"}, false, {extended(83)}, false},
        {"page up", {"\x1b[5~"}, false, {extended(73)}, false},
        {"page down", {"\x1b[6~"}, false, {extended(81)}, false},
        {"up in application mode", {"\x1bOA"}, false, {extended(72)}, false},
        {"ctrl up", {"\x1b[1;5A"}, false, {extended(72)}, false},
        {"F1", {"\x1bOP"}, false, {extended(59)}, false},
        {"F4", {"\x1bOS"}, false, {extended(62)}, false},
        {"F1 vt", {"\x1b[11~"}, false, {extended(59)}, false},
        {"F1 linux console", {"\x1b[[A"}, false, {extended(59)}, false},
        {"F5", {"\x1b[15~"}, false, {extended(63)}, false},
        {"F6", {"\x1b[17~"}, false, {extended(64)}, false},
        {"F7", {"\x1b[18~"}, false, {extended(65)}, false},
        {"F8 is escape", {"\x1b[19~"}, false, {esc}, false},
        {"F9", {"\x1b[20~"}, false, {extended(67)}, false},
        {"F10 forces off", {"\x1b[21~"}, false, {}, true},
        {"F10 then a key", {"\x1b[21~x"}, false, {"x"}, true},
        {"F11", {"\x1b[23~"}, false, {extended(133)}, false},
        {"F12", {"\x1b[24~"}, false, {extended(134)}, false},
        {"unknown sequence", {"\x1b[99~" "a"}, false, {"a"}, false},
        {"unknown linux console key", {"\x1b[[Z" "a"}, false, {"a"}, false},
        {"shift tab", {"\x1b[Z" "a"}, false, {"a"}, false},
        {"long sequence", {"\x1b[" + std::string(30, '1') + "q" "a"}, false, {"a"}, false},
        {"unknown application key", {"\x1bOz" "a"}, false, {"a"}, false},
        {"alt letter", {"\x1bx" "a"}, false, {"a"}, false},
        {"alt enter", {"\x1b\r" "a"}, false, {"a"}, false},
        {"alt with a utf-8 letter", {"\x1b\xC3", "\xA9" "a"}, false, {"a"}, false},
        {"alt letter split over reads", {"\x1b", "x"}, false, {}, false},
        {"two escapes", {"\x1b\x1b[A"}, false, {esc, extended(72)}, false},
        {"lone escape waits", {"\x1b"}, false, {}, false},
        {"lone escape resolved", {"\x1b"}, true, {esc}, false},
        {"sequence split over reads", {"\x1b[", "2", "1~"}, false, {}, true},
        {"sequence cut short", {"\x1b[2"}, true, {esc}, false},
        {"enter", {"\r"}, false, {"\r"}, false},
        {"line feed is enter", {"\n"}, false, {"\r"}, false},
        {"carriage return and line feed", {"\r\n"}, false, {"\r"}, false},
        {"carriage return and line feed apart", {"\r", "\n"}, false, {"\r"}, false},
        {"two line feeds", {"\n\n"}, false, {"\r", "\r"}, false},
        {"delete key is backspace", {"\x7f"}, false, {"\b"}, false},
        {"backspace", {"\b"}, false, {"\b"}, false},
        {"control key", {"\x03"}, false, {"\x03"}, false},
        {"code 0 dropped", {std::string(1, '\0')}, false, {}, false},
        {"utf-8 letter", {"\xC3\xA9"}, false, {"\x82"}, false},
        {"utf-8 box corner", {"\xE2\x95\x94"}, false, {"\xC9"}, false},
        {"utf-8 split over reads", {"\xE2\x95", "\x94"}, false, {"\xC9"}, false},
        {"utf-8 not in the code page", {"\xE2\x82\xAC" "a"}, false, {vorlund::platform::not_in_code_page_key, "a"}, false},
        {"utf-8 cut short", {"\xC3"}, true, {}, false},
        {"stray continuation byte", {"\x80" "a"}, false, {"a"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new decoder for each case, because it carries unfinished bytes, keys and the flag over
        // from one feed to the next.
        KeyDecoder decoder;
        for (const std::string& bytes : c.feeds) decoder.feed(bytes);
        // Stands for the wait having run out. Until then a lone escape byte can be either the
        // Escape key or the start of a sequence, so the decoder gives no key for it.
        if (c.resolve) decoder.resolve_partial();
        EXPECT_EQ(std::vector<std::string>(decoder.keys.begin(), decoder.keys.end()), c.keys);
        EXPECT_EQ(decoder.force_off, c.force_off);
        if (c.resolve) {
            EXPECT_FALSE(decoder.has_partial());
        }
    }
}

TEST(KeyDecoding, UnfinishedSequenceIsHeldBack) {
    KeyDecoder decoder;
    decoder.feed("a\x1b[");
    // The finished "a" is available at once, although the bytes after it are still waiting for
    // their end.
    EXPECT_TRUE(decoder.has_partial());
    ASSERT_EQ(decoder.keys.size(), 1u);
    decoder.feed("B");
    EXPECT_FALSE(decoder.has_partial());
    // The size is asserted first, since the next line reads the second key. The B completes the
    // held-back bytes to the Down key, scan code 80.
    ASSERT_EQ(decoder.keys.size(), 2u);
    EXPECT_EQ(decoder.keys[1], extended(80));
}

}  // namespace
