#pragma once
// End-to-end harness: runs the real programs the way a BBS, a caller and the
// sysop do.
//
//   GameDir  a fresh temporary game directory, a copy of the built one.
//   Screen   an 80 x 25 terminal (libvterm) that output is fed into.
//   Session  one running program: the sysop's console on one
//            pseudo-terminal, the caller's line on another.
//
// A typical test (g++ 12 warns under -Wextra about designated initializers
// that leave members out, so the option types take constructors or plain
// assignments):
//
//   harness::GameDir dir;
//   dir.write_node_config("_ZOLT1.CFG", {});
//   dir.write_door_sys("DOOR.SYS", {});
//   dir.write_resume_marker(0, "_ZOLT1.CFG");
//   harness::Session visit(dir, "ZOLT-P.OVL", {"0", "_ZOLT1.CFG"}, harness::Line::com1,
//                          harness::FakeTime("@2027-01-01 10:00:00"));
//   ASSERT_TRUE(visit.wait_for_caller("Login")) << visit.caller().dump();
//   visit.type_caller("Y\r");
//   ...
//   EXPECT_EQ(visit.wait_for_exit(), 0);
//
// Every wait polls the pseudo-terminals with a bounded time-out and keeps
// reading both of them (also while waiting for the exit), so a program never
// blocks on a full terminal buffer. Times are real time; with a faked clock
// running fast, the program's own pauses and time-outs shrink (see FakeTime).
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/game_files.h"
#include "records/player_record.h"

namespace vorlund::harness {

using Duration = std::chrono::milliseconds;
inline constexpr Duration default_timeout{10'000};

// The built game directory (programs, data files) and bin/ with the fixtures.
std::filesystem::path built_game_dir();
std::filesystem::path bin_dir();
// A fixture program: bin_dir() / name.
std::filesystem::path bin_program(std::string_view name);

// Code page 437 bytes as UTF-8: bytes 0-31 and 127 stay as they are (they
// are controls for a terminal), every other byte becomes its PC glyph
// (128-255 and the printable ASCII range).
std::string cp437_to_utf8(std::string_view bytes);

// ---------------------------------------------------------------------------
// Files of a visit.

// The 302-byte node configuration record. Text is blank-padded to its width
// (and cut to it); the defaults are a plausible installed node.
struct NodeConfig {
    std::string bbs_name = "VORLUND TEST BBS";
    std::string sysop_first_name = "JOHN";
    std::string sysop_last_name = "SMITH";
    // Unset: the full path of the game directory's "DOOR.SYS".
    std::optional<std::string> drop_file_path;
    std::string locked_dte_rate = "NO";
    std::string option_field_1;
    std::string option_field_2;
    std::int16_t host_bbs_code = 14;
};

// DOOR.SYS as line number (1-based) -> text. The defaults: 1 "COM1:",
// 2 "38400", 3 "8", 4 "1", 10 "TEST CALLER", 18 "1800", 20 "GR", 21 "24",
// 36 "TESTER"; every other line of the 52 is empty. A line number above 52
// makes the file that long. Lines end CR LF, or LF alone with lf_only.
struct DoorSys {
    std::map<int, std::string> lines = {{1, "COM1:"},  {2, "38400"},        {3, "8"},
                                        {4, "1"},      {10, "TEST CALLER"}, {18, "1800"},
                                        {20, "GR"},    {21, "24"},          {36, "TESTER"}};
    bool lf_only = false;

    DoorSys& set(int line, std::string text) {
        lines[line] = std::move(text);
        return *this;
    }
};

// Nation n of a new game: vacant, its country from the list.
inline PlayerRecord vacant_nation(int nation) {
    PlayerRecord record;
    record.make_blank();
    record.country = country_names[static_cast<std::size_t>(nation - 1)];
    return record;
}

// A fresh game directory under /tmp: the shipped files of built_game_dir()
// (the programs, help and display files; none of its _ZOLT data files) with
// _ZOLT.PAT naming the new directory ("/tmp/.../" CR LF).
// It is removed at the end, except after a failed test, when it is kept and
// its path printed for a look at the files.
//
// File names are relative to the directory; an absolute path is taken as is.
class GameDir {
public:
    GameDir();
    ~GameDir();
    GameDir(const GameDir&) = delete;
    GameDir& operator=(const GameDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The directory as _ZOLT.PAT names it: the path ending with "/".
    std::string data_path() const;
    std::string file(std::string_view name) const;

    void write_file(std::string_view name, std::string_view bytes) const;
    // The whole file as bytes; fails the test (throws) when it is missing.
    std::string read_file(std::string_view name) const;
    bool exists(std::string_view name) const;
    void remove(std::string_view name) const;   // no error when missing
    // The names of the files the programs' writers work on before putting
    // them in place ("<name>.<pid>.<n>.new"), sorted.
    std::vector<std::string> temporaries() const;
    // Copies bin_program(bin_name) into the directory as as_name
    // (for example a fixture standing in for "ZOLT-1.OVL"), executable.
    void copy_program(std::string_view bin_name, std::string_view as_name) const;

    void write_node_config(std::string_view name, const NodeConfig& config) const;
    void write_door_sys(std::string_view name, const DoorSys& door_sys) const;
    // _ZOLT.POS: the resume flag and the start parameter, CR LF each.
    void write_resume_marker(int flag, std::string_view start_parameter) const;

    // The file split at CR LF exactly as written: a lone LF stays inside its
    // line (so a news line written as LF + text reads back with its LF); text
    // after the last CR LF, when any, is the last line.
    std::vector<std::string> read_lines(std::string_view name) const;

    // _ZOLT.PLA: the count of whole 189-byte records, and record n (1-based)
    // as raw bytes (fails the test when past the end).
    int record_count() const;
    std::vector<std::uint8_t> read_record_bytes(int number) const;
    PlayerRecord read_player(int number) const {
        return PlayerRecord::from_bytes(read_record_bytes(number));
    }

private:
    std::filesystem::path path_;
};

// Raw fields of a record: right-trimmed text, 16-bit little-endian integer.
std::string field_text(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width);
std::int16_t field_int16(std::span<const std::uint8_t> bytes, std::size_t offset);

// ---------------------------------------------------------------------------
// A terminal screen.

// Colours are palette numbers 0-15 in ANSI order: 0 black, 1 red, 2 green,
// 3 yellow (brown), 4 blue, 5 magenta, 6 cyan, 7 grey, 8-15 their bright
// forms. Foreground: SGR 30-37 give 0-7 and the default colour 7, each plus 8
// while bold (SGR 1) is on; SGR 90-97 give 8-15; 38;5;n gives n (plus 8 with
// bold when n < 8). Background: SGR 40-47 give 0-7 and the default 0;
// 100-107 give 8-15; 48;5;n gives n. A direct RGB colour reads as -1.
// So the PC's yellow on blue (14 on 1) sent as ESC [ 1 ; 33 ; 44 m reads as
// foreground 11, background 4; pc_colour() turns 11 into 14 and 4 into 1.
struct Cell {
    std::string text;          // the character as UTF-8 ("" for none)
    char32_t code_point = 0;   // 0 for none (an untouched cell)
    int foreground = 7;
    int background = 0;
    bool bold = false;
};

// The PC text-mode number (0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 grey, 8-15 bright) of an ANSI-order number; -1 stays.
int pc_colour(int ansi_number);

class Screen {
public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    Screen();
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // UTF-8 text with terminal controls.
    void feed(std::string_view utf8);

    // 1-based rows and columns. row() trims trailing blanks; row_untrimmed()
    // is all 80 columns (an empty cell as a blank).
    std::string row(int row) const;
    std::string row_untrimmed(int row) const;
    // Anywhere on the visible screen, within one row.
    bool contains(std::string_view utf8) const;
    Cell cell(int row, int column) const;
    int cursor_row() const;
    int cursor_column() const;
    // Every row, numbered, and the cursor: for failure messages.
    std::string dump() const;

    // Replies the terminal makes (to a cursor-position query, say); the
    // session sends them back to the program.
    std::string take_replies();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------
// A running program.

// Where the caller's line is.
enum class Line {
    com1,    // a pseudo-terminal linked as "COM1" beside DOOR.SYS; the
             // program's standard input and output are the local console
    stdio,   // the program's standard input and output (as Linux BBSes start
             // native doors); no COM1 link, no local console
    none,    // a local visit: the console only
};

// A full disk on demand: a tmpfs of `size` bytes mounted for the test
// (tests run as root) and unmounted at the end. Space is taken in pages of
// 4096 bytes, so a file that ends inside a page still grows to the page's
// end on a full disk, and the next byte fails.
class SmallDisk {
public:
    static constexpr std::size_t size = 64 * 1024;
    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const;
    void fill() const;         // a filler file takes every byte left
    void free_space() const;   // the filler is removed

private:
    static constexpr const char* filler_name = "FILLER";
    std::filesystem::path path_;
};

// libfaketime (0.9.10), preloaded into the program.
//
// FAKETIME is start + (rate ? " " + rate : ""):
//  - "@2027-01-01 10:00:00" starts the clock at that local time when the
//    library loads and lets it run on; "+0", "-3d", "+2h" are offsets from
//    the real time (s, m, h, d, y). A bare "2027-01-01 10:00:00" would stop
//    the clock: avoid it.
//  - a rate "x30" runs the faked clock 30 times as fast; it works with
//    either form. Fractions take a point ("x0.5"): the programs run in the C
//    locale, where "x0,5" reads as rate 0 and every wait hangs.
//  - the library loads again at every exec. A start-at clock then restarts
//    at the start time in each program of a visit, unless dont_reset
//    (FAKETIME_DONT_RESET=1), which keeps one clock running across the
//    hand-overs. An offset with a rate ("+0 x30") keeps running across exec
//    either way. Each Session starts its clock anew.
//  - both the wall clock and the monotonic clock are faked (and sped up);
//    with a rate, the time-outs of poll(), select(), nanosleep() and sleep()
//    are divided by it too, so a 30-second wait at "x30" lasts about one
//    real second (measured: poll of 3000 ms at x30 returns after 0.1 s real
//    with 3.0 s passed on both faked clocks).
//  - FAKETIME_NO_CACHE=1 is always set, so the settings apply from the first
//    call.
//  - the library keeps its shared clock in /dev/shm, named for the first
//    faked process of a chain (a child started without the chain's
//    FAKETIME_SHARED sets up one of its own); a session removes every one
//    whose process is gone, before its program starts and after it ends.
// The harness sets TZ=UTC for every program, faked clock or not.
struct FakeTime {
    explicit FakeTime(std::string start = "@2027-01-01 10:00:00", std::string rate = {},
                      bool dont_reset = true)
        : start(std::move(start)), rate(std::move(rate)), dont_reset(dont_reset) {}

    std::string start;
    std::string rate;
    bool dont_reset;
    // When set, the faked time is read from this file at every call
    // (FAKETIME_TIMESTAMP_FILE; start and rate are then unused), so that a
    // test moves the clock by writing "2027-01-01 10:00:24" into it.
    std::string file;

    std::string value() const;   // the FAKETIME text
};

struct SessionOptions {
    // Absolute, or relative to the game directory ("ZOLT-P.OVL"); also the
    // program's argv[0].
    std::string program;
    std::vector<std::string> arguments;
    Line line = Line::com1;
    // The folder of the COM1 link (a node's DOOR.SYS folder); unset, the
    // game directory, where the default DOOR.SYS is.
    std::optional<std::filesystem::path> com1_folder;
    std::optional<FakeTime> fake_time;
    // Added to the environment, which is otherwise PATH, HOME, TERM=xterm,
    // TZ=UTC and the faketime settings.
    std::vector<std::pair<std::string, std::string>> environment;
};

// Starts the program at construction, in the game directory. Destruction
// kills a program still running (SIGKILL to its process group) and reaps it.
//
// Terminal modes: the console pseudo-terminal starts with the kernel's
// defaults (as a sysop's terminal would: echo, CR read as LF) until the
// program sets its own, so type local keys only once its screen is up; the
// caller's line starts raw (as a BBS leaves its line), so that bytes sent
// before the program opens it are neither echoed nor translated. Both are
// 80 x 25.
class Session {
public:
    Session(const GameDir& dir, std::string program, std::vector<std::string> arguments = {},
            Line line = Line::com1, std::optional<FakeTime> fake_time = std::nullopt);
    Session(const GameDir& dir, const SessionOptions& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The sysop's screen (UTF-8 from the program) and the caller's screen
    // (code page 437 from the line, shown through cp437_to_utf8). In stdio
    // mode the local screen stays blank; with Line::none the caller's does.
    Screen& local() { return local_screen_; }
    Screen& caller() { return caller_screen_; }
    // Everything received so far, unchanged: the console's bytes and the
    // caller's line bytes (code page 437).
    const std::string& local_bytes() const { return local_bytes_; }
    const std::string& caller_bytes() const { return caller_bytes_; }

    // Keys on the local keyboard (bytes as a terminal sends them).
    void type_local(std::string_view keys);
    void press_f10();   // ESC [ 2 1 ~
    void press_f8();    // ESC [ 1 9 ~
    // Bytes from the caller's modem (code page 437).
    void type_caller(std::string_view bytes);
    // The caller's modem drops the line: the line's pseudo-terminal master is
    // closed, and the program sees a hang-up (end of file, EIO, POLLHUP; in
    // stdio mode also SIGHUP, the line being its controlling terminal).
    void hang_up();
    // The sysop's terminal, or the caller's client, stops reading: the
    // pseudo-terminal is no longer read, so the program's writes to it fill
    // its buffer and stall.
    void freeze_console();
    void freeze_line();
    // The sysop's terminal closes: the console's master is closed, and the
    // program sees a hang-up of its controlling terminal (SIGHUP, end of
    // file, EIO).
    void close_console();

    // Wait, reading the terminals, until the text is on the screen; false on
    // time-out (then ASSERT with screen.dump()), or at once when the program
    // has ended without it.
    bool wait_for(Screen& screen, std::string_view utf8, Duration timeout = default_timeout);
    bool wait_for_local(std::string_view utf8, Duration timeout = default_timeout) {
        return wait_for(local_screen_, utf8, timeout);
    }
    bool wait_for_caller(std::string_view utf8, Duration timeout = default_timeout) {
        return wait_for(caller_screen_, utf8, timeout);
    }
    // Until caller_bytes() holds these bytes at or after position from.
    bool wait_for_caller_bytes(std::string_view bytes, std::size_t from = 0,
                               Duration timeout = default_timeout);
    // Until the condition holds (checked after every read and at least every
    // 50 ms, so it may also look at files); once the program has ended and
    // its output is read, the condition is checked a last time.
    bool wait_until(const std::function<bool()>& condition, Duration timeout = default_timeout);
    // Keeps reading for the whole duration (to let a program run on, or to
    // see that nothing more comes).
    void pump_for(Duration duration);

    // The exit code, or minus the signal number that ended it; nullopt when
    // still running at the time-out. Output is read to the end first.
    std::optional<int> wait_for_exit(Duration timeout = default_timeout);
    bool running();
    pid_t pid() const { return pid_; }
    // What the program used over its whole life (processor time, peak
    // resident memory), once it has ended; zeros before.
    const rusage& resource_usage() const { return usage_; }
    void terminate();   // SIGTERM
    void send_signal(int signal_number);

private:
    struct Terminal;
    void start(const GameDir& dir, const SessionOptions& options);
    bool pump(Duration timeout);
    bool read_terminal(Terminal& terminal);
    Terminal& console_terminal();
    Terminal& line_terminal();
    void send(Terminal* terminal, std::string_view bytes, const char* which);
    void reap(bool block);
    void drain_output(std::chrono::steady_clock::time_point deadline);

    Screen local_screen_;
    Screen caller_screen_;
    std::string local_bytes_;
    std::string caller_bytes_;
    std::unique_ptr<Terminal> console_;
    std::unique_ptr<Terminal> line_;
    pid_t pid_ = -1;
    int pid_fd_ = -1;
    std::optional<int> exit_status_;
    rusage usage_{};
    bool fake_time_ = false;
};

// The writes (write, writev) the program of `options`, on the caller's line
// COM1, makes there until `prompt` reaches the caller, counted by strace;
// the program is killed then. nullopt without strace, on another line, or
// when the prompt never comes.
bool can_count_line_writes();
std::optional<int> count_line_writes(const GameDir& dir, const SessionOptions& options, std::string_view prompt);

}  // namespace vorlund::harness
