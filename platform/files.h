#pragma once
// The file services the game relies on. Every failure is thrown as a
// ProgramFailure with the number that matches the errno (53 file not found,
// 61 disk full, 70 permission denied, 75 path/file access error, 76 path not
// found, ...). Every descriptor is opened close-on-exec.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure.h"

namespace vorlund::platform {

// The failure number for an errno value.
Failure failure_from_errno(int error_number);
// Throws that failure, telling what was done to which file and why it failed.
[[noreturn]] void fail_errno(const std::string& action, const std::string& path, int error_number);

// Lines of a text file. A line ends at CR LF (a lone CR ends it too); a line
// feed that does not follow a CR is data, since news date lines begin with
// one. With accept_lf_endings a lone LF also ends a line (drop files written
// by Linux BBSes).
// A caller that pads every line asks for room for line_room characters in
// each, so that the padding does not copy the line again.
std::vector<std::string> read_lines(const std::string& path, bool accept_lf_endings = false,
                                    std::size_t line_room = 0);
// The same rule over bytes already read.
std::vector<std::string> split_lines(std::string_view bytes, bool accept_lf_endings = false,
                                     std::size_t line_room = 0);

// The lines of a text file one at a time, by the rule of read_lines without
// LF endings, holding no more of the file than one buffer. Opening and
// reading fail as read_lines does.
class LineReader {
public:
    explicit LineReader(const std::string& path, std::size_t buffer_size = 64 * 1024);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line into `line`; false at the end of the file.
    bool next(std::string& line);

private:
    bool fill();

    std::string path_;
    int fd_ = -1;
    std::vector<char> buffer_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool after_carriage_return_ = false;
};

// Writes the lines, each followed by CR LF, replacing the file.
void write_lines(const std::string& path, const std::vector<std::string>& lines);

// How far a replacement must survive. `flushed`: a power loss too, since the
// new file is on the disk before the name points at it. `renamed`: a crash or
// a kill, but not a power loss; for the files of one visit, which a power
// loss ends anyway.
enum class Durability { flushed, renamed };

// The same, through a temporary file in the same directory renamed into
// place: a reader never sees a torn file, and a full disk, a crash or (when
// flushed) a power loss leaves the old file as it was. Replaced `renamed`,
// a file leaves a spare beside it for its next replacement, until
// remove_spare.
void write_lines_atomic(const std::string& path, const std::vector<std::string>& lines,
                        Durability durability = Durability::flushed);
// The same for bytes. The new file keeps the permissions of the one it
// replaces; an executable file (a shell script) gets the execute
// permissions that the umask allows instead.
void write_file_atomic(const std::string& path, std::string_view bytes, bool executable = false,
                       Durability durability = Durability::flushed);
// Removes the spare that replacing the file `renamed` left (see
// write_file_atomic), when the process replaces it no more.
void remove_spare(const std::string& path);
// Whether the file holds exactly these lines, each with CR LF; false too when
// it cannot be read.
bool file_holds_lines(const std::string& path, const std::vector<std::string>& lines);

// The whole file as bytes.
std::string read_bytes(const std::string& path);

// Appends one line and CR LF, creating the file when it is missing.
void append_line(const std::string& path, const std::string& line);
// Appends the lines, each with CR LF, in one write. On a failure (a full
// disk part way) the file is left as it was, or not made, before the failure
// is thrown.
void append_lines(const std::string& path, const std::vector<std::string>& lines);

// Removes what writers that died left of their temporary files (see
// write_file_atomic) in the directory (ending with "/"): those whose writing
// process is gone and that are older than a minute. Nothing fails.
void remove_stale_temporaries(const std::string& directory);

// Opens the file for unformatted byte access, which creates it empty when it
// is missing, and returns its length.
std::int64_t byte_access_length(const std::string& path);

// Deletes the file when it holds fewer than `least_length` bytes, measured
// as byte_access_length measures it; true when it is kept. A missing file is
// left missing rather than made only to be deleted.
bool delete_when_shorter(const std::string& path, std::int64_t least_length);

bool file_exists(const std::string& path);
// Whether both name the same existing file or folder (neither a device or
// the like).
bool same_file_or_folder(const std::string& first, const std::string& second);

// The folder part of a path, as std::filesystem's parent_path() gives it:
// "a/b" of "a/b/c", "/" of "/c", "" of "c"; a path ending in "/" keeps all
// but its last slashes, one without a name ("", "/") is its own.
std::string parent_folder(const std::string& path);
// The name in the folder: "folder/name", or the name alone in "".
std::string path_in(const std::string& folder, std::string_view name);

// Deletes the file; a missing file is failure 53.
void delete_file(const std::string& path);
// Deletes the file; one already gone is no failure.
void delete_file_if_present(const std::string& path);

enum class Access { read_write, read_only };

// A random-access file of fixed-length records, numbered from 1. Opening
// creates a missing file empty; a file opened read_only may itself be
// read-only. Each read or write is one pread or pwrite of
// a whole record; a short write is failure 61, a read past the end of the
// file gives a record of zero bytes.
class RecordFile {
public:
    RecordFile(const std::string& path, std::size_t record_length, Access access = Access::read_write);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    void read(std::int64_t record_number, std::span<std::uint8_t> record);
    void write(std::int64_t record_number, std::span<const std::uint8_t> record);
    // Cuts off whatever the file holds past that many records.
    void cut_to(std::int64_t record_count);
    // Complete records the file holds.
    std::int64_t record_count() const;

private:
    std::string path_;
    int fd_ = -1;
    std::size_t record_length_;
};

}  // namespace vorlund::platform
