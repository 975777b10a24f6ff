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

// The list of nations (leaves other_record holding nation 24).
void list_opponents(Program& program);
void list_opponents_rows(Program& program);

}  // namespace vorlund
