// The two resets and the door sysop's name.
#include "platform/files.h"
#include "sysop/sysop.h"

namespace vorlund::sysop {

namespace {

bool confirmed(Door& door, std::string_view question) {
    door.print_bright_white(question);
    return door.read_input(InputMode::SingleKey) == "Y";
}

}  // namespace

void show_command_title(Door& door, std::string_view title) {
    door.clear_screen();
    door.print_yellow_on_green(title);
    door.print_text();
    door.print_bright_blue(door.separator_line);
    door.print_text_blank();
}

// Nothing is saved: the caller's nation is gone with the game.
void reset_game(Sysop& sysop) {
    Door& door = sysop.door;
    show_command_title(door, " RESET VORLUND ");
    if (!confirmed(door, " Reset Game (Y/N): ")) return;
    sysop.program.delete_nation_file();
    sysop.program.restart_with_new_game();
}

void reset_winner_file(Sysop& sysop) {
    Door& door = sysop.door;
    show_command_title(door, " RESET WINNER FILE ");
    if (!confirmed(door, " Reset Winner File [Y/N]: ")) return;
    platform::write_lines_atomic(sysop.data_file("_ZOLT.WIN"), {"-"});
}

// An empty answer leaves the game without a door sysop, as the prompt
// offers; only the BBS sysop is then let in to this program. The name is
// kept as typed: the hub matches it case for case against the BBS's user
// name, which on Linux is often in lower or mixed case.
void edit_door_sysop(Sysop& sysop) {
    Door& door = sysop.door;
    show_command_title(door, " EDIT DOOR SYSOP ");
    door.print_bright_green("Current Door SysOp is: ");
    door.print_bright_white(sysop.program.door_sysop_name);
    door.print_text_blank();
    door.print_yellow("Enter NEW SysOp [ENTER = NONE]: ");
    sysop.program.door_sysop_name = door.read_input(InputMode::LineAsTyped);
    sysop.program.write_game_date_file();
}

}  // namespace vorlund::sysop
