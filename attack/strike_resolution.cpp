// The resolution of a strike: the war flag, the volley launch by launch,
// the count of the dead, the destruction of a nation and its take-over.
// The whole strike is worked out and written before the caller sees its
// first launch; the report then follows, pause for pause.
#include "attack/strike.h"
#include "common/numbers.h"

namespace vorlund::attack {

namespace {

// Resolves a strike on an Aftermath's copies, then commits it and shows the report from what the
// Strike recorded. resolve_strike sends vipers down their own path and every other weapon through
// work_out_volley, which fires each launch in turn and lets finish_volley settle stock, news and
// destruction. Launches change the records as they go, so an earlier one uses up the patriots,
// sabotaged launchers and people that a later one meets. The draws are taken in a fixed order,
// which any change to the launch functions would shift.
constexpr float patriot_stops_below = 0.65F;
constexpr float scud_explodes_above = 0.8F;
constexpr float scud_dud_above = 0.28F;
constexpr double sabotage_death_share = 0.05;

// Requires strike.weapon to be set; its default is nullptr and it is not checked here.
bool is(const Strike& strike, WeaponCode code) { return strike.weapon->code == code; }

// The target loses up to `wanted` millions; returns how many died.
std::int16_t kill_in_target(Strike& strike, PlayerRecord& target, double wanted) {
    // Held to the people left: 5 wanted from a population of 3 kills 3, so the population does not
    // drop below 0.
    const std::int16_t deaths = deaths_among(wanted, target.population);
    target.population = to_counter(target.population - deaths);
    // Totals only the target's dead, for the news and the report; deaths at home from a sabotaged
    // launcher do not pass through here.
    strike.strike_deaths += deaths;
    return deaths;
}

// Takes no draw and does nothing to the target. A home population of 250 loses 12, the whole part
// of 12.5. Each explosion uses up one sabotaged launcher, so with 2 sabotaged and 5 launched, the
// first two explode and three go on to the target.
Launch explode_sabotaged_weapon(PlayerRecord& own) {
    const std::int32_t deaths = int_part(own.population * sabotage_death_share);
    own.population = to_counter(own.population - deaths);
    own.sabotaged_missiles = to_counter(own.sabotaged_missiles - 1);
    return {LaunchResult::SabotagedExplodes, deaths};
}

Launch patriot_interception(Strike& strike, PlayerRecord& target, const Draws& draw) {
    // Drawn even for a scud, whose value is then replaced by 0, so both kinds of weapon use one
    // draw here. With p at 0 a patriot always stops a scud.
    float p = draw();
    if (is(strike, WeaponCode::Scuds)) p = 0;
    // A patriot is spent whether it hits or misses.
    target.patriots = to_counter(target.patriots - 1);
    if (p < patriot_stops_below) return {LaunchResult::PatriotStops};
    // A miss kills only where people are left.
    return {LaunchResult::PatriotMisses, kill_in_target(strike, target, 1)};
}

Launch direct_hit(Strike& strike, PlayerRecord& target, const Draws& draw) {
    // Two separate statements fix which draw comes first. Draws of 0.25 and 0.9 give 1.5 and 2.8,
    // and their sum of 4.3 kills 4; the lowest result is 2 unless fewer people are left.
    const float a = 2 * draw() + 1;
    const float b = 2 * draw() + 1;
    return {LaunchResult::DirectHit, kill_in_target(strike, target, int_part(a + b))};
}

Launch launch_one_warhead(Strike& strike, Aftermath& aftermath, const Draws& draw) {
    strike.bombs_dropped += 1;
    // Sabotage is tested before patriots, so a launcher that explodes at home costs the target no
    // patriot. The bomb has already been counted as dropped by then.
    if (aftermath.own.sabotaged_missiles > 0) return explode_sabotaged_weapon(aftermath.own);
    if (aftermath.target.patriots > 0) return patriot_interception(strike, aftermath.target, draw);
    return direct_hit(strike, aftermath.target, draw);
}

void fire_warheads(Strike& strike, Aftermath& aftermath, const Draws& draw) {
    strike.bombs_dropped = 0;
    for (int launch = 1; launch <= strike.launch_count; ++launch) {
        strike.launches.push_back(launch_one_warhead(strike, aftermath, draw));
        // Smart bombs stop falling on an emptied nation; missiles do not.
        if (aftermath.target.population < 1 && is(strike, WeaponCode::SmartBombs)) break;
    }
}

Launch launch_one_scud(Strike& strike, PlayerRecord& target, const Draws& draw) {
    if (draw() > scud_explodes_above) return {LaunchResult::ScudExplodes};
    // A second, independent draw, reached only if the first did not exceed 0.8. About 0.8 x 0.28,
    // or 22 in 100 scuds, get past both tests, and patriots stop those while any remain.
    if (draw() > scud_dud_above) return {LaunchResult::ScudDud};
    if (target.patriots > 0) return patriot_interception(strike, target, draw);
    return {LaunchResult::LuckyHit, kill_in_target(strike, target, 1)};
}

void fire_scuds(Strike& strike, PlayerRecord& target, const Draws& draw) {
    // All the scuds are launched even if the target empties on the way; later hits then kill 0.
    for (int scud = 1; scud <= strike.launch_count; ++scud) strike.launches.push_back(launch_one_scud(strike, target, draw));
}

void deduct_weapons(PlayerRecord& own, const Strike& strike) {
    switch (strike.weapon->code) {
        case WeaponCode::Missiles:
            own.missiles = to_counter(int_part(own.missiles - strike.launch_count));
            break;
        case WeaponCode::Scuds:
            own.scuds = to_counter(int_part(own.scuds - strike.launch_count));
            break;
        case WeaponCode::SmartBombs:
            // Smart bombs are charged by the number dropped, the other weapons above by the number
            // launched.
            own.smart_bombs = to_counter(own.smart_bombs - strike.bombs_dropped);
            if (own.smart_bombs < 1) own.smart_bombs = 0;
            break;
        // Present to complete the switch: resolve_strike does not bring vipers through
        // finish_volley.
        case WeaponCode::Vipers:
            break;
    }
}

const char* news_verb(const Strike& strike) {
    switch (strike.weapon->code) {
        case WeaponCode::Scuds:
            return " Fires SCUD's at ";
        case WeaponCode::SmartBombs:
            return " dropped Smart Bombs on ";
        case WeaponCode::Missiles:
        case WeaponCode::Vipers:
            break;
    }
    return " declares WAR on ";
}

void finish_volley(Strike& strike, Aftermath& aftermath) {
    PlayerRecord& own = aftermath.own;
    PlayerRecord& target = aftermath.target;
    if (own.population < 1) own.population = 1;
    // Deducted before take_over adds the loser's arsenal. Counters stop at their limit, so adding
    // first could lose captured weapons and then subtract the launched ones as well.
    deduct_weapons(own, strike);
    // Both news lines are composed before take_over, which blanks the target's record; commit
    // appends them in this order.
    aftermath.news.push_back(own.country.trimmed() + news_verb(strike) + target.country.trimmed() + " -" +
                             number_string(strike.strike_deaths) + " Million Killed");
    if (target.population < 1) {
        strike.destroyed = true;
        aftermath.news.push_back(own.country.trimmed() + " destroyed " + target.country.trimmed());
        take_over(own, target);
    }
    // Whether the nation was destroyed or not.
    aftermath.removes_mailbox = true;
}

void show_patriot(Door& door) {
    door.print_bright_red("Incoming PATRIOT! - ");
    door.pause(1);
}

void show_launch(Door& door, const Strike& strike, const Launch& launch) {
    // The figure is the one recorded at launch. For a sabotaged launcher it counts the dead at
    // home, for a hit those in the target.
    const std::string deaths = number_string(static_cast<float>(launch.deaths));
    const std::string name = strike.weapon->name;
    door.pause(1);
    switch (launch.result) {
        case LaunchResult::SabotagedExplodes:
            door.print_red("Sabotaged " + name + " Explodes! -" + deaths + " Million Die!");
            break;
        case LaunchResult::PatriotStops:
            show_patriot(door);
            door.print_yellow(name + " Destroyed!");
            break;
        case LaunchResult::PatriotMisses:
            show_patriot(door);
            door.print_yellow("Target Missed! - You killed" + deaths + " Million!");
            break;
        case LaunchResult::DirectHit:
            door.print_bright_green("Direct Hit! - You killed" + deaths + " Million!");
            break;
        case LaunchResult::ScudExplodes:
            door.print_bright_red("SCUD EXPLODES! - 1 Million people are killed!");
            break;
        case LaunchResult::ScudDud:
            door.print_bright_white("SCUD is a Dud!!");
            break;
        case LaunchResult::LuckyHit:
            door.print_bright_green("Lucky Hit! - You killed" + deaths + " Million!");
            break;
    }
    door.print_text();
}

void show_destruction(Door& door, const Strike& strike) {
    door.print_text_blank();
    door.print_bright_red("YOU ZOLT'D EM ALL!");
    // Only smart bombs can end early, so only they can leave a remainder here.
    const std::int32_t saved = int_part(strike.launch_count - strike.bombs_dropped);
    if (is(strike, WeaponCode::SmartBombs) && saved > 0) {
        door.print_text_blank();
        door.print_yellow(number_digits(static_cast<float>(saved)) + " Smart Bombs are saved!");
    }
}

void show_strike_banner(Attack& attack) {
    Door& door = attack.door;
    door.clear_screen();
    door.print_red_on_white(" VORLUND!! ");
    door.print_text_blank();
    door.print_bright_green(attack.own.country.trimmed() + " vs " + attack.other.country.trimmed());
    door.print_text();
    door.print_separator();
}

}  // namespace

// Expects a Strike with no launches or deaths recorded yet: bombs_dropped is reset on the way, but
// strike_deaths and launches are only added to.
void work_out_volley(Strike& strike, Aftermath& aftermath, const Draws& draw) {
    if (is(strike, WeaponCode::Scuds)) {
        fire_scuds(strike, aftermath.target, draw);
    } else {
        fire_warheads(strike, aftermath, draw);
    }
    finish_volley(strike, aftermath);
}

void show_volley(Attack& attack, const Strike& strike) {
    Door& door = attack.door;
    for (const Launch& launch : strike.launches) show_launch(door, strike, launch);
    door.print_text();
    door.print_bright_cyan("You killed" + number_string(strike.strike_deaths) + " Million");
    if (strike.destroyed) show_destruction(door, strike);
}

void resolve_strike(Attack& attack, Strike& strike) {
    Aftermath aftermath(attack.own, attack.other, strike.target_number);
    // Set on the copy before the work begins, so commit writes the war flag with the strike's
    // results. Nation 1 is index 0.
    aftermath.own.war_declared_flags[static_cast<std::size_t>(strike.target_number - 1)] = 'Y';
    const bool viper = is(strike, WeaponCode::Vipers);
    if (viper) {
        work_out_viper_warhead(strike, aftermath);
    } else {
        work_out_volley(strike, aftermath, program_draws(attack));
    }
    commit(attack, aftermath);
    show_strike_banner(attack);
    if (viper) {
        show_viper_warhead(attack, strike);
    } else {
        show_volley(attack, strike);
    }
    attack.door.press_enter_pause();
    chain_to_world_news(attack);
}

}  // namespace vorlund::attack
