#pragma once
// Game screens that several programs share.
#include "game/program.h"

namespace vorlund {

// New game (hub's title step).
void ensure_game_files(Program& program);
void create_game_files(Program& program);

// Nation status block of the own record (corrects bio_suits and
// state_of_the_nation in memory).
void show_nation_status(Program& program);
void show_nation_table(Program& program);
void draw_nation_gauge(Program& program);

// Intelligence: the world-news reader.
void intelligence_menu(Program& program);

// The start of a program's own part after a hand-over: its help loaded,
// what the caller typed ahead discarded, the own record and the game date
// file read. A turn phase loads the game help.
void start_program_part(Program& program, std::string_view help_file);
void start_turn_phase(Program& program);

// The game help of a screen's "?": paged in "GR", listed in "NG".
// Leaves page_mode 1, so that the screen shown next runs without paging.
void show_game_help(Program& program);

// A phase screen's head: a new page with the status bar, then the banner.
void open_phase_screen(Program& program, std::string_view area, std::string_view banner);
// The same head with the separator line under the banner.
void open_separated_phase_screen(Program& program, std::string_view area, std::string_view banner,
                                 Colour separator = Colour::BrightBlue);
// A new page without the status bar: the banner, then the separator line.
void open_banner_screen(Program& program, std::string_view banner, Colour separator = Colour::BrightBlue);
// A refusal: the message, then a pause to read it.
void refuse(Program& program, std::string_view message, double seconds, Colour colour = Colour::BrightRed);

// The list of nations (leaves other_record holding nation 24).
void list_opponents(Program& program);
void list_opponents_rows(Program& program);

}  // namespace vorlund
