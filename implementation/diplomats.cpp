// Call Diplomats: the whole phase spent on the people's morale.
#include "common/numbers.h"
#include "game/screens.h"
#include "implementation/implementation.h"

namespace vorlund::implementation {

namespace {
// A nation doing better than this needs no diplomats.
constexpr int highest_state_helped = 9;
}  // namespace

ActionEnd call_diplomats(Implementation& phase) {
    Door& door = phase.door;
    PlayerRecord& own = phase.own;
    open_separated_phase_screen(phase.program, "Call Diplomats", " CALL DIPLOMATS ");
    door.print_text();
    // One counted action earlier in the phase is enough to refuse. The refusal is not counted, so
    // the ruler keeps the action still left.
    if (phase.implementation_actions > 0) {
        refuse(phase.program, "Calling Diplomats requires both Implementation turns!", 3);
        return ActionEnd::NotCounted;
    }
    // A state of 9 is still helped and becomes 11; 10 is refused.
    if (own.state_of_the_nation > highest_state_helped) {
        refuse(phase.program, "Your State of the Nation does not require the Diplomatic Approach!", 3,
               Colour::BrightGreen);
        return ActionEnd::NotCounted;
    }
    door.print_yellow("Calling your Diplomats...");
    door.pause(2);
    door.print_bright_white("Successful, State of the Nation improved!");
    door.pause(2);
    own.state_of_the_nation = to_counter(own.state_of_the_nation + 2);
    // Does not return, so no ActionEnd follows and the menu's count is not raised. The improvement
    // must already be in the own record here.
    chain_to_attack_phase(phase);
}

}  // namespace vorlund::implementation
