#pragma once
// A nuclear strike: what its set-up settles and its resolution uses.

#include "attack/attack.h"

namespace vorlund::attack {

enum class WeaponCode { Missiles = 0, Scuds = 1, SmartBombs = 2, Vipers = 3 };

struct Weapon {
    WeaponCode code;
    const char* key;              // at the weapon menu
    const char* name;             // singular, in prompts and reports
    const char* banner;           // of the target screen
    const char* refusal;          // when none is held
    Counter stock;
};

// The weapon of a key at the weapon menu; nullptr for a key that is none.
const Weapon* weapon_of_key(std::string_view key);

struct Strike {
    const Weapon* weapon = nullptr;
    int target_number = 0;        // rounded once, after the range test
    float launch_count = 0;
    float strike_deaths = 0;
    float bombs_dropped = 0;
};

// The target is in other_record. Never returns: the strike ends the phase.
[[noreturn]] void resolve_strike(Attack& attack, Strike& strike);
[[noreturn]] void launch_viper_warhead(Attack& attack);

}  // namespace vorlund::attack
