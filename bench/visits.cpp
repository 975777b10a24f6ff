/*
 * Resets a game directory between bench visits and builds the session options that start one. The
 * option builders take a hub_test set and pass it through under_probe last, so the probe gets the
 * final program and arguments.
 */
#include "bench/visits.h"

#include <cmath>
#include <filesystem>

#include "bench/probe.h"
#include "platform/clock.h"

namespace vorlund::bench {

namespace hub_test = harness::hub_test;

namespace {

constexpr double seconds_a_day = 86400;
constexpr double time_left_seconds = 2400;

}  // namespace

void clear_visit(const harness::GameDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // A name starting with _ZOLT never counts as shipped, even if the built game directory
        // holds it; only _ZOLT.PAT is spared.
        const bool shipped = !name.starts_with("_ZOLT") && std::filesystem::exists(harness::built_game_dir() / name);
        if (!shipped && name != "_ZOLT.PAT") dir.remove(name);
    }
    dir.write_file("_ZOLT.VER", "700\r\n");
    dir.write_file("_ZOLT.TMP", state_of_the_visit().text());
}

hub_test::Game game_of_the_caller() {
    hub_test::Game game;
    game.last_day = platform::date_text();
    game.rule(own_nation, "TEST CALLER", "GENERAL X").last_played = game.last_day;
    return game;
}

harness::SessionOptions fresh_visit(const harness::GameDir& dir) {
    return under_probe(hub_test::remote_visit(dir));
}

harness::SessionOptions launcher_visit(const harness::GameDir& dir) {
    harness::SessionOptions options = hub_test::remote_visit(dir);
    // Removed after remote_visit has run, so that nothing it leaves under this name remains.
    dir.remove("_ZOLT.POS");
    options.program = "ZOLT.EXE";
    // Keeps only the last argument, so the list must not be empty.
    options.arguments = {options.arguments.back()};
    return under_probe(options);
}

hub_test::HandedState state_of_the_visit() {
    hub_test::HandedState state;
    state.last_day = platform::date_text();
    // Wraps past midnight: at 84600 (23:30) the sum 87000 becomes 600, ten past midnight.
    state.logoff_time = static_cast<float>(
        std::fmod(std::floor(platform::seconds_since_midnight()) + time_left_seconds, seconds_a_day));
    state.own_nation = own_nation;
    return state;
}

harness::SessionOptions handed_over_visit(const harness::GameDir& dir, const std::string& program,
                                    const hub_test::HandedState& state) {
    return under_probe(hub_test::handed_over(dir, program, state));
}

}  // namespace vorlund::bench
