// Riots in a neglected nation, and the hand-over back to the hub that ends
// every world news phase a ruler survives.
#include "common/numbers.h"
#include "game/screens.h"
#include "world_news/world_news.h"

namespace vorlund::world_news {

namespace {

constexpr std::int16_t average_tax_level = 2;
constexpr std::int16_t morale_after_riots = 13;

// The integer part of a random part of the value, plus 1.
std::int16_t random_part(Random& random, std::int16_t value) {
    return to_counter(int_part(random.next() * static_cast<float>(value)) + 1);
}

}  // namespace

void apply_riots(PlayerRecord& own, Random& random) {
    own.population = random_part(random, own.population);
    own.money = random_part(random, own.money);
    own.tax_level = average_tax_level;
    own.missiles = 0;
    own.reactors = 0;
    own.control_circuits = 0;
    own.delivery_systems = 0;
    own.patriots = 0;
    own.state_of_the_nation = morale_after_riots;
}

void riot_check_and_chain_to_hub(WorldNews& phase) {
    Door& door = phase.door;
    if (phase.own.state_of_the_nation <= 0) {
        open_banner_screen(phase.program, " NEWS FLASH!! ");
        door.print_bright_red("Your neglect for the welfare of the Nation has caused Riots");
        door.print_text();
        door.print_bright_red("and Unrest. People have defected and resources were destroyed!");
        door.print_text();
        apply_riots(phase.own, phase.program.random);
        door.press_enter_pause();
    }
    phase.program.chain_to_next("ZOLT-P.OVL");
}

}  // namespace vorlund::world_news
