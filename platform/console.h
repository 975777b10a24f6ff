#pragma once
// The sysop's local screen: an 80 x 25 colour text screen modelled in memory
// (a code page 437 character and a colour per cell), drawn onto the terminal
// on standard input and output once attached, with only the changed cells
// sent. Without a terminal the console is headless: output stays in the
// model and no key ever comes. The terminal never holds the program up: it
// is written without blocking, and one that goes away (end of file or an
// error on it) or takes nothing for a few seconds leaves the console
// headless for good. What that means for the visit is the serial driver's
// to say (carrier_loss_pending).
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlund::platform::console {

constexpr int columns = 80;
constexpr int rows = 25;

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool operator==(const Cell&) const = default;
};

// Draw onto the terminal of standard input and output (when it is one), in
// raw mode; the first flush draws the whole screen.
void attach_terminal();
// Restores the terminal's mode (and shows its cursor); safe to call twice.
void restore_terminal();
bool has_terminal();
// The terminal went away or froze (looked at now).
bool terminal_lost();

// The text window, rows top to bottom (1-based); setting it moves the
// cursor to its first row, column 1.
void set_window(int top, int bottom);
void clear_window();   // blanks in the current colour, cursor to its top left
void goto_xy(int row, int column);
int cursor_row();
int cursor_column();
void set_colour(int foreground, int background);
void show_cursor(bool visible);

// Writes code page 437 text at the cursor. Column 80 wraps to the next row;
// the window scrolls at its bottom. Code 29 moves one column left (from
// column 1 to the last column of the row above; it stays in the window's top
// row); 10 goes to column 1 of the next row, 13 to column 1, 12 clears the
// window, 7 is silent; other codes are glyphs.
void write(std::string_view text);
// Column 1 of the next row (scrolling).
void new_line();
// The same as writing code 29, a blank and code 29 again `count` times:
// cells left of the cursor blanked in the current colour, one at a time.
void erase_left(int count);

// Sends what changed since the last flush to the terminal.
void flush();

// A key without waiting: empty when none; an extended key as two
// characters, the first of code 0. F8 reads as the escape character; F10
// raises the force-off event instead of being returned. These (and
// terminal_lost) look at the keyboard at most once every few milliseconds;
// a wait's poll of the keyboard counts as a look (keyboard_polled).
std::string read_key();
bool key_waiting();
bool force_off_pending();
// Without a look: a key taken in and not read yet; F10 taken in.
bool key_in_queue();
bool force_off_recorded();
// Forgets an F10 press, in a program that gives the key no meaning (the
// event would otherwise stay pending and end every wait at once).
void clear_force_off();
// The descriptor to poll for keys, -1 when headless.
int poll_fd();
// A poll of poll_fd() has returned, and was a look: when it found the
// keyboard ready, what it holds is taken in.
void keyboard_polled(bool ready);

// For tests.
const Cell& cell(int row, int column);
std::string row_text(int row);

}  // namespace vorlund::platform::console
