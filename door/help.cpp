// The help texts: loaded once per program into whole 16-line pages, shown by
// the full-screen pager ("GR") or as a plain listing.
#include <algorithm>

#include "common/numbers.h"
#include "common/text.h"
#include "door/door.h"
#include "platform/console.h"
#include "platform/files.h"

namespace vorlund {
namespace {

// Page arithmetic here counts lines from 1, so page p starts at line (p - 1) * 16 + 1.
constexpr int page_lines = 16;
constexpr std::size_t help_width = 79;
constexpr int largest_unpadded_count = 160;
// Sixteen rows from here end at row 18, just above the footer drawn at row 19. home_text_area
// starts the caller's cursor on row 3 too, so both must change together.
constexpr int window_top_row = 3;
const std::string kept_mark = "To     :";
const std::string sysop_topic = "Sysop";

bool is_heading(const std::string& line) { return line.starts_with('.'); }

// In place: most lines only need blanks added or characters cut.
void format_line(std::string& line) {
    // The leading dot stays as the heading mark and is not part of the width: a 9-character
    // heading gets (79 - 9) / 2 = 35 blanks, and the result is 80 characters with the dot. The
    // view points into line, so the new text is built apart before it replaces line.
    if (is_heading(line)) {
        const std::string_view heading = std::string_view(line).substr(1);
        const int blanks = std::max(0, round_even((static_cast<double>(help_width) - heading.size()) / 2));
        std::string centred = "." + repeat(' ', static_cast<std::size_t>(blanks));
        centred.append(heading);
        centred.resize(help_width + 1, ' ');
        line = std::move(centred);
    } else if (line.find(kept_mark) == std::string::npos) {
        // Lines holding kept_mark never get here and keep their own length.
        line.resize(help_width, ' ');
    }
}

}  // namespace

// Only the raw bytes are read here; splitting waits until the pager is opened, so a visit that
// never opens it skips that work.
void Door::load_text_file(const std::string& file_name) {
    unsplit_help_ = platform::read_bytes(visit.data_file(file_name));
}

// The first call uses up the raw bytes, so later calls return at once and keep the finished pages.
void Door::split_loaded_help() {
    if (!unsplit_help_) return;
    // Room for the padding that format_text_pages gives every line.
    text_lines = platform::split_lines(*unsplit_help_, false, help_width + 1);
    unsplit_help_.reset();
    // Counted before the empty entry goes in at index 0: lines are numbered from 1, and
    // text_line_count is also the last valid index.
    text_line_count = static_cast<int>(text_lines.size());
    text_lines.emplace(text_lines.begin());
    format_text_pages();
}

void Door::format_text_pages() {
    text_lines.resize(static_cast<std::size_t>(std::max(text_line_count, 0)) + 1);
    for (int i = 1; i <= text_line_count; ++i) format_line(text_lines[i]);
    const int n = text_line_count;
    // A count of 32 stays at two pages, while 33 becomes (33 / 16 + 1) * 16 = 48. An empty text
    // gets one blank page, and a multiple of 16 above 160 gains a further one.
    if (n >= page_lines && n <= largest_unpadded_count && n % page_lines == 0) return;
    const int total = (n / page_lines + 1) * page_lines;
    // Exactly the room the padded pages take: resize() alone would double it.
    text_lines.reserve(static_cast<std::size_t>(total) + 1);
    text_lines.resize(static_cast<std::size_t>(total) + 1, std::string(help_width, ' '));
    text_line_count = total;
}

void Door::list_help() {
    area_name = "View Help";
    draw_status_bar();
    const bool sysop_help = help_topic == sysop_topic;
    const std::string file_name = sysop_help ? "ZOLT-S.HLP" : "ZOLT.HLP";
    clear_screen();
    print_bright_white(sysop_help ? "Vorlund System Maintenance Help" : "Vorlund - Help File");
    print_text();
    colour_cycle = 0;
    // Zero lets write_text raise the More prompt when a screen is full; an answer of S there makes
    // the loop pass over the remaining lines.
    page_mode = 0;
    line_count = 2;
    for (const std::string& line : platform::read_lines(visit.data_file(file_name))) {
        if (page_mode == page_mode_stopped) continue;
        if (is_heading(line)) {
            print_bright_green(line.substr(1));
        } else {
            print_yellow(line);
        }
        print_text();
    }
}

void Door::show_help() {
    if (visit.state.graphics_mode == "GR") {
        page_help();
    } else {
        list_help();
        // press_enter_pause sets the indent back to zero, so it has to be given before each call.
        pause_indent = 26;
        press_enter_pause();
    }
    page_mode = 1;
}

void Door::page_help() {
    split_loaded_help();
    // Nonzero keeps the More prompt from breaking into the fixed screen layout.
    page_mode = 1;
    area_name = "View Help";
    draw_status_bar();
    clear_screen();
    const std::string title = pad_right(help_topic == sysop_topic ? "Vorlund System Maintenance Help File"
                                                                  : "         Vorlund Help File          ",
                                        40);
    print_white_on_green(" Page" + repeat(' ', 14));
    print_yellow_on_green(title);
    print_white_on_green(repeat(' ', 10) + "Line      ");
    print_text();
    print_separator();
    int top_line = 1;
    const int page_count = std::max(1, text_line_count / page_lines);
    draw_pager_footer();
    bool redraw = true;
    for (;;) {
        // The page holding the top line: 16 gives 31 / 16 = 1, and 17 gives 32 / 16 = 2.
        const int current_page = std::min(page_count, (top_line + 15) / page_lines);
        if (redraw) show_help_window(top_line);
        show_help_numbers(top_line, page_count);
        const std::string answer = read_input(InputMode::SingleKey);
        redraw = true;
        if (answer == "Q") return;
        if (answer == "N" && current_page < page_count) {
            top_line = current_page * page_lines + 1;
        } else if (answer == "P" && !(current_page == 1 && top_line == 1)) {
            top_line = std::max(1, current_page - 1) * page_lines - 15;
        } else if (answer == "F") {
            top_line = 1;
        } else if (answer == "L") {
            top_line = text_line_count - 15;
        } else if (answer == "U" && top_line >= 2) {
            top_line = std::max(1, top_line - 1);
        } else if (answer == "D" && top_line + page_lines <= text_line_count) {
            ++top_line;
        } else {
            // Any other key, or a move past either end, refreshes just the numbers and spares the
            // caller sixteen lines.
            redraw = false;
        }
    }
}

void Door::draw_pager_footer() {
    goto_xy(19, 1);
    print_separator();
    print_white_on_green(" [N]ext   [P]revious   [F]irst   [L]ast   Scroll [U]p   Scroll [D]own   [Q]uit ");
}

void Door::show_help_window(int top_line) {
    home_text_area();
    for (int row = 0; row < page_lines; ++row) {
        const int index = top_line + row;
        const std::string line =
            index >= 1 && index <= text_line_count ? text_lines[static_cast<std::size_t>(index)] : std::string();
        // Each line starts its own row locally; the caller's terminal is
        // moved on by the line end sent after it.
        platform::console::goto_xy(window_top_row + row, 1);
        if (is_heading(line)) {
            // Drops the dot mark; 78 characters and a blank fill the same 79 columns as a padded
            // line, covering what was there before.
            print_yellow(mid(line, 2, 78) + " ");
        } else {
            print_bright_white(line);
        }
        send_remote(crlf_text);
    }
}

void Door::show_help_numbers(int top_line, int page_count) {
    const int current_page = std::min(page_count, (top_line + 15) / page_lines);
    goto_xy(1, 7);
    print_white_on_green((current_page < 10 ? " " : "") + number_digits(static_cast<float>(current_page)) + "/" +
                         number_digits(static_cast<float>(page_count)));
    goto_xy(1, 75);
    print_white_on_green(right("00000" + number_digits(static_cast<float>(top_line)), 4));
    goto_xy(20, 79);
    // read_input echoes the key at this spot, so the blank wipes the previous echo and the second
    // move puts the cursor back.
    print_white_on_green(" ");
    goto_xy(20, 79);
}

}  // namespace vorlund
