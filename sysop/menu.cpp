// The maintenance menu: the program's resting state, from which every
// command returns, and the way back to the hub.
#include "common/text.h"
#include "game/screens.h"
#include "sysop/sysop.h"

namespace vorlund::sysop {

namespace {

struct MenuEntry {
    const char* key;
    const char* name;
};

// Four lines of three columns; the names' blanks start the second column
// in column 31 and the third in column 60.
const std::array<std::array<MenuEntry, 3>, 4> menu_lines = {{
    {{{"1 - ", "Reset Game                "}, {"5 - ", "Delete Game News         "}, {"8 - ", "View Players"}}},
    {{{"2 - ", "Reset Winner File         "}, {"6 - ", "List Players             "}, {"H - ", "Help File"}}},
    {{{"3 - ", "Edit Door Sysop           "}, {"7 - ", "Edit Players             "}, {nullptr, nullptr}}},
    {{{"4 - ", "Write Game News                                        "}, {nullptr, nullptr}, {"Q - ", "Quit "}}},
}};

std::string show_sysop_menu(Sysop& sysop) {
    Door& door = sysop.door;
    door.clear_screen();
    door.area_name = "System Maint";
    door.draw_status_bar();
    door.print_title_bar(repeat(' ', 24) + "VORLUND SYSTEM MAINTENANCE" + repeat(' ', 25));
    for (const auto& line : menu_lines) {
        for (const MenuEntry& entry : line) {
            if (entry.key == nullptr) continue;
            door.print_bright_white(entry.key);
            door.print_bright_green(entry.name);
        }
        door.print_text();
    }
    door.print_bright_blue(door.separator_line);
    door.print_text_blank();
    door.print_bright_white("Enter Command: ");
    return door.read_input(InputMode::SingleKey);
}

// Back to the hub; a sysop who deleted his own nation has none to go
// back with, and his visit ends.
[[noreturn]] void leave_sysop_maintenance(Sysop& sysop) {
    if (!sysop.visit.has_nation()) sysop.door.exit_to_bbs();
    sysop.door.clear_screen();
    sysop.door.print_typed("Please Wait...");
    sysop.program.chain_to_next("ZOLT-P.OVL");
}

void dispatch_sysop_command(Sysop& sysop, const std::string& key) {
    if (key == "Q") leave_sysop_maintenance(sysop);
    if (key == "H") {
        sysop.door.show_help();
    } else if (key == "1") {
        reset_game(sysop);
    } else if (key == "2") {
        reset_winner_file(sysop);
    } else if (key == "3") {
        edit_door_sysop(sysop);
    } else if (key == "4") {
        check_existing_news_file(sysop);
    } else if (key == "5") {
        delete_game_news(sysop);
    } else if (key == "6") {
        list_opponents(sysop.program);
        sysop.door.press_enter_pause();
    } else if (key == "7") {
        edit_players(sysop);
    } else if (key == "8") {
        view_players(sysop);
    }
}

}  // namespace

void sysop_maintenance_main(Program& program) {
    Sysop sysop(program);
    Door& door = sysop.door;
    door.help_topic = "Sysop";
    start_program_part(program, "ZOLT-S.HLP");
    for (;;) dispatch_sysop_command(sysop, show_sysop_menu(sysop));
}

}  // namespace vorlund::sysop
