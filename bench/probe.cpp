/*
 * Measures programs run as children of a usage probe and reads the caller's line in step with
 * them. A session started with the options from under_probe is either read while it waits, through
 * /proc, or after its end, through the note the probe leaves in the game directory. Caller keeps a
 * mark in the caller's bytes that moves past each text seen. Whatever fails to appear ends in
 * missed(), which throws, so no caller gets a made-up figure.
 */
#include "bench/probe.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace vorlund::bench {

namespace harness = vorlund::harness;

void missed(const std::string& what) { throw Missed(what); }

harness::SessionOptions under_probe(harness::SessionOptions options) {
    // The program's path must go into the arguments before the next line overwrites it. A program
    // P with argument a becomes usage_probe --run usage.txt P a.
    options.arguments.insert(options.arguments.begin(), {"--run", usage_note, options.program});
    options.program = harness::bin_program("usage_probe").string();
    options.fake_time.reset();
    return options;
}

Usage take_note(const harness::GameDir& dir, const std::string& name) {
    if (!dir.exists(name)) missed("the probe's note " + name);
    std::ifstream note(dir.file(name));
    long microseconds = 0;
    Usage usage;
    // The note holds microseconds first, then the peak in KiB; 2500 becomes 2.5 ms below.
    if (!(note >> microseconds >> usage.peak_kib)) missed("the figures in the probe's note " + name);
    usage.cpu_milliseconds = static_cast<double>(microseconds) / 1e3;
    note.close();
    // Removing the note keeps a later run in the same directory from taking these figures for its
    // own.
    dir.remove(name);
    return usage;
}

Usage usage_at_end(harness::Session& session, const harness::GameDir& dir, const std::string& what) {
    if (session.wait_for_exit() != 0) missed(what + ": the end of the visit");
    return take_note(dir, usage_note);
}

namespace {

// A file that cannot be opened gives an empty string, which the callers report as missed.
std::string proc_file(pid_t process, const std::string& name) {
    std::ifstream file("/proc/" + std::to_string(process) + "/" + name);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The process's time on a processor, in nanoseconds, as the scheduler counts
// it (the sum the kernel also reports as user + system time).
long long run_time_nanoseconds(pid_t process) {
    const std::string stat = proc_file(process, "schedstat");
    if (stat.empty()) missed("the scheduler's figures of process " + std::to_string(process));
    // The file holds several numbers; stoll stops after the first, the time spent running.
    return std::stoll(stat);
}

}  // namespace

pid_t probed_process(const harness::Session& session) {
    const std::string probe = std::to_string(session.pid());
    const std::string children = proc_file(session.pid(), "task/" + probe + "/children");
    if (children.empty()) missed("the program under the probe");
    // The session's own pid is the probe's, so the program is its child; the first pid listed is
    // taken.
    return static_cast<pid_t>(std::stol(children));
}

double settled_cpu_milliseconds(pid_t process) {
    // Still running when two readings a little apart differ.
    long long before = run_time_nanoseconds(process);
    // Readings of 5.0, 5.4 and 5.4 ms return 5.4. A process that is still busy after 1000 tries,
    // at least a second, is missed.
    for (int reading = 0; reading < 1000; ++reading) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const long long now = run_time_nanoseconds(process);
        if (now == before) return static_cast<double>(now) / 1e6;
        before = now;
    }
    missed("the wait of process " + std::to_string(process));
}

long current_peak_kib(pid_t process) {
    const std::string status = proc_file(process, "status");
    const std::size_t field = status.find("VmHWM:");
    if (field == std::string::npos) missed("the peak memory of process " + std::to_string(process));
    // Skips the six characters of the field name; stol then passes the blanks and stops before the
    // unit.
    return std::stol(status.substr(field + 6));
}

void Caller::sees(const std::string& shown) {
    if (!session_.wait_for_caller_bytes(shown, mark_)) missed("\"" + shown + "\"");
    // Searching from the old mark finds the same occurrence the wait did, and a later step cannot
    // match it again.
    mark_ = session_.caller_bytes().find(shown, mark_) + shown.size();
}

void Caller::plays(const std::vector<Step>& steps, const std::function<void()>& between) {
    for (const Step& step : steps) {
        sees(step.shown);
        // A step with nothing to type only waits, and between is not run for it.
        if (step.typed.empty()) continue;
        if (between) between();
        types(step.typed);
    }
}

std::size_t Caller::sees_first(const std::vector<std::string>& texts) {
    std::size_t first = texts.size();
    std::size_t at = std::string::npos;
    const bool shown = session_.wait_until([&] {
        for (std::size_t index = 0; index < texts.size(); ++index) {
            const std::size_t found = session_.caller_bytes().find(texts[index], mark_);
            // npos is larger than any position, so a text not found never wins. The earliest
            // position wins, not the order of the list; on a tie the lower index stays.
            if (found < at) {
                at = found;
                first = index;
            }
        }
        return first < texts.size();
    });
    if (!shown) missed("any of \"" + texts.front() + "\" and the rest");
    mark_ = at + texts[first].size();
    return first;
}

}  // namespace vorlund::bench
