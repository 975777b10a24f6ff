// The writes a program makes on the caller's line, counted by strace: what
// each becomes over a BBS's telnet or SSH socket is a packet of its own.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/harness/harness.h"

namespace vorlund::harness {
namespace {

namespace fs = std::filesystem;

// An unset PATH falls back to /usr/bin:/bin, and the first directory with an executable match
// wins.
std::optional<std::string> find_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string directories = path != nullptr ? path : "/usr/bin:/bin";
    // The <= lets a trailing empty entry be tried too; an empty entry yields the bare name,
    // relative to the current directory. For "/a:/b" begin goes 0, 3, 6 and stops past size 5.
    for (std::size_t begin = 0; begin <= directories.size();) {
        const std::size_t end = std::min(directories.find(':', begin), directories.size());
        const fs::path candidate = fs::path(directories.substr(begin, end - begin)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        begin = end + 1;
    }
    return std::nullopt;
}

}  // namespace

bool can_count_line_writes() { return find_on_path("strace").has_value(); }

// Gives nullopt when strace is not found, the line is not com1 or the prompt never arrives, so a
// caller can tell "not measured" from a count of 0.
std::optional<int> count_line_writes(const GameDir& dir, const SessionOptions& options, std::string_view prompt) {
    const auto strace = find_on_path("strace");
    if (!strace || options.line != Line::com1) return std::nullopt;
    const std::string trace = dir.file("writes.trace");
    SessionOptions traced = options;
    traced.program = *strace;
    // -f follows child processes, and -y prints the path behind each descriptor, which the pattern
    // below matches on. The "./" keeps strace from searching PATH for a bare program name.
    traced.arguments = {"-f", "-qq", "-y", "-e", "trace=write,writev", "-o", trace, "--",
                        fs::path(options.program).is_absolute() ? options.program : "./" + options.program};
    traced.arguments.insert(traced.arguments.end(), options.arguments.begin(), options.arguments.end());
    {
        Session session(dir, traced);
        if (!session.wait_for_caller_bytes(prompt)) return std::nullopt;
        // strace writes its record of a call once the call has returned.
        session.pump_for(std::chrono::milliseconds(200));
        session.send_signal(SIGKILL);
        session.wait_for_exit();
    }
    const fs::path link = options.com1_folder ? *options.com1_folder / "COM1" : fs::path(dir.file("COM1"));
    const std::string line_device = fs::read_symlink(link).string();
    // Matches "write(4</dev/pts/5>"; the closing > keeps /dev/pts/5 from also matching
    // /dev/pts/52.
    const std::regex line_write("(write|writev)\\(\\d+<" + line_device + ">");
    std::ifstream calls(trace);
    int count = 0;
    for (std::string call; std::getline(calls, call);) {
        if (std::regex_search(call, line_write)) ++count;
    }
    fs::remove(trace);
    return count;
}

}  // namespace vorlund::harness
