#pragma once
// A nuclear strike: what its set-up settles and its resolution uses.

#include <vector>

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

// What became of one launch, as its report tells it.
enum class LaunchResult { SabotagedExplodes, PatriotStops, PatriotMisses, DirectHit, ScudExplodes, ScudDud, LuckyHit };

struct Launch {
    LaunchResult result;
    std::int32_t deaths = 0;      // in the target; at home for a sabotaged launcher
};

// How the viper warhead found its target.
enum class Infection { AlreadyInfected, Protected, OffGuard };

struct Strike {
    const Weapon* weapon = nullptr;
    int target_number = 0;        // rounded once, after the range test
    float launch_count = 0;
    // Worked out before anything of the strike is shown.
    float strike_deaths = 0;
    float bombs_dropped = 0;
    std::vector<Launch> launches;
    bool destroyed = false;
    Infection infection = Infection::OffGuard;
};

// The target is in other_record. Never returns: the strike ends the phase.
[[noreturn]] void resolve_strike(Attack& attack, Strike& strike);

// A missile, smart-bomb or scud volley and its end on the aftermath's
// records, one launch after the other, with the news it makes.
void work_out_volley(Strike& strike, Aftermath& aftermath, const Draws& draw);
// The volley's report, launch by launch, up to the pause that ends it.
void show_volley(Attack& attack, const Strike& strike);

// The viper warhead on the aftermath's records, and its report.
void work_out_viper_warhead(Strike& strike, Aftermath& aftermath);
void show_viper_warhead(Attack& attack, const Strike& strike);

}  // namespace vorlund::attack
