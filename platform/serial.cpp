#include "platform/serial.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "platform/wait.h"

namespace vorlund::platform {
namespace {

enum class Watch { Ignore, Raise };

// What the line takes in one write at most: a screen goes out whole.
constexpr std::size_t send_buffer_size = 4096;
// A line that takes no byte for this long (the inactivity time-out) is as
// good as hung up.
constexpr double longest_send_stall_seconds = 3 * 60;

struct Line {
    bool open = false;
    bool stdio = false;
    int in_fd = -1;
    int out_fd = -1;
    bool modem_lines = false;   // a real port whose DCD tells the carrier
    bool dead = false;          // the other end hung up: the descriptors are no use
    termios stdio_mode{};       // the terminal's own mode, put back at close
    bool stdio_mode_saved = false;
    int stdio_flags = -1;       // standard output's own file flags, put back at close
    std::deque<std::uint8_t> received;
    // A telnet client ends a line with CR LF or CR NUL: the byte after the
    // CR is part of the Enter key, also when it arrives in a later read.
    bool after_carriage_return = false;
    std::string unsent;
    // What a wait's poll of the line found, not looked at again by the
    // take that follows it; 0 when not known.
    short polled_events = 0;
};

Line line;
Watch watch = Watch::Ignore;
// Kept through the close: a loss once seen stays the visit's fate.
bool carrier_gone = false;
// The caller's own port, closed for a hand-over: the sysop's terminal still
// weighs no more than while it was open.
bool closed_own_port = false;
std::string open_error;

constexpr std::array<std::pair<std::int32_t, speed_t>, 10> speeds = {{
    {300, B300}, {600, B600}, {1200, B1200}, {2400, B2400}, {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
}};

// A connect speed between the standard rates (14400, 28800...) is served by
// the next rate above it, as a modem's DTE side would be; 0 keeps the port's.
speed_t line_speed(std::int32_t speed) {
    if (speed <= 0) return B0;
    for (const auto& [rate, code] : speeds) {
        if (speed <= rate) return code;
    }
    return B115200;
}

void hang_up() {
    line.dead = true;
    carrier_gone = true;
}

bool is_pseudo_terminal(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode)) return false;
    const unsigned int kind = major(status.st_rdev);
    return (kind >= 136 && kind <= 143) || kind == 3;   // Unix 98 and BSD slaves
}

bool has_modem_lines(int fd) {
    int bits = 0;
    return ::ioctl(fd, TIOCMGET, &bits) == 0 && !is_pseudo_terminal(fd);
}

// DCD, on a port that has it and only while the carrier is watched.
void check_carrier() {
    if (!line.open || line.dead || !line.modem_lines || watch != Watch::Raise) return;
    int bits = 0;
    if (::ioctl(line.in_fd, TIOCMGET, &bits) != 0 || !(bits & TIOCM_CAR)) hang_up();
}

void set_device_mode(int fd, int data_bits, int parity, std::int32_t speed, int flow_control) {
    termios mode{};
    if (::tcgetattr(fd, &mode) != 0) return;
    ::cfmakeraw(&mode);
    mode.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | HUPCL | CRTSCTS | CLOCAL);
    mode.c_cflag |= CREAD | (data_bits == 7 ? CS7 : CS8);
    if (parity == 1) mode.c_cflag |= PARENB | PARODD;
    if (parity == 2) mode.c_cflag |= PARENB;
    if (!line.modem_lines) mode.c_cflag |= CLOCAL;
    mode.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (flow_control == 1 || flow_control == 3) mode.c_iflag |= IXON | IXOFF;
    if (flow_control == 2 || flow_control == 3) mode.c_cflag |= CRTSCTS;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    if (const speed_t rate = line_speed(speed); rate != B0) {
        ::cfsetispeed(&mode, rate);
        ::cfsetospeed(&mode, rate);
    }
    // A pseudo-terminal refuses some of these; what it takes is enough.
    ::tcsetattr(fd, TCSANOW, &mode);
}

// Where a symbolic link points; nothing for a name that is no link.
std::optional<std::string> link_target(const std::string& name) {
    std::array<char, 4096> target{};
    const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) == target.size()) return std::nullopt;
    return std::string(target.data(), static_cast<std::size_t>(length));
}

int open_device(const std::string& name, int data_bits, int parity, std::int32_t speed, int flow_control) {
    const int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The port named cannot be used: no caller can be reached.
        const std::string reason = std::strerror(errno);
        const auto target = link_target(name);
        open_error = "Cannot open " + name + (target ? " (" + *target + ")" : "") + ": " + reason;
        carrier_gone = true;
        return -1;
    }
    line.open = true;
    line.in_fd = fd;
    line.out_fd = fd;
    line.modem_lines = has_modem_lines(fd);
    set_device_mode(fd, data_bits, parity, speed, flow_control);
    return 0;
}

void restore_stdio() {
    if (line.stdio_mode_saved) ::tcsetattr(line.in_fd, TCSANOW, &line.stdio_mode);
    line.stdio_mode_saved = false;
    if (line.stdio_flags >= 0) ::fcntl(line.out_fd, F_SETFL, line.stdio_flags);
    line.stdio_flags = -1;
}

void restore_stdio_at_exit() {
    if (line.open && line.stdio) restore_stdio();
}

int open_stdio() {
    if (::fcntl(STDIN_FILENO, F_GETFD) < 0 || ::fcntl(STDOUT_FILENO, F_GETFD) < 0) {
        open_error = std::string("Cannot use standard input and output as the line: ") +
                     std::strerror(errno);
        carrier_gone = true;
        return -1;
    }
    line.open = true;
    line.stdio = true;
    line.in_fd = STDIN_FILENO;
    line.out_fd = STDOUT_FILENO;
    if (::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &line.stdio_mode) == 0) {
        termios raw = line.stdio_mode;
        ::cfmakeraw(&raw);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        line.stdio_mode_saved = true;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    // Written without blocking, so that a client that stops reading cannot
    // hold the door; the BBS gets its connection back as it gave it.
    line.stdio_flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (line.stdio_flags >= 0) ::fcntl(STDOUT_FILENO, F_SETFL, line.stdio_flags | O_NONBLOCK);
    static bool at_exit_registered = false;
    if (!at_exit_registered) {
        at_exit_registered = true;
        std::atexit(restore_stdio_at_exit);
    }
    return 0;
}

void keep_received(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t byte = bytes[i];
        const bool line_end_tail = line.after_carriage_return && (byte == '\n' || byte == 0);
        line.after_carriage_return = byte == '\r';
        if (!line_end_tail) line.received.push_back(byte);
    }
}

// Moves what has arrived into the buffer without blocking, noticing a
// hang-up on the way.
void take_received() {
    check_carrier();
    for (int reads = 0; line.open && !line.dead && reads < 64; ++reads) {
        pollfd ready{line.in_fd, POLLIN, std::exchange(line.polled_events, 0)};
        if (ready.revents == 0 && ::poll(&ready, 1, 0) <= 0) return;
        if (!(ready.revents & POLLIN)) {
            hang_up();
            return;
        }
        std::uint8_t bytes[512];
        const ssize_t count = ::read(line.in_fd, bytes, sizeof bytes);
        if (count > 0) {
            keep_received(bytes, static_cast<std::size_t>(count));
            // A read short of the buffer took all there was.
            if (static_cast<std::size_t>(count) < sizeof bytes) return;
        } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
            hang_up();
        } else {
            return;
        }
    }
}

// The visit is ending (F10, a signal, the carrier): nobody waits for the
// rest of the output any more.
bool sending_abandoned() { return console::force_off_pending() || carrier_loss_pending(); }

// Waits until the line may take more, the visit is ending or a second has
// passed.
void wait_writable(double seconds) {
    std::array<pollfd, 3> sources{{
        {line.out_fd, POLLOUT, 0},
        {console::poll_fd(), POLLIN, 0},
        {signals::wake_fd(), POLLIN, 0},
    }};
    poll_briefly(sources, seconds);
    if (sources[0].revents & (POLLERR | POLLHUP | POLLNVAL)) hang_up();
}

// Writes what is waiting, as much at a time as the line takes. A line held
// by XOFF or not read keeps the door waiting here, but never past the end
// of the visit: F10, SIGTERM and a lost carrier give the rest up, and a
// line that takes nothing for the inactivity time counts as hung up.
void send_unsent() {
    std::string_view bytes = line.unsent;
    StallClock stall(longest_send_stall_seconds);
    while (!bytes.empty() && line.open && !line.dead) {
        const ssize_t written = ::write(line.out_fd, bytes.data(), bytes.size());
        // Taken before the checks below, whose reads and polls may change it.
        const int write_error = errno;
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            stall.progressed();
            continue;
        }
        if (sending_abandoned()) break;
        const double left = stall.seconds_left();
        if ((written < 0 && write_error != EINTR && write_error != EAGAIN) || left <= 0) {
            hang_up();
            break;
        }
        wait_writable(left);
        check_carrier();
    }
    // Given up: what the line still holds in the driver need not be waited
    // for at the close either.
    if (!bytes.empty() && line.open && ::isatty(line.out_fd)) ::tcflush(line.out_fd, TCOFLUSH);
    line.unsent.clear();
}

}  // namespace

std::string serial_device(const std::string& folder, int port) {
    return path_in(folder, "COM" + std::to_string(port));
}

int serial_open(int port, [[maybe_unused]] std::int16_t& irq_line, int data_bits, int parity,
                std::int32_t speed, int flow_control, [[maybe_unused]] int driver,
                const std::string& node_folder) {
    signals::install();
    serial_close();
    line = Line{};
    carrier_gone = false;
    closed_own_port = false;
    open_error.clear();
    const std::string name = serial_device(node_folder, port);
    struct stat status {};
    if (::lstat(name.c_str(), &status) == 0) return open_device(name, data_bits, parity, speed, flow_control);
    return open_stdio();
}

void serial_close() {
    if (!line.open) return;
    send_unsent();
    if (line.stdio) {
        restore_stdio();
    } else {
        ::close(line.in_fd);
        closed_own_port = true;
    }
    line = Line{};
}

void serial_send(std::string_view bytes) {
    check_carrier();
    if (!line.open || line.dead) return;
    line.unsent.append(bytes);
    if (line.unsent.size() >= send_buffer_size) send_unsent();
}

void serial_flush_output() {
    if (line.open) send_unsent();
}

const std::string& serial_open_error() { return open_error; }

bool serial_char_waiting() {
    take_received();
    return serial_char_taken();
}

bool serial_char_taken() { return !line.received.empty(); }

int serial_read_char() {
    if (line.received.empty()) take_received();
    if (line.received.empty()) return -1;
    const int byte = line.received.front();
    line.received.pop_front();
    return byte;
}

int serial_peek_char(double wait_seconds) {
    take_received();
    if (line.received.empty() && line.open && !line.dead) {
        pollfd ready{line.in_fd, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(wait_seconds * 1000)) > 0) take_received();
    }
    return line.received.empty() ? -1 : line.received.front();
}

void serial_flush_input() {
    line.polled_events = 0;
    if (line.open && !line.dead && ::isatty(line.in_fd)) ::tcflush(line.in_fd, TCIFLUSH);
    take_received();
    line.received.clear();
}

void serial_set_carrier_watch(int mode) {
    signals::install();
    watch = mode == 2 ? Watch::Raise : Watch::Ignore;
}

bool serial_is_open() { return line.open; }

bool serial_uses_stdio() { return line.open && line.stdio; }

int serial_poll_fd() { return line.open && !line.dead ? line.in_fd : -1; }

void serial_line_polled(short events) {
    if (line.open && !line.dead) line.polled_events = events;
}

bool carrier_loss_pending() {
    if (signals::end_requested() || (watch == Watch::Raise && carrier_gone)) return true;
    if ((!line.open && !closed_own_port) || line.stdio) {
        // No caller on a port of its own: the visit lives on the terminal.
        return signals::hangup_received() || console::terminal_lost();
    }
    // SIGHUP from the sysop's terminal closing is no hang-up of the
    // caller's port; the caller's visit goes on without the local screen.
    return signals::hangup_received() && !console::terminal_lost();
}

}  // namespace vorlund::platform
