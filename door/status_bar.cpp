// The sysop's two-row status bar at the bottom of the local screen. The
// caller never sees it.
#include "common/numbers.h"
#include "common/text.h"
#include "door/door.h"
#include "door/visit_clock.h"
#include "platform/console.h"

namespace vorlund {
namespace {

namespace console = platform::console;

// Paints the two rows below the text window on the local console, either whole or just the minutes
// left. A full draw clears the screen and leaves the cursor at the top left, while the minutes
// update puts the cursor back where it was. Both set the text window back to rows 1 to 23.
constexpr int bar_foreground = 15;
constexpr int bar_background = 2;
constexpr int text_window_bottom = 23;
constexpr int time_row = 24;
constexpr int area_row = 25;

void write_at(int row, int column, std::string_view text) {
    console::goto_xy(row, column);
    console::write(text);
}

// Both rows, with the text window above them once more.
void draw_bar(const Door& door) {
    // Opened to the full screen first, so that the clearing reaches the bar's own rows as well.
    console::set_window(1, console::rows);
    console::clear_window();
    // The bar lies below the text window, so that writing its last column
    // does not scroll the screen.
    console::set_window(1, text_window_bottom);
    console::show_cursor(false);
    console::set_colour(bar_foreground, bar_background);
    write_at(time_row, 1, repeat(' ', 79));
    write_at(time_row, 2, door.user_name);
    const std::string title = door.game_title + " " + door.version_text;
    // Centred on 79 columns: a title of 19 characters starts at column 30. A name of 30 characters
    // runs to column 31, so the title then moves to column 33.
    int title_column = int_part((79.0 - static_cast<double>(title.size())) / 2);
    const int after_name = 2 + static_cast<int>(door.user_name.size());
    if (after_name > title_column) title_column = after_name + 1;
    write_at(time_row, title_column, title);
    write_at(time_row, 58, "(" + door.speed_text + ")");
    write_at(time_row, 71, number_string(static_cast<float>(door.minutes_left())) + " ");
    write_at(area_row, 1, repeat(' ', 79));
    write_at(area_row, 2, "[F10]=Force Off");
    // Fills columns 60 to 80, which leaves 15 characters for the area's name.
    write_at(area_row, 60, pad_right("Area: " + door.area_name, 21));
    write_at(time_row, 80, " ");
    console::set_window(1, text_window_bottom);
}

void home_cursor() {
    console::goto_xy(1, 1);
    console::show_cursor(true);
}

}  // namespace

int Door::minutes_left() const { return int_part(visit_clock::seconds_until(visit.state.logoff_time) / 60); }

void Door::draw_status_bar() {
    draw_bar(*this);
    print_bright_white("\f");
    print_text();
    home_cursor();
}

void Door::draw_local_status_bar() {
    draw_bar(*this);
    home_cursor();
}

void Door::show_time_left() {
    // Taken before the first write, which moves the cursor.
    const int row = console::cursor_row();
    const int column = console::cursor_column();
    console::show_cursor(false);
    console::set_colour(bar_foreground, bar_background);
    // Blanked first, so that going from 100 to 99 leaves no old digit behind.
    write_at(time_row, 70, repeat(' ', 7));
    write_at(time_row, 71, number_string(static_cast<float>(minutes_left())));
    console::set_window(1, text_window_bottom);
    console::goto_xy(row, column);
    console::show_cursor(true);
    console::set_colour(15, 0);
}

}  // namespace vorlund
