// The bench: the game's programs against their floors, in interleaved rounds
// on the real clock without any preload. Every ratio is taken within a
// round, program against the floor measured beside it, and the median of
// the rounds' ratios is printed beside its goal; nothing is judged.
//
//   vorlund_bench [ROUNDS]
//
// It exits non-zero only when a program never shows what the bench waits
// for.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/probe.h"
#include "bench/rounds.h"

namespace bench = vorlund::bench;

namespace {

constexpr int default_rounds = 8;

using bench::Round;

// One figure of every round.
using Figure = std::function<double(const Round&)>;

std::vector<double> of_rounds(const std::vector<Round>& rounds, const Figure& figure) {
    std::vector<double> values;
    for (const Round& round : rounds) values.push_back(figure(round));
    return values;
}

struct Unit {
    const char* name;
    int decimals;
};
constexpr Unit milliseconds{"ms", 2};
constexpr Unit kib{"KiB", 0};

std::string figure_text(double value, Unit unit) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f %s", unit.decimals, value, unit.name);
    return text;
}

// A program's figure and its floor's over the rounds, the median of the
// per-round ratios with the middle half of them, and the goal.
void print_ratio(const std::vector<Round>& rounds, const std::string& label, Unit unit, const Figure& program,
                 const Figure& floor, const char* goal) {
    const auto ratios = of_rounds(rounds, [&](const Round& round) { return program(round) / floor(round); });
    std::printf("  %-38s %12s %12s %6.2f (%.2f-%.2f)  %s\n", label.c_str(),
                figure_text(bench::median(of_rounds(rounds, program)), unit).c_str(),
                figure_text(bench::median(of_rounds(rounds, floor)), unit).c_str(), bench::median(ratios),
                bench::quantile(ratios, 0.25), bench::quantile(ratios, 0.75), goal);
}

void print_turn(const std::vector<Round>& rounds) {
    std::printf("A whole turn of a known ruler: title, menu, budget, implementation, world news, menu, Quit\n");
    print_ratio(
        rounds, "processor time of the chain", milliseconds, [](const Round& r) { return r.turn.cpu_milliseconds; },
        [](const Round& r) { return r.six_starts_cpu; }, "2.0 or less");
    std::printf("  floor: six starts of bench/minimal_program, linked as the game's programs are\n");
}

void print_start(const std::vector<Round>& rounds) {
    std::printf("ZOLT.EXE as the BBS starts it, to the title prompt on the caller's line\n");
    print_ratio(
        rounds, "time", milliseconds, [](const Round& r) { return r.launcher.milliseconds; },
        [](const Round& r) { return r.two_starts.milliseconds; }, "1.8 or less");
    print_ratio(
        rounds, "processor time", milliseconds, [](const Round& r) { return r.launcher.cpu_milliseconds; },
        [](const Round& r) { return r.two_starts.cpu_milliseconds; }, "");
    std::printf("  floor: bench/minimal_program starting itself once, then writing to the line\n");
}

void print_reading(const std::vector<Round>& rounds) {
    std::printf("The Intelligence reader over 10,000 news lines, Enter at every prompt\n");
    print_ratio(
        rounds, "processor time of the reading", milliseconds,
        [](const Round& r) { return r.readings.news.cpu_milliseconds; },
        [](const Round& r) { return r.readings.floor.cpu_milliseconds; }, "1.5 or less");
    const bench::Readings& last = rounds.back().readings;
    std::printf("  %d pages; floor: bench/reading_floor, %d pages\n", last.news.pages, last.floor.pages);
}

std::string part_label(const bench::ProgramPart& part) { return part.program + " " + part.label; }

void print_memory(const std::vector<Round>& rounds) {
    std::printf("Peak memory of each program alone\n");
    const auto floor = [](const Round& r) { return static_cast<double>(r.one_start.peak_kib); };
    const auto& parts = bench::programs_alone();
    for (std::size_t part = 0; part < parts.size(); ++part) {
        print_ratio(
            rounds, part_label(parts[part]), kib,
            [part](const Round& r) { return static_cast<double>(r.alone[part].peak_kib); }, floor, "1.5 or less");
    }
    print_ratio(
        rounds, "ZOLT-P.OVL hub, reading the news", kib,
        [](const Round& r) { return static_cast<double>(r.readings.news.peak_kib); }, floor, "1.5 or less");
    std::printf("  floor: one start of bench/minimal_program\n");
    const double added = bench::median(
        of_rounds(rounds, [](const Round& r) { return static_cast<double>(r.readings.news.added_kib); }));
    std::printf("  %-38s %12s %33s\n", "the reading's growth of the hub's peak", figure_text(added, kib).c_str(),
                "512 KiB or less");
}

void print_cpu_alone(const std::vector<Round>& rounds) {
    std::printf("Processor time of each program alone, from its start to its hand-over (no goal)\n");
    const auto& parts = bench::programs_alone();
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const double cpu =
            bench::median(of_rounds(rounds, [part](const Round& r) { return r.alone[part].cpu_milliseconds; }));
        std::printf("  %-38s %12s\n", part_label(parts[part]).c_str(), figure_text(cpu, milliseconds).c_str());
    }
}

void print_figures(const std::vector<Round>& rounds) {
    std::printf("%-40s %12s %12s %s\n", "", "program", "floor", " ratio (middle half)  goal");
    print_turn(rounds);
    print_start(rounds);
    print_reading(rounds);
    print_memory(rounds);
    print_cpu_alone(rounds);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : default_rounds;
    // The programs run in UTC (the harness sets it), and so do the dates and
    // times of day the bench plants for them.
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    std::printf("%d round%s on the real clock without any preload. Each ratio is the median of the rounds'\n"
                "ratios of the program to its floor measured in the same round, the middle half of them in\n"
                "brackets. Printed beside the goals, judged nowhere.\n\n",
                rounds, rounds == 1 ? "" : "s");
    std::vector<Round> measured;
    try {
        measured = bench::measure_rounds(rounds);
    } catch (const bench::Missed& missing) {
        std::printf("never shown: %s\n", missing.what());
        return 1;
    }
    print_figures(measured);
    return 0;
}
