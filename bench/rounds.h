#pragma once
// The rounds of the bench: in each, every program measured beside its floor.
#include <vector>

#include "bench/measures.h"

namespace vorlund::bench {

inline constexpr int news_lines = 10000;

struct Round {
    double six_starts_cpu = 0;   // the median of those between the turn's steps
    Usage turn;
    Usage one_start;             // the medians of the round's
    Start two_starts;            // the medians of the round's
    Start launcher;
    Readings readings;
    std::vector<Usage> alone;    // in the order of programs_alone()
};

// That many rounds. Their processor time and memory are measured several
// rounds at a time: a round spends nearly all its time in the programs'
// pauses, so that the moments of work of rounds side by side, a few
// milliseconds each, seldom meet. Each of those runs in a process of its own
// (a forked child must not inherit another round's open files). Their times
// to a prompt are measured after, one round after another.
// Throws Missed when a program of a round never showed what was waited for.
std::vector<Round> measure_rounds(int count);

}  // namespace vorlund::bench
