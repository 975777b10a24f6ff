// The game-wide lock _ZOLT.XYZ: one caller at a time, across every node.
//
// The lock's test and its take happen under an advisory lock on the file
// itself, so that two nodes whose callers enter at the same moment cannot
// both find it free.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/failure.h"
#include "hub/hub.h"
#include "platform/files.h"
#include "platform/serial.h"

namespace vorlund::hub {

namespace {

// The lock file, open and held exclusively for as long as this object lives.
class HeldLockFile {
public:
    explicit HeldLockFile(const std::string& path) : path_(path) {
        // A node that ends its visit unlinks the file; a descriptor won on
        // the unlinked file would guard nothing, so open it again.
        for (;;) {
            fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd_ < 0) fail_errno("cannot open");
            while (::flock(fd_, LOCK_EX) != 0) {
                if (errno != EINTR) close_and_fail("cannot lock");
            }
            struct stat held {}, named {};
            if (::fstat(fd_, &held) != 0) close_and_fail("cannot measure");
            if (::stat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino) {
                return;
            }
            ::close(fd_);
        }
    }
    ~HeldLockFile() { ::close(fd_); }
    HeldLockFile(const HeldLockFile&) = delete;
    HeldLockFile& operator=(const HeldLockFile&) = delete;

    std::string contents() {
        std::string bytes;
        char buffer[512];
        off_t at = 0;
        for (;;) {
            const ssize_t got = ::pread(fd_, buffer, sizeof buffer, at);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) fail_errno("cannot read");
            if (got == 0) return bytes;
            bytes.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
    }

    void replace(const std::string& bytes) {
        if (::ftruncate(fd_, 0) != 0) fail_errno("cannot empty");
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t written =
                ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) fail_errno("cannot write");
            if (written == 0) fail(Failure::DiskFull, "cannot write " + path_ + ": disk full");
            done += static_cast<std::size_t>(written);
        }
    }

private:
    std::string path_;
    int fd_ = -1;

    [[noreturn]] void fail_errno(const char* action) const {
        const int error_number = errno;
        fail(platform::failure_from_errno(error_number),
             std::string(action) + " " + path_ + ": " + std::strerror(error_number));
    }

    // Inside the constructor, whose failure runs no destructor.
    [[noreturn]] void close_and_fail(const char* action) const {
        const int error_number = errno;
        ::close(fd_);
        errno = error_number;
        fail_errno(action);
    }
};

// Lines as the game reads text files: CR LF (or a lone CR) ends a line, and
// text after the last line end is a line of its own.
std::vector<std::string> split_lines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool open_line = false;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] != '\r') {
            line += bytes[at];
            open_line = true;
            continue;
        }
        if (at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
        lines.push_back(std::move(line));
        line.clear();
        open_line = false;
    }
    if (open_line) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

LockJudgement judge_node_lock(std::string_view contents, std::string_view user_name,
                              std::string_view node) {
    if (contents.size() < 2) return {LockVerdict::Free, {}, {}};
    const auto lines = split_lines(contents);
    if (lines.size() < 2) return {LockVerdict::Unreadable, {}, {}};
    LockJudgement judgement{LockVerdict::Own, lines[0], lines[1]};
    if (lines[1] != node) {
        judgement.verdict = LockVerdict::OtherNode;
    } else if (lines[0] != user_name) {
        judgement.verdict = LockVerdict::SameNode;
    }
    return judgement;
}

std::string node_lock_contents(std::string_view user_name, std::string_view node) {
    return std::string(user_name) + "\r\n" + std::string(node) + "\r\n";
}

void hub_main(Program& program) {
    Hub hub(program);
    take_node_lock(hub);
}

void take_node_lock(Hub& hub) {
    Door& door = hub.door;
    // Only a lock this visit takes or finds to be its own may be removed by
    // the end of the visit.
    door.holds_lock = false;
    const std::string user_name = hub.user_name();
    const std::string node = door.drop_line(4);
    LockJudgement lock;
    {
        HeldLockFile file(hub.data_file("_ZOLT.XYZ"));
        lock = judge_node_lock(file.contents(), user_name, node);
        switch (lock.verdict) {
            case LockVerdict::Free:
            case LockVerdict::SameNode:
                file.replace(node_lock_contents(user_name, node));
                door.holds_lock = true;
                break;
            case LockVerdict::Own:
                door.holds_lock = true;
                break;
            case LockVerdict::Unreadable:
                // Nobody's lock: the error trap clears it for the next caller.
                door.holds_lock = true;
                fail(Failure::InputPastEndOfFile, "input past end of _ZOLT.XYZ");
            case LockVerdict::OtherNode:
                break;
        }
    }
    if (lock.verdict == LockVerdict::OtherNode) show_in_use_and_exit(hub, lock);
    start_hub_visit(hub);
}

void show_in_use_and_exit(Hub& hub, const LockJudgement& lock) {
    Door& door = hub.door;
    door.clear_screen();
    door.print_text_blank();
    door.print_bright_red(Door::center_text(door.game_title + " is currently in use by " +
                                            lock.holder_name + " on Node #" + lock.holder_node));
    door.print_text_blank();
    door.pause(2);
    door.print_bright_green(Door::center_text("Please try back in a little while!"));
    door.pause(3);
    if (!door.local_mode) platform::serial_close();
    throw ProgramEnd{0};
}

}  // namespace vorlund::hub
