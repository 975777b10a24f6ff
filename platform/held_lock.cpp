#include "platform/held_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/failure.h"
#include "platform/files.h"

namespace vorlund::platform {

namespace {

struct Hold {
    int fd = -1;
    std::string path;
};

Hold held;

// Whether fd is open on the file that `named` describes.
bool is_open_on(int fd, const struct stat& named) {
    struct stat open {};
    return ::fstat(fd, &open) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool same_file(int fd, const std::string& path) {
    struct stat named {};
    return ::stat(path.c_str(), &named) == 0 && is_open_on(fd, named);
}

// The lock on fd without waiting: false when another holder has it.
bool lock_now(int fd, const std::string& path) {
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return true;
    if (errno == EWOULDBLOCK) return false;
    const int error_number = errno;
    ::close(fd);
    fail_errno("cannot lock", path, error_number);
}

// A descriptor of the file that the program which started this one held and
// passed on through exec.
int inherited_descriptor(const std::string& path) {
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return -1;
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (descriptors == nullptr) return -1;
    const int listing = ::dirfd(descriptors);
    int found = -1;
    while (const dirent* entry = ::readdir(descriptors)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (*end != '\0' || end == entry->d_name || fd <= 2 || fd == listing) continue;
        if (is_open_on(static_cast<int>(fd), named)) {
            found = static_cast<int>(fd);
            break;
        }
    }
    ::closedir(descriptors);
    return found;
}

bool take(int fd, const std::string& path) {
    if (!lock_now(fd, path)) {
        ::close(fd);
        return false;
    }
    // A hold on a file someone deleted by hand guards nothing any more.
    if (held.fd >= 0 && held.fd != fd) ::close(held.fd);
    held = Hold{fd, path};
    return true;
}

}  // namespace

bool hold_lock_file(const std::string& path) {
    if (held.fd >= 0 && held.path == path && same_file(held.fd, path)) return true;
    if (const int fd = inherited_descriptor(path); fd >= 0 && take(fd, path)) return true;
    // The end of a visit unlinks the file; a lock won on the unlinked file
    // would guard nothing, so open the name again.
    for (;;) {
        int fd;
        do {
            fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0666);   // no close-on-exec: handed on
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) fail_errno("cannot open", path, errno);
        if (!take(fd, path)) return false;
        if (same_file(fd, path)) return true;
        ::close(fd);
        held = Hold{};
    }
}

std::string held_lock_contents() {
    std::string bytes;
    char buffer[512];
    for (;;) {
        const ssize_t got = ::pread(held.fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail_errno("cannot read", held.path, errno);
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

void replace_held_lock(const std::string& bytes) {
    if (::ftruncate(held.fd, 0) != 0) fail_errno("cannot empty", held.path, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::pwrite(held.fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail_errno("cannot write", held.path, errno);
        if (written == 0) fail(Failure::DiskFull, "cannot write " + held.path + ": disk full");
        done += static_cast<std::size_t>(written);
    }
}

void remove_held_lock() {
    const Hold hold = held;
    held = Hold{};
    if (::unlink(hold.path.c_str()) != 0) {
        const int error_number = errno;
        ::close(hold.fd);
        fail_errno("cannot delete", hold.path, error_number);
    }
    ::close(hold.fd);
}

}  // namespace vorlund::platform
