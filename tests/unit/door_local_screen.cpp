// What the sysop's local screen shows: the status bar, the colours of the
// colour routines and the local echo of the output routine, in a local
// visit on the console model (no terminal attached).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/door.h"
#include "door/visit_clock.h"
#include "platform/console.h"

namespace console = vorlund::platform::console;
using vorlund::Door;
using vorlund::Visit;

namespace {

class LocalScreen : public ::testing::Test {
protected:
    Visit visit;
    Door door{visit};

    // The console is reached through free functions and keeps its state from test to test, so
    // colour, window and content are reset each time. The window covers all 25 rows here; tests
    // that print many lines narrow it to 23 to spare the status bar.
    void SetUp() override {
        console::set_colour(7, 0);
        console::set_window(1, 25);
        console::clear_window();
        door.local_mode = true;
        door.user_name = "SYSOP";
        door.speed_text = "Local";
        door.area_name = "Main Menu";
        // The extra 30 seconds keep the display at 39 minutes even if the test runs slowly.
        visit.state.logoff_time = vorlund::visit_clock::time_of_day_in(39 * 60 + 30);
        door.set_ansi_colours();
    }

    // Rows and columns count from one, the string from zero, hence the column less one.
    static std::string text_at(int row, int column, std::size_t length) {
        return console::row_text(row).substr(static_cast<std::size_t>(column - 1), length);
    }
    static std::pair<int, int> colour_at(int row, int column) {
        const auto& cell = console::cell(row, column);
        return {cell.foreground, cell.background};
    }
};

TEST_F(LocalScreen, StatusBarShowsNameTitleSpeedMinutesAndArea) {
    door.draw_status_bar();
    // The title stands at (79 - 13) / 2 = 33.
    std::string bar(80, ' ');
    // Offsets in the string are one below the screen column: offset 32 is column 33, where the
    // title belongs. The minutes keep the blank that stands for a plus sign, so " 39" begins at
    // column 71.
    bar.replace(1, 5, "SYSOP").replace(32, 13, "VORLUND v7.00").replace(57, 7, "(Local)").replace(70, 3, " 39");
    EXPECT_EQ(console::row_text(24), bar);
    std::string area(80, ' ');
    area.replace(1, 15, "[F10]=Force Off").replace(59, 21, "Area: Main Menu      ");
    EXPECT_EQ(console::row_text(25), area);
    // Every cell of both rows is checked, so the gaps between the fields must be coloured too.
    for (int row = 24; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            EXPECT_EQ(colour_at(row, column), std::make_pair(15, 2)) << row << "," << column;
        }
    }
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(console::row_text(row), std::string(80, ' ')) << row;
    // Drawing the bar must hand the cursor back to where the caller's text continues, here the top
    // left.
    EXPECT_EQ(console::cursor_row(), 1);
    EXPECT_EQ(console::cursor_column(), 1);
}

// The name takes columns 2 to 41, past the usual title column 33, so the title moves to 43 with
// one blank between.
TEST_F(LocalScreen, ALongUserNameMovesTheTitle) {
    door.user_name = std::string(40, 'N');
    door.draw_status_bar();
    EXPECT_EQ(text_at(24, 2, 40), std::string(40, 'N'));
    EXPECT_EQ(text_at(24, 42, 1), " ");
    EXPECT_EQ(text_at(24, 43, 13), "VORLUND v7.00");
}

// From column 60 only 21 places are left, "Area: " and 15 letters. Writing more in the last row
// could scroll the screen, so the rows above are checked to be still in place.
TEST_F(LocalScreen, TheAreaFieldIsCutAtColumn80WithoutScrolling) {
    door.area_name = "A Very Long Name Of An Area";
    door.draw_status_bar();
    EXPECT_EQ(text_at(25, 60, 21), "Area: A Very Long Nam");
    EXPECT_EQ(text_at(24, 2, 5), "SYSOP");
    EXPECT_EQ(console::row_text(23), std::string(80, ' '));
}

// Minutes are rounded down, not towards zero: 30 seconds overdue is -0.5 minutes and shows -1, and
// 61 seconds overdue shows -2.
TEST_F(LocalScreen, MinutesLeftRoundDown) {
    struct Case {
        int seconds_left;
        std::string shown;
    };
    const std::vector<Case> cases = {{39 * 60 + 30, " 39"}, {30, " 0"}, {-30, "-1"}, {-61, "-2"}};
    door.draw_status_bar();
    for (const Case& c : cases) {
        visit.state.logoff_time = vorlund::visit_clock::time_of_day_in(c.seconds_left);
        door.show_time_left();
        // The field is filled with blanks to six places, so a shorter number wipes out the one
        // before: " 0" after " 39" must not leave the 9 behind.
        EXPECT_EQ(text_at(24, 70, 7), " " + c.shown + std::string(6 - c.shown.size(), ' ')) << c.seconds_left;
    }
}

// The cursor returns to column 4, behind "abc", but the colour doesn't return to red: the "d"
// comes out bright white. Code that goes on in a colour must set it again after this call.
TEST_F(LocalScreen, ShowTimeLeftRefreshesMinutesAndLeavesBrightWhite) {
    door.draw_status_bar();
    door.print_red("abc");
    visit.state.logoff_time = vorlund::visit_clock::time_of_day_in(5 * 60 + 10);
    door.show_time_left();
    EXPECT_EQ(text_at(24, 70, 8), "  5     ");
    EXPECT_EQ(console::cursor_row(), 1);
    EXPECT_EQ(console::cursor_column(), 4);
    door.print_text_inline("d");
    EXPECT_EQ(colour_at(1, 3), std::make_pair(4, 0));
    EXPECT_EQ(colour_at(1, 4), std::make_pair(15, 0));
}

TEST_F(LocalScreen, ColourRoutinesSetTheLocalColour) {
    console::goto_xy(1, 1);
    door.print_red_on_white("R");
    // Printed without a colour of its own, this letter shows what the routine before it left
    // behind.
    door.print_text_inline("w");
    door.print_bright_cyan("c");
    door.print_grey("g");
    EXPECT_EQ(text_at(1, 1, 4), "Rwcg");
    EXPECT_EQ(colour_at(1, 1), std::make_pair(4, 7));
    // The routines with a background hand back bright white on black.
    EXPECT_EQ(colour_at(1, 2), std::make_pair(15, 0));
    EXPECT_EQ(colour_at(1, 3), std::make_pair(11, 0));
    EXPECT_EQ(colour_at(1, 4), std::make_pair(7, 0));
}

// With plain colours the routines still print their text but all in 7 on 0, and the escape text is
// empty.
TEST_F(LocalScreen, PlainColoursAreGreyOnBlack) {
    door.set_plain_colours();
    console::goto_xy(1, 1);
    door.print_yellow_on_green("y");
    door.print_bright_red("r");
    EXPECT_EQ(text_at(1, 1, 2), "yr");
    EXPECT_EQ(colour_at(1, 1), std::make_pair(7, 0));
    EXPECT_EQ(colour_at(1, 2), std::make_pair(7, 0));
    EXPECT_EQ(door.esc_text, "");
}

// Five colours take turns, one for each letter, so the sixth is 15 again. After seven letters the
// counter stands at 7 - 5 = 2, the number of the colour last used.
TEST_F(LocalScreen, TypedTextCyclesThroughFiveColours) {
    console::goto_xy(1, 1);
    door.print_typed("ABCDEFG");
    const std::vector<int> colours = {15, 11, 13, 14, 10, 15, 11};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(colour_at(1, i + 1).first, colours[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(door.colour_cycle, 2);
    EXPECT_EQ(console::cursor_row(), 1);
}

// Zero is a special value that ends the line and counts it, and a number beyond the five, such as
// 9, starts over at 1.
TEST_F(LocalScreen, CycleColourZeroEndsTheLine) {
    console::goto_xy(1, 1);
    door.colour_cycle = 0;
    door.print_cycle_colour("zero");
    EXPECT_EQ(console::cursor_row(), 2);
    EXPECT_EQ(door.line_count, 1);
    door.colour_cycle = 9;
    door.print_cycle_colour("x");
    EXPECT_EQ(door.colour_cycle, 1);
    EXPECT_EQ(colour_at(2, 1).first, 15);
}

// "one" counts as one line, "two" as none, and "three" as two, since it ends its line and adds an
// empty one. Clearing the screen empties the rows but leaves the count at 3.
TEST_F(LocalScreen, LinesAreCountedButInlineWritesAndClearingAreNot) {
    console::set_window(1, 23);
    door.print_text("one");
    door.print_text_inline("two");
    door.print_text_blank("three");
    EXPECT_EQ(door.line_count, 3);
    EXPECT_EQ(text_at(1, 1, 3), "one");
    EXPECT_EQ(text_at(2, 1, 8), "twothree");
    EXPECT_EQ(console::row_text(3), std::string(80, ' '));
    EXPECT_EQ(console::cursor_row(), 4);
    door.clear_screen();
    EXPECT_EQ(door.line_count, 3);
    EXPECT_EQ(console::row_text(1), std::string(80, ' '));
}

TEST_F(LocalScreen, NonstopPagingOnlyResetsTheCount) {
    console::set_window(1, 23);
    door.page_mode = 1;
    for (int i = 1; i <= 25; ++i) door.print_text("line " + std::to_string(i));
    // The local page is 21 lines: the count started again after the 21st.
    EXPECT_EQ(door.line_count, 4);
    EXPECT_EQ(text_at(22, 1, 7), "line 25");
    EXPECT_EQ(console::cursor_row(), 23);
}

}  // namespace
