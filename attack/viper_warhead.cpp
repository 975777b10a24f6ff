// The viper warhead: a bio-agent instead of a blast. It kills nobody at
// once; the infected nation loses people in its own later turns.
#include "attack/strike.h"
#include "common/numbers.h"

namespace vorlund::attack {

namespace {

constexpr std::int16_t turns_when_protected = 2;
// Both turn counts are above 1, so a second viper right after a first finds the target already
// infected.
constexpr std::int16_t turns_off_guard = 8;

void show_countdown(Door& door) {
    door.print_bright_red("Launch Sequence...");
    for (int count = 5; count >= 1; --count) {
        door.print_bright_white(number_string(static_cast<float>(count)));
        door.pause(1);
    }
    door.print_text_blank();
    door.print_yellow("Viper Launched!...Waiting for Intelligence...");
    door.print_text_blank();
    door.pause(3);
}

Infection infect(PlayerRecord& target) {
    // A count of 1 or less no longer counts as infected. The early return leaves suits and turns
    // as they were, so a repeated strike does not prolong the infection.
    if (target.bio_agent_turns > 1) return Infection::AlreadyInfected;
    // Suits protect only when they cover the whole population; equal figures are enough.
    if (target.population <= target.bio_suits) {
        // A fifth of the suits, cut to a whole number, is used up: 12 suits lose 2 and leave 10,
        // while 4 lose none.
        target.bio_suits = to_counter(target.bio_suits - int_part(target.bio_suits / 5.0));
        target.bio_agent_turns = turns_when_protected;
        return Infection::Protected;
    }
    target.bio_agent_turns = turns_off_guard;
    return Infection::OffGuard;
}

}  // namespace

// Leaves the outcome in strike.infection, which show_viper_warhead reads, so this must run first.
// The population is not touched here.
void work_out_viper_warhead(Strike& strike, Aftermath& aftermath) {
    strike.infection = infect(aftermath.target);
    // Every warhead held is spent, whatever count was typed.
    aftermath.own.vipers = 0;
    // The launch makes the news whatever the outcome, even when the target was already infected.
    aftermath.news.push_back(aftermath.own.country.trimmed() + " launched a Viper Warhead at " +
                             aftermath.target.country.trimmed());
}

void show_viper_warhead(Attack& attack, const Strike& strike) {
    Door& door = attack.door;
    show_countdown(door);
    const std::string country = attack.other.country.trimmed();
    switch (strike.infection) {
        case Infection::AlreadyInfected:
            door.print_bright_white(country + " was already infected with a Bio-Agent!" +
                                    "...Your Viper had little affect!");
            break;
        case Infection::Protected:
            door.print_bright_cyan(country + " was protected by their Bio-Suits!" + "...2 Million infected!");
            break;
        case Infection::OffGuard:
            door.print_bright_green(country + " was caught off guard!...Millions are infected!");
            break;
    }
    door.print_text();
}

}  // namespace vorlund::attack
