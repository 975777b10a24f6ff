#include "platform/signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vorlund::platform::signals {
namespace {

volatile std::sig_atomic_t hangup = 0;
int pipe_read = -1;
int pipe_write = -1;

void wake() {
    if (pipe_write < 0) return;
    const char byte = 1;
    // A full pipe already wakes the poll; the byte is not needed then.
    [[maybe_unused]] const auto written = ::write(pipe_write, &byte, 1);
}

extern "C" void on_hangup_signal(int) {
    const int saved_errno = errno;
    hangup = 1;
    wake();
    errno = saved_errno;
}

}  // namespace

void install() {
    static bool installed = false;
    if (installed) return;
    installed = true;

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        pipe_read = ends[0];
        pipe_write = ends[1];
    }

    struct sigaction action {};
    action.sa_handler = on_hangup_signal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a write blocked on a stalled line returns, and the
    // sender sees the event and gives up.
    action.sa_flags = 0;
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

bool hangup_pending() { return hangup != 0; }

void record_hangup() {
    hangup = 1;
    wake();
}

int wake_fd() { return pipe_read; }

void drain_wake_fd() {
    if (pipe_read < 0) return;
    char bytes[64];
    while (::read(pipe_read, bytes, sizeof bytes) > 0) {
    }
}

}  // namespace vorlund::platform::signals
