#pragma once
// Run-time failures and how a program ends.
//
// Every run-time failure carries the number that the error trap shows
// ("Error  53 at Location ..."). It is thrown as ProgramFailure and caught
// in one place per program. ProgramEnd unwinds a program that has finished
// (every exit of a visit), so that the terminals are restored on the way out.
#include <stdexcept>
#include <string>

namespace vorlund {

enum class Failure : int {
    IllegalArgument = 5,
    Overflow = 6,
    OutOfMemory = 7,
    IndexOutOfRange = 9,
    DivisionByZero = 11,
    OutOfTextSpace = 14,
    DeviceTimeout = 24,
    DeviceFault = 25,
    OutOfPaper = 27,
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    FileAlreadyOpen = 55,
    DeviceIoError = 57,
    FileAlreadyExists = 58,
    BadRecordLength = 59,
    DiskFull = 61,
    InputPastEndOfFile = 62,
    BadRecordNumber = 63,
    BadFileName = 64,
    TooManyFiles = 67,
    DeviceUnavailable = 68,
    CommBufferOverflow = 69,
    PermissionDenied = 70,
    DiskNotReady = 71,
    DiskMediaError = 72,
    FeatureUnavailable = 73,
    RenameAcrossDisks = 74,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

class ProgramFailure : public std::runtime_error {
public:
    ProgramFailure(Failure failure, const std::string& what)
        : std::runtime_error(what), failure_(failure) {}
    Failure failure() const { return failure_; }
    int number() const { return static_cast<int>(failure_); }

private:
    Failure failure_;
};

// Thrown by every end of a program; main returns exit_code.
struct ProgramEnd {
    int exit_code = 0;
};

[[noreturn]] inline void fail(Failure failure, const std::string& what = {}) {
    throw ProgramFailure(failure, what);
}

}  // namespace vorlund
