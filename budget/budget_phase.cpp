// The budget phase from its start to its hand-over.
#include "budget/budget.h"
#include "common/numbers.h"
#include "game/screens.h"

namespace vorlund::budget {

namespace {

// After the social allotment: the defence screens while money is left,
// otherwise the hand-over.
[[noreturn]] void check_money_left(Budget& budget) {
    PlayerRecord& own = budget.own;
    if (own.money < 1) {
        // An empty treasury pleases the people.
        own.state_of_the_nation = to_counter(own.state_of_the_nation + 1);
        budget.state.propaganda_budget = own.money;
        chain_to_implementation_phase(budget);
    }
    while (!defence_propaganda_screen(budget)) {
    }
    spend_defence_budget(budget);
}

}  // namespace

void budget_phase_main(Program& program) {
    start_turn_phase(program);
    Budget budget(program);
    tax_rate_screen(budget);
    collect_tax_income(budget);
    budget.minimum_needed = static_cast<float>(int_part(static_cast<float>(budget.own.population) * 0.09f));
    social_budget_screen(budget);
    check_money_left(budget);
}

void chain_to_implementation_phase(Budget& budget) { budget.program.chain_to_next("ZOLT-2.OVL"); }

}  // namespace vorlund::budget
