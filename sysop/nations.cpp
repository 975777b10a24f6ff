// The nation viewer (a number at a time) and the editor (browsing with
// next and previous, deleting a nation, setting its turns).
#include "common/numbers.h"
#include "game/screens.h"
#include "records/game_files.h"
#include "sysop/sysop.h"

namespace vorlund::sysop {

namespace {

enum class EditResult { Shown, Deleted };

std::string ask_edit_key(Door& door) {
    door.print_bright_green("[");
    door.print_bright_white("N");
    door.print_bright_green("]ext, [");
    door.print_bright_white("P");
    door.print_bright_green("]revious, [");
    door.print_bright_white("D");
    door.print_bright_green("]elete, [");
    door.print_bright_white("C");
    door.print_bright_green("]hange Turns, [");
    door.print_bright_white("Q");
    door.print_bright_green("]uit: ");
    door.print_bright_white();
    return door.read_input(InputMode::SingleKey);
}

// The nation becomes vacant and loses its mailbox. Deleting the caller's
// own nation leaves the visit without one: no end of it writes the nation
// back, and leaving the program ends the visit.
bool delete_player(Sysop& sysop, int record_index) {
    Door& door = sysop.door;
    Visit& visit = sysop.visit;
    door.print_text();
    door.print_bright_red("Delete [");
    door.print_bright_white(visit.other_record.alias.trimmed());
    door.print_bright_red("] ?: ");
    door.print_bright_white();
    if (door.read_input(InputMode::SingleKey) != "Y") return false;
    visit.other_record.make_blank();
    door.delete_mailbox(record_index);
    if (sysop.state.is_own_nation(record_index)) visit.forget_nation();
    return true;
}

// The caller's own nation takes the new count in memory too, or leaving
// would write the old one back.
void change_player_turns(Sysop& sysop, NationFile& nations, int record_index) {
    Door& door = sysop.door;
    Visit& visit = sysop.visit;
    door.print_text_blank();
    door.print_bright_green("Enter number of turns left: ");
    door.print_bright_white();
    const std::string answer = door.read_input(InputMode::Line);
    if (answer.empty()) return;
    visit.other_record.turns_left = to_counter(numeric_value(answer));
    nations.write(record_index, visit.other_record);
    if (sysop.state.is_own_nation(record_index)) visit.own_record.turns_left = visit.other_record.turns_left;
}

// Browses from nation 1 with the file open until Q, or until a deletion,
// which closes it.
EditResult browse_players(Sysop& sysop) {
    NationFile nations(sysop.visit.data_path);
    int record_index = 1;
    for (;;) {
        show_player_record(sysop, nations, record_index);
        const std::string key = ask_edit_key(sysop.door);
        if (key == "Q") return EditResult::Shown;
        if (key == "N") {
            record_index = record_index >= country_count ? 1 : record_index + 1;
        } else if (key == "P") {
            record_index = record_index == 1 ? country_count : record_index - 1;
        } else if (key == "D") {
            if (delete_player(sysop, record_index)) return EditResult::Deleted;
        } else if (key == "C") {
            change_player_turns(sysop, nations, record_index);
        }
    }
}

}  // namespace

void view_players(Sysop& sysop) {
    Door& door = sysop.door;
    for (;;) {
        list_opponents(sysop.program);
        door.print_bright_green("Enter Player ");
        door.print_bright_white("#");
        door.print_bright_green(" to View (");
        door.print_bright_white("Q");
        door.print_bright_green("=Quit): ");
        door.print_bright_white();
        const std::string answer = door.read_input(InputMode::Line);
        if (answer == "Q") return;
        const float number = numeric_value(answer);
        if (number < 1 || number > country_count) continue;
        {
            NationFile nations(sysop.visit.data_path);
            show_player_record(sysop, nations, number);
        }
        door.press_enter_pause();
    }
}

void edit_players(Sysop& sysop) {
    while (browse_players(sysop) == EditResult::Deleted) {
    }
}

}  // namespace vorlund::sysop
