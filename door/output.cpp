// The one output routine and the routines beside it: every text goes to the
// local console and, in a remote visit, to the caller's line. Neither is
// drawn or sent at every text: both go out when the program waits (for a
// key or a pause), hands over or ends, so the sysop sees what the caller
// sees when the caller sees it. Drawing the console at every text, or at a
// clear that the next draw covers anyway, cost the bulk of a turn's
// processor time.
#include <algorithm>

#include "common/numbers.h"
#include "common/text.h"
#include "door/door.h"
#include "platform/console.h"
#include "platform/serial.h"
#include "platform/wait.h"

namespace vorlund {
namespace {

constexpr float local_page_lines = 21;
constexpr int centre_width = 79;

}  // namespace

void Door::send_remote(std::string_view bytes) {
    if (local_mode || bytes.empty() || !platform::serial_is_open()) return;
    platform::serial_send(bytes);
}

void Door::write_text(std::string_view text, bool line_end) {
    check_events();
    platform::console::write(text);
    if (line_end) {
        ++line_count;
        platform::console::new_line();
    }
    send_remote(pending_ansi);
    pending_ansi.clear();
    if (line_end) {
        // The line and its end go as one text, built where the last one was.
        line_text_.assign(text).append(crlf_text);
        send_remote(line_text_);
    } else {
        send_remote(text);
    }
    if (line_count == page_limit()) more_prompt();
    check_time_limit();
}

double Door::page_limit() const {
    // Parsed again only when the page length changes, not at every text.
    static const std::string no_page_length;
    const std::string& page_length = drop_lines.size() > 21 ? drop_lines[21] : no_page_length;
    if (page_length != page_length_text_) {
        page_length_text_ = page_length;
        page_length_ = numeric_value(page_length_text_);
    }
    const double limit = local_mode ? local_page_lines : page_length_ - 2;
    // A page of two lines or fewer (or no page length at all) never pages,
    // also not on an inline write made before anything was counted.
    return limit > 0 ? limit : -1;
}

void Door::print_text(std::string_view text) { write_text(text, true); }

void Door::print_text_inline(std::string_view text) { write_text(text, false); }

void Door::flush_out_text(std::string_view text) {
    check_events();
    platform::console::write(text);
    send_remote(pending_ansi);
    send_remote(text);
    pending_ansi.clear();
}

void Door::print_text_blank(std::string_view text) {
    print_text(text);
    print_text();
}

void Door::print_title_bar(std::string_view title) {
    print_white_on_green(title);
    print_text();
    print_separator();
}

void Door::print_separator(Colour colour) {
    print_colour(colour, separator_line);
    print_text();
}

std::string Door::center_text(std::string_view text) {
    const double blanks = (centre_width - static_cast<double>(text.size())) / 2;
    // A text wider than the screen stays as it is.
    const int count = std::max(0, round_even(blanks));
    return repeat(' ', static_cast<std::size_t>(count)) + std::string(text);
}

void Door::clear_screen() {
    check_events();
    platform::console::clear_window();
    send_remote("\f");
}

void Door::more_prompt() {
    if (page_mode >= 1 || in_exit_) {
        line_count = 0;
        return;
    }
    print_text();
    print_bright_white("More: [");
    print_yellow("N");
    print_bright_white("]onstop, [");
    print_yellow("S");
    print_bright_white("]top, [");
    print_yellow("ENTER");
    print_bright_white("]? ");
    erase_count = 41;
    const std::string answer = read_input(InputMode::MoreKeys);
    platform::console::goto_xy(platform::console::cursor_row() - 1, 1);
    if (visit.state.graphics_mode == "GR") send_remote("\x1b[A");
    if (answer == "N") page_mode = 1;
    if (answer == "S") page_mode = page_mode_stopped;
    line_count = 0;
}

void Door::press_enter_pause() {
    line_count = 0;
    if (pause_skip_blank != 1) print_text_blank();
    pause_skip_blank = 0;
    if (pause_indent > 0) print_grey(repeat(' ', static_cast<std::size_t>(std::max(0, round_even(pause_indent)))));
    print_yellow("* ");
    print_bright_white("Press [");
    print_yellow("ENTER");
    print_bright_white("] to continue ");
    print_yellow("*");
    read_input(InputMode::EnterOnly);
    pause_indent = 0;
}

void Door::remote_goto_xy(int row, int column) {
    send_remote("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
}

void Door::goto_xy(int row, int column) {
    platform::console::goto_xy(row, column);
    remote_goto_xy(row, column);
}

void Door::home_text_area() { goto_xy(3, 1); }

void Door::pause(double seconds) {
    platform::pause_seconds(seconds);
    check_events();
}

}  // namespace vorlund
