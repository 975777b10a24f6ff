// One program under test, on pseudo-terminals for the console and the line.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include "tests/harness/harness.h"
#include "tests/harness/utf8.h"

namespace vorlund::harness {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* faketime_library = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
// How long to leave a master alone after it reported that no program holds
// its slave (between two programs of a visit): poll() would report it at once
// again and again.
constexpr Duration slave_absent_pause{20};
constexpr Duration condition_check_interval{50};

// libfaketime keeps the clock of a chain of programs (a program and those it
// execs or starts) in shared memory named for the first faked process of the
// chain, and leaves it behind when that process execs or is killed. A later
// process given the same id then cannot set up its clock (it exits, or runs
// on the real clock), so the clocks of gone processes are removed, whoever
// left them: before a program starts, and after it (and any child that set
// up a clock of its own) has ended.
const std::string shared_memory = "/dev/shm/";
constexpr std::string_view fake_clock_prefix = "faketime_shm_";
constexpr std::string_view fake_clock_lock_prefix = "sem.faketime_sem_";

std::optional<pid_t> fake_clock_owner(std::string_view name) {
    for (const std::string_view prefix : {fake_clock_prefix, fake_clock_lock_prefix}) {
        if (!name.starts_with(prefix)) continue;
        const std::string_view digits = name.substr(prefix.size());
        pid_t pid = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        if (error == std::errc{} && end == digits.data() + digits.size() && pid > 0) return pid;
    }
    return std::nullopt;
}

// A process of another user counts as alive; so does one ended but not yet
// reaped, whose parent may still remove its clock.
bool process_alive(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

void remove_stale_fake_clocks() {
    std::error_code error;
    std::filesystem::directory_iterator entry(shared_memory, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::optional<pid_t> owner = fake_clock_owner(entry->path().filename().string());
        std::error_code ignored;
        if (owner && !process_alive(*owner)) std::filesystem::remove(entry->path(), ignored);
    }
}

std::runtime_error system_error(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

// A pseudo-terminal pair: the master stays with the harness; the slave is
// opened only by the program (directly or through the COM1 link).
struct PseudoTerminal {
    int master = -1;
    std::string slave_path;
};

PseudoTerminal open_pseudo_terminal(bool raw) {
    PseudoTerminal terminal;
    terminal.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (terminal.master < 0) throw system_error("posix_openpt");
    char name[128];
    if (grantpt(terminal.master) != 0 || unlockpt(terminal.master) != 0 ||
        ptsname_r(terminal.master, name, sizeof name) != 0) {
        close(terminal.master);
        throw system_error("pseudo-terminal set-up");
    }
    terminal.slave_path = name;
    const winsize size{static_cast<unsigned short>(Screen::rows),
                       static_cast<unsigned short>(Screen::columns), 0, 0};
    ioctl(terminal.master, TIOCSWINSZ, &size);
    if (raw) {
        // Termios set through the master applies to the slave's side.
        termios modes{};
        tcgetattr(terminal.master, &modes);
        cfmakeraw(&modes);
        tcsetattr(terminal.master, TCSANOW, &modes);
    }
    return terminal;
}

std::vector<std::string> environment_for(const SessionOptions& options) {
    std::vector<std::pair<std::string, std::string>> variables;
    const char* path = getenv("PATH");
    variables.emplace_back("PATH", path != nullptr ? path : "/usr/bin:/bin");
    if (const char* home = getenv("HOME")) variables.emplace_back("HOME", home);
    variables.emplace_back("TERM", "xterm");
    variables.emplace_back("TZ", "UTC");
    if (options.fake_time) {
        variables.emplace_back("LD_PRELOAD", faketime_library);
        if (options.fake_time->file.empty()) {
            variables.emplace_back("FAKETIME", options.fake_time->value());
        } else {
            variables.emplace_back("FAKETIME_TIMESTAMP_FILE", options.fake_time->file);
        }
        variables.emplace_back("FAKETIME_NO_CACHE", "1");
        if (options.fake_time->dont_reset) variables.emplace_back("FAKETIME_DONT_RESET", "1");
    }
    for (const auto& added : options.environment) {
        std::erase_if(variables, [&](const auto& variable) { return variable.first == added.first; });
        variables.push_back(added);
    }
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
    return entries;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void run_child(const char* directory, const char* stdio_slave, const char* program,
                            char* const* argv, char* const* envp, int report_fd) {
    setsid();
    const int terminal = open(stdio_slave, O_RDWR);   // becomes the controlling terminal
    if (terminal >= 0) {
        ioctl(terminal, TIOCSCTTY, 0);
        for (int fd = 0; fd <= 2; ++fd) dup2(terminal, fd);
        if (terminal > 2) close(terminal);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int signal_number : {SIGPIPE, SIGHUP, SIGTERM, SIGINT}) signal(signal_number, SIG_DFL);
    if (terminal >= 0 && chdir(directory) == 0) execve(program, argv, envp);
    const int failure = errno;
    (void)!write(report_fd, &failure, sizeof failure);
    _exit(127);
}

}  // namespace

std::string FakeTime::value() const { return rate.empty() ? start : start + " " + rate; }

// One master of a pseudo-terminal, read into a screen.
struct Session::Terminal {
    int master = -1;
    Screen* screen = nullptr;
    std::string* received = nullptr;
    bool code_page_437 = false;
    std::string pending_utf8;
    // Set when a read found no program holding the slave (EIO), cleared by
    // the next bytes: a program between two of a visit, or one that ended.
    bool slave_closed = false;
    Clock::time_point quiet_until{};
    bool frozen = false;   // left unread, as a terminal that stopped reading

    ~Terminal() {
        if (master >= 0) close(master);
    }
};

Session::Session(const GameDir& dir, std::string program, std::vector<std::string> arguments, Line line,
                 std::optional<FakeTime> fake_time) {
    SessionOptions options;
    options.program = std::move(program);
    options.arguments = std::move(arguments);
    options.line = line;
    options.fake_time = std::move(fake_time);
    start(dir, options);
}

Session::Session(const GameDir& dir, const SessionOptions& options) { start(dir, options); }

Session::~Session() {
    if (!exit_status_ && pid_ > 0) {
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        reap(true);
    }
    if (pid_fd_ >= 0) close(pid_fd_);
}

void Session::start(const GameDir& dir, const SessionOptions& options) {
    std::optional<PseudoTerminal> console;
    std::optional<PseudoTerminal> line;
    if (options.line != Line::stdio) console = open_pseudo_terminal(false);
    if (options.line != Line::none) line = open_pseudo_terminal(true);
    if (console) {
        console_ = std::make_unique<Terminal>();
        console_->master = console->master;
        console_->screen = &local_screen_;
        console_->received = &local_bytes_;
    }
    if (line) {
        line_ = std::make_unique<Terminal>();
        line_->master = line->master;
        line_->screen = &caller_screen_;
        line_->received = &caller_bytes_;
        line_->code_page_437 = true;
    }
    if (options.line == Line::com1) {
        const std::string link = options.com1_folder ? (*options.com1_folder / "COM1").string() : dir.file("COM1");
        std::filesystem::remove(link);
        if (symlink(line->slave_path.c_str(), link.c_str()) != 0) throw system_error("COM1 link");
    }

    std::vector<std::string> argument_texts{options.program};
    argument_texts.insert(argument_texts.end(), options.arguments.begin(), options.arguments.end());
    std::vector<std::string> environment_texts = environment_for(options);
    std::vector<char*> argv = pointers_to(argument_texts);
    std::vector<char*> envp = pointers_to(environment_texts);
    const std::string directory = dir.path().string();
    const std::string stdio_slave = console ? console->slave_path : line->slave_path;

    if (options.fake_time) remove_stale_fake_clocks();
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) throw system_error("pipe2");
    pid_ = fork();
    if (pid_ < 0) throw system_error("fork");
    if (pid_ == 0) {
        run_child(directory.c_str(), stdio_slave.c_str(), options.program.c_str(), argv.data(),
                  envp.data(), report[1]);
    }
    close(report[1]);
    int failure = 0;
    const ssize_t reported = read(report[0], &failure, sizeof failure);
    close(report[0]);
    if (reported == sizeof failure) {
        reap(true);
        errno = failure;
        throw system_error("cannot start " + options.program + " in " + directory);
    }
    pid_fd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    fake_time_ = options.fake_time.has_value();
}

bool Session::read_terminal(Terminal& terminal) {
    bool got_any = false;
    char buffer[4096];
    while (terminal.master >= 0) {
        const ssize_t count = read(terminal.master, buffer, sizeof buffer);
        if (count > 0) {
            got_any = true;
            terminal.slave_closed = false;
            const std::string_view bytes(buffer, static_cast<std::size_t>(count));
            terminal.received->append(bytes);
            if (terminal.code_page_437) {
                terminal.screen->feed(cp437_to_utf8(bytes));
            } else {
                terminal.pending_utf8.append(bytes);
                const std::size_t whole = complete_utf8_length(terminal.pending_utf8);
                terminal.screen->feed(std::string_view(terminal.pending_utf8).substr(0, whole));
                terminal.pending_utf8.erase(0, whole);
            }
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno == EAGAIN) break;
        // EIO (or end of file): no program holds the slave just now.
        terminal.slave_closed = true;
        terminal.quiet_until = Clock::now() + slave_absent_pause;
        break;
    }
    const std::string replies = terminal.screen->take_replies();
    if (!replies.empty() && terminal.master >= 0) (void)!write(terminal.master, replies.data(), replies.size());
    return got_any;
}

bool Session::pump(Duration timeout) {
    std::vector<pollfd> watched;
    std::vector<Terminal*> terminals;
    const auto now = Clock::now();
    Duration wait = timeout;
    for (Terminal* terminal : {console_.get(), line_.get()}) {
        if (terminal == nullptr || terminal->master < 0 || terminal->frozen) continue;
        if (terminal->quiet_until > now) {
            wait = std::min(wait, std::chrono::ceil<Duration>(terminal->quiet_until - now));
            continue;
        }
        watched.push_back({terminal->master, POLLIN, 0});
        terminals.push_back(terminal);
    }
    const bool watch_exit = !exit_status_ && pid_fd_ >= 0;
    if (watch_exit) watched.push_back({pid_fd_, POLLIN, 0});
    if (!exit_status_ && pid_fd_ < 0) wait = std::min(wait, condition_check_interval);

    const int ready = poll(watched.data(), watched.size(), static_cast<int>(std::max<Duration::rep>(0, wait.count())));
    bool got_any = false;
    if (ready > 0) {
        for (std::size_t index = 0; index < terminals.size(); ++index) {
            if (watched[index].revents != 0) got_any |= read_terminal(*terminals[index]);
        }
    }
    if (!exit_status_) reap(false);
    return got_any;
}

void Session::reap(bool block) {
    if (pid_ <= 0 || exit_status_) return;
    int status = 0;
    pid_t result;
    do {
        result = wait4(pid_, &status, block ? 0 : WNOHANG, &usage_);
    } while (result < 0 && errno == EINTR);
    if (result != pid_) return;
    exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    if (fake_time_) {
        // The program's own clock first: its id may already serve another.
        std::error_code ignored;
        std::filesystem::remove(shared_memory + std::string(fake_clock_prefix) + std::to_string(pid_), ignored);
        std::filesystem::remove(shared_memory + std::string(fake_clock_lock_prefix) + std::to_string(pid_), ignored);
        remove_stale_fake_clocks();
    }
}

bool Session::wait_until(const std::function<bool()>& condition, Duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (exit_status_) {
            // Nothing changes any more once the last output is in.
            drain_output(deadline);
            return condition();
        }
        const auto left = std::chrono::ceil<Duration>(deadline - Clock::now());
        if (left <= Duration::zero()) return false;
        pump(std::min(left, condition_check_interval));
    }
    return true;
}

void Session::drain_output(Clock::time_point deadline) {
    // The kernel may still hold the last bytes of an ended program in the
    // pseudo-terminal's queue: read on until the master reports the slave
    // closed.
    for (Terminal* terminal : {console_.get(), line_.get()}) {
        if (terminal == nullptr || terminal->frozen) continue;
        read_terminal(*terminal);
        while (terminal->master >= 0 && !terminal->slave_closed && Clock::now() < deadline) {
            pollfd watched{terminal->master, POLLIN, 0};
            poll(&watched, 1, static_cast<int>(condition_check_interval.count()));
            read_terminal(*terminal);
        }
    }
}

bool Session::wait_for(Screen& screen, std::string_view utf8, Duration timeout) {
    return wait_until([&] { return screen.contains(utf8); }, timeout);
}

bool Session::wait_for_caller_bytes(std::string_view bytes, std::size_t from, Duration timeout) {
    return wait_until(
        [&] { return caller_bytes_.size() >= from && caller_bytes_.find(bytes, from) != std::string::npos; },
        timeout);
}

void Session::pump_for(Duration duration) {
    const auto deadline = Clock::now() + duration;
    for (auto left = duration; left > Duration::zero();
         left = std::chrono::ceil<Duration>(deadline - Clock::now())) {
        pump(left);
    }
}

std::optional<int> Session::wait_for_exit(Duration timeout) {
    if (!wait_until([&] { return exit_status_.has_value(); }, timeout)) return std::nullopt;
    drain_output(Clock::now() + default_timeout);
    return exit_status_;
}

bool Session::running() {
    reap(false);
    return !exit_status_;
}

void Session::terminate() { send_signal(SIGTERM); }

void Session::send_signal(int signal_number) {
    if (running()) kill(pid_, signal_number);
}

void Session::send(Terminal* terminal, std::string_view bytes, const char* which) {
    if (terminal == nullptr || terminal->master < 0) {
        throw std::logic_error(std::string("this session has no ") + which);
    }
    const auto deadline = Clock::now() + default_timeout;
    while (!bytes.empty()) {
        const ssize_t count = write(terminal->master, bytes.data(), bytes.size());
        if (count > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
        } else if (count < 0 && errno != EAGAIN && errno != EINTR) {
            throw system_error(std::string("writing to the ") + which);
        } else if (Clock::now() > deadline) {
            throw std::runtime_error(std::string("the program does not read its ") + which);
        } else {
            pump(Duration{10});   // its buffer is full: let the program run on
        }
    }
}

void Session::type_local(std::string_view keys) { send(console_.get(), keys, "local console"); }
void Session::press_f10() { type_local("\x1b[21~"); }
void Session::press_f8() { type_local("\x1b[19~"); }
void Session::type_caller(std::string_view bytes) { send(line_.get(), bytes, "caller's line"); }

Session::Terminal& Session::console_terminal() {
    if (console_ == nullptr || console_->master < 0) throw std::logic_error("this session has no local console");
    return *console_;
}

Session::Terminal& Session::line_terminal() {
    if (line_ == nullptr || line_->master < 0) throw std::logic_error("this session has no caller's line");
    return *line_;
}

void Session::freeze_console() { console_terminal().frozen = true; }

void Session::freeze_line() { line_terminal().frozen = true; }

void Session::close_console() {
    Terminal& console = console_terminal();
    read_terminal(console);
    close(console.master);
    console.master = -1;
}

void Session::hang_up() {
    Terminal& line = line_terminal();
    read_terminal(line);
    close(line.master);
    line.master = -1;
}

}  // namespace vorlund::harness
