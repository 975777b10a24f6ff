// The Implementation menu, its count of actions and the hand-over.
#include "common/numbers.h"
#include "game/screens.h"
#include "implementation/implementation.h"

namespace vorlund::implementation {

namespace {

constexpr float most_actions = 2;

void print_entry(Door& door, const char* number, const char* name) {
    door.print_bright_white(number);
    door.print_bright_red(name);
}

// Keys run down the columns: 1, 3 and 5 are printed on the first row, 2, 4 and 6 on the second.
// The key is returned unchecked.
std::string show_implementation_menu(Implementation& phase) {
    Door& door = phase.door;
    open_phase_screen(phase.program, "Implementation", " IMPLEMENTATION ");
    show_nation_table(phase.program);
    door.print_separator();
    print_entry(door, "1) ", "Deploy Saboteurs        ");
    print_entry(door, "3) ", "Assemble Missiles       ");
    print_entry(door, "5) ", "Start Reactors         ");
    door.print_text();
    print_entry(door, "2) ", "Deploy Spies            ");
    print_entry(door, "4) ", "Convert Missiles        ");
    print_entry(door, "6) ", "Call Diplomats         ");
    door.print_text();
    door.print_separator();
    door.print_bright_green("Implement Which # (0=None, ?=Help): ");
    door.print_bright_white();
    return door.read_input(InputMode::SingleKey);
}

// Keys that match nothing end as NotCounted, so the menu is simply drawn again. "0" needs no
// return after it because the hand-over does not come back.
ActionEnd implementation_dispatch(Implementation& phase, const std::string& choice) {
    if (choice == "?") {
        show_game_help(phase.program);
        return ActionEnd::NotCounted;
    }
    if (choice == "0") chain_to_attack_phase(phase);
    if (choice == "1") return deploy_saboteurs(phase);
    if (choice == "2") return deploy_spies(phase);
    if (choice == "3") return assemble_missiles(phase);
    if (choice == "4") return missile_conversion_menu(phase);
    if (choice == "5") return start_reactor(phase);
    if (choice == "6") return call_diplomats(phase);
    return ActionEnd::NotCounted;
}

}  // namespace

// The loop has no exit of its own: the phase ends only through chain_to_attack_phase, called here,
// for key "0" or by Call Diplomats. The first counted action makes the count 1 and brings the menu
// back; the second makes it 2 and hands over.
void implementation_phase_main(Program& program) {
    start_turn_phase(program);
    Implementation phase(program);
    for (;;) {
        const std::string choice = show_implementation_menu(phase);
        if (implementation_dispatch(phase, choice) == ActionEnd::Counted) {
            ++phase.implementation_actions;
            if (phase.implementation_actions >= most_actions) chain_to_attack_phase(phase);
        }
    }
}

void chain_to_attack_phase(Implementation& phase) {
    phase.door.clear_screen();
    phase.door.print_bright_white("Calling Heads of State to the War Room...");
    phase.program.chain_to_next("ZOLT-3.OVL");
}

std::int16_t counter_plus(std::int16_t counter, float count) {
    return to_counter(int_part(static_cast<float>(counter) + count));
}

}  // namespace vorlund::implementation
