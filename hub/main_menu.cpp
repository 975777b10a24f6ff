// The main menu: the hub's home screen, and the roads out of it.
#include "records/game_files.h"
#include "game/screens.h"
#include "hub/hub.h"

namespace vorlund::hub {

namespace {

// Leaves the cursor where main_menu prints its ": ": after ")ysop" for a sysop, otherwise at the
// start of the line below the choices.
void show_menu_line(Door& door, bool sysop) {
    door.print_bright_white("(");
    door.print_bright_green("P");
    door.print_bright_white(")roceed, (");
    door.print_bright_green("Q");
    door.print_bright_white(")uit, (");
    door.print_bright_green("I");
    door.print_bright_white(")ntelligence, (");
    door.print_bright_green("O");
    door.print_bright_white(")pponents, (");
    door.print_bright_green("W");
    door.print_bright_white(")inners, (");
    door.print_bright_green("M");
    door.print_bright_white(")ail Room, (");
    door.print_bright_green("H");
    door.print_bright_white(")elp");
    door.print_text();
    if (sysop) {
        door.print_bright_white("(");
        door.print_bright_green("S");
        door.print_bright_white(")ysop");
    }
}

// Returns only when the ruler has no turns left; otherwise the hand-over to ZOLT-1.OVL ends this
// program.
void proceed_to_turn(Hub& hub) {
    Door& door = hub.door;
    VisitState& state = hub.state;
    PlayerRecord& record = hub.visit.own_record;
    if (record.turns_left < 1) {
        door.print_text_blank();
        door.print_bright_red("You're out of Turns for today!");
        door.pause(2);
        return;
    }
    // Lowered in memory only: chain_to_next saves the own record on its way out. A ruler with 1
    // turn goes on with 0, and the next P is refused.
    --record.turns_left;
    // The visit's first turn tells the world, unless the ruler enrolled in it.
    if (state.turn_in_progress != 1 && state.war_news_posted != 1) {
        append_news_line(hub.visit.data_path, door.lf_text + "> " + record.country.trimmed() +
                                                  "'s President, " + record.alias.trimmed() +
                                                  ", is ready for WAR!");
    }
    // Both flags must be set before the hand-over, which writes the visit state; that is how a
    // later turn of the visit knows not to post the line again.
    state.turn_in_progress = 1;
    state.war_news_posted = 1;
    door.clear_screen();
    door.print_bright_green("Implementing Policies...");
    hub.program.chain_to_next("ZOLT-1.OVL");
}

// H, W, I, O and a refused P or S come back here and the menu is drawn anew, as it is after an
// unknown key.
void dispatch_main_menu(Hub& hub, const std::string& key) {
    Door& door = hub.door;
    if (key == "H") {
        show_game_help(hub.program);
    } else if (key == "M") {
        // Cleared before the hand-over so that the visit state written there carries the 0 to the
        // mail program.
        hub.state.mailbox_read = 0;
        hub.program.chain_to_next("ZOLT-M.OVL");
    } else if (key == "W") {
        show_winners(hub);
    } else if (key == "S") {
        // Hiding the S entry does not stop a caller from typing the key, so the right is tested
        // here too.
        if (!is_sysop(hub)) return;
        door.clear_screen();
        door.print_typed("Please Wait...");
        hub.program.chain_to_next("ZOLT-S.OVL");
    } else if (key == "I") {
        intelligence_menu(hub.program);
    } else if (key == "P") {
        proceed_to_turn(hub);
    } else if (key == "O") {
        list_opponents(hub.program);
        // Without this pause the menu loop would clear the list from the screen at once.
        door.press_enter_pause();
    }
}

}  // namespace

bool is_sysop(const Hub& hub) {
    const std::string user_name = hub.user_name();
    // A game without a door sysop has an empty name there, which must not
    // let in a caller whose BBS passed no user name.
    const std::string& door_sysop = hub.program.door_sysop_name;
    return user_name == hub.door.bbs_sysop_name || (!door_sysop.empty() && user_name == door_sysop);
}

// The loop has no way back to its caller: the visit goes on through a hand-over, the game end or
// the exit to the BBS.
void main_menu(Hub& hub) {
    Door& door = hub.door;
    Visit& visit = hub.visit;
    PlayerRecord& record = visit.own_record;
    for (;;) {
        if (hub.state.news_shown == 0) show_game_news(hub);
        // Must come before the save below: end_game deletes the nation file, and a save would
        // belong to a finished game. 11 kills play on, 12 win.
        if (record.kills > 11) end_game(hub);
        visit.save_own_record();
        if (record.turns_left < 0) record.turns_left = 0;

        door.clear_screen();
        door.area_name = "Main Menu";
        door.draw_status_bar();
        // Its corrections to the record come after this pass's save, so they reach the file with a
        // later one.
        show_nation_status(hub.program);
        if (hub.state.mail_waiting != 0) {
            door.print_bright_red("You have International Mail!");
            door.print_text_blank();
        }
        const bool sysop = is_sysop(hub);
        show_menu_line(door, sysop);
        door.print_bright_green(": ");
        const std::string key = door.read_input(InputMode::SingleKey);
        if (key == "Q") door.exit_to_bbs();
        dispatch_main_menu(hub, key);
    }
}

}  // namespace vorlund::hub
