// The viper warhead: a bio-agent instead of a blast. It kills nobody at
// once; the infected nation loses people in its own later turns.
#include "attack/strike.h"
#include "common/numbers.h"
#include "records/game_files.h"

namespace vorlund::attack {

namespace {

constexpr std::int16_t turns_when_protected = 2;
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

void infect(Door& door, PlayerRecord& target) {
    const std::string country = target.country.trimmed();
    if (target.bio_agent_turns > 1) {
        door.print_bright_white(country + " was already infected with a Bio-Agent!" +
                                "...Your Viper had little affect!");
    } else if (target.population <= target.bio_suits) {
        door.print_bright_cyan(country + " was protected by their Bio-Suits!" + "...2 Million infected!");
        target.bio_suits = to_counter(target.bio_suits - int_part(target.bio_suits / 5.0));
        target.bio_agent_turns = turns_when_protected;
    } else {
        door.print_bright_green(country + " was caught off guard!...Millions are infected!");
        target.bio_agent_turns = turns_off_guard;
    }
    door.print_text();
}

}  // namespace

void launch_viper_warhead(Attack& attack) {
    Door& door = attack.door;
    show_countdown(door);
    infect(door, attack.other);
    // Every warhead is spent and the target infected before the pause, so
    // that a hang-up there cannot leave the warheads for another launch.
    attack.own.vipers = 0;
    attack.visit.save_other_record();
    append_news_line(attack.visit.data_path, attack.own.country.trimmed() + " launched a Viper Warhead at " +
                                                 attack.other.country.trimmed());
    door.press_enter_pause();
    chain_to_world_news(attack);
}

}  // namespace vorlund::attack
