// The Defense & Propaganda screen: the money left is split between the
// defence budget and the turn's propaganda budget.
#include "budget/budget.h"
#include "common/numbers.h"
#include "game/screens.h"

namespace vorlund::budget {

namespace {

void draw_defence_propaganda(Budget& budget) {
    Door& door = budget.door;
    open_phase_screen(budget.program, "Def-Prop", " DEFENSE & PROPAGANDA ");
    show_nation_table(budget.program);
    door.print_separator();
    door.print_bright_magenta("You have");
    door.print_bright_white(number_string(budget.own.money) + " Million ");
    door.print_bright_magenta("in your Budget to allocate for Defense & Propaganda.");
    door.print_text_blank();
    door.print_bright_white("Allot how much for Defense (?=Help): ");
}

// False when the allotment is refused.
bool apply_defence_allotment(Budget& budget) {
    Door& door = budget.door;
    PlayerRecord& own = budget.own;
    if (budget.defence_budget > own.money) {
        door.print_text();
        refuse(budget.program, "TOO MUCH!" + door.bell_text, 2);
        return false;
    }
    if (budget.defence_budget < 0) budget.defence_budget = 0;
    // Nothing for defence pleases the people; nothing for propaganda does not.
    if (budget.defence_budget == 0) own.state_of_the_nation = to_counter(own.state_of_the_nation + 1);
    own.money = to_counter(static_cast<float>(own.money) - budget.defence_budget);
    budget.state.propaganda_budget = own.money;
    if (own.money < 1) own.state_of_the_nation = to_counter(own.state_of_the_nation - 1);
    return true;
}

}  // namespace

bool defence_propaganda_screen(Budget& budget) {
    draw_defence_propaganda(budget);
    const std::string answer = budget.door.read_input(InputMode::Line);
    budget.defence_budget = numeric_value(answer);
    if (answer.empty()) return false;
    if (answer == "?") {
        show_game_help(budget.program);
        return false;
    }
    return apply_defence_allotment(budget);
}

}  // namespace vorlund::budget
