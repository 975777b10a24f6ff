#pragma once
// The hang-up event of the whole program: SIGHUP, SIGTERM (which a BBS
// sends before it kills a door) or the sysop's terminal gone. A signal only
// records it and writes a byte to a pipe, so that a poll() wakes up; the
// door acts on it at its next step.
namespace vorlund::platform::signals {

// Installs the handlers (once) and ignores SIGPIPE, so that a write to a
// closed connection fails with EPIPE instead of ending the program.
void install();

bool hangup_pending();
void record_hangup();

// The pipe's read end, for poll(); -1 before install().
int wake_fd();
void drain_wake_fd();

}  // namespace vorlund::platform::signals
