#pragma once
// Waiting without using the processor: poll() on the local keyboard, the
// caller's line and the signal pipe. Both waits first flush the console and
// the caller's line, so that both see what was written before the program
// waits.
namespace vorlund::platform {

// Blocks until a local key or a received character may be waiting, an event
// (carrier loss, F10) is pending, or the time-out (seconds) passes.
void wait_for_input(double timeout_seconds);

// A pause of n seconds, measured on the monotonic clock; it ends early when
// a local key is pressed (the key stays unread), on F10 or on carrier loss.
void pause_seconds(double seconds);

}  // namespace vorlund::platform
