#pragma once
// What the world news phase's end-to-end tests share: a game in progress,
// the caller's nation 5 in the middle of a turn, and ZOLT-4.OVL started the
// way the attack phase hands over to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/e2e/hub_game.h"
#include "tests/harness/harness.h"

namespace vorlund::harness::world_news_test {

using hub_test::CallerLine;
using hub_test::Game;
using hub_test::remote_lock;

inline constexpr int own_nation = 5;

// The phase's one draw follows from the time of day at its start. A clock
// that steps 3 seconds at every reading, whatever the real time, makes that
// time the same in every run (the program reads the clock the same number of
// times before its reseed) and lets the pauses pass at once.
// A step of 1 second instead makes each pause last about a second of real
// time, long enough to hang up in.
inline FakeTime stepping_clock(const std::string& time_of_day, const std::string& step = "i3.0") {
    return FakeTime("@2027-01-01 " + time_of_day, step);
}

// Start times that draw each world event, 1 to 10. The one of number 10
// (nothing happens) then draws 0.38854 and 0.90479 for riots.
inline const std::string& event_time(int event) {
    static const std::string times[] = {
        "",         "10:00:00", "10:03:53", "10:02:49", "10:01:37", "10:00:33",
        "10:00:01", "10:03:52", "10:02:48", "10:01:36", "10:00:32",
    };
    return times[event];
}

// The visit's time limit, eleven hours after the start: the stepping clock
// moves at every reading, and a busy machine reads it more often while the
// program waits for the caller's keys, so a limit of forty minutes could
// fall due in the middle of a test.
inline int logoff_time(const std::string& time_of_day) {
    const int seconds = std::stoi(time_of_day.substr(0, 2)) * 3600 + std::stoi(time_of_day.substr(3, 2)) * 60 +
                        std::stoi(time_of_day.substr(6, 2));
    return seconds + 11 * 3600;
}

struct WorldNewsVisit {
    WorldNewsVisit() {
        PlayerRecord& ruler = game.rule(own_nation, "TEST CALLER", "GENERAL X");
        ruler.turns_left = 4;
        ruler.money = 100;
    }

    GameDir dir;
    Game game;

    PlayerRecord& own() { return game.nation(own_nation); }

    // The attack phase's hand-over: the records, the visit state of a turn
    // in progress (the game news already shown) and the lock of this visit.
    std::unique_ptr<Session> start(const std::string& time_of_day, const std::string& step = "i3.0") {
        game.write(dir);
        hub_test::HandedState state;
        state.logoff_time = logoff_time(time_of_day);
        SessionOptions options = hub_test::handed_over(dir, "ZOLT-4.OVL", state);
        options.fake_time = stepping_clock(time_of_day, step);
        return std::make_unique<Session>(dir, options);
    }

    // The news lines this phase added to the game's.
    std::vector<std::string> added_news() const { return game.news_added(dir); }
};

}  // namespace vorlund::harness::world_news_test
