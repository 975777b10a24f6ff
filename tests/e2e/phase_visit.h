#pragma once
// What the tests of the turn's phase programs share: a ruler in the middle
// of a turn, the phase program started as the hand-over before it starts it,
// and the clocks the phases run on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/hub_game.h"

namespace vorlund::harness::phase_test {

using hub_test::CallerLine;
using hub_test::Game;
using hub_test::remote_lock;
using hub_test::today;

// The own nation of every phase test.
inline constexpr int own_nation = 5;

// A clock that stands still at 10:00:00 of the given seconds past, so that
// every reseed from the time of day gives the same draws; the pauses run on
// the real monotonic clock.
inline SessionOptions standing_clock(SessionOptions options, int seconds_past_ten = 0) {
    char start[32];
    std::snprintf(start, sizeof start, "2027-01-01 10:%02d:%02d", seconds_past_ten / 60, seconds_past_ten % 60);
    options.fake_time = FakeTime(start, {}, true);
    options.environment.emplace_back("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    return options;
}

struct PhaseVisit {
    GameDir dir;
    Game game;
    std::string graphics_mode = "GR";
    DoorSys door_sys;

    PhaseVisit() {
        // A new ruler who has just pressed "P": one turn spent.
        game.rule(own_nation, "TEST CALLER", "GENERAL X").turns_left = 4;
    }

    PlayerRecord& own() { return game.nation(own_nation); }

    // A stand-in for the next program of the turn.
    void stand_in(std::string_view name) const { hub_test::write_stand_in(dir, name); }

    // The phase program started as a hand-over starts it, in a remote visit
    // on node 1 that holds the lock; the time limit is noon.
    SessionOptions options(std::string_view program) const {
        game.write(dir);
        hub_test::HandedState state;
        state.graphics_mode = graphics_mode;
        return hub_test::handed_over(dir, program, state, door_sys);
    }

    std::unique_ptr<Session> start(std::string_view program) const {
        return std::make_unique<Session>(dir, options(program));
    }
    std::unique_ptr<Session> start_at(std::string_view program, int seconds_past_ten) const {
        return std::make_unique<Session>(dir, standing_clock(options(program), seconds_past_ten));
    }

    PlayerRecord saved() const { return dir.read_player(own_nation); }
    std::vector<std::string> visit_state() const { return dir.read_lines("_ZOLT.TMP"); }
};

}  // namespace vorlund::harness::phase_test
