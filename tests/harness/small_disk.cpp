// A full disk on demand: a small tmpfs of the test's own.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "tests/harness/harness.h"

namespace vorlund::harness {

SmallDisk::SmallDisk() {
    std::string pattern = "/tmp/vorlund-disk-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so the pattern must be a modifiable
    // string.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    const std::string options = "size=" + std::to_string(size) + ",mode=0777";
    if (mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        // rmdir may overwrite errno, so the mount's error is saved first. The directory is removed
        // here because a constructor that throws gets no destructor call.
        const int error_number = errno;
        rmdir(path_.c_str());
        throw std::runtime_error("cannot mount a small tmpfs (tests run as root): " +
                                 std::string(std::strerror(error_number)));
    }
}

SmallDisk::~SmallDisk() {
    // A detaching unmount succeeds even while files on the disk are still open, which lets the
    // directory be removed.
    umount2(path_.c_str(), MNT_DETACH);
    rmdir(path_.c_str());
}

std::string SmallDisk::file(std::string_view name) const { return (path_ / name).string(); }

void SmallDisk::fill() const {
    // Appending lets a second fill() extend the same filler after space was freed elsewhere.
    const int fd = open(file(filler_name).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot make the filler: " + std::string(std::strerror(errno)));
    const std::string block(4096, '\0');
    // Whole pages, then a byte at a time into whatever a partial write left.
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, block.data(), 1) > 0) {
    }
    close(fd);
}

// Without a filler this does nothing, as remove() does not treat a missing file as an error.
void SmallDisk::free_space() const { std::filesystem::remove(file(filler_name)); }

}  // namespace vorlund::harness
