#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace vorlund::platform {

namespace {

constexpr mode_t file_mode = 0666;   // narrowed by the umask
constexpr mode_t program_mode = 0777;

int open_file(const std::string& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, file_mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) fail_errno("cannot open", path, errno);
    return fd;
}

// Closes a descriptor that was written through: a failing close can be the
// first report of a full disk.
void close_written(int fd, const std::string& path) {
    if (::close(fd) != 0 && errno != EINTR) fail_errno("cannot close", path, errno);
}

// Writes the whole buffer; a write that makes no progress is a full disk.
void write_all(int fd, const std::string& path, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            const int error_number = errno;
            ::close(fd);
            fail_errno("cannot write", path, error_number);
        }
        if (written == 0) {
            ::close(fd);
            fail(Failure::DiskFull, "cannot write " + path + ": disk full");
        }
        done += static_cast<std::size_t>(written);
    }
}

std::string read_all(const std::string& path) {
    const int fd = open_file(path, O_RDONLY);
    std::string content;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error_number = errno;
            ::close(fd);
            fail_errno("cannot read", path, error_number);
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

std::string with_line_ends(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    return bytes;
}

void write_file(const std::string& path, const std::string& bytes, int flags) {
    const int fd = open_file(path, O_WRONLY | O_CREAT | flags);
    write_all(fd, path, bytes);
    close_written(fd, path);
}

// A temporary name beside the file, unique to this process and call.
std::string temporary_name(const std::string& path) {
    static unsigned counter = 0;
    return path + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".new";
}

std::int64_t checked_offset(std::int64_t record_number, std::size_t record_length) {
    if (record_number < 1 ||
        record_number - 1 > std::numeric_limits<off_t>::max() / static_cast<off_t>(record_length)) {
        fail(Failure::BadRecordNumber, "bad record number " + std::to_string(record_number));
    }
    return (record_number - 1) * static_cast<std::int64_t>(record_length);
}

}  // namespace

[[noreturn]] void fail_errno(const std::string& action, const std::string& path, int error_number) {
    fail(failure_from_errno(error_number), action + " " + path + ": " + std::strerror(error_number));
}

Failure failure_from_errno(int error_number) {
    switch (error_number) {
        case ENOENT: return Failure::FileNotFound;
        case ENOSPC:
        case EDQUOT: return Failure::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS: return Failure::PermissionDenied;
        case ENOTDIR: return Failure::PathNotFound;
        case EISDIR: return Failure::PathFileAccessError;
        case EMFILE:
        case ENFILE: return Failure::TooManyFiles;
        case ENAMETOOLONG: return Failure::BadFileName;
        case EIO: return Failure::DeviceIoError;
        case EEXIST: return Failure::FileAlreadyExists;
        case EBUSY: return Failure::PathFileAccessError;
        default: return Failure::PathFileAccessError;
    }
}

std::string read_bytes(const std::string& path) { return read_all(path); }

std::vector<std::string> read_lines(const std::string& path, bool accept_lf_endings, std::size_t line_room) {
    return split_lines(read_all(path), accept_lf_endings, line_room);
}

namespace {

std::size_t line_end(std::string_view content, std::size_t from, bool accept_lf_endings) {
    if (!accept_lf_endings) return content.find('\r', from);
    const auto end = std::find_if(content.begin() + static_cast<std::ptrdiff_t>(from), content.end(),
                                  [](char c) { return c == '\r' || c == '\n'; });
    return end == content.end() ? std::string_view::npos : static_cast<std::size_t>(end - content.begin());
}

}  // namespace

std::vector<std::string> split_lines(std::string_view content, bool accept_lf_endings, std::size_t line_room) {
    std::vector<std::string> lines;
    auto add_line = [&](std::string_view line) {
        std::string& added = lines.emplace_back();
        added.reserve(std::max(line_room, line.size()));
        added.assign(line);
    };
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = line_end(content, start, accept_lf_endings);
        if (end == std::string_view::npos) {
            add_line(content.substr(start));
            break;
        }
        add_line(content.substr(start, end - start));
        start = end + 1;
        if (content[end] == '\r' && start < content.size() && content[start] == '\n') ++start;
    }
    return lines;
}

void write_lines(const std::string& path, const std::vector<std::string>& lines) {
    write_file(path, with_line_ends(lines), O_TRUNC);
}

void write_lines_atomic(const std::string& path, const std::vector<std::string>& lines, Durability durability) {
    write_file_atomic(path, with_line_ends(lines), false, durability);
}

bool file_holds_lines(const std::string& path, const std::vector<std::string>& lines) {
    try {
        return read_all(path) == with_line_ends(lines);
    } catch (const ProgramFailure&) {
        return false;
    }
}

void write_file_atomic(const std::string& path, std::string_view bytes, bool executable, Durability durability) {
    std::string temporary;
    int fd = -1;
    do {
        temporary = temporary_name(path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    executable ? program_mode : file_mode);
    } while (fd < 0 && (errno == EEXIST || errno == EINTR));
    if (fd < 0) fail_errno("cannot create", temporary, errno);
    try {
        write_all(fd, temporary, bytes);
        // On the disk before the name points at it: a power loss must not
        // leave an empty file under the old name.
        if (durability == Durability::flushed && ::fsync(fd) != 0) {
            const int error_number = errno;
            ::close(fd);
            fail_errno("cannot write", temporary, error_number);
        }
        close_written(fd, temporary);
    } catch (const ProgramFailure&) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error_number = errno;
        ::unlink(temporary.c_str());
        fail_errno("cannot replace", path, error_number);
    }
}

void append_line(const std::string& path, const std::string& line) { append_lines(path, {line}); }

void append_lines(const std::string& path, const std::vector<std::string>& lines) {
    write_file(path, with_line_ends(lines), O_APPEND);
}

std::int64_t byte_access_length(const std::string& path) {
    const int fd = open_file(path, O_RDWR | O_CREAT);
    struct stat status {};
    const int result = ::fstat(fd, &status);
    const int error_number = errno;
    ::close(fd);
    if (result != 0) fail_errno("cannot measure", path, error_number);
    return status.st_size;
}

bool file_exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

void delete_file(const std::string& path) {
    if (::unlink(path.c_str()) != 0) fail_errno("cannot delete", path, errno);
}

RecordFile::RecordFile(const std::string& path, std::size_t record_length, Access access)
    : path_(path), record_length_(record_length) {
    if (record_length == 0) fail(Failure::BadRecordLength, "record length 0 for " + path);
    fd_ = open_file(path, (access == Access::read_only ? O_RDONLY : O_RDWR) | O_CREAT);
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

void RecordFile::read(std::int64_t record_number, std::span<std::uint8_t> record) {
    if (record.size() != record_length_) fail(Failure::BadRecordLength, "record length for " + path_);
    const auto offset = checked_offset(record_number, record_length_);
    std::size_t done = 0;
    while (done < record.size()) {
        const ssize_t got = ::pread(fd_, record.data() + done, record.size() - done,
                                    static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail_errno("cannot read", path_, errno);
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    std::fill(record.begin() + static_cast<std::ptrdiff_t>(done), record.end(), std::uint8_t{0});
}

void RecordFile::write(std::int64_t record_number, std::span<const std::uint8_t> record) {
    if (record.size() != record_length_) fail(Failure::BadRecordLength, "record length for " + path_);
    const auto offset = checked_offset(record_number, record_length_);
    ssize_t written;
    do {
        written = ::pwrite(fd_, record.data(), record.size(), static_cast<off_t>(offset));
    } while (written < 0 && errno == EINTR);
    if (written < 0) fail_errno("cannot write", path_, errno);
    if (static_cast<std::size_t>(written) != record.size()) {
        fail(Failure::DiskFull, "cannot write " + path_ + ": disk full");
    }
}

std::int64_t RecordFile::record_count() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) fail_errno("cannot measure", path_, errno);
    return status.st_size / static_cast<std::int64_t>(record_length_);
}

}  // namespace vorlund::platform
