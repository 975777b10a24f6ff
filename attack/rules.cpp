// The attack phase's rules that need no screen.
#include <algorithm>

#include "attack/attack.h"
#include "common/numbers.h"
#include "common/text.h"
#include "records/game_files.h"

namespace vorlund::attack {

namespace {

constexpr std::size_t status_field_width = 5;

}  // namespace

bool skips_attack_phase(const PlayerRecord& own, float propaganda_budget) {
    return own.missiles < 1 && own.scuds < 1 && own.spies < 1 && own.thieves < 1 && propaganda_budget < 1;
}

std::optional<int> nation_number(float typed) {
    if (typed < 1 || typed > country_count) return std::nullopt;
    return round_even(typed);
}

// Only a ruled nation can be the caller's: a vacant or destroyed one is
// nobody's, even for a ruler named "UNKNOWN" or "GLOWING".
TargetState judge_target(const PlayerRecord& own, const PlayerRecord& target) {
    switch (holding_of(target)) {
        case Holding::destroyed:
            return TargetState::Radioactive;
        case Holding::vacant:
            return TargetState::Vacant;
        case Holding::ruled:
            break;
    }
    return target.real_name.trimmed() == own.real_name.trimmed() ? TargetState::Own : TargetState::Ruled;
}

bool day_flag_set(std::string_view flags, int nation) { return mid(flags, static_cast<std::size_t>(nation), 1) == "Y"; }

std::string status_field(float value) { return pad_right(number_string(value), status_field_width); }

std::int16_t deaths_among(double wanted, std::int16_t population) {
    const double people = std::max<double>(population, 0);
    return to_counter(std::clamp(wanted, 0.0, people));
}

void take_over(PlayerRecord& victor, PlayerRecord& destroyed) {
    static constexpr Counter arsenal[] = {
        &PlayerRecord::missiles,         &PlayerRecord::plutonium,  &PlayerRecord::smart_bombs,
        &PlayerRecord::control_circuits, &PlayerRecord::money,      &PlayerRecord::saboteurs,
        &PlayerRecord::scuds,            &PlayerRecord::vipers,     &PlayerRecord::delivery_systems,
        &PlayerRecord::smart_paks,       &PlayerRecord::spies,      &PlayerRecord::thieves,
    };
    // A sum beyond a counter's range stays at its limit.
    victor.kills = to_counter(victor.kills + destroyed.kills);
    for (const Counter counter : arsenal) victor.*counter = to_counter(victor.*counter + destroyed.*counter);
    destroyed.make_blank();
    destroyed.alias = "GLOWING";
    destroyed.real_name = "GLOWING";
    victor.kills = to_counter(victor.kills + 1);
}

}  // namespace vorlund::attack
