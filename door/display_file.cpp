// Title, winner and catalogue screens shown from the display files that come
// with the door: "GR" files with colour tokens, "NG" files as they are.
#include "door/colour_line.h"
#include "door/door.h"
#include "platform/console.h"
#include "platform/files.h"

namespace vorlund {

void Door::clear_and_show_file(const std::string& display_file_name) {
    clear_screen();
    show_file(display_file_name);
}

void Door::show_file(const std::string& display_file_name) {
    const auto lines = platform::read_lines(visit.data_file(display_file_name));
    for (const std::string& line : lines) {
        if (visit.state.graphics_mode == "GR") {
            print_colour_line(line);
        } else {
            print_plain_line(line);
        }
    }
}

void Door::print_colour_line(std::string_view line) {
    page_mode = 1;
    const ColourLine pieces = split_colour_line(line);
    for (const ColourRun& run : pieces.runs) {
        flush_out_text(run.text);
        apply_colour_code(run.code);
    }
    print_text(pieces.rest);
}

void Door::print_plain_line(std::string_view line) { print_text(line); }

void Door::apply_colour_code(std::string_view code) {
    const auto colour = parse_colour_code(code);
    if (!colour) return;
    platform::console::set_colour(colour->local_foreground, colour->local_background);
    pending_ansi = ansi_colour_sequence(esc_text, *colour);
}

}  // namespace vorlund
