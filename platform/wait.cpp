#include "platform/wait.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/serial.h"
#include "platform/signals.h"

namespace vorlund::platform {
namespace {

constexpr double longest_poll_seconds = 1.0;

// What the sources have already delivered; whatever is still unread in them
// wakes the poll.
bool event_pending() { return console::force_off_recorded() || carrier_loss_pending(); }

// One poll on the keyboard, the line and the signals' counter; true when
// any of them woke it.
bool poll_sources(double seconds) {
    std::array<pollfd, 3> sources{{
        {console::poll_fd(), POLLIN, 0},
        {serial_poll_fd(), POLLIN, 0},
        {signals::wake_fd(), POLLIN, 0},
    }};
    const bool woken = poll_briefly(sources, seconds) != 0;
    if (sources[1].revents != 0) serial_line_polled(sources[1].revents);
    return woken;
}

}  // namespace

int poll_briefly(std::span<pollfd> sources, double seconds) {
    const double capped = std::clamp(seconds, 0.0, longest_poll_seconds);
    const int result = ::poll(sources.data(), sources.size(), static_cast<int>(std::ceil(capped * 1000)));
    const int keyboard = console::poll_fd();
    for (const pollfd& source : sources) {
        if (source.fd < 0) continue;
        if (source.fd == keyboard && (source.events & POLLIN)) console::keyboard_polled(source.revents != 0);
        // A signal that comes after the poll leaves its count for the next.
        if (source.fd == signals::wake_fd() && source.revents != 0) signals::drain_wake_fd();
    }
    return result;
}

void wait_for_input(double timeout_seconds) {
    signals::install();
    // What was taken in already ends the wait before it begins: the echo of
    // keys typed ahead goes out with what is sent before the next real wait.
    if (console::key_in_queue() || serial_char_taken() || event_pending()) return;
    console::flush();
    serial_flush_output();
    // What is unread wakes the poll.
    if (console::key_in_queue() || serial_char_taken() || event_pending()) return;
    const double deadline = monotonic_seconds() + timeout_seconds;
    for (;;) {
        const double remaining = deadline - monotonic_seconds();
        if (remaining <= 0 || poll_sources(remaining)) return;
        // A quiet second: a modem line's carrier is read only when asked.
        if (serial_char_waiting() || event_pending()) return;
    }
}

void pause_seconds(double seconds) {
    signals::install();
    console::flush();
    serial_flush_output();
    const double deadline = monotonic_seconds() + seconds;
    while (true) {
        // Characters from the line do not end the pause; taking them in keeps
        // the poll from waking for them again, and notices a hang-up.
        serial_char_waiting();
        if (console::key_in_queue() || event_pending()) return;
        const double remaining = deadline - monotonic_seconds();
        if (remaining <= 0) return;
        poll_sources(remaining);
    }
}

}  // namespace vorlund::platform
