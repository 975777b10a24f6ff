#pragma once
// Waiting without using the processor: poll() on the local keyboard, the
// caller's line and the signals' counter. Both waits first flush the console
// and the caller's line, so that both see what was written before the
// program waits.
#include <poll.h>

#include <span>

namespace vorlund::platform {

// Blocks until a local key or a received character may be waiting, an event
// (carrier loss, F10) is pending, or the time-out (seconds) passes; at once
// when one has already been taken in.
void wait_for_input(double timeout_seconds);

// A pause of n seconds, measured on the monotonic clock; it ends early when
// a local key is pressed (the key stays unread), on F10 or on carrier loss.
void pause_seconds(double seconds);

// One poll() of the sources for at most a second of the time asked, then
// the signals' counter emptied when it woke the poll (the signals stay
// recorded); a poll of the keyboard counts as the console's look at it. A
// source with a negative descriptor is left out, as poll() does. Returns
// poll()'s result.
// Kept short so that the caller reads the clock again soon: under a clock
// sped up for tests a second of waiting covers many seconds.
int poll_briefly(std::span<pollfd> sources, double seconds);

}  // namespace vorlund::platform
