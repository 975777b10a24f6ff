// The thief raid: up to two thieves try to carry off the target's missiles.
#include <algorithm>

#include "attack/attack.h"
#include "common/numbers.h"
#include "game/screens.h"
#include "records/game_files.h"

namespace vorlund::attack {

namespace {

constexpr float max_thieves_sent = 2;
constexpr float thief_success_above = 0.55F;

void lose_thief(Attack& attack) {
    attack.own.thieves = to_counter(attack.own.thieves - 1);
    attack.visit.save_own_record();
}

// Returns whether a thief was caught. Each change is saved at once.
bool run_raid(Attack& attack, float count) {
    Door& door = attack.door;
    PlayerRecord& target = attack.other;
    if (target.missiles < 1) {
        door.pause(2);
        door.print_bright_red(target.country.trimmed() + " had no Missiles...1 Thief captured and killed!");
        lose_thief(attack);
        door.pause(2);
        return true;
    }
    bool caught = false;
    for (int thief = 1; thief <= count; ++thief) {
        door.pause(2);
        if (target.missiles < 1) {
            door.print_bright_white("Your Thief could not locate a missile!");
            door.print_text();
            break;
        }
        if (attack.program.random.next() > thief_success_above) {
            door.print_bright_green("Your Thief recovered 1 Missile!");
            door.print_text();
            attack.own.missiles = to_counter(attack.own.missiles + 1);
            target.missiles = to_counter(target.missiles - 1);
            attack.visit.save_own_record();
            attack.visit.save_other_record();
        } else {
            door.print_bright_red("Your Thief was captured and killed!");
            door.print_text();
            lose_thief(attack);
            caught = true;
        }
    }
    door.press_enter_pause();
    return caught;
}

}  // namespace

void deploy_thieves(Attack& attack) {
    Door& door = attack.door;
    open_separated_phase_screen(attack.program, "Deploy Thieves", " IT TAKES A THIEF ", Colour::BrightGreen);
    if (attack.own.thieves < 1) {
        refuse(attack.program, "You have NO Thieves!", 1);
        return;
    }
    list_opponents_rows(attack.program);
    door.print_text_blank();
    door.print_bright_cyan("Deploy Thieve(s) to which Nation (0=None): ");
    door.print_yellow();
    const std::optional<int> target = nation_number(numeric_value(door.read_input()));
    // A raid on one's own nation would write both record buffers to one record.
    if (!target || *target == round_even(attack.state.own_record_number)) return;

    door.print_text();
    const float most = std::min<float>(attack.own.thieves, max_thieves_sent);
    door.print_bright_white("Deploy how many Thieves (" + number_digits(most) + " Max): ");
    const float count = numeric_value(door.read_input());
    if (count < 1 || count > most) return;

    open_banner_screen(attack.program, count < 2 ? " 1 THIEF DEPLOYED " : " 2 THIEVES DEPLOYED ");
    door.print_text();
    attack.visit.other_record_number = static_cast<float>(*target);
    attack.visit.load_other_record();
    if (run_raid(attack, count)) {
        append_news_line(attack.visit.data_path, attack.own.country.trimmed() + " got caught stealing from " +
                                                     attack.other.country.trimmed());
    }
    chain_to_world_news(attack);
}

}  // namespace vorlund::attack
