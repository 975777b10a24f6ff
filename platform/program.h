#pragma once
// Program hand-over: the started program replaces the running one in the
// same process, so the BBS waiting for the door sees one process end.
#include <string>
#include <vector>

#include "common/failure.h"

namespace vorlund::platform {

// Restores the terminals (the sysop's console and a caller's line on
// standard input), then execv(path, {path, args...}). A program that is
// missing or not executable is thrown as failure 53 before anything is
// touched; should execv fail all the same, the console is attached again
// before failure 53 is thrown, so that the error trap can draw its message.
[[noreturn]] void start_program(const std::string& path, const std::vector<std::string>& args);

}  // namespace vorlund::platform
