#pragma once
// The measurements a round of the bench is made of, each of a game program
// and of its floor: a minimal program doing only what cannot be left out.
// Each measurement runs once; a program that never shows what the bench
// waits for is missed (see probe.h).
#include <functional>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "tests/harness/harness.h"

namespace vorlund::bench {

// The game directories a round plays in: one for the game's programs, one
// for the floors. Each measurement clears what the one before it left (see
// clear_visit()), so that a round copies the game directory twice only.
struct Directories {
    harness::GameDir game;
    harness::GameDir floors;
};

// The floors of the starts: the minimal program's figures from its start to
// its end, after that many starts (each replacing the one before, as the
// game's programs hand over), and from its start to the byte it writes to
// the caller's line after two starts.
struct Start {
    double milliseconds = 0;
    double cpu_milliseconds = 0;
};
Usage minimal_starts(const harness::GameDir& dir, int count);
Start two_starts_to_the_line(const harness::GameDir& dir);

// A whole turn of a known ruler as one chain of programs (title, menu,
// budget, implementation, world news, menu, Quit), from the hub's start to
// the end of the visit. `between` runs at every prompt the caller answers,
// while the chain waits for the key: floors measured there share the
// turn's moments.
Usage whole_turn(const harness::GameDir& dir, const std::function<void()>& between);

// ZOLT.EXE as the BBS starts it, to the title prompt on the caller's line.
Start launcher_start(const harness::GameDir& dir);

// The Intelligence reader paged through world news of that many lines,
// Enter at every prompt, and its floor bench/reading_floor over the same
// file, page for page in turn: for each, the processor time and the growth
// of the peak memory from the choice to read to the closing prompt.
struct Reading {
    double cpu_milliseconds = 0;
    int pages = 0;
    long added_kib = 0;   // to the program's peak
    long peak_kib = 0;    // of the whole run
};
struct Readings {
    Reading news;
    Reading floor;
};
Readings readings(const Directories& dirs, int news_lines);

// Each game program alone, from its start to its hand-over (or the end of
// the visit): its processor time and peak memory, in the order of
// programs_alone().
struct ProgramPart {
    std::string program;
    std::string label;
};
const std::vector<ProgramPart>& programs_alone();
std::vector<Usage> measure_programs_alone(const harness::GameDir& dir);

}  // namespace vorlund::bench
