// The attack menu: the phase's entry, its skip rule, the menu screen with
// the status block, help, the dispatch and the one hand-over.
#include "attack/attack.h"
#include "common/numbers.h"
#include "game/screens.h"

namespace vorlund::attack {

namespace {

// Runs the attack phase as a loop: test the skip rule, draw the status screen, read one key, call
// the chosen action. The Attack built in attack_phase_main holds references into the program's
// visit, so the menu and the actions work on the same records and budget. An action that returns
// brings the menu back, and the loop itself ends only through chain_to_world_news, which does not
// return.
void print_status_pair(Door& door, std::string_view label, std::string_view value) {
    door.print_bright_white(label);
    door.print_bright_green(value);
}

// Values in the left column go through status_field, whose fixed five characters keep the right
// column's labels aligned; the last value of a row needs no padding.
void show_status_block(Attack& attack) {
    Door& door = attack.door;
    const PlayerRecord& own = attack.own;
    print_status_pair(door, " Smart Bombs  :", status_field(own.smart_bombs));
    print_status_pair(door, "Scuds        :", status_field(own.scuds));
    print_status_pair(door, " Population   :", status_field(own.population));
    print_status_pair(door, "# of Kills   :", number_string(own.kills));
    door.print_text();
    print_status_pair(door, " Missiles     :", status_field(own.missiles));
    print_status_pair(door, "Vipers       :", status_field(own.vipers));
    print_status_pair(door, " Propaganda   :", status_field(attack.state.propaganda_budget));
    print_status_pair(door, "Turns Left   :", number_string(own.turns_left));
    door.print_text();
}

// The digits shown here are the strings attack_menu compares with, so a renumbered action must
// change in both places.
void show_menu_line(Door& door) {
    door.print_bright_white("1 - ");
    door.print_bright_red("Nuclear Attack    ");
    door.print_bright_white("2 - ");
    door.print_bright_red("Sabotage Enemy    ");
    door.print_bright_white("3 - ");
    door.print_bright_red("Propaganda    ");
    door.print_bright_white("4 - ");
    door.print_bright_red("Deploy Thief");
    door.print_text();
}

std::string show_attack_menu(Attack& attack) {
    Door& door = attack.door;
    open_phase_screen(attack.program, "Attack", " EXPECT NO MERCY! ");
    door.print_text();
    door.print_yellow("President ");
    door.print_bright_cyan(attack.own.alias.trimmed());
    door.print_yellow(" Of ");
    door.print_bright_cyan(attack.own.country.trimmed());
    door.print_text();
    door.print_separator();
    show_status_block(attack);
    door.print_separator();
    show_menu_line(door);
    door.print_separator();
    door.print_yellow("Choose Yer Poison (0=None, ?=Help): ");
    door.print_bright_white();
    return door.read_input(InputMode::SingleKey);
}

// The skip rule, the menu and its dispatch; every action that is carried
// out ends in the hand-over, every refusal comes back here.
[[noreturn]] void attack_menu(Attack& attack) {
    for (;;) {
        // Tested again on each pass, not just on entry. With no missiles, scuds, spies or thieves,
        // a budget of 0.5 still skips, since the rule asks for at least 1.
        if (skips_attack_phase(attack.own, attack.state.propaganda_budget)) chain_to_world_news(attack);
        const std::string choice = show_attack_menu(attack);
        // No else is needed because the hand-over never returns. A key matching none of the
        // choices just redraws the menu.
        if (choice == "0") chain_to_world_news(attack);
        if (choice == "?") {
            show_game_help(attack.program);
        } else if (choice == "1") {
            plan_strike(attack);
        } else if (choice == "2") {
            sabotage_enemy(attack);
        } else if (choice == "3") {
            circulate_propaganda(attack);
        } else if (choice == "4") {
            deploy_thieves(attack);
        }
    }
}

}  // namespace

void attack_phase_main(Program& program) {
    Attack attack(program);
    start_turn_phase(program);
    attack_menu(attack);
}

void chain_to_world_news(Attack& attack) { attack.program.chain_to_next("ZOLT-4.OVL"); }

}  // namespace vorlund::attack
