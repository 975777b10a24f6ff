#pragma once
// A door visit run by the door fixture in a fresh game directory: the node
// configuration "_ZOLT1.CFG", a DOOR.SYS and the fixture's scenario.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/player_record.h"
#include "tests/harness/harness.h"

namespace vorlund::door_e2e {

inline const std::string node_config = "_ZOLT1.CFG";
inline const std::string lock_file = "_ZOLT.XYZ";
inline const std::string other_node_lock = "OTHER CALLER\r\n 2 \r\n";
inline const std::string closing_line = "« Closing Door and Returning you to VORLUND TEST BBS »";

struct DoorVisit {
    harness::GameDir dir;
    std::unique_ptr<harness::Session> session;

    explicit DoorVisit(const harness::DoorSys& door_sys = {}, const harness::NodeConfig& config = {}) {
        dir.write_node_config(node_config, config);
        dir.write_door_sys("DOOR.SYS", door_sys);
    }

    // The fixture with its scenario words, started with `start_parameter`.
    harness::Session& start(const std::vector<std::string>& words, const std::string& start_parameter = node_config,
                            harness::Line line = harness::Line::com1,
                            std::optional<harness::FakeTime> fake_time = std::nullopt) {
        std::vector<std::string> arguments = {words.front(), start_parameter};
        arguments.insert(arguments.end(), words.begin() + 1, words.end());
        session = std::make_unique<harness::Session>(dir, harness::bin_program("door_fixture").string(), arguments,
                                                     line, fake_time);
        return *session;
    }

    // A lock file left by the visit (the fixture takes it with "lock").
    void place_lock() const { dir.write_file(lock_file, other_node_lock); }

    // Nation 1 with 3 turns and 100 in money (the fixture's "nation" makes
    // it 555 in memory).
    void place_nation() const {
        PlayerRecord record;
        record.make_blank();
        record.real_name = "TEST CALLER";
        record.turns_left = 3;
        record.money = 100;
        const auto bytes = record.to_bytes();
        dir.write_file("_ZOLT.PLA", std::string(bytes.begin(), bytes.end()));
    }

    // Caller bytes from the end of `after` (searched from `from`) to the
    // start of `before`; "<missing>" when either is not there.
    std::string caller_bytes_between(const std::string& after, const std::string& before, std::size_t from = 0) const {
        const std::string& bytes = session->caller_bytes();
        const auto begin = bytes.find(after, from);
        if (begin == std::string::npos) return "<missing>";
        const auto end = bytes.find(before, begin + after.size());
        if (end == std::string::npos) return "<missing>";
        return bytes.substr(begin + after.size(), end - begin - after.size());
    }
};

// What became of nation 1 (placed with 3 turns and 100 in money).
struct NationAfter {
    int turns_left;
    int money;
};

inline void expect_nation(const DoorVisit& visit, NationAfter expected) {
    const PlayerRecord record = visit.dir.read_player(1);
    EXPECT_EQ(record.turns_left, expected.turns_left);
    EXPECT_EQ(record.money, expected.money);
}

inline std::string repeated(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) result += text;
    return result;
}

inline const std::string erase = "\b \b";

}  // namespace vorlund::door_e2e
