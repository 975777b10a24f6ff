// Propaganda: this turn's budget spent on persuading another nation's
// people to defect, against its State of the Nation.
#include <optional>
#include <vector>

#include "attack/attack.h"
#include "common/numbers.h"
#include "game/screens.h"

namespace vorlund::attack {

namespace {

// Takes a target and an amount from the caller, works the campaign out on copies of both records,
// commits them and only then reports it unit by unit. propaganda_screen answers Again to ask anew
// or AttackMenu to leave, and circulate_propaganda loops on that answer. A campaign that is
// carried out never comes back to the loop, because run_propaganda_campaign ends in the world
// news. The Campaign carries the results from the working out to the report, so the report draws
// no random numbers.
constexpr float most_units = 15;
constexpr std::int16_t vacant_state_cap = 10;

enum class Screen { Again, AttackMenu };

// Propaganda's own refusal of the target in other_record, or nothing. A
// vacant nation can be persuaded like any other.
std::optional<std::string> target_refusal(const Attack& attack, int target) {
    // Reads the flag that work_out_campaign sets, so a second campaign against the same nation is
    // refused while the flag stays 'Y'.
    if (day_flag_set(attack.own.propaganda_sent_flags.stored(), target)) {
        return "You already circulated Propagand to " + attack.other.country.trimmed() + "!";
    }
    return std::nullopt;
}

// A campaign's units, in the order spent: true for a million persuaded.
struct Campaign {
    std::vector<bool> persuaded_units;
    float persuaded = 0;
    bool vacated = false;
    float budget_left = 0;
};

// Each unit persuades a million unless the State of the Nation is above a
// draw from 4 to 24.
Campaign persuade(const PlayerRecord& target, float amount, const Draws& draw) {
    Campaign campaign;
    // The amount may be fractional and only whole units run: 2.5 gives units 1 and 2, though the
    // full 2.5 is taken from the budget.
    for (int unit = 1; unit <= amount; ++unit) {
        // A draw of 0.5 gives r = 14: a State of the Nation of 14 still yields a million, 15
        // resists. At 4 or less every unit succeeds.
        const float r = 20 * draw() + 4;
        campaign.persuaded_units.push_back(!(target.state_of_the_nation > r));
        if (campaign.persuaded_units.back()) campaign.persuaded += 1;
    }
    return campaign;
}

Campaign work_out_campaign(Attack& attack, Aftermath& aftermath, float amount) {
    PlayerRecord& enemy = aftermath.target;
    PlayerRecord& own = aftermath.own;
    // Must come before persuade, which reads the capped value. At the cap of 10 a unit fails only
    // when the draw is below 0.3, so about seven in ten succeed. The lowered value sits in the
    // aftermath's record and is written with it unless that record is blanked below.
    if (judge_target(own, enemy) == TargetState::Vacant && enemy.state_of_the_nation > vacant_state_cap) {
        enemy.state_of_the_nation = vacant_state_cap;
    }
    Campaign campaign = persuade(enemy, amount, program_draws(attack));
    // Composed while the target's record still holds its country, before make_blank can touch it.
    aftermath.news.push_back(number_digits(campaign.persuaded) + " Million people defect from " +
                             enemy.country.trimmed() + " to " + own.country.trimmed());
    // The flags are indexed from 0 here but day_flag_set counts from 1: nation 24 is index 23.
    own.propaganda_sent_flags[static_cast<std::size_t>(aftermath.target_number - 1)] = 'Y';
    if (enemy.population < campaign.persuaded) {
        campaign.vacated = true;
        enemy.make_blank();
        // The next ruler of the vacated nation must not read this one's mail.
        aftermath.removes_mailbox = true;
    } else {
        enemy.population = to_counter(enemy.population - campaign.persuaded);
    }
    own.population = to_counter(own.population + campaign.persuaded);
    // The caller's money becomes what is left of the budget.
    campaign.budget_left = static_cast<float>(int_part(attack.state.propaganda_budget - amount));
    own.money = to_counter(campaign.budget_left);
    return campaign;
}

void show_campaign(Attack& attack, const Campaign& campaign) {
    Door& door = attack.door;
    const std::string country = attack.other.country.trimmed();
    open_target_news(attack);
    for (const bool persuaded : campaign.persuaded_units) {
        door.pause(1);
        if (persuaded) {
            door.print_bright_cyan("1 Million people persuaded to Defect...");
        } else {
            door.print_bright_red(country + "'s just not buying it!!");
        }
        door.print_text();
    }
    door.print_text();
    door.pause(1);
    door.print_bright_green("You persuaded" + number_string(campaign.persuaded) + " million people from " + country);
    if (campaign.vacated) {
        door.print_text_blank();
        door.print_bright_red("You persuded ALL their people!" + door.bell_text);
    }
}

[[noreturn]] void run_propaganda_campaign(Attack& attack, int target, float amount) {
    attack.program.reseed_from_clock();
    Aftermath aftermath(attack.own, attack.other, target);
    const Campaign campaign = work_out_campaign(attack, aftermath, amount);
    commit(attack, aftermath);
    // commit writes the records but leaves the visit's state alone, so the budget has to be
    // brought into line with the money here.
    attack.state.propaganda_budget = campaign.budget_left;
    show_campaign(attack, campaign);
    attack.door.press_enter_pause();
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
    // A 0 here leaves for the attack menu, while a 0 at the amount prompt below only returns to
    // the choice of target.
    if (answer == "0") return Screen::AttackMenu;
    const std::optional<int> target = take_target(attack, answer, "CAN'T PROPAGANDA YOURSELF!", target_refusal);
    if (!target) return Screen::Again;

    // The text "15" repeats most_units and has to change with it.
    const std::string most = budget > most_units ? "15" : number_digits(budget);
    door.print_bright_green("Spend How Much (" + most + " Max, 0=None): ");
    door.print_bright_white();
    const std::string spend = door.read_input();
    if (spend == "0") return Screen::Again;
    const float amount = numeric_value(spend);
    // Both limits apply: with a budget of 20 an amount of 16 fails on most_units, with a budget of
    // 8 an amount of 9 fails on the budget. This also keeps the budget left from going below 0.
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
