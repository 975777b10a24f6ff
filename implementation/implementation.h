#pragma once
// The implementation phase: at most two actions among saboteurs, spies,
// missile assembly and conversion and reactors, or Call Diplomats alone.
#include "game/program.h"

namespace vorlund::implementation {

// The phase's own state, beside the visit's; every start is a new phase.
struct Implementation {
    explicit Implementation(Program& program)
        : program(program), door(program.door), own(program.visit.own_record) {}

    Program& program;
    Door& door;
    PlayerRecord& own;

    float implementation_actions = 0;   // counted actions finished
};

// How an action returns to the menu.
enum class ActionEnd {
    NotCounted,   // refused or given up: the menu again
    Counted,      // done: the menu again, or the hand-over after the second
};

// The program's own part. Never returns.
[[noreturn]] void implementation_phase_main(Program& program);
// The phase's only hand-over: to the attack phase.
[[noreturn]] void chain_to_attack_phase(Implementation& phase);

// The actions of the menu keys "1" to "6".
ActionEnd deploy_saboteurs(Implementation& phase);
ActionEnd deploy_spies(Implementation& phase);
ActionEnd assemble_missiles(Implementation& phase);
ActionEnd missile_conversion_menu(Implementation& phase);
ActionEnd start_reactor(Implementation& phase);
// Either refused, or the phase ends with it.
ActionEnd call_diplomats(Implementation& phase);

// An answered count applied to a counter: the integer part of the sum.
std::int16_t counter_plus(std::int16_t counter, float count);

}  // namespace vorlund::implementation
