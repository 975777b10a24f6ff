// What the programs of a turn share: their start and the pieces every one of
// their screens is built from.
#include "game/screens.h"
#include "platform/serial.h"

namespace vorlund {

void load_help_and_drop_typed_ahead(Door& door, std::string_view help_file) {
    door.load_text_file(std::string(help_file));
    // Keys sent before this program started are not meant for its screens.
    if (!door.local_mode) platform::serial_flush_input();
}

void start_program_part(Program& program, std::string_view help_file) {
    load_help_and_drop_typed_ahead(program.door, help_file);
    program.visit.load_own_record();
    program.read_game_date_file();
}

void start_turn_phase(Program& program) { start_program_part(program, "ZOLT.HLP"); }

void show_game_help(Program& program) {
    Door& door = program.door;
    door.area_name = "View Help";
    door.draw_status_bar();
    door.show_help();
}

void open_phase_screen(Program& program, std::string_view area, std::string_view banner) {
    Door& door = program.door;
    door.clear_screen();
    door.area_name = std::string(area);
    door.draw_status_bar();
    door.print_red_on_white(banner);
    door.print_text();
}

void refuse(Program& program, std::string_view message, double seconds, Colour colour) {
    program.door.print_colour(colour, message);
    program.door.pause(seconds);
}

void open_separated_phase_screen(Program& program, std::string_view area, std::string_view banner,
                                 Colour separator) {
    open_phase_screen(program, area, banner);
    program.door.print_separator(separator);
}

void open_banner_screen(Program& program, std::string_view banner, Colour separator) {
    Door& door = program.door;
    door.clear_screen();
    door.print_red_on_white(banner);
    door.print_text();
    door.print_separator(separator);
}

}  // namespace vorlund
