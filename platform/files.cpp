#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>

namespace vorlund::platform {

namespace {

constexpr mode_t file_mode = 0666;   // narrowed by the umask
constexpr mode_t program_mode = 0777;

// The descriptor, or -1 with errno set.
int open_retrying(const std::string& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, file_mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int open_file(const std::string& path, int flags) {
    const int fd = open_retrying(path, flags);
    if (fd < 0) fail_errno("cannot open", path, errno);
    return fd;
}

// Gives up the descriptor after a call on it failed, and reports that
// call's failure (errno is taken before the close can change it).
[[noreturn]] void close_and_fail(int fd, const std::string& action, const std::string& path) {
    const int error_number = errno;
    ::close(fd);
    fail_errno(action, path, error_number);
}

// Removes the temporary that could not be put in the file's place, and
// reports why.
[[noreturn]] void fail_replacing(const std::string& temporary, const std::string& path) {
    const int error_number = errno;
    ::unlink(temporary.c_str());
    fail_errno("cannot replace", path, error_number);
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
        if (written < 0) close_and_fail(fd, "cannot write", path);
        if (written == 0) {
            ::close(fd);
            fail(Failure::DiskFull, "cannot write " + path + ": disk full");
        }
        done += static_cast<std::size_t>(written);
    }
}

// What stopped the reading of a whole file: the step and its errno.
struct ReadStop {
    const char* action;
    int error_number;
};

// The whole file into `content`, without throwing: a caller that only asks
// whether a file holds something finds it missing often enough (the first
// visit) for a thrown failure to weigh.
std::optional<ReadStop> read_whole(const std::string& path, std::string& content) {
    const int fd = open_retrying(path, O_RDONLY);
    if (fd < 0) return ReadStop{"cannot open", errno};
    // Read straight into the text, with room for the whole file (and the
    // byte more that finds its end) at once: growing the text as it comes
    // leaves each smaller copy behind in the heap.
    constexpr std::size_t more_room = 8192;
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (regular) content.reserve(static_cast<std::size_t>(status.st_size) + 1);
    for (;;) {
        const std::size_t had = content.size();
        if (content.capacity() == had) content.reserve(had + more_room);
        content.resize(content.capacity());
        const ssize_t got = ::read(fd, content.data() + had, content.size() - had);
        content.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error_number = errno;
            ::close(fd);
            return ReadStop{"cannot read", error_number};
        }
        // A plain file that gave less than there was room for has ended.
        if (got == 0 || (regular && content.size() < content.capacity())) break;
    }
    ::close(fd);
    return std::nullopt;
}

std::string read_all(const std::string& path) {
    std::string content;
    if (const std::optional<ReadStop> stop = read_whole(path, content)) {
        fail_errno(stop->action, path, stop->error_number);
    }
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

// Opens the file for appending; `created` tells whether this call made it.
int open_for_append(const std::string& path, bool& created) {
    for (;;) {
        int fd = open_retrying(path, O_WRONLY | O_APPEND);
        created = false;
        if (fd >= 0) return fd;
        if (errno != ENOENT) fail_errno("cannot open", path, errno);
        fd = open_retrying(path, O_WRONLY | O_APPEND | O_CREAT | O_EXCL);
        created = fd >= 0;
        if (created) return fd;
        // Another writer made it meanwhile: append to theirs.
        if (errno != EEXIST) fail_errno("cannot open", path, errno);
    }
}

std::int64_t length_of(int fd, const std::string& path) {
    struct stat status {};
    if (::fstat(fd, &status) == 0) return status.st_size;
    close_and_fail(fd, "cannot measure", path);
}

// The text goes on whole or not at all: a torn line or block at the end
// would merge with the next text appended, and the readers would take both
// apart wrongly. So on a failure the file is cut back to its old length, or
// removed when this append made it, before the failure is reported.
void append_whole(const std::string& path, std::string_view bytes) {
    bool created = false;
    const int fd = open_for_append(path, created);
    const std::int64_t old_length = created ? 0 : length_of(fd, path);
    try {
        write_all(fd, path, bytes);
        close_written(fd, path);
    } catch (const ProgramFailure&) {
        if (created) {
            ::unlink(path.c_str());
        } else {
            (void)!::truncate(path.c_str(), static_cast<off_t>(old_length));
        }
        throw;
    }
}

// A temporary name beside the file, unique to this process and call.
std::string temporary_name(const std::string& path) {
    static unsigned counter = 0;
    return path + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".new";
}

// What stands at `path` now, if anything.
std::optional<struct stat> status_of(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return status;
}

// A replacement keeps the permissions the sysop gave the file it replaces.
void keep_permissions(int fd, const std::string& path, const struct stat& old) {
    if (::fchmod(fd, old.st_mode & 07777) != 0) close_and_fail(fd, "cannot set the permissions of", path);
}

// The spare of a visit's file: the file the last replacement took out of
// its place, kept to be written over by the next one. A visit's files are
// replaced again moments later by the next program, which runs in the same
// process, so the name stays the same through the visit. Creating a file and
// removing one at every replacement is more work for the file system than
// all the rest of it; renamed over the old file, the new one is also written
// out at once by some (ext4). Its number 0 is one that temporary_name never
// gives, and it is a temporary's name for remove_stale_temporaries.
std::string spare_name(const std::string& path) { return path + "." + std::to_string(::getpid()) + ".0.new"; }

// The spare, opened for writing over, with its status; -1 when there is
// none that this process may use: anything but a plain file of this user
// with one name.
int open_spare(const std::string& spare, struct stat& status) {
    const int fd = open_retrying(spare, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return -1;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 ||
        status.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Writes the bytes over the spare, which then changes places with the file
// at `path`, and so becomes the spare of the next replacement. The spare is
// never cut to nothing: a file cut to nothing is written out at its close by
// some file systems (ext4). A file system that cannot exchange takes the
// spare renamed over the file. False when there is no spare to use.
bool replace_through_spare(const std::string& path, std::string_view bytes, const struct stat& old) {
    const std::string spare = spare_name(path);
    struct stat status {};
    const int fd = open_spare(spare, status);
    if (fd < 0) return false;
    try {
        if ((status.st_mode & 07777) != (old.st_mode & 07777)) keep_permissions(fd, path, old);
        write_all(fd, path, bytes);
        const auto length = static_cast<off_t>(bytes.size());
        if (status.st_size > length && ::ftruncate(fd, length) != 0) close_and_fail(fd, "cannot write", path);
        close_written(fd, path);
    } catch (const ProgramFailure&) {
        ::unlink(spare.c_str());
        throw;
    }
    if (::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) return true;
    if (::rename(spare.c_str(), path.c_str()) == 0) return true;
    fail_replacing(spare, path);
}

// The number after the last dot of `rest`, which loses it: "a.12" gives 12
// and leaves "a".
std::optional<long> take_trailing_number(std::string_view& rest) {
    const auto dot = rest.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view digits = rest.substr(dot + 1);
    long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || number < 0) {
        return std::nullopt;
    }
    rest = rest.substr(0, dot);
    return number;
}

// The process that wrote a temporary file, from its name (see
// temporary_name); none for any other name.
std::optional<pid_t> temporary_writer(std::string_view name) {
    constexpr std::string_view suffix = ".new";
    if (!name.ends_with(suffix)) return std::nullopt;
    name.remove_suffix(suffix.size());
    if (!take_trailing_number(name)) return std::nullopt;
    const std::optional<long> pid = take_trailing_number(name);
    if (!pid || *pid == 0 || *pid > std::numeric_limits<pid_t>::max() || name.empty()) return std::nullopt;
    return static_cast<pid_t>(*pid);
}

// A process of another user exists too, and may still be writing.
bool process_gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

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

// Visits each line in turn, without its end.
template <typename Visit>
void each_line(std::string_view content, bool accept_lf_endings, Visit visit) {
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = line_end(content, start, accept_lf_endings);
        if (end == std::string_view::npos) {
            visit(content.substr(start));
            break;
        }
        visit(content.substr(start, end - start));
        start = end + 1;
        if (content[end] == '\r' && start < content.size() && content[start] == '\n') ++start;
    }
}

}  // namespace

// Room for every line at once (and one more, which a caller may put in
// front): growing the list line by line leaves each smaller copy behind in
// the heap.
std::vector<std::string> split_lines(std::string_view content, bool accept_lf_endings, std::size_t line_room) {
    std::size_t count = 0;
    each_line(content, accept_lf_endings, [&](std::string_view) { ++count; });
    std::vector<std::string> lines;
    lines.reserve(count + 1);
    each_line(content, accept_lf_endings, [&](std::string_view line) {
        std::string& added = lines.emplace_back();
        added.reserve(std::max(line_room, line.size()));
        added.assign(line);
    });
    return lines;
}

LineReader::LineReader(const std::string& path, std::size_t buffer_size)
    : path_(path), fd_(open_file(path, O_RDONLY)), buffer_(std::max<std::size_t>(buffer_size, 1)) {}

LineReader::~LineReader() { ::close(fd_); }

bool LineReader::fill() {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail_errno("cannot read", path_, errno);
        at_ = 0;
        end_ = static_cast<std::size_t>(got);
        return got > 0;
    }
}

bool LineReader::next(std::string& line) {
    line.clear();
    bool open_line = false;   // characters seen since the last line end
    for (;;) {
        if (at_ == end_ && !fill()) return open_line;
        // The LF of a CR LF may come in the next read.
        if (after_carriage_return_) {
            after_carriage_return_ = false;
            if (buffer_[at_] == '\n') {
                ++at_;
                continue;
            }
        }
        const char* const start = buffer_.data() + at_;
        const auto* const line_end = static_cast<const char*>(std::memchr(start, '\r', end_ - at_));
        if (line_end == nullptr) {
            line.append(start, end_ - at_);
            open_line = true;
            at_ = end_;
            continue;
        }
        line.append(start, static_cast<std::size_t>(line_end - start));
        at_ += static_cast<std::size_t>(line_end - start) + 1;
        after_carriage_return_ = true;
        return true;
    }
}

void write_lines(const std::string& path, const std::vector<std::string>& lines) {
    write_file(path, with_line_ends(lines), O_TRUNC);
}

void write_lines_atomic(const std::string& path, const std::vector<std::string>& lines, Durability durability) {
    write_file_atomic(path, with_line_ends(lines), false, durability);
}

bool file_holds_lines(const std::string& path, const std::vector<std::string>& lines) {
    std::string content;
    return !read_whole(path, content) && content == with_line_ends(lines);
}

void write_file_atomic(const std::string& path, std::string_view bytes, bool executable, Durability durability) {
    const std::optional<struct stat> old = status_of(path);
    if (durability == Durability::renamed && !executable && old && S_ISREG(old->st_mode) &&
        replace_through_spare(path, bytes, *old)) {
        return;
    }
    std::string temporary;
    int fd = -1;
    do {
        temporary = temporary_name(path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    executable ? program_mode : file_mode);
    } while (fd < 0 && (errno == EEXIST || errno == EINTR));
    // A failure names the file asked for: the temporary name means nothing
    // to whoever reads the message.
    if (fd < 0) fail_errno("cannot create", path, errno);
    try {
        // A script is made runnable as the umask allows, whatever it was.
        if (!executable && old) keep_permissions(fd, path, *old);
        write_all(fd, path, bytes);
        // On the disk before the name points at it: a power loss must not
        // leave an empty file under the old name.
        if (durability == Durability::flushed && ::fsync(fd) != 0) close_and_fail(fd, "cannot write", path);
        close_written(fd, path);
    } catch (const ProgramFailure&) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) fail_replacing(temporary, path);
}

void remove_spare(const std::string& path) { ::unlink(spare_name(path).c_str()); }

void append_line(const std::string& path, const std::string& line) { append_lines(path, {line}); }

void append_lines(const std::string& path, const std::vector<std::string>& lines) {
    append_whole(path, with_line_ends(lines));
}

void remove_stale_temporaries(const std::string& directory) {
    constexpr time_t least_age = 60;
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<pid_t> writer = temporary_writer(entry->d_name);
        if (!writer || !process_gone(*writer)) continue;
        const std::string path = directory + entry->d_name;
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_mtime < now - least_age) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(listing);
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

bool delete_when_shorter(const std::string& path, std::int64_t least_length) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 && errno == ENOENT) return false;
    if (byte_access_length(path) >= least_length) return true;
    delete_file(path);
    return false;
}

bool file_exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool same_file_or_folder(const std::string& first, const std::string& second) {
    struct stat one {};
    struct stat other {};
    if (::stat(first.c_str(), &one) != 0 || ::stat(second.c_str(), &other) != 0) return false;
    const auto plain = [](const struct stat& status) { return S_ISREG(status.st_mode) || S_ISDIR(status.st_mode); };
    return plain(one) && plain(other) && one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

std::string parent_folder(const std::string& path) {
    const std::size_t last = path.find_last_not_of('/');
    if (last == std::string::npos) return path;
    if (last + 1 < path.size()) return path.substr(0, last + 1);
    const std::size_t slash = path.find_last_of('/', last);
    if (slash == std::string::npos) return {};
    const std::size_t end = path.find_last_not_of('/', slash);
    return end == std::string::npos ? "/" : path.substr(0, end + 1);
}

std::string path_in(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder.back() == '/') return folder + std::string(name);
    return folder + "/" + std::string(name);
}

void delete_file(const std::string& path) {
    if (::unlink(path.c_str()) != 0) fail_errno("cannot delete", path, errno);
}

void delete_file_if_present(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail_errno("cannot delete", path, errno);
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

void RecordFile::cut_to(std::int64_t record_count) {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) fail_errno("cannot measure", path_, errno);
    const auto length = static_cast<off_t>(record_count * static_cast<std::int64_t>(record_length_));
    if (status.st_size > length && ::ftruncate(fd_, length) != 0) fail_errno("cannot shorten", path_, errno);
}

std::int64_t RecordFile::record_count() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) fail_errno("cannot measure", path_, errno);
    return status.st_size / static_cast<std::int64_t>(record_length_);
}

}  // namespace vorlund::platform
