#pragma once
// The game directories the bench plays in: dated by the real clock, since
// the programs run without a faked one.
#include <string>

#include "tests/e2e/hub_game.h"
#include "tests/harness/harness.h"

namespace vorlund::bench {

inline constexpr int own_nation = 5;   // Canada, ruled by the caller

// The directory back to what a game in play holds between visits: what the
// programs, the bench and the probe wrote there removed, the shipped files
// kept, and what earlier visits left: the version file of the game's first
// visit and the visit state of the last one.
void clear_visit(const harness::GameDir& dir);

// A game in which the caller rules Canada and has played today already:
// five turns left, no new day to start.
harness::hub_test::Game game_of_the_caller();

// A fresh visit on node 1 over the COM1 link, the hub started as the
// launcher starts it; under the probe.
harness::SessionOptions fresh_visit(const harness::GameDir& dir);

// A fresh visit on node 1 as the BBS starts it: ZOLT.EXE with the node's
// configuration file, which leaves the resume marker itself; under the probe.
harness::SessionOptions launcher_visit(const harness::GameDir& dir);

// The visit state a program hands over with: the caller's nation, today,
// the time limit well ahead; a turn in progress.
harness::hub_test::HandedState state_of_the_visit();

// A program of the visit started as a hand-over starts it; under the probe.
harness::SessionOptions handed_over_visit(const harness::GameDir& dir, const std::string& program,
                                    const harness::hub_test::HandedState& state);

}  // namespace vorlund::bench
