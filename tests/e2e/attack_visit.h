#pragma once
// What the attack phase's end-to-end tests share: a game in progress, the
// phase started as the implementation phase hands over to it, and a
// stand-in for the world news phase that records what it was handed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers.h"
#include "records/game_files.h"
#include "tests/e2e/game_visit.h"
#include "tests/e2e/hub_game.h"
#include "tests/harness/harness.h"

namespace vorlund::harness::attack_test {

using hub_test::CallerLine;

// The caller rules England; a neighbour, Germany, is the usual target.
inline constexpr int own_nation = 3;
inline constexpr int enemy_nation = 4;

inline const std::string enemy_mailbox = "_ZOLTMSG.004";

// The files a hand-over from the implementation phase leaves (the caller's
// nation 3, the time limit 10:29:59), then the phase itself on node 1's line.
// The clock stands still at `clock`, so that the draws are the same in every
// run; the pauses still pass, on the real clock.
inline SessionOptions attack_phase(const GameDir& dir, const std::string& clock, float propaganda_budget = 0) {
    hub_test::HandedState state;
    state.logoff_time = 37799;
    state.own_nation = own_nation;
    state.propaganda_budget = propaganda_budget;
    SessionOptions options = hub_test::handed_over(dir, "ZOLT-3.OVL", state);
    options.fake_time = FakeTime(clock);
    options.environment = {{"FAKETIME_DONT_FAKE_MONOTONIC", "1"}};
    return options;
}

struct AttackVisit {
    GameDir dir;
    hub_test::Game game;
    float propaganda_budget = 0;
    std::string clock = "2027-01-01 10:00:00";
    // The clock read from a file, so that move_clock_to moves it while the
    // phase runs; otherwise it stands at `clock`.
    bool clock_moves = false;

    AttackVisit() {
        dir.copy_program("game_fixture", "ZOLT-4.OVL");
        dir.write_file("ZOLT-4.OVL.script", "dump handed_over.txt\n");
        PlayerRecord& own = game.rule(own_nation, "TEST CALLER", "Attacker");
        own.turns_left = 4;
        game.rule(enemy_nation, "OTHER RULER", "Enemy");
    }

    PlayerRecord& own() { return game.nation(own_nation); }
    PlayerRecord& enemy() { return game.nation(enemy_nation); }

    // The game written, then the phase started as a hand-over starts it.
    std::unique_ptr<Session> start() {
        game.write(dir);
        SessionOptions options = attack_phase(dir, clock, propaganda_budget);
        if (clock_moves) {
            move_clock_to(clock);
            options.fake_time->file = dir.file("clock.rc");
        }
        return std::make_unique<Session>(dir, options);
    }

    // Renamed into place: the clock is never read from a half-written file.
    void move_clock_to(const std::string& time) const {
        dir.write_file("clock.rc.new", time + "\n");
        std::filesystem::rename(dir.file("clock.rc.new"), dir.file("clock.rc"));
    }

    bool handed_over() const { return dir.exists("handed_over.txt"); }
    std::string handed_over_value(std::string_view name) const {
        for (const std::string& line : dir.read_lines("handed_over.txt")) {
            if (line.rfind(std::string(name) + "=", 0) == 0) return line.substr(name.size() + 1);
        }
        return "(none)";
    }

    // The news lines the phase appended to the game's own.
    std::vector<std::string> new_news() const { return game.news_added(dir); }

    PlayerRecord nation_on_disk(int number) const { return dir.read_player(number); }
};

// From the attack menu through the set-up of a strike.
inline ::testing::AssertionResult launch(CallerLine& caller, const char* weapon_key, const std::string& target,
                                  const std::string& count) {
    if (auto menu = caller.sees("Choose Yer Poison (0=None, ?=Help): "); !menu) return menu;
    caller.types("1");
    if (auto weapons = caller.sees("Choose Yer Weapon (0=None): "); !weapons) return weapons;
    caller.types(weapon_key);
    if (auto targets = caller.sees("Attack Which Nation: "); !targets) return targets;
    caller.types(target + "\r");
    if (auto prompt = caller.sees("Launch how many (0=None): "); !prompt) return prompt;
    caller.types(count + "\r");
    return ::testing::AssertionSuccess();
}

// From the attack menu through an action's target prompt (Germany) and its
// count prompt.
inline ::testing::AssertionResult carry_out(CallerLine& caller, const char* menu_key, const char* target_prompt,
                                            const char* count_prompt, const std::string& count) {
    if (auto menu = caller.sees("Choose Yer Poison (0=None, ?=Help): "); !menu) return menu;
    caller.types(menu_key);
    if (auto target = caller.sees(target_prompt); !target) return target;
    caller.types(std::to_string(enemy_nation) + "\r");
    if (auto prompt = caller.sees(count_prompt); !prompt) return prompt;
    caller.types(count + "\r");
    return ::testing::AssertionSuccess();
}

// The time allowed for a phase with many pauses of a second.
inline constexpr Duration long_wait{40'000};

}  // namespace vorlund::harness::attack_test
