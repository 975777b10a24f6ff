// Propaganda: this turn's budget spent on persuading another nation's
// people to defect, against its State of the Nation.
#include <optional>

#include "attack/attack.h"
#include "common/numbers.h"
#include "game/screens.h"
#include "records/game_files.h"

namespace vorlund::attack {

namespace {

constexpr float most_units = 15;
constexpr std::int16_t vacant_state_cap = 10;

enum class Screen { Again, AttackMenu };

// Propaganda's own refusal of the target in other_record, or nothing. A
// vacant nation can be persuaded like any other.
std::optional<std::string> target_refusal(const Attack& attack, int target) {
    if (day_flag_set(attack.own.propaganda_sent_flags.stored(), target)) {
        return "You already circulated Propagand to " + attack.other.country.trimmed() + "!";
    }
    return std::nullopt;
}

// Each unit persuades a million unless the State of the Nation is above a
// draw from 4 to 24.
float persuade(Attack& attack, float amount) {
    Door& door = attack.door;
    const PlayerRecord& target = attack.other;
    float persuaded = 0;
    for (int unit = 1; unit <= amount; ++unit) {
        const float r = 20 * attack.program.random.next() + 4;
        door.pause(1);
        if (target.state_of_the_nation > r) {
            door.print_bright_red(target.country.trimmed() + "'s just not buying it!!");
        } else {
            door.print_bright_cyan("1 Million people persuaded to Defect...");
            persuaded += 1;
        }
        door.print_text();
    }
    return persuaded;
}

[[noreturn]] void run_propaganda_campaign(Attack& attack, int target, float amount) {
    Door& door = attack.door;
    PlayerRecord& enemy = attack.other;
    PlayerRecord& own = attack.own;
    open_target_news(attack);
    attack.program.reseed_from_clock();
    if (judge_target(own, enemy) == TargetState::Vacant && enemy.state_of_the_nation > vacant_state_cap) {
        enemy.state_of_the_nation = vacant_state_cap;
    }
    const float persuaded = persuade(attack, amount);
    door.print_text();
    door.pause(1);
    door.print_bright_green("You persuaded" + number_string(persuaded) + " million people from " +
                            enemy.country.trimmed());
    append_news_line(attack.visit.data_path, number_digits(persuaded) + " Million people defect from " +
                                                 enemy.country.trimmed() + " to " + own.country.trimmed());
    own.propaganda_sent_flags[static_cast<std::size_t>(target - 1)] = 'Y';
    if (enemy.population < persuaded) {
        door.print_text_blank();
        door.print_bright_red("You persuded ALL their people!" + door.bell_text);
        enemy.make_blank();
        // The next ruler of the vacated nation must not read this one's mail.
        door.delete_mailbox(target);
    } else {
        enemy.population = to_counter(enemy.population - persuaded);
        attack.visit.save_other_record();
    }
    own.population = to_counter(own.population + persuaded);
    attack.state.propaganda_budget = static_cast<float>(int_part(attack.state.propaganda_budget - amount));
    own.money = to_counter(attack.state.propaganda_budget);
    door.press_enter_pause();
    chain_to_world_news(attack);
}

Screen propaganda_screen(Attack& attack) {
    Door& door = attack.door;
    const float budget = attack.state.propaganda_budget;
    door.page_mode = 1;
    open_phase_screen(attack.program, "Propaganda", " PROPAGANDA CIRCULATION ");
    door.print_text();
    if (budget < 1) {
        refuse(attack.program, "NO PROPAGANDA BUDGET!", 1);
        return Screen::AttackMenu;
    }
    door.print_bright_green("Circulating the Propaganda...");
    door.pause(1);
    door.print_yellow("Future Recipients!");
    door.print_text();
    door.print_separator(Colour::BrightGreen);
    list_opponents_rows(attack.program);
    door.print_bright_magenta("Send Propaganda to which Nation (0=None): ");
    door.print_bright_white();
    const std::string answer = door.read_input();
    if (answer == "0") return Screen::AttackMenu;
    const std::optional<int> target = take_target(attack, answer, "CAN'T PROPAGANDA YOURSELF!", target_refusal);
    if (!target) return Screen::Again;

    const std::string most = budget > most_units ? "15" : number_digits(budget);
    door.print_bright_green("Spend How Much (" + most + " Max, 0=None): ");
    door.print_bright_white();
    const std::string spend = door.read_input();
    if (spend == "0") return Screen::Again;
    const float amount = numeric_value(spend);
    if (amount < 1 || amount > budget || amount > most_units) {
        door.print_text();
        refuse(attack.program, "TOO MUCH!", 1);
        return Screen::Again;
    }
    run_propaganda_campaign(attack, *target, amount);
}

}  // namespace

void circulate_propaganda(Attack& attack) {
    while (propaganda_screen(attack) == Screen::Again) {
    }
}

}  // namespace vorlund::attack
