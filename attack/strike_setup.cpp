// The set-up of a nuclear strike: the weapon menu, the target and the
// number to launch. Nothing is written before the strike is resolved.
#include <array>

#include "attack/strike.h"
#include "common/numbers.h"
#include "game/screens.h"

namespace vorlund::attack {

namespace {

// Each row ties a menu key to the record field holding that weapon's stock, so the code below can
// count any weapon through one member pointer. The menu text and has_launch_ready_weapon name the
// weapons by hand and must change along with the rows.
constexpr std::array<Weapon, 4> weapons = {{
    {WeaponCode::Missiles, "1", "Missile", " ARMING MISSILES ", "NO OPERATIONAL MISSILES!", &PlayerRecord::missiles},
    {WeaponCode::SmartBombs, "2", "Smart Bomb", " SCRAMBLING BOMBERS ", "NO OPERATIONAL BOMBS!",
     &PlayerRecord::smart_bombs},
    {WeaponCode::Scuds, "3", "Scud", " ARMING SCUDS ", "NO OPERATIONAL SCUDS!", &PlayerRecord::scuds},
    {WeaponCode::Vipers, "4", "Viper Warhead", " ARMING VIPERS ", "NO OPERATIONAL VIPERS!", &PlayerRecord::vipers},
}};

bool has_launch_ready_weapon(const PlayerRecord& own) {
    return own.scuds >= 1 || own.missiles >= 1 || own.smart_bombs >= 1 || own.vipers >= 1;
}

std::string show_weapon_menu(Attack& attack) {
    Door& door = attack.door;
    open_separated_phase_screen(attack.program, "Nuclear Attack", " ARMING WARHEADS ");
    door.print_bright_green("(");
    door.print_bright_white("1");
    door.print_bright_green(") Missiles       (");
    door.print_bright_white("2");
    door.print_bright_green(") Smart Bombs       (");
    door.print_bright_white("3");
    door.print_bright_green(") Scuds       (");
    door.print_bright_white("4");
    door.print_bright_green(") Viper Warhead");
    door.print_text();
    door.print_separator();
    door.print_bright_white("Choose Yer Weapon (0=None): ");
    const std::string key = door.read_input(InputMode::SingleKey);
    door.page_mode = 1;
    return key;
}

// The launch count, asked on the target screen. Returns when the target
// screen is to be drawn again.
void choose_launch_count(Attack& attack, Strike& strike) {
    Door& door = attack.door;
    // The member pointer picks the field of the chosen weapon, so this needs strike.weapon to be
    // set already.
    const float stock = attack.own.*strike.weapon->stock;
    door.print_bright_white("Your have (");
    door.print_bright_green(number_digits(stock));
    door.print_bright_white(std::string(") ") + strike.weapon->name + "s");
    door.print_bright_green(", Launch how many (0=None): ");
    door.print_bright_white();
    const std::string answer = door.read_input();
    // Only the exact text 0 leaves without a message; 00 goes on to the range check.
    if (answer == "0") return;
    strike.launch_count = numeric_value(answer);
    // The whole stock may be launched: with 3 held, 3 passes while 4 and 0 are both refused with
    // the same words.
    if (strike.launch_count < 1 || strike.launch_count > stock) {
        door.print_text();
        refuse(attack.program, "TOO MANY!", 1);
        return;
    }
    resolve_strike(attack, strike);
}

// The strike's own refusal of the target in other_record, or nothing.
std::optional<std::string> target_refusal(const Attack& attack, int target) {
    // take_target calls this after loading the target's record, so attack.other is the nation
    // whose number is tested here.
    if (day_flag_set(attack.own.war_declared_flags.stored(), target)) {
        return "You already declared war on " + attack.other.country.trimmed() + " today!";
    }
    return std::nullopt;
}

// Returns when the caller goes back to the weapon menu.
void choose_strike_target(Attack& attack, Strike& strike) {
    Door& door = attack.door;
    // Only the answer 0 ends this loop. A refused target, a refused count and a return from
    // resolve_strike all draw the target screen again, with the same weapon.
    for (;;) {
        door.page_mode = 1;
        open_banner_screen(attack.program, strike.weapon->banner, Colour::BrightGreen);
        list_opponents_rows(attack.program);
        door.print_bright_red("Attack Which Nation: ");
        door.print_bright_white();
        const std::string answer = door.read_input();
        if (answer == "0") return;
        const std::optional<int> target = take_target(attack, answer, "CAN'T ATTACK YOURSELF!", target_refusal);
        if (!target) continue;
        strike.target_number = *target;
        choose_launch_count(attack, strike);
    }
}

}  // namespace

// The whole key must match, so an empty or longer one gives nullptr. The pointer leads into the
// constant table and stays valid for the whole run.
const Weapon* weapon_of_key(std::string_view key) {
    for (const Weapon& weapon : weapons) {
        if (key == weapon.key) return &weapon;
    }
    return nullptr;
}

void plan_strike(Attack& attack) {
    Door& door = attack.door;
    for (;;) {
        // A new Strike for each pass keeps the target and count of an abandoned choice out of the
        // next one.
        Strike strike;
        door.print_text_blank();
        // Tested on every pass, so a player whose stocks have all dropped below 1 leaves here
        // instead of seeing the menu again.
        if (!has_launch_ready_weapon(attack.own)) {
            refuse(attack.program, "NO LAUNCH READY WEAPONS!", 1);
            return;
        }
        const std::string key = show_weapon_menu(attack);
        // This must come before the lookup: 0 is not in the table, and the nullptr branch would
        // only draw the menu again.
        if (key == "0") return;
        strike.weapon = weapon_of_key(key);
        if (strike.weapon == nullptr) continue;
        // The test above passes when any one weapon is held, this one looks at the chosen weapon.
        // With 3 scuds and no missiles, key 1 is refused and the menu returns.
        if (attack.own.*strike.weapon->stock < 1) {
            door.print_text();
            refuse(attack.program, strike.weapon->refusal, 2);
            continue;
        }
        choose_strike_target(attack, strike);
    }
}

}  // namespace vorlund::attack
