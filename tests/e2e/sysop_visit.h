#pragma once
// What the maintenance program's end-to-end tests share: a game in progress,
// and the program started as the hub's (S)ysop key hands over to it, with the
// visit's lock and visit state in place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "tests/e2e/game_visit.h"
#include "tests/e2e/hub_game.h"

namespace vorlund::harness::sysop_test {

using hub_test::CallerLine;
using hub_test::Game;
using hub_test::remote_lock;
using hub_test::today;

// The caller rules nation 5 (Canada) and is the node's BBS sysop.
inline constexpr int own_nation = 5;
inline const std::string sysop_name = "JOHN SMITH";

struct SysopVisit {
    GameDir dir;
    Game game;

    DoorSys door_sys = DoorSys{}.set(10, sysop_name);
    std::string graphics_mode = "GR";
    // 0 lets the hub show the game news when it is back.
    int news_shown = 1;

    SysopVisit() { game.rule(own_nation, sysop_name, "GENERAL X"); }

    // Writes the game and starts ZOLT-S.OVL handed over from the hub.
    std::unique_ptr<Session> start() {
        game.write(dir);
        hub_test::HandedState state;
        state.logoff_time = 40000;
        state.own_nation = own_nation;
        state.turn_in_progress = 0;
        state.war_news_posted = 0;
        state.graphics_mode = graphics_mode;
        state.news_shown = news_shown;
        return std::make_unique<Session>(dir, hub_test::handed_over(dir, "ZOLT-S.OVL", state, door_sys, lock()));
    }

    static std::string lock() { return sysop_name + "\r\n1\r\n"; }
};

// Past the menu's prompt.
inline ::testing::AssertionResult at_menu(CallerLine& caller) { return caller.sees("Enter Command: "); }

// A menu key, then its screen's title and the question asked there.
inline ::testing::AssertionResult command(CallerLine& caller, std::string_view key, std::string_view title,
                                          std::string_view question) {
    caller.types(key);
    if (auto shown = caller.sees(title); !shown) return shown;
    return caller.sees(question);
}

}  // namespace vorlund::harness::sysop_test
