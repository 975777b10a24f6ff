// The Defense Spending screen: the purchase catalogue, bought from with the
// defence budget until it is spent or given up.
#include <algorithm>
#include <array>

#include "budget/budget.h"
#include "common/numbers.h"
#include "game/screens.h"

namespace vorlund::budget {

namespace {

struct CatalogueItem {
    const char* number;   // the purchase number as typed
    const char* name;     // as the quantity prompt shows it
    int price;            // millions
    Counter field;        // raised by one per unit bought
    bool one_per_person;  // no more than the population (the bio-suits)
};

constexpr std::array<CatalogueItem, 15> purchase_catalogue = {{
    {"1", "PLUTONIUM", 10, &PlayerRecord::plutonium, false},
    {"2", "CONTROL CIRCUITS", 4, &PlayerRecord::control_circuits, false},
    {"3", "DELIVERY SYSTEMS", 3, &PlayerRecord::delivery_systems, false},
    {"4", "VIPER-PAKS", 10, &PlayerRecord::viper_paks, false},
    {"5", "REACTOR", 30, &PlayerRecord::reactors, false},
    {"6", "SPY TRAINING", 5, &PlayerRecord::spies, false},
    {"7", "SABOTEUR", 8, &PlayerRecord::saboteurs, false},
    {"8", "BIO-SUIT", 1, &PlayerRecord::bio_suits, true},
    {"9", "TECHNICIAN", 10, &PlayerRecord::technicians, false},
    {"10", "SCUD", 3, &PlayerRecord::scuds, false},
    {"11", "Smart-Pak", 7, &PlayerRecord::smart_paks, false},
    {"12", "THIEF", 8, &PlayerRecord::thieves, false},
    {"13", "INTERCIRCUITS", 4, &PlayerRecord::intercircuits, false},
    {"14", "SCIENTISTS", 10, &PlayerRecord::scientists, false},
    {"15", "DIPLOMATS", 30, &PlayerRecord::diplomats, false},
}};

// The cheapest item is the bio-suit; below the next price nothing else fits.
constexpr float cheapest_but_bio_suits = 3;

// Whether the Defense Spending screen is shown (again).
bool budget_buys_something(const Budget& budget) {
    if (budget.defence_budget == 0) return false;
    return !(budget.defence_budget < cheapest_but_bio_suits && budget.own.population == budget.own.bio_suits);
}

std::string draw_defence_spending(Budget& budget) {
    Door& door = budget.door;
    door.page_mode = 1;
    open_phase_screen(budget.program, "Defense Spending", " DEFENSE SPENDING ");
    door.print_text();
    show_nation_table(budget.program);
    // The suffix follows the mode the start-up settled, so that any drop
    // file names a catalogue the door ships.
    door.show_file("ZOLT.D" + budget.state.graphics_mode);
    door.print_bright_red("Defense Budget:");
    door.print_bright_white(number_string(budget.defence_budget) + " Million");
    door.print_bright_red(" Purchase Number (0=None, ?=Help): ");
    door.print_bright_white();
    return door.read_input(InputMode::Line);
}

float purchase_quantity_prompt(Budget& budget, const CatalogueItem& item, float maximum) {
    Door& door = budget.door;
    door.print_bright_white("Purchase ");
    door.print_bright_green(item.name);
    door.print_yellow(" - (" + number_string(maximum).substr(1) + " Max): ");
    return std::max(0.0f, numeric_value(door.read_input(InputMode::Line)));
}

void purchase_item(Budget& budget, const CatalogueItem& item) {
    Door& door = budget.door;
    PlayerRecord& own = budget.own;
    const auto price = static_cast<float>(item.price);
    float maximum = static_cast<float>(int_part(budget.defence_budget / price));
    if (item.one_per_person) maximum = std::min(maximum, static_cast<float>(own.population - own.bio_suits));
    // Nothing is paid for that the counter cannot hold.
    maximum = std::min(maximum, static_cast<float>(counter_room(own.*item.field)));
    const float quantity = purchase_quantity_prompt(budget, item, maximum);
    if (quantity > maximum) {
        refuse(budget.program, "TOO MUCH!", 1);
        return;
    }
    if (quantity < 1) return;
    door.print_bright_green("PURCHASED!");
    door.pause(1);
    budget.defence_budget = static_cast<float>(int_part(budget.defence_budget - quantity * price));
    own.*item.field = to_counter(static_cast<float>(own.*item.field) + quantity);
}

const CatalogueItem* catalogue_item(const std::string& number) {
    const auto found = std::find_if(purchase_catalogue.begin(), purchase_catalogue.end(),
                                    [&number](const CatalogueItem& item) { return number == item.number; });
    return found == purchase_catalogue.end() ? nullptr : &*found;
}

}  // namespace

void spend_defence_budget(Budget& budget) {
    // What is left of the defence budget at the hand-over is forfeited.
    while (budget_buys_something(budget)) {
        const std::string choice = draw_defence_spending(budget);
        if (choice == "?") {
            show_game_help(budget.program);
        } else if (const CatalogueItem* item = catalogue_item(choice)) {
            purchase_item(budget, *item);
        } else if (choice == "0") {
            break;
        }
    }
    chain_to_implementation_phase(budget);
}

}  // namespace vorlund::budget
