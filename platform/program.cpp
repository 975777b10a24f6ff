/*
 * Checks the target, gives up the terminals and the serial line, then calls execv, which returns
 * only on failure.
 */
#include "platform/program.h"

#include <unistd.h>

#include "common/failure.h"
#include "platform/console.h"
#include "platform/serial.h"

namespace vorlund::platform {

void start_program(const std::string& path, const std::vector<std::string>& args) {
    if (::access(path.c_str(), X_OK) != 0) fail(Failure::FileNotFound, "cannot start " + path);

    // Asked before the restore, so the failure path knows whether there was a console to attach
    // again.
    const bool had_terminal = console::has_terminal();
    console::restore_terminal();
    serial_close();

    // The pointers borrow from path and args, and execv needs the closing null.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());

    // Still here: the sysop's screen comes back for the error trap's message.
    if (had_terminal) console::attach_terminal();
    fail(Failure::FileNotFound, "cannot start " + path);
}

}  // namespace vorlund::platform
