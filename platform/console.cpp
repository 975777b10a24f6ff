#include "platform/console.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/screen_drawing.h"
#include "platform/signals.h"
#include "platform/wait.h"

namespace vorlund::platform::console {
namespace {

// How long the rest of an escape sequence may take to arrive before the
// escape byte counts as the escape key.
constexpr int escape_wait_ms = 30;
// A terminal that takes nothing for this long is frozen (a stalled SSH
// session, a paused window): the door carries on without it.
constexpr double longest_draw_stall_seconds = 5;
// Output asks for F10 at every text, and a look at the keyboard is a system
// call: outside a wait (whose poll is a look too) the keyboard is looked at
// once every few milliseconds at most. The coarse clock that tells costs no
// system call, and is read only at every few asks, since a test's clock
// that steps at every reading must not be read at every text.
constexpr std::int64_t look_interval_ns = 2'000'000;
constexpr int asks_per_clock_reading = 16;
constexpr std::size_t keyboard_read_size = 256;

using Row = std::array<Cell, columns>;

// A cell is three bytes, which a plain loop puts one by one: each is put as
// four bytes here, the fourth overwritten by the next cell, and the last one
// as three. `glyphs` gives each cell's character, or none for all of `cell`'s.
void put_cells(Cell* cells, std::size_t count, Cell cell, const char* glyphs = nullptr) {
    static_assert(sizeof(Cell) == 3 && std::endian::native == std::endian::little);
    if (count == 0) return;
    const std::uint32_t colour = static_cast<std::uint32_t>(cell.foreground) << 8 |
                                 static_cast<std::uint32_t>(cell.background) << 16;
    auto* const bytes = reinterpret_cast<unsigned char*>(cells);
    const auto character = [&](std::size_t i) { return glyphs ? static_cast<std::uint8_t>(glyphs[i]) : cell.character; };
#pragma GCC unroll 8
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::uint32_t bytes_of_cell = colour | character(i);
        std::memcpy(bytes + i * sizeof(Cell), &bytes_of_cell, sizeof bytes_of_cell);
    }
    cells[count - 1] = Cell{character(count - 1), cell.foreground, cell.background};
}

// The cells as written, each row in a slot of its own: scrolling the text
// window turns the order of the slots and moves no cells (a long listing
// scrolls at every line).
struct Rows {
    std::array<Row, rows> slots{};
    std::array<std::uint8_t, rows> order = [] {
        std::array<std::uint8_t, rows> identity{};
        for (int row = 0; row < rows; ++row) identity[row] = static_cast<std::uint8_t>(row);
        return identity;
    }();

    Row& operator[](int row) { return slots[order[row - 1]]; }
    // Rows top to bottom up by one; the bottom row comes back as it was.
    void rotate_up(int top, int bottom) {
        std::rotate(order.begin() + top - 1, order.begin() + top, order.begin() + bottom);
    }
};

struct Console {
    // The cursor, the window and whether the cursor shows; the cells are in
    // `cells`, and are put into it in order at every draw.
    Screen screen;
    Rows cells;
    Row blank_row{};   // blanks in the colour last blanked with
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;

    bool attached = false;     // drawing onto standard output
    bool lost = false;         // the terminal went away or froze: headless for good
    int out_fd = -1;           // the terminal, opened again without blocking
    bool reads_keys = false;   // standard input in raw mode, read for keys
    bool drawn = false;        // `shown` holds what the terminal shows
    Screen shown;
    termios saved_mode{};
    bool mode_saved = false;
    KeyDecoder keys;
    // When output last looked at the keyboard (coarse clock), and how often
    // it has been asked since a look or a wait's poll.
    std::int64_t looked_at_ns = std::numeric_limits<std::int64_t>::min() / 2;
    int asks_since_look = asks_per_clock_reading;
};

// One console per program, asked for at every text: a plain object, not a
// function's static, whose guard would be tested at every ask.
Console console_state;

Console& state() { return console_state; }

void fill_rows(int top, int bottom) {
    Console& c = state();
    const Cell blank{' ', c.foreground, c.background};
    // A row of blanks copied whole is far cheaper than cell by cell.
    if (c.blank_row.front() != blank) put_cells(c.blank_row.data(), c.blank_row.size(), blank);
    for (int row = top; row <= bottom; ++row) c.cells[row] = c.blank_row;
}

void scroll_window() {
    Console& c = state();
    c.cells.rotate_up(c.screen.window_top, c.screen.window_bottom);
    fill_rows(c.screen.window_bottom, c.screen.window_bottom);
}

void advance_row() {
    Screen& s = state().screen;
    if (s.cursor_row == s.window_bottom) {
        scroll_window();
    } else if (s.cursor_row < rows) {
        ++s.cursor_row;
    }
}

// The codes that are no glyph: 7, 10, 12, 13 and 29.
constexpr std::uint32_t control_codes = 1u << 7 | 1u << 10 | 1u << 12 | 1u << 13 | 1u << 29;
constexpr bool is_control(std::uint8_t code) { return code < 32 && (control_codes >> code & 1u) != 0; }

// How many of the first `size` bytes are glyphs. Text is mostly without
// control codes: eight bytes at a time are passed over while none is below
// 32, as every control code is.
std::size_t glyph_run(const char* bytes, std::size_t size) {
    constexpr std::uint64_t each_32 = 0x2020202020202020;
    constexpr std::uint64_t each_top_bit = 0x8080808080808080;
    std::size_t count = 0;
    for (; count + 8 <= size; count += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, bytes + count, sizeof eight);
        if (((eight - each_32) & ~eight & each_top_bit) != 0) break;
    }
    while (count < size && !is_control(static_cast<std::uint8_t>(bytes[count]))) ++count;
    return count;
}

// Glyphs from `text` at the cursor up to a control code or the row's end;
// returns how many were written.
std::size_t put_glyphs(Console& c, std::string_view text) {
    Screen& s = c.screen;
    Cell* const cells = c.cells[s.cursor_row].data() + (s.cursor_column - 1);
    const std::size_t room = std::min(text.size(), static_cast<std::size_t>(columns - s.cursor_column + 1));
    // Held apart from `c`, which the cells' bytes could otherwise alias.
    const std::uint8_t foreground = c.foreground;
    const std::uint8_t background = c.background;
    const char* const glyphs = text.data();
    const std::size_t count = glyph_run(glyphs, room);
    put_cells(cells, count, Cell{' ', foreground, background}, glyphs);
    const int column = s.cursor_column + static_cast<int>(count);
    if (column > columns) {
        s.cursor_column = 1;
        advance_row();
    } else {
        s.cursor_column = column;
    }
    return count;
}

void cursor_left() {
    Screen& s = state().screen;
    if (s.cursor_column > 1) {
        --s.cursor_column;
    } else if (s.cursor_row > s.window_top) {
        --s.cursor_row;
        s.cursor_column = columns;
    }
}

void close_output() {
    Console& c = state();
    if (c.out_fd >= 0 && c.out_fd != STDOUT_FILENO) ::close(c.out_fd);
    c.out_fd = -1;
}

// The sysop's terminal went away (its window closed) or stopped reading:
// the console goes on headless, and the visit with it.
void lose_terminal() {
    Console& c = state();
    c.attached = false;
    c.reads_keys = false;
    c.drawn = false;
    c.lost = true;
    close_output();
}

// A descriptor of its own for drawing, so that the terminal can be written
// without blocking while standard output, which others share, stays as it
// is.
int open_output() {
    const int fd = ::open("/proc/self/fd/1", O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    return fd >= 0 ? fd : STDOUT_FILENO;
}

void wait_writable(double seconds) {
    std::array<pollfd, 2> sources{{{state().out_fd, POLLOUT, 0}, {signals::wake_fd(), POLLIN, 0}}};
    poll_briefly(sources, seconds);
}

// Draws without ever holding the visit: a terminal that takes nothing for
// a few seconds is given up, and so is one that stalls once the visit is
// ending.
void write_terminal(std::string_view bytes) {
    StallClock stall(longest_draw_stall_seconds);
    while (!bytes.empty() && state().attached) {
        const ssize_t written = ::write(state().out_fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            stall.progressed();
            continue;
        }
        const double left = stall.seconds_left();
        if ((written < 0 && errno != EINTR && errno != EAGAIN) || signals::hangup_pending() || left <= 0) {
            lose_terminal();
            return;
        }
        wait_writable(left);
    }
}

// A terminal that has hung up reports it on poll().
void probe_terminal() {
    Console& c = state();
    if (!c.attached) return;
    pollfd output{c.out_fd, POLLOUT, 0};
    if (::poll(&output, 1, 0) > 0 && (output.revents & (POLLERR | POLLHUP | POLLNVAL))) lose_terminal();
}

std::int64_t coarse_now_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool look_due() {
    Console& c = state();
    if (++c.asks_since_look < asks_per_clock_reading) return false;
    c.asks_since_look = 0;
    const std::int64_t now = coarse_now_ns();
    if (now - c.looked_at_ns < look_interval_ns) return false;
    c.looked_at_ns = now;
    return true;
}

// Reads what the keyboard has sent, waiting at most timeout_ms for the first
// byte. Returns the count of bytes read.
std::size_t read_keyboard(int timeout_ms) {
    Console& c = state();
    if (!c.reads_keys) return 0;
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    if (::poll(&ready, 1, timeout_ms) <= 0) return 0;
    if (!(ready.revents & POLLIN)) {
        lose_terminal();
        return 0;
    }
    char bytes[keyboard_read_size];
    const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
        c.keys.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
        return static_cast<std::size_t>(count);
    }
    if (count == 0 || (errno != EINTR && errno != EAGAIN)) lose_terminal();
    return 0;
}

// Takes in every key typed so far; an escape sequence cut short is given its
// moment to complete, after which a lone escape byte is the escape key. A
// read that leaves room in its buffer has taken all there was.
void take_keys_now() {
    Console& c = state();
    while (read_keyboard(0) == keyboard_read_size) {
    }
    if (!c.keys.has_partial()) return;
    while (c.keys.has_partial() && read_keyboard(escape_wait_ms) > 0) {
    }
    c.keys.resolve_partial();
}

void take_keys() {
    if (look_due()) take_keys_now();
}

void restore_at_exit() { restore_terminal(); }

// What the terminal must be sent to show the screen as it stands now, taken
// as shown.
std::string changes_to_draw() {
    Console& c = state();
    for (int row = 1; row <= rows; ++row) c.screen.cells[row - 1] = c.cells[row];
    std::string changes = draw_changes(c.screen, c.drawn ? &c.shown : nullptr);
    c.shown = c.screen;
    c.drawn = true;
    return changes;
}

}  // namespace

void attach_terminal() {
    Console& c = state();
    if (c.attached || c.lost || !::isatty(STDOUT_FILENO)) return;
    signals::install();
    c.attached = true;
    c.drawn = false;
    c.out_fd = open_output();
    if (::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &c.saved_mode) == 0) {
        termios raw = c.saved_mode;
        ::cfmakeraw(&raw);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        c.mode_saved = true;
        c.reads_keys = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
    }
    static bool at_exit_registered = false;
    if (!at_exit_registered) {
        at_exit_registered = true;
        std::atexit(restore_at_exit);
    }
}

void restore_terminal() {
    Console& c = state();
    // The last changes and the terminal's own colours and cursor, in one write.
    if (c.attached) write_terminal(changes_to_draw() + "\x1b[0m\x1b[?25h");
    if (c.mode_saved) ::tcsetattr(STDIN_FILENO, TCSANOW, &c.saved_mode);
    c.mode_saved = false;
    close_output();
    c.attached = false;
    c.reads_keys = false;
    c.drawn = false;
}

bool has_terminal() { return state().attached; }

bool terminal_lost() {
    // A hang-up is weighed by whether the terminal is gone: that must be
    // looked at now, not at the next look.
    if (look_due() || (signals::hangup_received() && !state().lost)) {
        take_keys_now();
        probe_terminal();
    }
    return state().lost;
}

void set_window(int top, int bottom) {
    Console& c = state();
    c.screen.window_top = std::clamp(top, 1, rows);
    c.screen.window_bottom = std::clamp(bottom, c.screen.window_top, rows);
    c.screen.cursor_row = c.screen.window_top;
    c.screen.cursor_column = 1;
}

void clear_window() {
    Console& c = state();
    fill_rows(c.screen.window_top, c.screen.window_bottom);
    c.screen.cursor_row = c.screen.window_top;
    c.screen.cursor_column = 1;
}

void goto_xy(int row, int column) {
    Screen& s = state().screen;
    s.cursor_row = std::clamp(row, 1, rows);
    s.cursor_column = std::clamp(column, 1, columns);
}

int cursor_row() { return state().screen.cursor_row; }
int cursor_column() { return state().screen.cursor_column; }

void set_colour(int foreground, int background) {
    state().foreground = static_cast<std::uint8_t>(foreground & 15);
    state().background = static_cast<std::uint8_t>(background & 7);
}

void show_cursor(bool visible) { state().screen.cursor_visible = visible; }

void write(std::string_view text) {
    Console& c = state();
    while (!text.empty()) {
        const auto code = static_cast<std::uint8_t>(text.front());
        if (!is_control(code)) {
            text.remove_prefix(put_glyphs(c, text));
            continue;
        }
        text.remove_prefix(1);
        switch (code) {
        case 10:
            new_line();
            break;
        case 12:
            clear_window();
            break;
        case 13:
            c.screen.cursor_column = 1;
            break;
        case 29:
            cursor_left();
            break;
        default:   // 7, the bell, is silent
            break;
        }
    }
}

void new_line() {
    state().screen.cursor_column = 1;
    advance_row();
}

void erase_left(int count) {
    Console& c = state();
    Screen& s = c.screen;
    while (count > 0) {
        // Inside a row an erase blanks the cell left of the cursor and ends
        // on it; from column 1 it is written out, to go round as it goes.
        const int in_row = std::min(count, s.cursor_column - 1);
        if (in_row == 0) {
            write("\x1d \x1d");
            --count;
            continue;
        }
        Cell* const cells = c.cells[s.cursor_row].data() + (s.cursor_column - 1 - in_row);
        put_cells(cells, static_cast<std::size_t>(in_row), Cell{' ', c.foreground, c.background});
        s.cursor_column -= in_row;
        count -= in_row;
    }
}

void flush() {
    if (state().attached) write_terminal(changes_to_draw());
}

std::string read_key() {
    take_keys();
    auto& waiting = state().keys.keys;
    if (waiting.empty()) return {};
    std::string key = std::move(waiting.front());
    waiting.pop_front();
    return key;
}

bool key_waiting() {
    take_keys();
    return !state().keys.keys.empty();
}

bool force_off_pending() {
    take_keys();
    return state().keys.force_off;
}

void clear_force_off() { state().keys.force_off = false; }

int poll_fd() { return state().reads_keys ? STDIN_FILENO : -1; }

bool key_in_queue() { return !state().keys.keys.empty(); }

bool force_off_recorded() { return state().keys.force_off; }

void keyboard_polled(bool ready) {
    if (ready) take_keys_now();
    state().asks_since_look = 0;
    state().looked_at_ns = coarse_now_ns();
}

const Cell& cell(int row, int column) {
    return state().cells[std::clamp(row, 1, rows)][std::clamp(column, 1, columns) - 1];
}

std::string row_text(int row) {
    std::string text;
    for (const Cell& c : state().cells[std::clamp(row, 1, rows)]) text += static_cast<char>(c.character);
    return text;
}

}  // namespace vorlund::platform::console
