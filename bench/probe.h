#pragma once
// Running a program for the bench: on the real clock without any preload,
// as the child of the usage probe (see usage_probe.cpp), and reading what it
// uses, either from the probe's notes once it has ended or from /proc while
// it waits.
#include <sys/types.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "tests/harness/harness.h"

namespace vorlund::bench {

// A program never showed what the bench waited for: the bench cannot go on.
struct Missed : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void missed(const std::string& what);

// The probe's notes: the usage of the program run under it, and the usage
// up to a hand-over to it.
inline const std::string usage_note = "usage.txt";
inline const std::string handover_note = "handover.txt";

// The options with their program run under the probe, the clock left real.
harness::SessionOptions under_probe(harness::SessionOptions options);

// One of the probe's notes, taken away; a missing note is missed.
Usage take_note(const harness::GameDir& dir, const std::string& name);

// The program under the probe has ended with exit status 0: its usage.
Usage usage_at_end(harness::Session& session, const harness::GameDir& dir, const std::string& what);

// The process of the program the probe runs (the same across its
// hand-overs).
pid_t probed_process(const harness::Session& session);

// The processor time the process has used so far, once it no longer runs
// (it waits at a prompt), in milliseconds.
double settled_cpu_milliseconds(pid_t process);
// The peak resident memory of the process's current program, in KiB.
long current_peak_kib(pid_t process);

// What the caller waits to see, then types (nothing: only waits).
struct Step {
    std::string shown;
    std::string typed;
};

// The caller's line read in order: each step looks only at what came after
// the one before.
class Caller {
public:
    explicit Caller(harness::Session& session) : session_(session) {}
    void sees(const std::string& shown);
    void types(const std::string& keys) { session_.type_caller(keys); }
    // `between` runs after each shown text that is answered, before the keys.
    void plays(const std::vector<Step>& steps, const std::function<void()>& between = {});
    // Which of the texts comes first from here: its index; it is seen.
    std::size_t sees_first(const std::vector<std::string>& texts);

private:
    harness::Session& session_;
    std::size_t mark_ = 0;
};

}  // namespace vorlund::bench
