// The drawing of the local screen, applied to a terminal kept by libvterm:
// whatever the drawing does (scrolling the text window or not), the terminal
// must end up showing the model cell for cell.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/cp437.h"
#include "platform/screen_drawing.h"
#include "tests/harness/harness.h"

namespace {

namespace console = vorlund::platform::console;
namespace cp437 = vorlund::platform::cp437;
using vorlund::harness::pc_colour;

// Rows and columns in this file count from 1 while the cell arrays count from 0, so this row is
// cells[23] and the text window ends at row 23.
constexpr int status_top = 24;

// Puts one cell per byte along a single row. Nothing wraps or clips here, so the caller must keep
// column + text length - 1 within console::columns.
void write_at(console::Screen& screen, int row, int column, std::string_view text, int foreground,
              int background) {
    for (const char character : text) {
        screen.cells[row - 1][column - 1] = console::Cell{static_cast<std::uint8_t>(character),
                                                          static_cast<std::uint8_t>(foreground),
                                                          static_cast<std::uint8_t>(background)};
        ++column;
    }
}

// The door's layout: a text window of rows 1 to 23 full of news lines in
// a few colours, and a status bar in rows 24 and 25.
console::Screen news_page() {
    console::Screen screen;
    screen.window_bottom = status_top - 1;
    for (int row = 1; row < status_top; ++row) {
        // The colour runs through 1 to 7 and skips 0, which would be black on black: row 6 gives
        // 7, row 7 gives 1. Neighbouring rows differ in text and colour, so a row drawn one place
        // off shows up.
        write_at(screen, row, 1, "News line " + std::to_string(row) + ": a nation moves", row % 7 + 1, 0);
    }
    for (int row = status_top; row <= console::rows; ++row) {
        // The bar's background has to reach the cells beyond the text as well, so the whole row is
        // filled before the text goes in.
        screen.cells[row - 1].fill(console::Cell{' ', 15, 2});
        write_at(screen, row, 2, "Status " + std::to_string(row), 15, 2);
    }
    screen.cursor_visible = false;
    return screen;
}

// What the console does when text runs past the bottom of the window: the
// rows move up and come in blank in the colour then set.
void scroll_window(console::Screen& screen, int lines, console::Cell blank = {}) {
    auto& cells = screen.cells;
    const int bottom = screen.window_bottom;
    // Going downwards is safe for the copy because each source row lies below its target and has
    // not been overwritten yet. With a window of 1 to 23 and lines = 5, rows 1 to 18 take rows 6
    // to 23, and the loop below blanks 19 to 23. A count above the window height would blank rows
    // above the window.
    for (int row = screen.window_top; row <= bottom - lines; ++row) cells[row - 1] = cells[row + lines - 1];
    for (int row = bottom - lines + 1; row <= bottom; ++row) cells[row - 1].fill(blank);
}

// Checks text, both colours and the cursor position, but not whether the cursor is visible.
void expect_terminal_shows(const vorlund::harness::Screen& terminal, const console::Screen& model) {
    for (int row = 1; row <= console::rows; ++row) {
        for (int column = 1; column <= console::columns; ++column) {
            const console::Cell& wanted = model.cells[row - 1][column - 1];
            const auto shown = terminal.cell(row, column);
            // A terminal cell without text counts as a space, which is how the model stores a
            // blank.
            const std::string text = shown.text.empty() ? " " : shown.text;
            EXPECT_EQ(text, cp437::to_utf8(wanted.character)) << "row " << row << ", column " << column;
            EXPECT_EQ(pc_colour(shown.foreground), wanted.foreground) << "row " << row << ", column " << column;
            EXPECT_EQ(pc_colour(shown.background), wanted.background) << "row " << row << ", column " << column;
        }
    }
    EXPECT_EQ(terminal.cursor_row(), model.cursor_row);
    EXPECT_EQ(terminal.cursor_column(), model.cursor_column);
}

// The change is made to a copy of the news page, and scrolls tells whether the drawing must set a
// scroll region for it.
struct Case {
    const char* name;
    std::function<void(console::Screen&)> change;
    bool scrolls;
};

const Case cases[] = {
    {"one line in, the window scrolled by one",
     [](console::Screen& s) {
         scroll_window(s, 1);
         write_at(s, 23, 1, "A new line at the bottom", 14, 0);
     },
     true},
    {"several lines in, the window scrolled by five",
     [](console::Screen& s) {
         scroll_window(s, 5);
         // These are the five rows just blanked: 23 - 5 + 1 = 19.
         for (int row = 19; row <= 23; ++row) write_at(s, row, 1, "Fresh " + std::to_string(row), 10, 0);
     },
     true},
    {"a scroll plus cells changed above and in the status bar",
     [](console::Screen& s) {
         scroll_window(s, 2);
         write_at(s, 4, 30, "changed", 12, 1);
         write_at(s, 22, 1, "More: [N]onstop", 15, 0);
         write_at(s, 24, 70, "12:34", 15, 2);
     },
     true},
    {"blank rows brought in on a blue background",
     [](console::Screen& s) {
         // The text covers columns 5 to 18 of row 22 only, so the rest of the three new rows must
         // turn blue through the blanks themselves.
         scroll_window(s, 3, console::Cell{' ', 7, 1});
         write_at(s, 22, 5, "yellow on blue", 14, 1);
     },
     true},
    {"a window below a heading scrolls and the heading stays",
     [](console::Screen& s) {
         // Rows 1 and 2 now lie outside the window, so the region looked for below starts with 3
         // instead of 1.
         s.window_top = 3;
         scroll_window(s, 4);
         write_at(s, 20, 1, "Below the heading", 11, 0);
     },
     true},
    {"the whole window new: drawn in place",
     [](console::Screen& s) {
         // The new text is shorter than the old, so the tail of each news line stays and must
         // still be shown.
         for (int row = 1; row < status_top; ++row) {
             write_at(s, row, 1, "Another page, row " + std::to_string(row), 7, 0);
         }
     },
     false},
    {"two rows changed: drawn in place",
     [](console::Screen& s) {
         write_at(s, 5, 1, "Five", 7, 0);
         write_at(s, 9, 1, "Nine", 7, 0);
     },
     false},
    {"nearly the whole window scrolled away: drawn in place",
     [](console::Screen& s) {
         // Just one old row survives, row 23 moved up to row 1, and the rows below it are
         // rewritten.
         scroll_window(s, 22);
         for (int row = 2; row <= 23; ++row) write_at(s, row, 1, "Page two, row " + std::to_string(row), 7, 0);
     },
     false},
};

TEST(ScreenDrawing, TerminalShowsTheModelAfterEachDraw) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vorlund::harness::Screen terminal;
        const console::Screen shown = news_page();
        // With no earlier screen to compare with, this draws the page in full. Checking it first
        // means that a later mismatch comes from the second drawing.
        terminal.feed(console::draw_changes(shown, nullptr));
        expect_terminal_shows(terminal, shown);

        console::Screen wanted = shown;
        c.change(wanted);
        wanted.cursor_row = 23;
        wanted.cursor_column = 17;
        wanted.cursor_visible = true;
        // The terminal still shows the first page, so the output has to turn exactly that page
        // into the wanted one.
        const std::string out = console::draw_changes(wanted, &shown);
        terminal.feed(out);
        expect_terminal_shows(terminal, wanted);
        const std::string region = "\x1b[" + std::to_string(wanted.window_top) + ";23r";
        EXPECT_EQ(out.find(region) != std::string::npos, c.scrolls) << out;
        // The scroll region is the whole screen again: a line feed on the
        // last row moves the status bar up.
        const std::string last_row = terminal.row(25);
        terminal.feed("\x1b[25;1H\n");
        // Row 24 now reads as row 25 did. With the region left at rows 1 to 23, the line feed
        // would not have moved the bar.
        EXPECT_EQ(terminal.row(24), last_row);
    }
}

}  // namespace
