#pragma once
// The world news phase: the last program of a turn. One world event befalls
// the ruler's own nation, a bio-agent infection runs its course (and, once
// spent, may be re-used against another nation), a neglected nation riots,
// and the visit goes back to the hub.
#include <optional>
#include <string>

#include "game/program.h"

namespace vorlund::world_news {

// The phase's own state, beside the visit's.
struct WorldNews {
    explicit WorldNews(Program& program)
        : program(program), door(program.door), visit(program.visit), own(program.visit.own_record) {}

    Program& program;
    Door& door;
    Visit& visit;
    PlayerRecord& own;
};

// The program's own part. Never returns.
[[noreturn]] void world_news_main(Program& program);

// --- world events ---------------------------------------------------------------
inline constexpr int world_event_count = 10;

// The one draw of the phase: 1 to 10, each with the chance 1 in 10.
int draw_world_event_number(Random& random);

struct WorldEvent {
    std::string text;   // shown, and the news line
    Colour colour;
    void (*effect)(PlayerRecord& own);
};

// The event of that number for the own nation, or nothing when its
// condition fails (and for number 10).
std::optional<WorldEvent> world_event(int number, const PlayerRecord& own);

// --- the bio-agent and the riots ---------------------------------------------------
[[noreturn]] void bio_agent_progress(WorldNews& phase);
[[noreturn]] void riot_check_and_chain_to_hub(WorldNews& phase);

// What riots do to a nation: the population and the money fall to a random
// part of themselves (two draws, in that order), the arsenal is gone, the
// tax level is average and the morale starts again at 13.
void apply_riots(PlayerRecord& own, Random& random);

}  // namespace vorlund::world_news
