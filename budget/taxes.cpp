// The Taxes screen, its levels and the turn's tax income.
#include <array>

#include "budget/budget.h"
#include "common/numbers.h"
#include "game/screens.h"

namespace vorlund::budget {

namespace {

struct TaxLevel {
    const char* name;
    float morale_modifier;
};

constexpr std::array<TaxLevel, 4> tax_levels = {{
    {"LOW", 1},
    {"AVERAGE", 0},
    {"HIGH", -1},
    {"SHAKE DOWN", -2},
}};

constexpr int lowest_level = 1;
constexpr int highest_level = 4;

// A level no writer stores has no name and moves no one.
const TaxLevel& lookup_tax_level(int level) {
    static constexpr TaxLevel unknown_level{"", 0};
    if (level < lowest_level || level > highest_level) return unknown_level;
    return tax_levels[static_cast<std::size_t>(level - lowest_level)];
}

void draw_taxes(Budget& budget) {
    Door& door = budget.door;
    open_separated_phase_screen(budget.program, "Taxes", " TAXES ");
    door.print_bright_green("Your Tax Rate is: ");
    door.print_yellow(lookup_tax_level(budget.own.tax_level).name);
    door.print_text_blank();
    door.print_bright_white("1=Low, 2=Average, 3=High, 4=Shake Down");
    door.print_text_blank();
    door.print_bright_cyan("Enter NEW Rate (1-4) or (0=Done): ");
    door.print_bright_white();
}

}  // namespace

void tax_rate_screen(Budget& budget) {
    PlayerRecord& own = budget.own;
    for (;;) {
        draw_taxes(budget);
        const std::string key = budget.door.read_input(InputMode::SingleKey);
        if (key == "0") {
            // The people feel the level in force when the ruler is done.
            own.state_of_the_nation =
                to_counter(own.state_of_the_nation + lookup_tax_level(own.tax_level).morale_modifier);
            if (own.tax_level < lowest_level) own.tax_level = lowest_level;
            if (own.tax_level > highest_level) own.tax_level = highest_level;
            return;
        }
        const float level = numeric_value(key);
        if (level >= lowest_level && level <= highest_level) own.tax_level = to_counter(level);
    }
}

void collect_tax_income(Budget& budget) {
    PlayerRecord& own = budget.own;
    // The product is formed whole, so that a large nation at a high level
    // is not cut short; money itself keeps to the counter's range.
    const std::int32_t product = static_cast<std::int32_t>(own.tax_level) * own.population;
    const float income = static_cast<float>(product) / 8.0f;
    own.money = to_counter(int_part(income + static_cast<float>(own.money)));
}

}  // namespace vorlund::budget
