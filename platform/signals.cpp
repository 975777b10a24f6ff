#include "platform/signals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace vorlund::platform::signals {
namespace {

constexpr std::array<int, 4> end_signals = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};

volatile std::sig_atomic_t end_signal = 0;
volatile std::sig_atomic_t hangup_signal = 0;
// A counter the handler adds to, which a waiting poll sees as readable: one
// descriptor, lighter to make at every start than a pipe.
int wake_counter = -1;

void wake() {
    if (wake_counter < 0) return;
    const std::uint64_t one = 1;
    // A counter at its top already wakes the poll; the addition is not
    // needed then.
    [[maybe_unused]] const auto written = ::write(wake_counter, &one, sizeof one);
}

void set_end_signals_mask(int how) {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int number : end_signals) sigaddset(&signals, number);
    sigprocmask(how, &signals, nullptr);
}

extern "C" void on_signal(int number) {
    const int saved_errno = errno;
    if (number == SIGHUP) {
        hangup_signal = 1;
    } else {
        end_signal = 1;
    }
    wake();
    errno = saved_errno;
}

}  // namespace

void install() {
    static bool installed = false;
    if (installed) return;
    installed = true;

    wake_counter = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a write blocked on a stalled line returns, and the
    // sender sees the event and gives up.
    action.sa_flags = 0;
    // Ctrl-C or Ctrl-\ typed on a terminal not yet in raw mode, or sent by
    // hand, end the visit like SIGTERM: the lock removed, the terminals
    // restored.
    for (const int number : end_signals) sigaction(number, &action, nullptr);

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    unblock_ends();
}

void block_ends() { set_end_signals_mask(SIG_BLOCK); }

void unblock_ends() { set_end_signals_mask(SIG_UNBLOCK); }

bool end_requested() { return end_signal != 0; }

bool hangup_received() { return hangup_signal != 0; }

bool hangup_pending() { return end_requested() || hangup_received(); }

int wake_fd() { return wake_counter; }

void drain_wake_fd() {
    if (wake_counter < 0) return;
    std::uint64_t count = 0;
    [[maybe_unused]] const auto got = ::read(wake_counter, &count, sizeof count);
}

}  // namespace vorlund::platform::signals
