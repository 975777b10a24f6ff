// The cost of play, measured on the real programs:
//  - a whole turn as a remote caller plays it: the hub's login and (P)roceed,
//    the budget, implementation, attack (one propaganda campaign) and world
//    news programs, and the hub's main menu again, then (Q)uit. The whole
//    turn runs as one chain of programs; each program's share is measured
//    by running it alone on the files the one before it left, with the probe
//    (usage_probe) standing in as the next program to note what the process
//    used up to the hand-over.
//  - the Intelligence reader, paged to the end of world news files of 1,000
//    and 10,000 lines, against the same visit with the news of a new game.
// Every program runs as the probe's child, so that its figures are its own
// (see usage_probe.cpp). Processor time is user + system time, the median
// of several runs; peak memory is the largest resident set over the runs.
// The clock runs fast, so that the pauses pass at once.
//
//   turn_bench USAGE_PROBE [RUNS]
//
// Prints its figures beside the goals; it exits non-zero only when a
// program never shows what the script waits for.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "tests/e2e/hub_game.h"
#include "tests/harness/harness.h"

namespace harness = vorlund::harness;
namespace bench = vorlund::bench;
namespace fs = std::filesystem;
using harness::hub_test::CallerLine;

namespace {

constexpr int default_runs = 5;
constexpr double turn_goal_milliseconds = 10;
constexpr double reader_goal_milliseconds = 20;
const std::string node_config = "_ZOLT1.CFG";
// The probe's notes: the usage of the program run under it, and the usage
// up to a hand-over to it.
const std::string usage_note = "usage.txt";
const std::string handover_note = "handover.txt";

constexpr int own_nation = 5;      // Canada
constexpr int target_nation = 9;   // Greece

// New Year's Day 2027 at a hundred times the real pace: the turn's pauses
// pass in a tenth of a second, while the caller's three minutes of
// inactivity still last 1.8 real seconds, so that a slow machine does not
// end the visit. The draws then vary from run to run; the turn is played so
// that its path does not.
harness::FakeTime bench_clock() { return harness::FakeTime("@2027-01-01 10:00:00", "x100"); }

// What the caller waits to see, then types (nothing: only waits).
struct Step {
    std::string shown;
    std::string typed;
};

// One program's part of the turn: it starts with the arguments, plays its
// steps and hands over to the next program (none: the visit ends).
struct Stage {
    const char* label;
    std::string program;
    std::vector<std::string> arguments;
    std::string next;
    std::vector<Step> steps;
};

// Only prompts that come whatever the draws: Greece's people are so low in
// spirit that every unit of propaganda persuades, and no world event asks
// for anything.
const std::vector<Stage> turn = {
    {"hub, login to (P)roceed",
     "ZOLT-P.OVL",
     {"0", node_config},
     "ZOLT-1.OVL",
     {{"Version v7.00", "\r"}, {"Access Confirmed", ""}, {")elp", "P"}}},
    {"budget",
     "ZOLT-1.OVL",
     {"1", node_config},
     "ZOLT-2.OVL",
     {{"Enter NEW Rate (1-4) or (0=Done): ", "0"},
      {"Allot How Much (?=Help): ", "0\r"},
      {"Allot how much for Defense (?=Help): ", "0\r"}}},
    {"implementation", "ZOLT-2.OVL", {"1", node_config}, "ZOLT-3.OVL", {{"Implement Which # (0=None, ?=Help): ", "0"}}},
    {"attack",
     "ZOLT-3.OVL",
     {"1", node_config},
     "ZOLT-4.OVL",
     {{"Choose Yer Poison (0=None, ?=Help): ", "3"},
      {"Send Propaganda to which Nation (0=None): ", std::to_string(target_nation) + "\r"},
      {"Spend How Much (15 Max, 0=None): ", "3\r"},
      {"You persuaded", ""},
      {"ENTER", "\r"}}},
    {"world news", "ZOLT-4.OVL", {"1", node_config}, "ZOLT-P.OVL", {{"WORLD NEWS", ""}}},
    {"hub, menu to (Q)uit", "ZOLT-P.OVL", {"1", node_config}, "", {{")elp", "Q"}}},
};

harness::hub_test::Game turn_game() {
    harness::hub_test::Game game;
    game.rule(own_nation, "TEST CALLER", "GENERAL X");
    game.rule(target_nation, "ANOTHER RULER", "THE GREEK").state_of_the_nation = 3;
    return game;
}

// The program of the options, run under the probe.
harness::SessionOptions probed(harness::SessionOptions options, const std::string& probe) {
    options.arguments.insert(options.arguments.begin(), {"--run", usage_note, options.program});
    options.program = probe;
    return options;
}

// The first program of a visit: the node's configuration, the drop file and
// the resume marker of a fresh visit are laid out for it.
harness::SessionOptions visit_options(const harness::GameDir& dir, const std::string& probe) {
    harness::SessionOptions options = harness::hub_test::remote_visit(dir);
    options.fake_time = bench_clock();
    return probed(options, probe);
}

// A later program, on the files the programs before it left.
harness::SessionOptions stage_options(const Stage& stage, const std::string& probe) {
    harness::SessionOptions options;
    options.program = stage.program;
    options.arguments = stage.arguments;
    options.line = harness::Line::com1;
    options.fake_time = bench_clock();
    return probed(options, probe);
}

// The steps in order; the first one that never comes is returned.
std::optional<Step> play(CallerLine& caller, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        if (!caller.sees(step.shown)) return step;
        if (!step.typed.empty()) caller.types(step.typed);
    }
    return std::nullopt;
}

struct Outcome {
    bool reached = false;
    std::string missing;   // what never came
    bench::Usage usage;
};

Outcome missed(const std::string& what) { return {false, what, {}}; }

// One of the probe's notes, taken away: processor time in microseconds and
// peak memory in KiB.
std::optional<bench::Usage> take_note(const harness::GameDir& dir, const std::string& name) {
    if (!dir.exists(name)) return std::nullopt;
    std::ifstream note(dir.file(name));
    long microseconds = 0;
    bench::Usage usage;
    if (!(note >> microseconds >> usage.peak_kib)) return std::nullopt;
    usage.cpu_milliseconds = microseconds / 1e3;
    note.close();
    dir.remove(name);
    return usage;
}

// The program under the probe has ended with exit status 0: its usage.
Outcome ended(harness::Session& session, const harness::GameDir& dir, const std::string& what) {
    if (session.wait_for_exit() != 0) return missed(what + ": the end of the visit");
    const auto usage = take_note(dir, usage_note);
    if (!usage) return missed(what + ": the probe's note");
    return {true, {}, *usage};
}

// The whole turn in one process chain, from the visit's start to its end.
Outcome measure_whole_turn(const std::string& probe) {
    harness::GameDir dir;
    turn_game().write(dir);
    harness::Session session(dir, visit_options(dir, probe));
    CallerLine caller(session);
    for (const Stage& stage : turn) {
        if (const auto step = play(caller, stage.steps)) return missed(stage.label + (": " + step->shown));
    }
    return ended(session, dir, "the whole turn");
}

// One program of the turn alone, started on the files the stage before it
// left, until its hand-over to the probe (or, for the last, its end).
Outcome measure_stage(const harness::GameDir& dir, const Stage& stage, const std::string& probe) {
    if (stage.next.empty()) {
        harness::Session session(dir, stage_options(stage, probe));
        CallerLine caller(session);
        if (const auto step = play(caller, stage.steps)) return missed(stage.label + (": " + step->shown));
        return ended(session, dir, stage.label);
    }
    fs::copy_file(probe, dir.file(stage.next), fs::copy_options::overwrite_existing);
    const bool first = &stage == &turn.front();
    harness::Session session(dir, first ? visit_options(dir, probe) : stage_options(stage, probe));
    CallerLine caller(session);
    if (const auto step = play(caller, stage.steps)) return missed(stage.label + (": " + step->shown));
    session.wait_for_exit();
    dir.remove(usage_note);
    const auto usage = take_note(dir, handover_note);
    fs::copy_file(harness::built_game_dir() / stage.next, dir.file(stage.next), fs::copy_options::overwrite_existing);
    if (!usage) return missed(stage.label + (": the hand-over to " + stage.next));
    return {true, {}, *usage};
}

// What starting a program costs on this machine, whatever the program does:
// one that does nothing, started as the game's programs are (under the
// probe, with the clock library preloaded).
const std::string do_nothing_program = "/bin/true";

Outcome measure_do_nothing(const std::string& probe) {
    harness::GameDir dir;
    harness::SessionOptions options;
    options.program = do_nothing_program;
    options.line = harness::Line::stdio;
    options.fake_time = bench_clock();
    harness::Session session(dir, probed(options, probe));
    return ended(session, dir, do_nothing_program);
}

// ---------------------------------------------------------------------------
// The Intelligence reader.

// World news as a long game writes it: a date line, then the day's headline
// and events.
std::vector<std::string> generated_news(int line_count) {
    const std::vector<std::string> events = {
        "3 Million people defect from Greece to Canada",
        "World Leaders call a Peace Summit - Canada loses a turn!",
        "Stock Market soars - Iran earns 20 Million! ",
        "England loses a Missile during Nuclear Protest!",
        "10 Million people defect to Japan!",
    };
    constexpr int lines_a_day = 20;
    std::vector<std::string> news;
    for (int line = 0; line < line_count; ++line) {
        const int day = line / lines_a_day;
        if (line % lines_a_day == 0) {
            char date[16];
            std::snprintf(date, sizeof date, "\n%02d-%02d-2026", day / 28 % 12 + 1, day % 28 + 1);
            news.emplace_back(date);
        } else if (line % lines_a_day == 1) {
            news.emplace_back("\n> Canada's President, GENERAL X, is ready for WAR!");
        } else {
            news.push_back(events[static_cast<std::size_t>(line) % events.size()]);
        }
    }
    return news;
}

struct ReaderCase {
    const char* label;
    int news_lines;   // 0: the news of a new game
};

const std::vector<ReaderCase> reader_cases = {
    {"the news of a new game", 0},
    {"1,000 lines", 1000},
    {"10,000 lines", 10000},
};

const std::string more_prompt = "]top, [";
const std::string closing_pause = "] to continue ";

// A hub visit that reads the whole world news, Enter at every More prompt,
// then quits from the main menu.
Outcome measure_reading(const ReaderCase& reading, const std::string& probe, int& pages) {
    harness::GameDir dir;
    harness::hub_test::Game game = turn_game();
    if (reading.news_lines > 0) game.news = generated_news(reading.news_lines);
    game.write(dir);
    harness::Session session(dir, visit_options(dir, probe));
    CallerLine caller(session);
    if (const auto step = play(caller, {{"Version v7.00", "\r"}, {")elp", "I"}, {"] for ", "\r"}})) {
        return missed(step->shown);
    }
    pages = 1;
    std::size_t mark = caller.mark();
    for (;;) {
        std::size_t more = std::string::npos;
        std::size_t end = std::string::npos;
        const bool shown = session.wait_until([&] {
            more = session.caller_bytes().find(more_prompt, mark);
            end = session.caller_bytes().find(closing_pause, mark);
            return more != std::string::npos || end != std::string::npos;
        });
        if (!shown) return missed("the More prompt or the closing pause");
        session.type_caller("\r");
        if (more < end) {
            ++pages;
            mark = more + more_prompt.size();
            continue;
        }
        mark = end + closing_pause.size();
        break;
    }
    if (!session.wait_for_caller_bytes(")elp", mark)) return missed("the main menu after the reading");
    session.type_caller("Q");
    return ended(session, dir, reading.label);
}

// ---------------------------------------------------------------------------

void print_figures(const std::string& label, const bench::Figures& figures, const std::string& after = {}) {
    std::printf("  %-44s cpu %6.2f ms, peak memory %5ld KiB%s\n", label.c_str(), figures.cpu(), figures.peak_kib,
                after.c_str());
}

void print_missed(const Outcome& outcome) { std::printf("  never shown: %s\n", outcome.missing.c_str()); }

std::string format(const char* pattern, double value) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

bool run_turn(int runs, const std::string& probe) {
    bench::Figures whole;
    std::vector<bench::Figures> stages(turn.size());
    bench::Figures nothing;
    for (int run = 0; run < runs; ++run) {
        const Outcome chain = measure_whole_turn(probe);
        if (!chain.reached) {
            print_missed(chain);
            return false;
        }
        whole.add(chain.usage);
        harness::GameDir dir;
        turn_game().write(dir);
        for (std::size_t stage = 0; stage < turn.size(); ++stage) {
            const Outcome alone = measure_stage(dir, turn[stage], probe);
            if (!alone.reached) {
                print_missed(alone);
                return false;
            }
            stages[stage].add(alone.usage);
        }
        const Outcome idle = measure_do_nothing(probe);
        if (!idle.reached) {
            print_missed(idle);
            return false;
        }
        nothing.add(idle.usage);
    }
    std::printf("A whole turn as a remote caller plays it, median of %d runs (clock \"%s\")\n", runs,
                bench_clock().value().c_str());
    std::printf(" each program alone, from the files the one before it left to its hand-over:\n");
    double sum = 0;
    for (std::size_t stage = 0; stage < turn.size(); ++stage) {
        print_figures(turn[stage].program + "  " + turn[stage].label, stages[stage]);
        sum += stages[stage].cpu();
    }
    std::printf("  %-44s cpu %6.2f ms\n", "the six together", sum);
    const double starts = static_cast<double>(turn.size()) * nothing.cpu();
    print_figures(do_nothing_program + "  a program that does nothing", nothing,
                  format(" (six starts: %.2f ms)", starts));
    std::printf(" the whole turn as one chain of programs:\n");
    print_figures("whole turn", whole);
    std::printf("  goal: under %.0f ms of cpu across the five programs; the whole turn takes %.2f times the goal,\n"
                "  six starts of a program that does nothing %.2f times\n",
                turn_goal_milliseconds, whole.cpu() / turn_goal_milliseconds, starts / turn_goal_milliseconds);
    return true;
}

bool run_reader(int runs, const std::string& probe) {
    std::vector<bench::Figures> figures(reader_cases.size());
    std::vector<int> pages(reader_cases.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t reading = 0; reading < reader_cases.size(); ++reading) {
            const Outcome outcome = measure_reading(reader_cases[reading], probe, pages[reading]);
            if (!outcome.reached) {
                print_missed(outcome);
                return false;
            }
            figures[reading].add(outcome.usage);
        }
    }
    std::printf("The Intelligence reader: a hub visit that pages through the whole world news, median of %d runs\n",
                runs);
    const bench::Figures& baseline = figures.front();
    for (std::size_t reading = 0; reading < reader_cases.size(); ++reading) {
        char label[64];
        std::snprintf(label, sizeof label, "%s (%d page%s)", reader_cases[reading].label, pages[reading],
                      pages[reading] == 1 ? "" : "s");
        char beyond[96] = "";
        if (reading > 0) {
            std::snprintf(beyond, sizeof beyond, "; the reading: %.2f ms, %+ld KiB",
                          figures[reading].cpu() - baseline.cpu(), figures[reading].peak_kib - baseline.peak_kib);
        }
        print_figures(label, figures[reading], beyond);
    }
    const double reading_10000 = figures.back().cpu() - baseline.cpu();
    std::printf("  goal: the reading of 10,000 lines under %.0f ms of cpu; it takes %.2f times the goal\n",
                reader_goal_milliseconds, reading_10000 / reader_goal_milliseconds);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: turn_bench USAGE_PROBE [RUNS]\n");
        return 2;
    }
    const std::string probe = fs::absolute(argv[1]).string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : default_runs;
    const bool turn_played = run_turn(runs, probe);
    const bool news_read = run_reader(runs, probe);
    return turn_played && news_read ? 0 : 1;
}
