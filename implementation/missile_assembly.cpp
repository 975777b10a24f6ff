// Assemble Missiles: one plutonium, one delivery system and one control
// circuit make a missile; each missile of one action needs a technician,
// who is not used up.
#include <algorithm>

#include "common/numbers.h"
#include "game/screens.h"
#include "implementation/implementation.h"

namespace vorlund::implementation {

namespace {

ActionEnd show_parts_needed(Door& door) {
    door.print_bright_red("YOU NEED:");
    door.print_text();
    for (const char* part : {"         Plutonium", "         Delivery System", "         Control Circuit"}) {
        door.print_bright_white(part);
        door.print_text();
    }
    door.print_bright_white("         Technician");
    door.print_text_blank();
    door.print_bright_red("To Assemble each Missile!");
    door.press_enter_pause();
    return ActionEnd::NotCounted;
}

}  // namespace

ActionEnd assemble_missiles(Implementation& phase) {
    Door& door = phase.door;
    PlayerRecord& own = phase.own;
    open_separated_phase_screen(phase.program, "Assemble Missile", " MISSILE ASSEMBLY ");
    // No more parts are used than the missiles' counter can hold.
    const auto most = static_cast<float>(std::min<std::int32_t>(
        {own.plutonium, own.control_circuits, own.delivery_systems, own.technicians, counter_room(own.missiles)}));
    door.print_text();
    if (most < 1) return show_parts_needed(door);

    door.print_bright_white("Assemble (");
    door.print_bright_red(number_digits(most));
    door.print_bright_white(") Missile(s) Max ");
    door.print_bright_green("Assemble How Many: ");
    door.print_bright_white();
    const float count = numeric_value(door.read_input(InputMode::Line));
    door.print_text();
    if (count > most || count < 1) {
        refuse(phase.program, "Out of Range!", 1, Colour::Red);
        return ActionEnd::NotCounted;
    }
    door.print_bright_green("ASSEMBLING" + number_string(count) + " MISSILE(S)...");
    door.pause(1);
    door.print_bright_white("DONE!");
    door.pause(1);
    own.missiles = counter_plus(own.missiles, count);
    own.plutonium = counter_plus(own.plutonium, -count);
    own.delivery_systems = counter_plus(own.delivery_systems, -count);
    own.control_circuits = counter_plus(own.control_circuits, -count);
    return ActionEnd::Counted;
}

}  // namespace vorlund::implementation
