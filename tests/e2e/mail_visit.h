#pragma once
// What the mail program's end-to-end tests share: a game of three rulers,
// the mail program started as the hub's hand-over starts it, and a stand-in
// for the hub that notes how it was started.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/game_visit.h"
#include "tests/e2e/hub_game.h"

namespace vorlund::harness::mail_test {

using hub_test::CallerLine;
using hub_test::Game;
using hub_test::remote_lock;
using hub_test::today;

// The caller (TEST CALLER) rules Canada, nation 5.
inline constexpr int own_nation = 5;
inline constexpr int greek_nation = 9;

// Canada, Greece and Cuba ruled; Russia destroyed; the rest vacant.
inline Game three_rulers() {
    Game game;
    game.rule(own_nation, "TEST CALLER", "GENERAL X");
    game.rule(greek_nation, "ANOTHER RULER", "THE GREEK");
    game.rule(12, "THIRD RULER", "El Jefe");
    PlayerRecord& russia = game.nation(7);
    russia.real_name = "GLOWING";
    russia.alias = "GLOWING";
    return game;
}

// One block of a mailbox as this program writes it.
inline std::string mail_block(std::string_view to, std::string_view from, std::string_view subject,
                              std::string_view time, const std::vector<std::string>& lines) {
    std::string block = "\xFF\r\n" + std::string(to) + "\r\n" + std::string(from) + "\r\n" + std::string(subject) +
                        "\r\n" + today + "\r\n" + std::string(time) + "\r\n " + std::to_string(lines.size()) +
                        " \r\n";
    for (const auto& line : lines) block += line + "\r\n";
    return block;
}

// A game directory with the rulers written and the hub replaced by a
// script that notes its arguments and ends.
struct MailVisit {
    GameDir dir;
    Game game = three_rulers();
    int caller_nation = own_nation;

    MailVisit() { hub_test::write_stand_in(dir, "ZOLT-P.OVL"); }

    // The mail program as the hub's hand-over starts it: the resume flag and
    // the start parameter as arguments, the visit state and the lock planted.
    std::unique_ptr<Session> start(int mail_waiting, FakeTime clock = FakeTime("@2027-01-01 12:15:00", "x10")) {
        game.write(dir);
        // The hub hands over with the game news shown and mailbox_read cleared.
        hub_test::HandedState state;
        state.logoff_time = 80000;
        state.turn_in_progress = 0;
        state.war_news_posted = 0;
        state.mail_waiting = mail_waiting;
        state.own_nation = static_cast<float>(caller_nation);
        SessionOptions options = hub_test::handed_over(dir, "ZOLT-M.OVL", state);
        options.fake_time = std::move(clock);
        return std::make_unique<Session>(dir, options);
    }

    // The hub stand-in ran, started as a hand-over starts a program.
    ::testing::AssertionResult handed_back(Session& session) {
        const auto code = session.wait_for_exit();
        if (code != 0) return ::testing::AssertionFailure() << "exit " << code.value_or(-999);
        if (!dir.exists("handed.txt")) return ::testing::AssertionFailure() << "the hub was not started";
        if (dir.read_file("handed.txt") != "1\n_ZOLT1.CFG\n") {
            return ::testing::AssertionFailure() << "hub started with " << dir.read_file("handed.txt");
        }
        return ::testing::AssertionSuccess();
    }

    // mail_waiting and mailbox_read as the visit state hands them back.
    std::pair<std::string, std::string> mail_values() const {
        const auto state = dir.read_lines("_ZOLT.TMP");
        return {state.at(9), state.at(10)};
    }
};

}  // namespace vorlund::harness::mail_test
