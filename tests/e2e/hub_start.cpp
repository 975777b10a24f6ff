// How the hub starts: from a hand-over or from the BBS, and from the files a
// sysop writes by hand.
#include <sys/stat.h>

#include <filesystem>
#include <ostream>

#include "tests/e2e/hub_game.h"

namespace vorlund::harness::hub_test {
namespace {

// 10:00 on the hub's clock: a time limit still ahead, and one passed.
constexpr int limit_ahead = 37799;
constexpr int limit_passed = 35000;

// The visit state of a hand-over back to the hub: nation 5, a turn under way.
std::string handed_over_state(int logoff_time) {
    HandedState state;
    state.logoff_time = logoff_time;
    return state.text();
}

struct TurnedAwayCase {
    const char* name;
    int logoff_time;
    const char* first_seen;
    bool hangs_up;
    const char* last_seen;
};

struct VersionMarkerCase {
    const char* name;
    const char* stored;   // nullptr: no marker yet
    bool rewritten;
};

void PrintTo(const TurnedAwayCase& one, std::ostream* out) { *out << one.name; }
void PrintTo(const VersionMarkerCase& one, std::ostream* out) { *out << one.name; }

class hub_handed_over_turned_away : public ::testing::TestWithParam<TurnedAwayCase> {};

// Another visit holds the game: the hub that a hand-over started never
// loaded the caller's nation, so no end of it may write the nation back.
TEST_P(hub_handed_over_turned_away, writes_no_record) {
    GameDir dir;
    Game game;
    game.rule(5, "TEST CALLER", "GENERAL X").money = 321;
    game.write(dir);
    const std::string nations_before = dir.read_file("_ZOLT.PLA");
    const std::string lock = "OTHER CALLER\r\n2\r\n";
    const LiveHolder holder(dir, lock);
    SessionOptions options = remote_visit(dir);
    dir.write_file("_ZOLT.TMP", handed_over_state(GetParam().logoff_time));
    options.arguments = {"1", "_ZOLT1.CFG"};
    Session visit(dir, options);
    CallerLine caller(visit);
    ASSERT_TRUE(caller.sees(GetParam().first_seen));
    if (GetParam().hangs_up) visit.hang_up();
    if (GetParam().last_seen) {
        ASSERT_TRUE(caller.sees(GetParam().last_seen));
    }
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_EQ(dir.read_file("_ZOLT.PLA"), nations_before);
    EXPECT_EQ(dir.read_file("_ZOLT.XYZ"), lock);
}

INSTANTIATE_TEST_SUITE_P(
    ends, hub_handed_over_turned_away,
    ::testing::Values(TurnedAwayCase{"caller_hangs_up", limit_ahead,
                                     "VORLUND is currently in use by OTHER CALLER on Node #2", true, nullptr},
                      TurnedAwayCase{"time_limit_passed", limit_passed, "TIME LIMIT EXCEEDED!", false,
                                     "Closing Door"}),
    [](const auto& info) { return std::string(info.param.name); });

// A hand-over that failed leaves the marker of a visit under way behind; the
// BBS's next start of the hub is a fresh visit all the same.
TEST(hub_start, without_arguments_starts_a_fresh_visit_whatever_the_marker_says) {
    GameDir dir;
    Game game;
    game.rule(5, "PREVIOUS CALLER", "OLD GUARD");
    game.write(dir);
    SessionOptions options = remote_visit(dir);
    options.arguments = {};
    dir.write_resume_marker(1, "_ZOLT1.CFG");
    dir.write_file("_ZOLT.TMP", handed_over_state(limit_ahead));
    Session visit(dir, options);
    CallerLine caller(visit);
    ASSERT_TRUE(caller.asked_to_enrol());
    caller.types("N");
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_FALSE(caller.saw_since(0, "OLD GUARD"));
}

// Over a BBS's socket every write on the line is a packet of its own: the
// title screen goes out whole.
TEST(hub_start, the_title_reaches_the_caller_in_at_most_three_writes) {
    if (!can_count_line_writes()) GTEST_SKIP() << "strace counts the writes";
    GameDir dir;
    Game game;
    game.rule(5, "TEST CALLER", "GENERAL X");
    game.write(dir);
    SessionOptions options = remote_visit(dir);
    // The clock preload would be traced too; the title does not depend on it.
    options.fake_time.reset();
    const auto writes = count_line_writes(dir, options, "] to continue ");
    ASSERT_TRUE(writes.has_value()) << "the title prompt never came";
    EXPECT_GE(*writes, 1);
    EXPECT_LE(*writes, 3);
}

// _ZOLT.PAT and _ZOLT.DAT as a sysop may write them with a Linux editor.
struct HandWrittenCase {
    const char* name;
    bool closing_slash;
    const char* line_end;
};

void PrintTo(const HandWrittenCase& one, std::ostream* out) { *out << one.name; }

class hub_hand_written_files : public ::testing::TestWithParam<HandWrittenCase> {};

TEST_P(hub_hand_written_files, are_read_as_the_installer_writes_them) {
    GameDir dir;
    Game game;
    game.rule(5, "TEST CALLER", "GENERAL X");
    game.write(dir);
    const std::string end = GetParam().line_end;
    const std::string data_path = GetParam().closing_slash ? dir.data_path() : dir.path().string();
    dir.write_file("_ZOLT.PAT", data_path + end);
    dir.write_file("_ZOLT.DAT", "SYSOP" + end + yesterday + end);
    Session visit(dir, remote_visit(dir));
    CallerLine caller(visit);
    ASSERT_TRUE(caller.logs_in());
    ASSERT_TRUE(caller.sees(")elp"));
    caller.types("Q");
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_EQ(dir.read_file("_ZOLT.DAT"), "SYSOP\r\n" + today + "\r\n");
    EXPECT_TRUE(dir.exists("_ZOLT.VER"));
    EXPECT_FALSE(std::filesystem::exists(dir.path().string() + "_ZOLT.VER")) << "a file beside the directory";
}

INSTANTIATE_TEST_SUITE_P(
    files, hub_hand_written_files,
    ::testing::Values(HandWrittenCase{"line_feeds", true, "\n"},
                      HandWrittenCase{"no_closing_slash", false, "\r\n"},
                      HandWrittenCase{"both", false, "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The node configuration is only read, so a sysop may make it read-only.
// Root writes any file, so as root the visit runs as an unprivileged user
// that owns the game directory.
TEST(hub_start, reads_a_read_only_node_configuration) {
    constexpr unsigned int nobody = 65534;
    const bool as_root = ::geteuid() == 0;
    if (as_root && !std::filesystem::exists("/usr/bin/setpriv")) GTEST_SKIP() << "setpriv changes the user";
    GameDir dir;
    Game game;
    game.rule(5, "TEST CALLER", "GENERAL X");
    game.write(dir);
    SessionOptions options = remote_visit(dir);
    options.line = Line::stdio;
    // The clock's shared memory belongs to root; the title does not need it.
    options.fake_time.reset();
    std::filesystem::permissions(dir.file("_ZOLT1.CFG"), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);
    if (as_root) {
        ASSERT_EQ(::chown(dir.path().c_str(), nobody, nobody), 0);
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            ASSERT_EQ(::chown(entry.path().c_str(), nobody, nobody), 0) << entry.path();
        }
        std::vector<std::string> arguments = {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                                              "./" + options.program};
        arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
        options.program = "/usr/bin/setpriv";
        options.arguments = arguments;
    }
    Session visit(dir, options);
    ASSERT_TRUE(visit.wait_for_caller("] to continue ")) << visit.caller().dump();
    EXPECT_FALSE(visit.caller().contains("Error")) << visit.caller().dump();
}

ino_t inode_of(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

class hub_version_marker : public ::testing::TestWithParam<VersionMarkerCase> {};

// A marker that already names this version is left as it is (the same file,
// not a copy renamed over it); any other is replaced before the title.
TEST_P(hub_version_marker, is_written_only_when_it_differs) {
    GameDir dir;
    Game game;
    game.rule(5, "TEST CALLER", "GENERAL X");
    game.write(dir);
    ino_t inode_before = 0;
    if (GetParam().stored != nullptr) {
        dir.write_file("_ZOLT.VER", GetParam().stored);
        inode_before = inode_of(dir.file("_ZOLT.VER"));
    }
    Session visit(dir, remote_visit(dir));
    CallerLine caller(visit);
    ASSERT_TRUE(caller.sees("Version v7.00"));
    EXPECT_EQ(dir.read_file("_ZOLT.VER"), "700\r\n");
    EXPECT_EQ(inode_of(dir.file("_ZOLT.VER")) != inode_before, GetParam().rewritten);
}

INSTANTIATE_TEST_SUITE_P(
    markers, hub_version_marker,
    ::testing::Values(VersionMarkerCase{"same_version", "700\r\n", false},
                      VersionMarkerCase{"older_version", "600\r\n", true},
                      VersionMarkerCase{"line_feed_alone", "700\n", true},
                      VersionMarkerCase{"missing", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlund::harness::hub_test
