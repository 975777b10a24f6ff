#include "bench/rounds.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <type_traits>

#include "bench/probe.h"

namespace vorlund::bench {

namespace {

constexpr int start_pairs = 7;   // launcher and floor starts in a round
constexpr int one_starts = 5;    // the floor of peak memory, whose figure varies from run to run
constexpr int rounds_side_by_side = 8;
constexpr std::chrono::milliseconds round_stagger{250};

Start median_start(const std::vector<Start>& starts) {
    std::vector<double> milliseconds;
    std::vector<double> cpu;
    for (const Start& start : starts) {
        milliseconds.push_back(start.milliseconds);
        cpu.push_back(start.cpu_milliseconds);
    }
    return {median(milliseconds), median(cpu)};
}

// Each floor measured beside its program: between the turn's steps, start
// for start, page for page, so that a change of load on the machine weighs
// on both alike.
// The part of a round that runs beside other rounds: processor time and
// memory only.
Round measure_round() {
    Round round;
    const Directories dirs;
    std::vector<double> six_starts;
    round.turn =
        whole_turn(dirs.game, [&] { six_starts.push_back(minimal_starts(dirs.floors, 6).cpu_milliseconds); });
    round.six_starts_cpu = median(six_starts);
    std::vector<double> one_start_cpu;
    std::vector<double> one_start_peak;
    for (int start = 0; start < one_starts; ++start) {
        const Usage usage = minimal_starts(dirs.floors, 1);
        one_start_cpu.push_back(usage.cpu_milliseconds);
        one_start_peak.push_back(static_cast<double>(usage.peak_kib));
    }
    round.one_start = {median(one_start_cpu), static_cast<long>(median(one_start_peak))};
    round.readings = readings(dirs, news_lines);
    round.alone = measure_programs_alone(dirs.game);
    return round;
}

// Every figure of the round, in one order, for its way from the process that
// measured it.
template <typename R, typename Visit>
void each_figure(R& round, Visit visit) {
    visit(round.six_starts_cpu);
    for (auto* usage : {&round.turn, &round.one_start}) {
        visit(usage->cpu_milliseconds);
        visit(usage->peak_kib);
    }
    for (auto* start : {&round.two_starts, &round.launcher}) {
        visit(start->milliseconds);
        visit(start->cpu_milliseconds);
    }
    for (auto* reading : {&round.readings.news, &round.readings.floor}) {
        visit(reading->cpu_milliseconds);
        visit(reading->pages);
        visit(reading->added_kib);
        visit(reading->peak_kib);
    }
    for (auto& usage : round.alone) {
        visit(usage.cpu_milliseconds);
        visit(usage.peak_kib);
    }
}

std::vector<double> figures_of(const Round& round) {
    std::vector<double> figures;
    each_figure(round, [&](const auto& figure) { figures.push_back(static_cast<double>(figure)); });
    return figures;
}

Round unmeasured_round() {
    Round round;
    round.alone.resize(programs_alone().size());
    return round;
}

Round round_of(const std::vector<double>& figures) {
    Round round = unmeasured_round();
    std::size_t next = 0;
    each_figure(round, [&](auto& figure) {
        figure = static_cast<std::remove_reference_t<decltype(figure)>>(figures.at(next++));
    });
    return round;
}

std::size_t figure_count() { return figures_of(unmeasured_round()).size(); }

bool write_all(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool read_all(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// A worker: the rounds numbered worker, worker + side by side, ... below
// count, each one's number and figures written to the pipe.
[[noreturn]] void run_worker(int worker, int count, int pipe) {
    std::this_thread::sleep_for(round_stagger * worker);
    for (int number = worker; number < count; number += rounds_side_by_side) {
        try {
            const std::vector<double> figures = figures_of(measure_round());
            if (!write_all(pipe, &number, sizeof number) ||
                !write_all(pipe, figures.data(), figures.size() * sizeof(double))) {
                ::_exit(2);
            }
        } catch (const Missed& missing) {
            std::printf("never shown: %s\n", missing.what());
            std::fflush(stdout);
            ::_exit(1);
        }
    }
    ::_exit(0);
}

std::vector<Round> measure_side_by_side(int count) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) missed("a pipe for the rounds' figures");
    std::fflush(stdout);
    std::vector<pid_t> workers;
    for (int worker = 0; worker < std::min(count, rounds_side_by_side); ++worker) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            run_worker(worker, count, pipe[1]);
        }
        if (child > 0) workers.push_back(child);
    }
    ::close(pipe[1]);
    std::vector<Round> rounds(static_cast<std::size_t>(count));
    std::vector<double> figures(figure_count());
    int measured = 0;
    for (int number = 0; read_all(pipe[0], &number, sizeof number); ++measured) {
        if (!read_all(pipe[0], figures.data(), figures.size() * sizeof(double))) break;
        rounds.at(static_cast<std::size_t>(number)) = round_of(figures);
    }
    ::close(pipe[0]);
    bool all_ended_well = true;
    for (const pid_t worker : workers) {
        int status = 0;
        ::waitpid(worker, &status, 0);
        all_ended_well = all_ended_well && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (!all_ended_well || measured != count) throw Missed("the rounds' figures (see above)");
    return rounds;
}

// The time to a prompt, one round after another: a program's fsync waits
// for everything the file system has not yet written, so that rounds side
// by side, or the bench's copies of the game directory, would weigh in it.
void measure_starts(std::vector<Round>& rounds) {
    const Directories dirs;
    const int directory = ::open(dirs.game.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::syncfs(directory);
        ::close(directory);
    }
    for (Round& round : rounds) {
        std::vector<Start> two_starts;
        std::vector<Start> launcher;
        for (int pair = 0; pair < start_pairs; ++pair) {
            two_starts.push_back(two_starts_to_the_line(dirs.floors));
            launcher.push_back(launcher_start(dirs.game));
        }
        round.two_starts = median_start(two_starts);
        round.launcher = median_start(launcher);
    }
}

}  // namespace

std::vector<Round> measure_rounds(int count) {
    std::vector<Round> rounds = measure_side_by_side(count);
    measure_starts(rounds);
    return rounds;
}

}  // namespace vorlund::bench
