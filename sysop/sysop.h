#pragma once
// The sysop's maintenance program, reached from the hub's (S)ysop key: the
// resets, the door sysop, the game news, and the list, viewer and editor of
// nations. Leaving hands back to the hub; a game reset starts the launcher.
#include <array>
#include <string>
#include <string_view>

#include "game/program.h"
#include "records/game_files.h"

namespace vorlund::sysop {

struct Sysop {
    explicit Sysop(Program& program)
        : program(program), door(program.door), visit(program.visit), state(program.visit.state) {}

    Program& program;
    Door& door;
    Visit& visit;
    VisitState& state;

    std::string data_file(const std::string& name) const { return visit.data_file(name); }
};

// The program's own part: the help text, the own record, then the menu.
[[noreturn]] void sysop_maintenance_main(Program& program);

// A command's screen: the cleared screen, its title and a rule.
void show_command_title(Door& door, std::string_view title);

// --- resets and the door sysop ---------------------------------------------
// Returns only when the reset was not confirmed.
void reset_game(Sysop& sysop);
void reset_winner_file(Sysop& sysop);
void edit_door_sysop(Sysop& sysop);

// --- game news -----------------------------------------------------------------
void check_existing_news_file(Sysop& sysop);
void write_game_news(Sysop& sysop);
void delete_game_news(Sysop& sysop);

// --- nations ---------------------------------------------------------------------
void view_players(Sysop& sysop);
void edit_players(Sysop& sysop);

// One line of the nation record screen: two labelled cells.
struct RecordLine {
    std::string left_label;
    std::string left_value;   // exactly 30 characters
    std::string right_label;
    std::string right_value;
};
std::array<RecordLine, 14> record_lines(const PlayerRecord& record);
std::string tax_level_name(int tax_level);
// Clears the screen and shows the record `record_index` rounds to, read
// through the open file into other_record; the title names the number as
// given.
void show_player_record(Sysop& sysop, NationFile& nations, double record_index);

}  // namespace vorlund::sysop
