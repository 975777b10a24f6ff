#pragma once
// The hold on the game-wide lock file: an exclusive advisory lock (flock) on
// a descriptor that stays open across exec. The visit that takes it keeps it
// through every hand-over, so a holder that is alive is always seen, and one
// that died (killed, crashed, the power gone) frees it with its last
// descriptor. A process holds at most one such file.
#include <string>

namespace vorlund::platform {

// Holds the file at path (created when missing), unless another live holder
// has it. True when this process holds it now: newly taken, already held, or
// inherited from the program that started this one.
bool hold_lock_file(const std::string& path);

// The held file's bytes, and all of them replaced. Only while held.
std::string held_lock_contents();
void replace_held_lock(const std::string& bytes);

// Deletes the held file by name, then gives up the hold.
void remove_held_lock();

}  // namespace vorlund::platform
