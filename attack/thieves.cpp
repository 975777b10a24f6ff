// The thief raid: up to two thieves try to carry off the target's missiles.
#include <algorithm>
#include <vector>

#include "attack/raid.h"
#include "common/numbers.h"
#include "game/screens.h"

namespace vorlund::attack {

namespace {

// The banner in deploy_thieves has words for one or two thieves only, so a higher limit needs more
// text there.
constexpr float max_thieves_sent = 2;
// A draw must be strictly above this: 0.60 brings a missile, 0.50 loses the thief.
constexpr float thief_success_above = 0.55F;

// There is no lower bound here. The count stays at zero or above because deploy_thieves admits no
// more thieves than are owned and each is lost at most once.
void lose_thief(PlayerRecord& own) { own.thieves = to_counter(own.thieves - 1); }

void show_theft(Door& door, Theft theft) {
    door.pause(2);
    switch (theft) {
        case Theft::Recovered:
            door.print_bright_green("Your Thief recovered 1 Missile!");
            break;
        case Theft::Caught:
            door.print_bright_red("Your Thief was captured and killed!");
            break;
        case Theft::NothingLeft:
            door.print_bright_white("Your Thief could not locate a missile!");
            break;
    }
    door.print_text();
}

void show_raid(Attack& attack, const Raid& raid) {
    Door& door = attack.door;
    if (raid.target_had_none) {
        door.pause(2);
        door.print_bright_red(attack.other.country.trimmed() + " had no Missiles...1 Thief captured and killed!");
        door.pause(2);
        return;
    }
    for (const Theft theft : raid.thefts) show_theft(door, theft);
    door.press_enter_pause();
}

}  // namespace

// Changes only the records in the aftermath and returns what happened, for the caller to commit
// and show. With the draws passed in, the same draws and records give the same raid.
Raid work_out_raid(Aftermath& aftermath, float count, const Draws& draw) {
    PlayerRecord& own = aftermath.own;
    PlayerRecord& target = aftermath.target;
    Raid raid;
    // An empty target costs one thief however many were sent, takes no draw and leaves thefts
    // empty, which is why show_raid handles it apart.
    if (target.missiles < 1) {
        lose_thief(own);
        raid.target_had_none = true;
        return raid;
    }
    for (int thief = 1; thief <= count; ++thief) {
        // Only a second thief can get here, after the first took the last missile. That thief is
        // not lost: the raid ends as Recovered, NothingLeft.
        if (target.missiles < 1) {
            raid.thefts.push_back(Theft::NothingLeft);
            break;
        }
        // Each thief has a draw of his own. Two thieves against 5 missiles with draws 0.70 and
        // 0.30 leave the target 4, the player one missile up and one thief down.
        if (draw() > thief_success_above) {
            own.missiles = to_counter(own.missiles + 1);
            target.missiles = to_counter(target.missiles - 1);
            raid.thefts.push_back(Theft::Recovered);
        } else {
            lose_thief(own);
            raid.thefts.push_back(Theft::Caught);
        }
    }
    return raid;
}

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
    // A count out of range ends the deployment without a message, before any record is loaded.
    if (count < 1 || count > most) return;

    open_banner_screen(attack.program, count < 2 ? " 1 THIEF DEPLOYED " : " 2 THIEVES DEPLOYED ");
    door.print_text();
    // The number selects the record to load, and the load must come before the Aftermath is built
    // from attack.other.
    attack.visit.other_record_number = static_cast<float>(*target);
    attack.visit.load_other_record();
    Aftermath aftermath(attack.own, attack.other, *target);
    const Raid raid = work_out_raid(aftermath, count, program_draws(attack));
    // The headline has to be added before commit, which takes the news along with the records.
    if (raid.caught()) {
        aftermath.news.push_back(attack.own.country.trimmed() + " got caught stealing from " +
                                 attack.other.country.trimmed());
    }
    commit(attack, aftermath);
    show_raid(attack, raid);
    chain_to_world_news(attack);
}

}  // namespace vorlund::attack
