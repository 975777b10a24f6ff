// How fast the game programs come up: for each program of the table, the
// time from its start to its first prompt reaching the caller (the median
// of several runs, and as a ratio against a minimal C++ program measured in
// the same runs), its processor time and peak memory over that span, and the
// number of writes the caller's line receives up to the prompt.
//
//   startup_bench MINIMAL_PROGRAM [RUNS]
//
// Prints its figures; it exits non-zero only when a program never shows its
// prompt. Programs not yet in the game directory are skipped.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "platform/clock.h"
#include "records/visit_state.h"
#include "tests/e2e/hub_game.h"
#include "tests/harness/harness.h"

namespace harness = vorlund::harness;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int default_runs = 11;
const std::string node_config = "_ZOLT1.CFG";

// What a run needs in the game directory beside the node configuration and
// DOOR.SYS that every visit has.
enum class Plant {
    game,          // a game in progress, nation 1 ruled by the caller
    visit_state,   // _ZOLT.TMP of a visit in a turn, own record 1: a hand-over
};

struct Entry {
    const char* label;
    const char* program;   // in the game directory
    std::vector<std::string> arguments;
    std::vector<Plant> plants;
    std::string prompt;    // caller bytes that show the program is waiting
    float propaganda_budget = 0;   // handed over in the visit state
};

const std::vector<Entry> entries = {
    {"hub title", "ZOLT-P.OVL", {"0", node_config}, {}, "] to continue "},
    {"taxes", "ZOLT-1.OVL", {"1", node_config}, {Plant::game, Plant::visit_state},
     "Enter NEW Rate (1-4) or (0=Done): "},
    {"implement", "ZOLT-2.OVL", {"1", node_config}, {Plant::game, Plant::visit_state},
     "Implement Which # (0=None, ?=Help): "},
    // Without a budget or a weapon the attack phase is skipped.
    {"attack", "ZOLT-3.OVL", {"1", node_config}, {Plant::game, Plant::visit_state},
     "Choose Yer Poison (0=None, ?=Help): ", 10},
};

void plant_visit_state(const harness::GameDir& dir, const Entry& entry) {
    vorlund::VisitState state;
    state.start_parameter = node_config;
    state.last_day = harness::hub_test::today;
    state.logoff_time = static_cast<std::int32_t>(vorlund::platform::seconds_since_midnight() + 2400) % 86400;
    state.own_record_number = 1;
    state.turn_in_progress = 1;
    state.graphics_mode = "GR";
    state.propaganda_budget = entry.propaganda_budget;
    state.write(dir.file("_ZOLT.TMP"));
}

void plant(const harness::GameDir& dir, const Entry& entry) {
    dir.write_node_config(node_config, {});
    dir.write_door_sys("DOOR.SYS", {});
    dir.write_resume_marker(0, node_config);
    for (const Plant kind : entry.plants) {
        if (kind == Plant::game) {
            harness::hub_test::Game game;
            game.rule(1, "TEST CALLER", "THE TESTER");
            game.write(dir);
        } else {
            plant_visit_state(dir, entry);
        }
    }
}

struct Run {
    bool reached = false;
    double milliseconds = 0;
    vorlund::bench::Usage usage;
};

// Starts the program, waits for the prompt, then kills it at once, so that
// its processor time and memory are those of its start.
Run measure(const harness::GameDir& dir, const harness::SessionOptions& options, const std::string& prompt) {
    const auto start = Clock::now();
    harness::Session session(dir, options);
    Run run;
    run.reached = session.wait_for_caller_bytes(prompt);
    run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    session.send_signal(SIGKILL);
    session.wait_for_exit();
    run.usage = vorlund::bench::usage_of(session.resource_usage());
    return run;
}

harness::SessionOptions entry_options(const Entry& entry) {
    harness::SessionOptions options;
    options.program = entry.program;
    options.arguments = entry.arguments;
    options.line = harness::Line::com1;
    return options;
}

Run measure_entry(const Entry& entry) {
    harness::GameDir dir;
    plant(dir, entry);
    return measure(dir, entry_options(entry), entry.prompt);
}

Run measure_minimal(const std::string& minimal_program) {
    harness::GameDir dir;
    harness::SessionOptions options;
    options.program = minimal_program;
    options.line = harness::Line::stdio;
    return measure(dir, options, "x");
}

// The writes on the caller's line up to the prompt; nullopt without strace.
std::optional<int> count_line_writes(const Entry& entry) {
    harness::GameDir dir;
    plant(dir, entry);
    return harness::count_line_writes(dir, entry_options(entry), entry.prompt);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_bench MINIMAL_PROGRAM [RUNS]\n");
        return 2;
    }
    // The programs run in UTC (the harness sets it), and so do the times of
    // day planted for them.
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const std::string minimal_program = fs::absolute(argv[1]).string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : default_runs;
    std::printf("Start to first prompt, median of %d runs, against a minimal C++ program started alike\n", runs);
    bool all_reached = true;
    for (const Entry& entry : entries) {
        if (!fs::exists(harness::built_game_dir() / entry.program)) {
            std::printf("%-11s %-11s not in the game directory: skipped\n", entry.label, entry.program);
            continue;
        }
        std::vector<double> start_ms;
        std::vector<double> minimal_ms;
        vorlund::bench::Figures figures;
        bool reached = true;
        for (int run = 0; run < runs && reached; ++run) {
            // Interleaved, so that a change of load on the machine weighs on both alike.
            const Run minimal = measure_minimal(minimal_program);
            const Run program = measure_entry(entry);
            reached = minimal.reached && program.reached;
            minimal_ms.push_back(minimal.milliseconds);
            start_ms.push_back(program.milliseconds);
            figures.add(program.usage);
        }
        if (!reached) {
            std::printf("%-11s %-11s never showed its prompt \"%s\"\n", entry.label, entry.program,
                        entry.prompt.c_str());
            all_reached = false;
            continue;
        }
        const double start = vorlund::bench::median(start_ms);
        const double minimal = vorlund::bench::median(minimal_ms);
        const auto writes = count_line_writes(entry);
        const std::string writes_text = writes                             ? std::to_string(*writes)
                                        : harness::can_count_line_writes() ? "(not counted)"
                                                                           : "(strace missing)";
        std::printf("%-11s %-11s start %.2f ms (minimal %.2f ms, ratio %.2f), cpu %.2f ms, peak memory %ld KiB, "
                    "writes to the caller %s\n",
                    entry.label, entry.program, start, minimal, start / minimal, figures.cpu(),
                    figures.peak_kib, writes_text.c_str());
    }
    return all_reached ? 0 : 1;
}
