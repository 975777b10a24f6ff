// The Budget screen: what goes to the social programs, and how the people
// take it.
#include "budget/budget.h"
#include "common/numbers.h"
#include "game/screens.h"

namespace vorlund::budget {

namespace {

// Counts only the part above the minimum: 150 allotted against a minimum of 100 adds 50 * 0.2 = 10
// points.
constexpr float morale_per_million_above_minimum = 0.2f;
// Between this share and the full minimum nothing changes: with a minimum of 100, 95 costs no
// morale and 80 costs one point.
constexpr float share_of_minimum_tolerated = 0.9f;

void print_figure(Door& door, const char* label, float value) {
    door.print_bright_green(label);
    door.print_bright_white(number_string(value) + " Million");
}

// Also lowers minimum_needed to the treasury when that is smaller, so it must run before
// apply_social_budget reads the minimum.
void draw_budget(Budget& budget) {
    Door& door = budget.door;
    const PlayerRecord& own = budget.own;
    open_separated_phase_screen(budget.program, "Budget", " BUDGET ");
    door.print_yellow("Your people require money for Social Programs!");
    door.print_text_blank();
    print_figure(door, "Money         :", own.money);
    door.print_text();
    print_figure(door, "Population    :", own.population);
    door.print_text();
    // A poor treasury cannot be asked for more than it holds.
    if (own.money < budget.minimum_needed) budget.minimum_needed = own.money;
    print_figure(door, "Minimum Needed:", budget.minimum_needed);
    door.print_text_blank();
    door.print_yellow("Allot How Much (?=Help): ");
    door.print_bright_white();
}

// False when the allotment is refused and the screen must be shown again.
bool apply_social_budget(Budget& budget, float allotted) {
    Door& door = budget.door;
    PlayerRecord& own = budget.own;
    // Tested before the record is touched, so a refused answer changes nothing.
    if (allotted > own.money) {
        door.print_text();
        refuse(budget.program, "TOO MUCH!" + door.bell_text, 2);
        return false;
    }
    // Enter alone or text that is not a number reads as 0 and ends here too: morale drops by 2 and
    // no money is taken.
    if (allotted < 1) {
        own.state_of_the_nation = to_counter(own.state_of_the_nation - 2);
        return true;
    }
    const float minimum = budget.minimum_needed;
    if (allotted > minimum) {
        // The sum is rounded to a whole number, so 2 million above the minimum adds 0.4 and has no
        // effect.
        own.state_of_the_nation = to_counter(static_cast<float>(own.state_of_the_nation) +
                                             (allotted - minimum) * morale_per_million_above_minimum);
    }
    if (allotted < minimum * share_of_minimum_tolerated) {
        own.state_of_the_nation = to_counter(own.state_of_the_nation - 1);
    }
    // The refusal above holds allotted to the treasury, so the balance cannot fall below zero
    // here.
    own.money = to_counter(static_cast<float>(own.money) - allotted);
    return true;
}

}  // namespace

void social_budget_screen(Budget& budget) {
    Door& door = budget.door;
    for (;;) {
        draw_budget(budget);
        const std::string answer = door.read_input(InputMode::Line);
        door.print_yellow();
        door.print_text_blank();
        if (answer == "?") {
            show_game_help(budget.program);
            continue;
        }
        if (apply_social_budget(budget, numeric_value(answer))) return;
    }
}

}  // namespace vorlund::budget
