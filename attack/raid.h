#pragma once
// A thief raid: what its set-up settles and its report shows.
#include <algorithm>
#include <vector>

#include "attack/attack.h"

namespace vorlund::attack {

// What became of one thief, as the report tells it.
enum class Theft { Recovered, Caught, NothingLeft };

struct Raid {
    bool target_had_none = false;   // one thief lost, whatever count was sent
    std::vector<Theft> thefts;

    bool caught() const { return target_had_none || std::ranges::count(thefts, Theft::Caught) > 0; }
};

// The raid of `count` thieves on the aftermath's records, one after the
// other, each drawing once while the target holds a missile.
Raid work_out_raid(Aftermath& aftermath, float count, const Draws& draw);

}  // namespace vorlund::attack
