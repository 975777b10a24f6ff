#pragma once
// A remote visit of the scripted game program (bin/game_fixture) in a fresh
// game directory, for the tests of the start-up, the hand-over and the
// shared screens.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/game_files.h"
#include "records/player_record.h"
#include "tests/harness/harness.h"

namespace vorlund::harness {

// PC text palette numbers of the colours the screens use.
inline constexpr int cyan = 3;
inline constexpr int red = 4;
inline constexpr int bright_blue = 9;
inline constexpr int bright_green = 10;
inline constexpr int bright_cyan = 11;
inline constexpr int bright_red = 12;
inline constexpr int bright_magenta = 13;
inline constexpr int yellow = 14;
inline constexpr int bright_white = 15;

// The separator line of a "GR" visit as the caller's screen shows it.
inline const std::string double_rule = [] {
    std::string rule;
    for (int cell = 0; cell < 79; ++cell) rule += "\u2550";
    return rule;
}();

// The visits run on 24 December 2026 at 10:00 (36000 seconds since midnight).
inline FakeTime christmas_eve() {
    FakeTime time;
    time.start = "@2026-12-24 10:00:00";
    return time;
}

inline std::vector<PlayerRecord> vacant_game() {
    std::vector<PlayerRecord> nations;
    for (int nation = 1; nation <= 24; ++nation) nations.push_back(vacant_nation(nation));
    return nations;
}

// The program ended through its error trap with the disk-full error (61).
inline ::testing::AssertionResult ended_on_a_full_disk(Session& session) {
    if (!session.wait_for_caller("PROGRAM FAILURE!") || !session.wait_for_caller("Error  61")) {
        return ::testing::AssertionFailure() << "no disk-full failure\n" << session.caller().dump();
    }
    const auto code = session.wait_for_exit();
    if (code != 0) return ::testing::AssertionFailure() << "exit " << code.value_or(-999);
    return ::testing::AssertionSuccess();
}

// The caller's screen since the program last cleared it: what the caller's
// line received after its last form feed, on a fresh terminal.
inline std::unique_ptr<Screen> caller_page(const Session& session) {
    const std::string& bytes = session.caller_bytes();
    const auto form_feed = bytes.rfind('\f');
    auto page = std::make_unique<Screen>();
    page->feed(cp437_to_utf8(form_feed == std::string::npos ? bytes : bytes.substr(form_feed + 1)));
    return page;
}

// A cell's foreground in the PC's palette.
inline int colour_at(const Screen& screen, int row, int column) {
    return pc_colour(screen.cell(row, column).foreground);
}

struct GameVisit {
    GameDir dir;

    GameVisit() {
        dir.write_node_config("_ZOLT1.CFG", {});
        dir.write_door_sys("DOOR.SYS", {});
        dir.copy_program("game_fixture", "game_fixture");
    }

    // The script of the program run under this name.
    void script(std::string_view program, const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        dir.write_file(std::string(program) + ".script", text);
    }

    void write_nations(const std::vector<PlayerRecord>& nations) const {
        std::string bytes;
        for (const PlayerRecord& nation : nations) {
            const auto record = nation.to_bytes();
            bytes.append(record.begin(), record.end());
        }
        dir.write_file("_ZOLT.PLA", bytes);
    }

    // Lines as given, each ended by CR LF.
    void write_text(std::string_view name, const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        dir.write_file(name, text);
    }

    // A program that ends before it opens the caller's line runs with
    // Line::none, so that the wait for its end need not wait for the line.
    std::unique_ptr<Session> start(std::string program = "game_fixture",
                                   std::vector<std::string> arguments = {"0", "_ZOLT1.CFG"},
                                   Line line = Line::com1) const {
        SessionOptions options;
        options.line = line;
        options.program = std::move(program);
        options.arguments = std::move(arguments);
        options.fake_time = christmas_eve();
        return std::make_unique<Session>(dir, std::move(options));
    }

    // A "dump" file of the fixture: name -> value.
    std::map<std::string, std::string> read_dump(std::string_view name) const {
        std::map<std::string, std::string> values;
        for (const std::string& line : dir.read_lines(name)) {
            const auto equals = line.find('=');
            values[line.substr(0, equals)] = line.substr(equals + 1);
        }
        return values;
    }
};

}  // namespace vorlund::harness
