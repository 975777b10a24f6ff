#pragma once
// The budget phase: taxes and their income, the social budget, the split of
// the rest between defence and propaganda, and the purchase catalogue.
#include "game/program.h"

namespace vorlund::budget {

// The phase's own state, beside the visit's. Nothing of it survives the
// hand-over but the propaganda budget, which the visit state carries.
struct Budget {
    explicit Budget(Program& program)
        : program(program), door(program.door), own(program.visit.own_record), state(program.visit.state) {}

    Program& program;
    Door& door;
    PlayerRecord& own;
    VisitState& state;

    float minimum_needed = 0;    // what the social programs need this turn
    float defence_budget = 0;
};

// The program's own part. Never returns.
[[noreturn]] void budget_phase_main(Program& program);

// --- taxes and the social budget ------------------------------------------------
void tax_rate_screen(Budget& budget);
void collect_tax_income(Budget& budget);
// Shown until an answer other than "?" is accepted or refused.
void social_budget_screen(Budget& budget);
// The phase's only hand-over: to the implementation phase.
[[noreturn]] void chain_to_implementation_phase(Budget& budget);

// --- defence and the catalogue ------------------------------------------------------
// True once an allotment was made (the screen is shown again otherwise).
bool defence_propaganda_screen(Budget& budget);
// The Defense Spending screen, again and again, until the budget is spent,
// too small to buy anything or given up with "0".
[[noreturn]] void spend_defence_budget(Budget& budget);

}  // namespace vorlund::budget
