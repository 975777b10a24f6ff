// From the start as the BBS makes it to the first prompt on the caller's
// line: the time the caller waits, and the processor time spent to it; and
// the floors of the starts.
#include <chrono>

#include "bench/measures.h"
#include "bench/probe.h"
#include "bench/visits.h"

namespace vorlund::bench {

namespace {

using Clock = std::chrono::steady_clock;

Start to_prompt(const harness::GameDir& dir, const harness::SessionOptions& options, const std::string& prompt) {
    // From the probe's start, as a BBS forks and starts its door; the
    // bench's own, larger fork is left out.
    harness::Session session(dir, options);
    const auto started = Clock::now();
    if (!session.wait_for_caller_bytes(prompt)) missed("\"" + prompt + "\" after the start");
    Start start;
    start.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    start.cpu_milliseconds = settled_cpu_milliseconds(probed_process(session));
    return start;
}

}  // namespace

Start launcher_start(const harness::GameDir& dir) {
    clear_visit(dir);
    game_of_the_caller().write(dir);
    return to_prompt(dir, launcher_visit(dir), "] to continue ");
}

Usage minimal_starts(const harness::GameDir& dir, int count) {
    clear_visit(dir);
    harness::SessionOptions options;
    options.program = harness::bin_program("minimal_program").string();
    options.arguments = {std::to_string(count)};
    options.line = harness::Line::stdio;
    harness::Session session(dir, under_probe(options));
    return usage_at_end(session, dir, "the minimal program");
}

Start two_starts_to_the_line(const harness::GameDir& dir) {
    clear_visit(dir);
    harness::SessionOptions options;
    options.program = harness::bin_program("minimal_program").string();
    options.arguments = {"2", "COM1"};
    options.line = harness::Line::com1;
    return to_prompt(dir, under_probe(options), "x");
}

}  // namespace vorlund::bench
