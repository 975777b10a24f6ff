#pragma once
// The signals that end a visit. SIGTERM (which a BBS sends before it kills
// a door), SIGINT and SIGQUIT ask the program to end; SIGHUP tells that the
// controlling terminal hung up, which the serial driver weighs (see
// carrier_loss_pending). A signal only records itself and adds to a
// counter descriptor, so that a poll() wakes up; the door acts on it at its
// next step.
namespace vorlund::platform::signals {

// Installs the handlers (once) and ignores SIGPIPE, so that a write to a
// closed connection fails with EPIPE instead of ending the program. Then
// lets in the signals a hand-over held back (see block_ends).
void install();

// Holds SIGTERM, SIGHUP, SIGINT and SIGQUIT back across a hand-over: one
// that comes while the hand-over writes its files and starts the next
// program stays pending through the exec, and arrives in the next program
// once its handlers are installed. A hand-over that does not start the
// next program lets them in again with unblock_ends.
void block_ends();
void unblock_ends();

// SIGTERM, SIGINT or SIGQUIT came.
bool end_requested();
// SIGHUP came.
bool hangup_received();
// Any of them.
bool hangup_pending();

// The counter, for poll(); -1 before install().
int wake_fd();
void drain_wake_fd();

}  // namespace vorlund::platform::signals
