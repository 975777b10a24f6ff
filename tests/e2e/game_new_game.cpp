// A new game is created when the nation file is missing or too short to
// hold a record, and only then.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/game_visit.h"

namespace vorlund::harness {
namespace {

// Both texts are compared as whole files, so one changed byte shows whether the news was replaced.
// The leading line feed belongs to the entry.
const std::string old_news = "\n12-01-2026\r\nOLD NEWS\r\n";
// The date is the faked day on which GameVisit::start runs the program, so the test gives the same
// result on a real day of any date.
const std::string new_news = "\n12-24-2026\r\nTHERE IS PEACE IN THE WORLD! - New Game Started\r\n";

// Mailboxes of nations with and without mail, and one past the last nation.
void write_mailboxes(const GameVisit& visit) {
    // Nations 1 and 24 are the two ends of the loop that later looks for left-over mailboxes, and
    // the empty file of nation 7 counts as a mailbox too.
    visit.dir.write_file("_ZOLTMSG.001", "\xff\r\n1\r\nHELLO\r\n");
    visit.dir.write_file("_ZOLTMSG.007", "");
    visit.dir.write_file("_ZOLTMSG.024", "\xff\r\n1\r\nBYE\r\n");
}

struct NationFileCase {
    const char* name;
    std::optional<std::string> nation_file;   // nullopt: none
    bool creates;
};

// GoogleTest finds this overload by the argument's namespace and prints the case by name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const NationFileCase& one, std::ostream* out) { *out << one.name; }

class game_new_game : public ::testing::TestWithParam<NationFileCase> {};

TEST_P(game_new_game, is_created_only_without_a_record) {
    GameVisit visit;
    if (GetParam().nation_file) visit.dir.write_file("_ZOLT.PLA", *GetParam().nation_file);
    visit.dir.write_file("_ZOLT.NWS", old_news);
    // Neither the name nor the date is what a creation writes, so a file left untouched can't pass
    // for a new one.
    visit.dir.write_file("_ZOLT.DAT", "BOSS\r\n12-01-2026\r\n");
    write_mailboxes(visit);
    // The dump stands before DONE and the key wait after it, so the program still runs, with its
    // screen complete, when the test sees DONE.
    visit.script("game_fixture", {"ensure", "dump after.txt", "print DONE", "key"});

    auto session = visit.start();
    ASSERT_TRUE(session->wait_for_caller("DONE")) << session->caller().dump();
    session->type_caller("X");
    EXPECT_EQ(session->wait_for_exit(), 0);

    // The case without a nation file expects a creation, so nation_file holds a value wherever
    // this branch dereferences it.
    if (!GetParam().creates) {
        EXPECT_EQ(visit.dir.read_file("_ZOLT.PLA"), *GetParam().nation_file);
        EXPECT_EQ(visit.dir.read_file("_ZOLT.NWS"), old_news);
        EXPECT_TRUE(visit.dir.exists("_ZOLTMSG.001"));
        // The raw bytes are searched, not the screen, because a message that was shown and then
        // cleared would be gone from the screen.
        EXPECT_EQ(session->caller_bytes().find("Creating"), std::string::npos);
        return;
    }

    EXPECT_TRUE(session->caller().contains("Creating Data Files...")) << session->caller().dump();
    const std::string nations = visit.dir.read_file("_ZOLT.PLA");
    // 24 records of 189 bytes make 4536. A wrong size ends the test here, before records and
    // substrings are taken at fixed offsets.
    ASSERT_EQ(nations.size(), 4536u);
    for (int nation = 1; nation <= 24; ++nation) {
        const auto expected = vacant_nation(nation).to_bytes();
        EXPECT_EQ(visit.dir.read_record_bytes(nation), std::vector<std::uint8_t>(expected.begin(), expected.end()))
            << "nation " << nation;
    }
    // Literal text checks the file without the help of vacant_nation. Nation 23 starts at 22 * 189
    // = 4158, and its country stands 50 bytes further, at 4208, filled with blanks to 15
    // characters.
    EXPECT_EQ(nations.substr(22 * 189 + 50, 15), "Lebennon       ");
    EXPECT_EQ(nations.substr(23 * 189 + 50, 15), "Saudi Arabia   ");

    EXPECT_EQ(visit.dir.read_file("_ZOLT.DAT"), "SYSOP\r\n12-24-2026\r\n");
    EXPECT_EQ(visit.dir.read_file("_ZOLT.NWS"), new_news);
    // All 24 names are tried, though three mailboxes were written, so a creation that made new
    // ones would fail as well.
    for (int nation = 1; nation <= 24; ++nation) {
        EXPECT_FALSE(visit.dir.exists(mailbox_file_name(nation))) << nation;
    }

    const auto after = visit.read_dump("after.txt");
    EXPECT_EQ(after.at("door_sysop_name"), "SYSOP");
    EXPECT_EQ(after.at("last_day"), "12-24-2026");
    // The number has run one past the last nation, while the other record still holds nation 24,
    // the last one handled.
    EXPECT_EQ(after.at("other_record_number"), "25");
    EXPECT_EQ(after.at("other_country"), "Saudi Arabia");
}

// Ten bytes still lead to a creation and eleven do not, even though eleven are far from a 189-byte
// record and are no valid data.
INSTANTIATE_TEST_SUITE_P(
    nation_files, game_new_game,
    ::testing::Values(NationFileCase{"missing", std::nullopt, true},
                      NationFileCase{"ten_bytes", std::string(10, 'x'), true},
                      NationFileCase{"eleven_bytes", std::string(11, 'x'), false}),
    [](const auto& info) { return std::string(info.param.name); });

// A creation that fails part-way: a disk that fills up while the nation
// file is written, or a file written before it that cannot be put in place
// (so that a nation file written too early would be caught). The game is
// not left half made, and the next start creates it whole.
struct PartWayCase {
    const char* name;
    std::vector<std::string> fault;   // fixture commands before the creation
    // A file can't be opened for writing or renamed over a directory of the same name, so the step
    // fails at that file. It is nullptr when the script alone brings the fault.
    const char* blocker;              // a directory standing where a file goes
};

void PrintTo(const PartWayCase& one, std::ostream* out) { *out << one.name; }

class game_new_game_part_way : public ::testing::TestWithParam<PartWayCase> {};

TEST_P(game_new_game_part_way, is_done_again_whole) {
    GameVisit visit;
    if (GetParam().blocker != nullptr) std::filesystem::create_directory(visit.dir.file(GetParam().blocker));
    std::vector<std::string> failing = GetParam().fault;
    failing.push_back("ensure");
    // No DONE and no key wait follow, since the program is expected to end inside ensure.
    visit.script("game_fixture", failing);
    auto failed = visit.start();
    ASSERT_TRUE(failed->wait_for_caller("PROGRAM FAILURE!")) << failed->caller().dump();
    EXPECT_EQ(failed->wait_for_exit(), 0);
    // The harness's read_file throws for a missing file, so the file has to exist here with at
    // most ten bytes, the length that still counts as no game.
    EXPECT_LE(visit.dir.read_file("_ZOLT.PLA").size(), 10u) << "no game for the next start to take";
    for (const auto& entry : std::filesystem::directory_iterator(visit.dir.path())) {
        EXPECT_EQ(entry.path().string().find(".new"), std::string::npos) << entry.path();
    }

    // The obstacle goes away before the second start, and the new script, written under the same
    // name, no longer carries the fault commands.
    if (GetParam().blocker != nullptr) visit.dir.remove(GetParam().blocker);
    visit.script("game_fixture", {"ensure", "print DONE", "key"});
    auto again = visit.start();
    ASSERT_TRUE(again->wait_for_caller("DONE")) << again->caller().dump();
    // The message has to appear again: it proves that the second start did not take the remains of
    // the first for a game.
    EXPECT_TRUE(again->caller().contains("Creating Data Files...")) << again->caller().dump();
    again->type_caller("X");
    EXPECT_EQ(again->wait_for_exit(), 0);
    ASSERT_EQ(visit.dir.record_count(), 24);
    for (int nation = 1; nation <= 24; ++nation) {
        EXPECT_EQ(visit.dir.read_player(nation).to_bytes(), vacant_nation(nation).to_bytes()) << nation;
    }
    EXPECT_EQ(visit.dir.read_file("_ZOLT.DAT"), "SYSOP\r\n12-24-2026\r\n");
    EXPECT_EQ(visit.dir.read_file("_ZOLT.NWS"), new_news);
    EXPECT_EQ(visit.dir.read_file("_ZOLT.WIN"), "-\r\n");
}

// The limit of 4000 lies below the 4536 bytes of a whole nation file: 21 records take 3969, so the
// write breaks off inside the 22nd.
INSTANTIATE_TEST_SUITE_P(
    failures, game_new_game_part_way,
    ::testing::Values(PartWayCase{"disk_full_at_the_nation_file", {"limit_file_size 4000"}, nullptr},
                      PartWayCase{"world_news_not_replaceable", {}, "_ZOLT.NWS"},
                      PartWayCase{"winners_file_not_replaceable", {}, "_ZOLT.WIN"}),
    [](const auto& info) { return std::string(info.param.name); });

struct WinnersCase {
    const char* name;
    std::optional<std::string> winners;   // nullopt: none
    std::string after;
};

void PrintTo(const WinnersCase& one, std::ostream* out) { *out << one.name; }

class game_new_game_winners : public ::testing::TestWithParam<WinnersCase> {};

// No nation file is written, so ensure creates a game in each case and the winners file alone
// decides the outcome. The script has no key wait, and the test just waits for the end.
TEST_P(game_new_game_winners, keeps_a_winners_list_longer_than_ten_bytes) {
    GameVisit visit;
    if (GetParam().winners) visit.dir.write_file("_ZOLT.WIN", *GetParam().winners);
    visit.script("game_fixture", {"ensure"});

    auto session = visit.start();
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_EQ(visit.dir.read_file("_ZOLT.WIN"), GetParam().after);
}

// The lengths sit on both sides of the limit: 3 + 5 + 2 = 10 bytes are replaced by the bare first
// line, 3 + 6 + 2 = 11 are kept.
INSTANTIATE_TEST_SUITE_P(
    winners_files, game_new_game_winners,
    ::testing::Values(WinnersCase{"missing", std::nullopt, "-\r\n"},
                      WinnersCase{"ten_bytes", "-\r\nAB CD\r\n", "-\r\n"},
                      WinnersCase{"eleven_bytes", "-\r\nABC DE\r\n", "-\r\nABC DE\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlund::harness
