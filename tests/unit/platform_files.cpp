/*
 * Exercises the file layer against real files and checks the bytes, permission bits and failure
 * numbers it leaves behind. Tests built on the shared fixture work in a temporary directory of
 * their own, where they lay down raw bytes, call the layer, then read the result back with the
 * standard library, so a fault in the layer cannot hide itself. Calls that should fail go through
 * one helper that turns the thrown failure into a value to compare. Full-disk appends run on a
 * small disk from the harness, and the path text tests touch no files.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/harness/harness.h"

namespace vorlund::platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends the set-up and googletest skips the test body, so no test runs
    // without a directory.
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so this must be a writable array and
        // may be copied to dir_ only after the call.
        char name[] = "/tmp/vorlund-files-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    // Replaces what the file held. The stream is a temporary, so it is flushed and closed at the
    // end of the statement, and the next call sees all the bytes. Binary mode keeps the line ends
    // as given.
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // A missing file also reads as an empty string, so a test that must tell the two apart asks
    // file_exists as well.
    std::string get(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A directory is listed in no fixed order: compare the whole result only where one name is
    // expected, otherwise its size.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) found.push_back(entry.path().filename());
        return found;
    }

    std::string dir_;
};

// Gives the failure that the action throws. When nothing is thrown the test is marked failed and
// IllegalArgument is returned just to have a value, so do not use this helper to expect
// IllegalArgument itself. Exceptions of other types pass through.
template <typename Action>
Failure failure_of(Action action) {
    try {
        action();
    } catch (const ProgramFailure& failure) {
        return failure.failure();
    }
    ADD_FAILURE() << "no failure";
    return Failure::IllegalArgument;
}

using Lines = std::vector<std::string>;

// One table drives three ways of reading, which must agree: a whole file, a string in memory, and
// a reader fed in small pieces.
TEST_F(FilesTest, ReadLinesSplitsAtLineEnds) {
    struct Case {
        std::string content;
        bool accept_lf_endings;
        Lines lines;
    };
    // Without LF endings a CR ends a line and swallows one LF right after it, while any other LF
    // is text. So "a\r\r\nb" gives "a" at the first CR, an empty line at the second CR with its
    // LF, then "b". A line end at the very end opens no further line, and empty content has no
    // lines at all.
    const Case cases[] = {
        {"", false, {}},
        {"a\r\nb\r\n", false, {"a", "b"}},
        {"a\r\nb", false, {"a", "b"}},
        {"\r\n", false, {""}},
        {"\r\n\r\n", false, {"", ""}},
        {"a, \"b\",  c \r\n", false, {"a, \"b\",  c "}},
        // A news date line begins with a line feed of its own.
        {"PEACE\r\n\n12-25-1994\r\n", false, {"PEACE", "\n12-25-1994"}},
        {"\n", false, {"\n"}},
        {"a\nb\n", false, {"a\nb\n"}},
        {"a\rb\r", false, {"a", "b"}},
        {"a\r\r\nb", false, {"a", "", "b"}},
        {"a\n\r\nb", false, {"a\n", "b"}},
        {"a\nb\n", true, {"a", "b"}},
        {"a\r\nb\nc", true, {"a", "b", "c"}},
        {"a\n\nb", true, {"a", "", "b"}},
        {"a\n\r\n", true, {"a", ""}},
        {"COM1:\r\n38400\n", true, {"COM1:", "38400"}},
    };
    for (const auto& c : cases) {
        put("lines", c.content);
        EXPECT_EQ(read_lines(path("lines"), c.accept_lf_endings), c.lines)
            << "content \"" << c.content << "\" lf " << c.accept_lf_endings;
        EXPECT_EQ(split_lines(c.content, c.accept_lf_endings, 80), c.lines)
            << "with room, content \"" << c.content << "\" lf " << c.accept_lf_endings;
        // LineReader is given no choice of line ends here, so it is held only to the rows where a
        // lone LF is text.
        if (c.accept_lf_endings) continue;
        // Line by line, also with a line end split between two reads.
        for (const std::size_t buffer_size : {1, 2, 3, 4096}) {
            // With two bytes a read, "a\r\nb\r\n" arrives as "a\r", "\nb", "\r\n": the LF that
            // belongs to the first CR comes one read later and must still be dropped, not put in
            // front of "b".
            LineReader reader(path("lines"), buffer_size);
            Lines read;
            for (std::string line; reader.next(line);) read.push_back(line);
            EXPECT_EQ(read, c.lines) << "content \"" << c.content << "\" buffer " << buffer_size;
        }
    }
}

// Both halves matter to a caller: the number decides how the failure is handled, and the path in
// the text tells the user which file it was.
TEST_F(FilesTest, FailuresCarryTheirNumberAndNameThePath) {
    put("plain", "x");
    struct Case {
        std::string path;
        bool reading;
        Failure failure;
    };
    // A missing folder counts as FileNotFound like a missing file, since the system reports ENOENT
    // for both. PathNotFound is for a path that runs through a plain file, as in plain/x. The name
    // of 300 letters is over the usual limit of 255 bytes for one name.
    const Case cases[] = {
        {path("missing"), true, Failure::FileNotFound},
        {path("nodir/x"), false, Failure::FileNotFound},
        {path("plain/x"), false, Failure::PathNotFound},
        {path("plain/x"), true, Failure::PathNotFound},
        {dir_, false, Failure::PathFileAccessError},
        {path(std::string(300, 'n')), false, Failure::BadFileName},
    };
    for (const auto& c : cases) {
        try {
            if (c.reading) {
                read_lines(c.path);
            } else {
                write_lines(c.path, {"x"});
            }
            // Reached only when the call above returned. ADD_FAILURE records the failure and the
            // loop goes on to the next row.
            ADD_FAILURE() << "no failure for " << c.path;
        } catch (const ProgramFailure& failure) {
            EXPECT_EQ(failure.failure(), c.failure) << c.path;
            EXPECT_NE(std::string(failure.what()).find(c.path), std::string::npos) << failure.what();
        }
    }
}

TEST_F(FilesTest, UnwritableFileIsPermissionDenied) {
    // The mode bits do not hold root back, so the calls below would succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    put("locked", "old");
    ::chmod(path("locked").c_str(), 0444);
    EXPECT_EQ(failure_of([&] { write_lines(path("locked"), {"x"}); }), Failure::PermissionDenied);
    // Anyone may read a 0444 file, so this failure shows that a RecordFile opened without an
    // access argument asks to write too.
    EXPECT_EQ(failure_of([&] { RecordFile file(path("locked"), 10); }), Failure::PermissionDenied);
    // The refused write must not have emptied the file first.
    EXPECT_EQ(get("locked"), "old");
}

// The node configuration is only read: a sysop may make it read-only. Root
// may write anything, so the opening is tried as an unprivileged user.
TEST_F(FilesTest, ReadOnlyRecordFileOpensAReadOnlyFile) {
    // Twenty bytes make two records of ten, so record 2 read below lies wholly inside the file.
    // mkdtemp makes its directory for the owner alone, hence the 0755 on it: without that the
    // unprivileged child could not even reach the file.
    put("config", std::string(20, 'c'));
    ::chmod(path("config").c_str(), 0444);
    ::chmod(dir_.c_str(), 0755);
    const auto opens = [&](Access access) {
        // Giving up root cannot be undone in a process, so each attempt runs in a child and
        // reports through its exit code: 0 read the record, 1 permission denied, 2 could not
        // change user, 3 wrong byte, 4 some other failure.
        const pid_t child = ::fork();
        if (child == 0) {
            // The group goes first, because after setuid the process no longer has the right to
            // change it. _exit leaves without running the exit handlers and stream flushes copied
            // from the test program.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
            try {
                RecordFile file(path("config"), 10, access);
                std::array<std::uint8_t, 10> record{};
                file.read(2, record);
                ::_exit(record[0] == 'c' ? 0 : 3);
            } catch (const ProgramFailure& failure) {
                ::_exit(failure.failure() == Failure::PermissionDenied ? 1 : 4);
            }
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal has no exit code; -1 matches none of the expected values.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    constexpr int no_other_user = 2;
    const int read_only = opens(Access::read_only);
    if (read_only == no_other_user) GTEST_SKIP() << "cannot become an unprivileged user";
    EXPECT_EQ(read_only, 0);
    // Shows that the file really is locked for this user, so the success above comes from the
    // access mode and not from lax permissions.
    EXPECT_EQ(opens(Access::read_write), 1) << "permission denied";
}

// Several system errors share one number, so the number alone does not give back the errno.
TEST(FailureFromErrno, MapsEachErrorToItsNumber) {
    const std::pair<int, Failure> cases[] = {
        {ENOENT, Failure::FileNotFound},       {ENOSPC, Failure::DiskFull},
        {EDQUOT, Failure::DiskFull},           {EACCES, Failure::PermissionDenied},
        {EPERM, Failure::PermissionDenied},    {EROFS, Failure::PermissionDenied},
        {ENOTDIR, Failure::PathNotFound},      {EISDIR, Failure::PathFileAccessError},
        {EMFILE, Failure::TooManyFiles},       {ENFILE, Failure::TooManyFiles},
        {ENAMETOOLONG, Failure::BadFileName},  {EIO, Failure::DeviceIoError},
        {EEXIST, Failure::FileAlreadyExists},  {EBUSY, Failure::PathFileAccessError},
        {EINVAL, Failure::PathFileAccessError},
    };
    for (const auto& [error_number, failure] : cases) {
        EXPECT_EQ(failure_from_errno(error_number), failure) << "errno " << error_number;
    }
}

TEST_F(FilesTest, WriteLinesEndsEachLineWithCrLfAndReplacesTheFile) {
    const Lines lines = {"SYSOP", "", "\n12-25-1994", "a, b"};
    const std::string bytes = "SYSOP\r\n\r\n\n12-25-1994\r\na, b\r\n";
    // Longer than the 28 bytes written next, so a file that was not cut short would show a tail of
    // x's.
    put("plain", std::string(200, 'x'));
    write_lines(path("plain"), lines);
    EXPECT_EQ(get("plain"), bytes);
    // The third line starts with an LF and still comes back whole: the CR before it takes only its
    // own LF.
    EXPECT_EQ(read_lines(path("plain")), lines);

    put("atomic", std::string(200, 'x'));
    write_lines_atomic(path("atomic"), lines);
    EXPECT_EQ(get("atomic"), bytes);
    write_lines_atomic(path("new"), {"1", "/L"});
    EXPECT_EQ(get("new"), "1\r\n/L\r\n");
    // The three are plain, atomic and new.
    EXPECT_EQ(names().size(), 3u) << "a temporary file was left behind";
}

// A sysop who shut the other users of the machine out of a game file, or
// let the BBS's group write it, keeps it so; a new file takes the umask.
TEST_F(FilesTest, AtomicWriteKeepsThePermissionsOfTheFileItReplaces) {
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::group_write}) {
        put("kept", "old");
        fs::permissions(path("kept"), mode);
        // The 0660 round is the telling one: under a umask such as 022 a newly created file would
        // lose the group's write bit, so the old mode has to be put back explicitly.
        write_file_atomic(path("kept"), "new");
        EXPECT_EQ(get("kept"), "new");
        EXPECT_EQ(fs::status(path("kept")).permissions(), mode);
    }
    // 0666 less 022 gives the 0644 expected below. The umask belongs to the whole process, so the
    // old one is restored right after the write.
    const mode_t umask = ::umask(022);
    write_file_atomic(path("fresh"), "new");
    ::umask(umask);
    EXPECT_EQ(fs::status(path("fresh")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// A visit's file is replaced over and over through one spare beside it,
// which ends up holding what the file held before; shorter, longer and kept
// permissions each come whole, and at the end only the file is left.
TEST_F(FilesTest, ReplacementOnlyRenamedStillReplacesTheFileWhole) {
    // Spells out the name the file layer gives its spare, such as visit.1234.0.new in process
    // 1234; the two must change together.
    const std::string spare = "visit." + std::to_string(::getpid()) + ".0.new";
    put("visit", std::string(200, 'x'));
    fs::permissions(path("visit"), fs::perms::owner_read | fs::perms::owner_write);
    // The file goes from 200 bytes to 15, 7, 300 and 15. In the second round 7 bytes replace a
    // spare that still holds the 200 x's, so leftovers of a longer spare would show.
    for (const std::string& bytes : {std::string("1\r\n_ZOLT1.CFG\r\n"), std::string("0\r\n/L\r\n"),
                                     std::string(300, 'y'), std::string("1\r\n*GENERAL X\r\n")}) {
        const std::string before = get("visit");
        write_file_atomic(path("visit"), bytes, false, Durability::renamed);
        EXPECT_EQ(get("visit"), bytes);
        // The old content under the spare's name shows that the two files changed places, rather
        // than the bytes being copied over.
        EXPECT_EQ(get(spare), before);
        EXPECT_EQ(fs::status(path("visit")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
    // The spare outlives each replacement, so whoever writes with Durability::renamed has to
    // remove it at the end.
    remove_spare(path("visit"));
    EXPECT_EQ(names(), Lines{"visit"});
    fs::create_directory(path("target"));
    EXPECT_EQ(failure_of([&] { write_lines_atomic(path("target"), {"x"}, Durability::renamed); }),
              Failure::PathFileAccessError);
}

// What stands under the spare's name and is not a plain file of its own is
// never written through: the replacement takes a temporary file instead.
TEST_F(FilesTest, ReplacementWritesThroughNoSpareThatIsNotItsOwn) {
    const std::string spare = "visit." + std::to_string(::getpid()) + ".0.new";
    // Each maker puts something else under the spare's name. Through either link a write would
    // land in the file called other; a directory cannot be written, and opening a fifo to write
    // normally waits for a reader.
    const struct {
        const char* name;
        void (*make)(const std::string& spare, const std::string& other);
    } cases[] = {
        {"link", [](const std::string& at, const std::string& other) { fs::create_symlink(other, at); }},
        {"second name", [](const std::string& at, const std::string& other) { fs::create_hard_link(other, at); }},
        {"directory", [](const std::string& at, const std::string&) { fs::create_directory(at); }},
        {"fifo", [](const std::string& at, const std::string&) { ::mkfifo(at.c_str(), 0600); }},
    };
    for (const auto& one : cases) {
        put("visit", "old");
        put("other", "someone else's");
        one.make(path(spare), path("other"));
        write_file_atomic(path("visit"), "new", false, Durability::renamed);
        EXPECT_EQ(get("visit"), "new") << one.name;
        EXPECT_EQ(get("other"), "someone else's") << one.name;
        // Frees the name for the next maker, which would fail if it were taken. remove_all takes a
        // directory as well, and removes a symbolic link without following it.
        fs::remove_all(path(spare));
        fs::remove(path("other"));
    }
}

struct HeldLinesCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* stored;   // nullptr: no such file
    bool holds;
};

// Joins the temporary directory of FilesTest with a table row, so each row starts with no marker
// file.
class FileHoldsLinesTest : public FilesTest, public ::testing::WithParamInterface<HeldLinesCase> {};

TEST_P(FileHoldsLinesTest, OnlyTheExactBytesCount) {
    const HeldLinesCase& held = GetParam();
    if (held.stored != nullptr) put("marker", held.stored);
    // The one line "700" stands for exactly the five bytes "700\r\n". A missing file is a plain
    // false, not a failure.
    EXPECT_EQ(file_holds_lines(path("marker"), {"700"}), held.holds);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileHoldsLinesTest,
                         ::testing::Values(HeldLinesCase{"same", "700\r\n", true},
                                           HeldLinesCase{"missing", nullptr, false},
                                           HeldLinesCase{"other_version", "600\r\n", false},
                                           HeldLinesCase{"line_feed_alone", "700\n", false},
                                           HeldLinesCase{"no_line_end", "700", false},
                                           HeldLinesCase{"more_lines", "700\r\n\r\n", false},
                                           HeldLinesCase{"empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A directory opens for reading on Linux but cannot be read, and that too has to come out as false
// instead of a thrown failure.
TEST_F(FilesTest, FileHoldsLinesIsFalseForADirectory) {
    fs::create_directory(path("marker"));
    EXPECT_FALSE(file_holds_lines(path("marker"), {"700"}));
}

// The path text the door builds device names with, against the library's
// own rules for the same paths.
TEST(PathText, FolderPartIsTheLibrarysParentPath) {
    for (const char* path : {"", "/", "//", "a", "a/", "a//", "/a", "//a", "a/b", "a//b", "a/b/", "/a/b", "/a/",
                             "./DOOR.SYS", "../x/DOOR.SYS", ".", "..", "a/..", "C:\\BBS\\DOOR.SYS",
                             "/home/bbs/node1/DOOR.SYS", "node1//DOOR.SYS"}) {
        // For example "a/" and "a//b" both give "a", "/a" gives "/", and the path with backslashes
        // gives nothing, since a backslash is an ordinary character here.
        EXPECT_EQ(parent_folder(path), fs::path(path).parent_path().string()) << "'" << path << "'";
    }
}

TEST(PathText, NameInFolderIsTheLibrarysJoin) {
    for (const char* folder : {"", ".", "a", "a/", "/", "a//", "/x/y"}) {
        // A slash is added only where the folder has none at its end: "a" gives "a/COM1", "a/"
        // gives the same, and an empty folder gives just "COM1".
        EXPECT_EQ(path_in(folder, "COM1"), (fs::path(folder) / "COM1").string()) << "'" << folder << "'";
    }
}

TEST_F(FilesTest, SameFileOrFolderFollowsLinksAndNeedsBothToExist) {
    fs::create_directory(path("game"));
    fs::create_directory(path("node"));
    fs::create_directory_symlink(path("game"), path("link"));
    struct Case {
        const char* first;
        const char* second;
        bool same;
    };
    // The last row has equal texts and is still false, so comparing the paths as strings first
    // would be wrong.
    for (const Case& c : {Case{"game", "game", true}, Case{"game", "link", true}, Case{"game", "node", false},
                          Case{"game", "missing", false}, Case{"missing", "missing", false}}) {
        EXPECT_EQ(same_file_or_folder(path(c.first), path(c.second)), c.same) << c.first << " " << c.second;
    }
}

// A directory in the target's place makes the replacement fail; the listing then proves that no
// temporary file stays behind.
TEST_F(FilesTest, FailedAtomicWriteLeavesTheOldFile) {
    fs::create_directory(path("target"));
    EXPECT_EQ(failure_of([&] { write_lines_atomic(path("target"), {"x"}); }),
              Failure::PathFileAccessError);
    EXPECT_EQ(names(), Lines{"target"});
}

// The line may itself begin with an LF; it is written as it is, and only the CR LF is added.
TEST_F(FilesTest, AppendLineCreatesThenAppends) {
    append_line(path("news"), "\n12-25-1994");
    EXPECT_EQ(get("news"), "\n12-25-1994\r\n");
    append_line(path("news"), "THERE IS PEACE");
    EXPECT_EQ(get("news"), "\n12-25-1994\r\nTHERE IS PEACE\r\n");
}

// An append on a full disk: the old bytes fill the disk's last page to
// `old_length`, so that part of the new text would still fit there.
struct FullDiskAppendCase {
    const char* name;
    std::optional<std::size_t> old_length;   // none: the file is missing
};

// googletest finds this by its name and argument type. Without it a failing case would be printed
// as raw bytes of the struct.
void PrintTo(const FullDiskAppendCase& one, std::ostream* out) { *out << one.name; }

class FullDiskAppend : public ::testing::TestWithParam<FullDiskAppendCase> {};

TEST_P(FullDiskAppend, LeavesTheFileAsItWasThenAppendsWholeOnceThereIsSpace) {
    harness::SmallDisk disk;
    const std::string file = disk.file("_ZOLTMSG.009");
    const std::optional<std::size_t> old_length = GetParam().old_length;
    const std::string old_bytes = old_length ? std::string(*old_length, 'o') : std::string();
    // Must come before fill(), while the disk still has room for the old bytes.
    if (old_length) std::ofstream(file, std::ios::binary) << old_bytes;
    disk.fill();
    // These lines take 339 bytes with their ends, the first four only 37. After 4000 old bytes a
    // page of 4096 has 96 left, so the first four would fit and the last would not: a write that
    // stopped halfway would leave them in the file.
    const std::vector<std::string> lines = {"\xFF", "THE GREEK", "GENERAL A", "NEW ORDERS", std::string(300, 'b')};

    EXPECT_EQ(failure_of([&] { append_lines(file, lines); }), Failure::DiskFull);
    // A file that was missing must be missing again, not left behind empty.
    EXPECT_EQ(file_exists(file), old_length.has_value());
    if (old_length) {
        EXPECT_EQ(read_bytes(file), old_bytes);
    }

    disk.free_space();
    // The same append now gives each line once, right after the old bytes, so the failed try left
    // nothing that shifts or doubles the text.
    append_lines(file, lines);
    EXPECT_EQ(read_bytes(file), old_bytes + "\xFF\r\nTHE GREEK\r\nGENERAL A\r\nNEW ORDERS\r\n" +
                                    std::string(300, 'b') + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, FullDiskAppend,
    ::testing::Values(FullDiskAppendCase{"part_would_fit", 4000}, FullDiskAppendCase{"none_fits", 4096},
                      FullDiskAppendCase{"missing_file", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilesTest, ByteAccessCreatesAMissingFileEmpty) {
    EXPECT_FALSE(file_exists(path("box")));
    // Asking for the length is what creates the file, as the checks on either side show. A file
    // that exists keeps its bytes.
    EXPECT_EQ(byte_access_length(path("box")), 0);
    EXPECT_TRUE(file_exists(path("box")));
    put("full", "hello");
    EXPECT_EQ(byte_access_length(path("full")), 5);
    EXPECT_EQ(get("full"), "hello");
}

TEST_F(FilesTest, DeleteWhenShorterKeepsOnlyFilesOfTheLeastLength) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;   // nullopt: no such file
        bool kept;
    };
    // With a least length of 2, "x" is deleted and "xy" stays: the limit itself is long enough.
    // The result tells whether the file is there afterwards, so a missing file gives false without
    // a failure.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, false}, {"empty", "", false}, {"short", "x", false}, {"least", "xy", true},
        {"longer", "xyz", true}};
    for (const Case& c : cases) {
        if (c.stored) put(c.name, *c.stored);
        EXPECT_EQ(delete_when_shorter(path(c.name), 2), c.kept) << c.name;
        EXPECT_EQ(file_exists(path(c.name)), c.kept) << c.name;
    }
    fs::create_directory(path("folder"));
    // A folder is refused instead of being measured and deleted.
    EXPECT_EQ(failure_of([&] { delete_when_shorter(path("folder"), 2); }), Failure::PathFileAccessError);
}

TEST_F(FilesTest, DeleteFileRemovesItAndMissingIsFileNotFound) {
    put("gone", "x");
    delete_file(path("gone"));
    EXPECT_FALSE(file_exists(path("gone")));
    EXPECT_EQ(failure_of([&] { delete_file(path("gone")); }), Failure::FileNotFound);
    fs::create_directory(path("folder"));
    // file_exists means a file: a folder of that name does not count.
    EXPECT_FALSE(file_exists(path("folder")));
}

// Counts up from first and wraps after 255, so a shifted or swapped byte shows. pattern(10, 'a')
// is "abcdefghij", and pattern(189, 1) holds no zero that could pass for filler.
std::vector<std::uint8_t> pattern(std::size_t size, std::uint8_t first) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

TEST_F(FilesTest, RecordFileWritesWholeRecordsByNumber) {
    const auto record = pattern(189, 1);
    {
        RecordFile file(path("records"), 189);
        EXPECT_EQ(file.record_count(), 0);
        // Records count from 1, so record 3 starts at byte 2 * 189 = 378. The file is empty at
        // this point and the two records before it become zeros.
        file.write(3, record);
        EXPECT_EQ(file.record_count(), 3);

        // 0xEE occurs in neither the pattern up to 189 nor the zero fill, so a byte that read
        // leaves alone stands out.
        std::vector<std::uint8_t> back(189, 0xEE);
        file.read(3, back);
        EXPECT_EQ(back, record);
        file.read(1, back);
        EXPECT_EQ(back, std::vector<std::uint8_t>(189, 0));
        back.assign(189, 0xEE);
        // Reading past the end gives zeros and no failure. It must not lengthen the file either:
        // the size below is still three records.
        file.read(5, back);
        EXPECT_EQ(back, std::vector<std::uint8_t>(189, 0));
    }
    const std::string bytes = get("records");
    ASSERT_EQ(bytes.size(), 3u * 189u);
    EXPECT_EQ(bytes.substr(0, 2 * 189), std::string(2 * 189, '\0'));
    EXPECT_EQ(bytes.substr(2 * 189), std::string(record.begin(), record.end()));
}

TEST_F(FilesTest, RecordFileTouchesNothingButTheRecord) {
    put("records", std::string(3 * 10, 'x'));
    RecordFile file(path("records"), 10);
    file.write(2, pattern(10, 'a'));
    // Read while the RecordFile is still open, so a write has to reach the file at once and not
    // wait for the close.
    EXPECT_EQ(get("records"), "xxxxxxxxxxabcdefghijxxxxxxxxxx");
}

TEST_F(FilesTest, RecordFileReadOfAPartialRecordZeroFills) {
    put("records", std::string(15, 'x'));
    RecordFile file(path("records"), 10);
    // Only whole records count: 15 / 10 gives 1. Record 2 can still be read, with its five stored
    // bytes followed by five zeros.
    EXPECT_EQ(file.record_count(), 1);
    std::vector<std::uint8_t> back(10, 0xEE);
    file.read(2, back);
    EXPECT_EQ(back, (std::vector<std::uint8_t>{'x', 'x', 'x', 'x', 'x', 0, 0, 0, 0, 0}));
}

TEST_F(FilesTest, RecordFileRefusesBadNumbersAndLengths) {
    RecordFile file(path("records"), 10);
    std::vector<std::uint8_t> record(10);
    std::vector<std::uint8_t> short_record(9);
    EXPECT_EQ(failure_of([&] { file.read(0, record); }), Failure::BadRecordNumber);
    EXPECT_EQ(failure_of([&] { file.write(-1, record); }), Failure::BadRecordNumber);
    // The byte position of this record, (number - 1) * 10, does not fit in 64 bits, so the number
    // has to be refused before it is multiplied out.
    EXPECT_EQ(failure_of([&] { file.write(INT64_MAX, record); }), Failure::BadRecordNumber);
    EXPECT_EQ(failure_of([&] { file.write(1, short_record); }), Failure::BadRecordLength);
    EXPECT_EQ(failure_of([&] { file.read(1, short_record); }), Failure::BadRecordLength);
    // None of the refused writes may have put a byte in the file.
    EXPECT_EQ(get("records"), "");
}

// A program hands over by starting the next one in its place; no open file
// may be inherited by it.
TEST_F(FilesTest, RecordFileIsClosedOnExec) {
    RecordFile file(path("records"), 10);
    // The links in /proc/self/fd show resolved paths, so the name is resolved too, in case the
    // temporary directory is reached through a link.
    const std::string target = fs::canonical(path("records"));
    bool found = false;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        // A descriptor can be gone by the time its link is read. The error form then gives an
        // empty path, which matches nothing, where the other form would throw.
        std::error_code error;
        if (fs::read_symlink(entry.path(), error) != target) continue;
        found = true;
        const int fd = std::stoi(entry.path().filename());
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
    }
    // Without this the test would pass even if no descriptor had matched and nothing had been
    // checked.
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace vorlund::platform
