// The resolution of a strike: the war flag, the volley launch by launch,
// the count of the dead, the destruction of a nation and its take-over.
#include "attack/strike.h"
#include "common/numbers.h"
#include "records/game_files.h"

namespace vorlund::attack {

namespace {

constexpr float patriot_stops_below = 0.65F;
constexpr float scud_explodes_above = 0.8F;
constexpr float scud_dud_above = 0.28F;
constexpr double sabotage_death_share = 0.05;

bool is(const Strike& strike, WeaponCode code) { return strike.weapon->code == code; }

// The target loses up to `wanted` millions; returns how many died.
std::int16_t kill_in_target(Attack& attack, Strike& strike, double wanted) {
    const std::int16_t deaths = deaths_among(wanted, attack.other.population);
    attack.other.population = to_counter(attack.other.population - deaths);
    strike.strike_deaths += deaths;
    return deaths;
}

void explode_sabotaged_weapon(Attack& attack, const Strike& strike) {
    PlayerRecord& own = attack.own;
    const std::int32_t deaths = int_part(own.population * sabotage_death_share);
    attack.door.print_red(std::string("Sabotaged ") + strike.weapon->name + " Explodes! -" +
                          number_string(static_cast<float>(deaths)) + " Million Die!");
    attack.door.print_text();
    own.population = to_counter(own.population - deaths);
    own.sabotaged_missiles = to_counter(own.sabotaged_missiles - 1);
}

void patriot_interception(Attack& attack, Strike& strike) {
    Door& door = attack.door;
    float p = attack.program.random.next();
    if (is(strike, WeaponCode::Scuds)) p = 0;
    door.print_bright_red("Incoming PATRIOT! - ");
    door.pause(1);
    if (p < patriot_stops_below) {
        door.print_yellow(std::string(strike.weapon->name) + " Destroyed!");
    } else {
        // A miss kills only where people are left.
        const std::int16_t deaths = kill_in_target(attack, strike, 1);
        door.print_yellow("Target Missed! - You killed" + number_string(deaths) + " Million!");
    }
    door.print_text();
    attack.other.patriots = to_counter(attack.other.patriots - 1);
}

void direct_hit(Attack& attack, Strike& strike) {
    const float a = 2 * attack.program.random.next() + 1;
    const float b = 2 * attack.program.random.next() + 1;
    const std::int16_t deaths = kill_in_target(attack, strike, int_part(a + b));
    attack.door.print_bright_green("Direct Hit! - You killed" + number_string(deaths) + " Million!");
    attack.door.print_text();
}

void launch_one_warhead(Attack& attack, Strike& strike) {
    attack.door.pause(1);
    if (attack.own.sabotaged_missiles > 0) {
        explode_sabotaged_weapon(attack, strike);
    } else if (attack.other.patriots > 0) {
        patriot_interception(attack, strike);
    } else {
        direct_hit(attack, strike);
    }
    strike.bombs_dropped += 1;
}

void fire_warheads(Attack& attack, Strike& strike) {
    strike.bombs_dropped = 0;
    for (int launch = 1; launch <= strike.launch_count; ++launch) {
        launch_one_warhead(attack, strike);
        // Smart bombs stop falling on an emptied nation; missiles do not.
        if (attack.other.population < 1 && is(strike, WeaponCode::SmartBombs)) break;
    }
}

void launch_one_scud(Attack& attack, Strike& strike) {
    Door& door = attack.door;
    door.pause(1);
    if (attack.program.random.next() > scud_explodes_above) {
        door.print_bright_red("SCUD EXPLODES! - 1 Million people are killed!");
        door.print_text();
        return;
    }
    if (attack.program.random.next() > scud_dud_above) {
        door.print_bright_white("SCUD is a Dud!!");
        door.print_text();
        return;
    }
    if (attack.other.patriots > 0) {
        patriot_interception(attack, strike);
        return;
    }
    const std::int16_t deaths = kill_in_target(attack, strike, 1);
    door.print_bright_green("Lucky Hit! - You killed" + number_string(deaths) + " Million!");
    door.print_text();
}

void fire_scuds(Attack& attack, Strike& strike) {
    for (int scud = 1; scud <= strike.launch_count; ++scud) launch_one_scud(attack, strike);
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
            own.smart_bombs = to_counter(own.smart_bombs - strike.bombs_dropped);
            if (own.smart_bombs < 1) own.smart_bombs = 0;
            break;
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

void destroy_target(Attack& attack, const Strike& strike) {
    Door& door = attack.door;
    door.print_text_blank();
    door.print_bright_red("YOU ZOLT'D EM ALL!");
    append_news_line(attack.visit.data_path,
                     attack.own.country.trimmed() + " destroyed " + attack.other.country.trimmed());
    take_over(attack.own, attack.other);
    const std::int32_t saved = int_part(strike.launch_count - strike.bombs_dropped);
    if (is(strike, WeaponCode::SmartBombs) && saved > 0) {
        door.print_text_blank();
        door.print_yellow(number_digits(static_cast<float>(saved)) + " Smart Bombs are saved!");
    }
}

[[noreturn]] void finish_strike(Attack& attack, const Strike& strike) {
    Door& door = attack.door;
    PlayerRecord& own = attack.own;
    if (own.population < 1) own.population = 1;
    deduct_weapons(own, strike);
    door.print_text();
    door.print_bright_cyan("You killed" + number_string(strike.strike_deaths) + " Million");
    append_news_line(attack.visit.data_path, own.country.trimmed() + news_verb(strike) +
                                                 attack.other.country.trimmed() + " -" +
                                                 number_string(strike.strike_deaths) + " Million Killed");
    if (attack.other.population < 1) destroy_target(attack, strike);
    // The target's losses are on disk before the caller can hang up at the
    // pause; the caller's gains follow with the hand-over (or the hang-up).
    door.delete_mailbox(strike.target_number);
    door.press_enter_pause();
    chain_to_world_news(attack);
}

}  // namespace

void resolve_strike(Attack& attack, Strike& strike) {
    Door& door = attack.door;
    door.clear_screen();
    attack.own.war_declared_flags[static_cast<std::size_t>(strike.target_number - 1)] = 'Y';
    door.print_red_on_white(" VORLUND!! ");
    door.print_text_blank();
    door.print_bright_green(attack.own.country.trimmed() + " vs " + attack.other.country.trimmed());
    door.print_text();
    door.print_separator();
    if (is(strike, WeaponCode::Vipers)) launch_viper_warhead(attack);
    if (is(strike, WeaponCode::Scuds)) {
        fire_scuds(attack, strike);
    } else {
        fire_warheads(attack, strike);
    }
    finish_strike(attack, strike);
}

}  // namespace vorlund::attack
