// Sabotage of an enemy: spies sent to a nation with missiles; each one not
// caught sabotages one of its launchers.
#include <optional>
#include <vector>

#include "attack/attack.h"
#include "common/numbers.h"
#include "game/screens.h"

namespace vorlund::attack {

namespace {

// Sends spies against a nation's missiles: each spy takes one draw, and is either caught and lost
// or sabotages a launcher. sabotage_screen collects the target and the number of spies, then
// run_spy_mission settles every fate on copies, commits them and replays the fates as the report.
// The sabotaged_missiles count raised here is what later makes the victim's own launches explode
// at home in a strike. Refusals mostly loop back through Screen::Again, while a completed mission
// ends the phase.
constexpr float spy_caught_above = 0.62F;

enum class Screen { Again, AttackMenu };

// Sabotage's own refusal of the target in other_record, or nothing.
std::optional<std::string> target_refusal(const Attack& attack, int) {
    // Unlike propaganda, sabotage needs a ruled target. The unnamed parameter is there to fit the
    // TargetRefusal signature.
    if (judge_target(attack.own, attack.other) == TargetState::Vacant) {
        return attack.other.country.trimmed() + " has NO Ruler!";
    }
    return std::nullopt;
}

// The spies' fates, in the order sent: true for one caught, all drawn
// before the first spy is reported.
std::vector<bool> work_out_spy_mission(Aftermath& aftermath, float spies_sent, const Draws& draw) {
    std::vector<bool> caught;
    int successes = 0;
    for (int spy = 1; spy <= spies_sent; ++spy) {
        // A draw of 0.7 means caught, 0.5 means success, so roughly 38 in 100 spies are lost.
        // Those who succeed stay in the own record's count.
        caught.push_back(draw() > spy_caught_above);
        if (caught.back()) {
            aftermath.own.spies = to_counter(aftermath.own.spies - 1);
        } else {
            ++successes;
        }
    }
    // Never more sabotaged launchers than missiles.
    PlayerRecord& enemy = aftermath.target;
    // Earlier sabotage counts towards the cap: with 5 missiles, 4 already sabotaged and 3
    // successes, the sum of 7 is cut to 5.
    enemy.sabotaged_missiles = to_counter(enemy.sabotaged_missiles + successes);
    if (enemy.missiles < enemy.sabotaged_missiles) enemy.sabotaged_missiles = enemy.missiles;
    return caught;
}

[[noreturn]] void run_spy_mission(Attack& attack, int target, float spies_sent) {
    Door& door = attack.door;
    attack.program.reseed_from_clock();
    Aftermath aftermath(attack.own, attack.other, target);
    const std::vector<bool> caught = work_out_spy_mission(aftermath, spies_sent, program_draws(attack));
    // The report below reads only the caught list, so nothing shown after this point can alter the
    // result.
    commit(attack, aftermath);
    open_target_news(attack);
    for (const bool spy_caught : caught) {
        door.pause(1);
        if (spy_caught) {
            door.print_red("Spy CAPTURED and KILLED! ! !");
        } else {
            door.print_bright_green("Missile Control Circuits Sabotaged!");
        }
        door.print_text();
    }
    door.print_text();
    door.pause(1);
    door.press_enter_pause();
    chain_to_world_news(attack);
}

Screen sabotage_screen(Attack& attack) {
    Door& door = attack.door;
    open_separated_phase_screen(attack.program, "Sabotage", " SABOTAGE ENEMY ");
    if (attack.own.spies < 1) {
        refuse(attack.program, "You have NO Spies!", 1);
        return Screen::AttackMenu;
    }
    list_opponents_rows(attack.program);
    door.print_bright_magenta("Sabotage which Nation (0=None): ");
    door.print_bright_white();
    const std::string answer = door.read_input();
    if (answer == "0") return Screen::AttackMenu;
    const std::optional<int> target = take_target(attack, answer, "CAN'T SABOTAGE YOURSELF!", target_refusal);
    if (!target) return Screen::Again;
    // This test needs the record take_target has just read into other_record. Unlike the other
    // refusals it costs the caller the phase, as it hands over to the world news.
    if (attack.other.missiles < 1) {
        refuse(attack.program, attack.other.country.trimmed() + " has NO Missiles!", 1);
        chain_to_world_news(attack);
    }

    door.print_bright_magenta("You have" + number_string(attack.own.spies) + " Spy(s), Deploy how many: ");
    door.print_bright_white();
    const std::string count = door.read_input();
    if (count == "0") return Screen::Again;
    const float spies_sent = numeric_value(count);
    // The upper bound keeps the own spy count from going below 0, since each spy sent can take
    // away at most one.
    if (spies_sent < 1 || spies_sent > attack.own.spies) {
        door.print_text();
        refuse(attack.program, "NOT ENOUGH SPIES!", 1);
        return Screen::Again;
    }
    run_spy_mission(attack, *target, spies_sent);
}

}  // namespace

// Returns only for AttackMenu; both the mission and the refusal for lack of missiles leave through
// the hand-over instead.
void sabotage_enemy(Attack& attack) {
    while (sabotage_screen(attack) == Screen::Again) {
    }
}

}  // namespace vorlund::attack
