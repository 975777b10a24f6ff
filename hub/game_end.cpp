// The game end: the winner is written into the winners list, the nations
// are gone, and the launcher starts the hub afresh, which creates the next
// game. The lock stays with the visit throughout.
#include "hub/hub.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace vorlund::hub {

std::string winner_line(const PlayerRecord& winner, std::string_view date) {
    return std::string(date) + "   " + winner.alias.stored() + " " + winner.real_name.stored() +
           winner.country.trimmed();
}

// The game is over before the winner screen waits: a hang-up, the time
// limit or the inactivity time-out there must neither lose the win nor
// write the winner's nation into the nation file again.
void end_game(Hub& hub) {
    Door& door = hub.door;
    Visit& visit = hub.visit;
    platform::append_line(visit.data_file("_ZOLT.WIN"), winner_line(visit.own_record, platform::date_text()));
    hub.program.delete_nation_file();
    door.draw_local_status_bar();
    door.clear_and_show_file("ZOLT.W" + hub.state.graphics_mode);
    door.pause_indent = 26;
    door.press_enter_pause();
    hub.program.restart_with_new_game();
}

}  // namespace vorlund::hub
