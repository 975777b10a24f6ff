// A newcomer's road: the installer for one node of a laid-out game
// directory, then the node's script started by the BBS with the caller on
// standard input and output, into the game as its sysop and back out.
#include <filesystem>
#include <ostream>

#include "tests/e2e/hub_game.h"
#include "tests/e2e/installer_run.h"

namespace vorlund::harness::installer_test {
namespace {

// ZOLTSU answered for node 1 of the game directory `game`, its DOOR.SYS in
// the node1 folder below the test's directory.
::testing::AssertionResult install_one_node(const GameDir& dir, const std::string& game, std::string_view first,
                                            std::string_view last) {
    InstallerRun run(dir);
    if (auto answered = run.answer(Steps{{node_count_question, "N"}} +
                                   first_questions("14", "Newcomer Bbs", first, last) +
                                   Steps{{game_question, game + "\r"},
                                         {door_sys_question, dir.path().string() + "/node1\r"},
                                         {speed_question, "38400\r"},
                                         {dte_question, "C"},
                                         {locked_question, "38400\r"},
                                         {confirm_question, "Y"}} +
                                   script_screens(1));
        !answered) {
        return answered;
    }
    return run.quits();
}

// The node's script started as the BBS starts it, with the caller on
// standard input and output and the node's drop file for `user_name`.
SessionOptions started_by_the_bbs(const GameDir& dir, const std::string& script, const std::string& user_name) {
    // The BBS leaves the node's drop file for the sysop's own call.
    std::filesystem::create_directory(dir.path() / "node1");
    dir.write_door_sys(dir.file("node1/DOOR.SYS"), DoorSys{}.set(10, user_name).set(36, "ANNIE"));
    SessionOptions options;
    options.program = script;
    options.line = Line::stdio;
    options.fake_time = hub_test::game_clock();
    return options;
}

// The sysop's names as the installer is told them, and the BBS's user name.
struct SysopCase {
    const char* name;
    const char* first;
    const char* last;
    const char* user_name;
};

void PrintTo(const SysopCase& one, std::ostream* out) { *out << one.name; }

class installer_road : public ::testing::TestWithParam<SysopCase> {};

TEST_P(installer_road, install_one_node_and_play_through_its_script) {
    const SysopCase& sysop = GetParam();
    GameDir dir;
    const std::string game = dir.path().string();
    ASSERT_TRUE(install_one_node(dir, game, sysop.first, sysop.last));
    Session visit(dir, started_by_the_bbs(dir, game + "/SAMPLE1.SH", sysop.user_name));
    hub_test::CallerLine caller(visit);

    ASSERT_TRUE(caller.asked_to_enrol());
    caller.types("Y");
    ASSERT_TRUE(caller.sees("Rule Which Country -> "));
    caller.types("3\r");
    ASSERT_TRUE(caller.sees("Select 1-3: "));
    caller.types("2");
    ASSERT_TRUE(visit.wait_for_caller("You're the NEW Ruler of England")) << visit.caller().dump();
    // The BBS's sysop, named as the installer was told, gets the sysop's key.
    ASSERT_TRUE(visit.wait_for_caller("(S)ysop: ")) << visit.caller().dump();
    EXPECT_TRUE(visit.caller().contains("President ANNIE Of England"));
    caller.types("q");
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_TRUE(visit.caller().contains("« Closing Door and Returning you to NEWCOMER BBS »"))
        << visit.caller().dump();

    EXPECT_EQ(dir.read_player(3).real_name.trimmed(), sysop.user_name);
    EXPECT_EQ(dir.read_player(3).alias.trimmed(), "ANNIE");
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));
}

// A sysop known on the BBS by one word leaves the last name empty.
INSTANTIATE_TEST_SUITE_P(sysops, installer_road,
                         ::testing::Values(SysopCase{"first_and_last_name", "Ann", "von Berg", "Ann von Berg"},
                                           SysopCase{"one_word", "DeadPool", "", "DeadPool"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game directory moved after the installation: the script stops
// before it can start whatever the BBS's own directory holds.
TEST(installer_script, stops_when_the_game_directory_has_moved) {
    GameDir dir;
    const std::string game = dir.path().string() + "/vorlund";
    std::filesystem::create_directory(game);
    ASSERT_TRUE(install_one_node(dir, game, "Ann", "von Berg"));
    // The BBS keeps the script among its own doors, which is where it runs
    // it from: a directory that holds a launcher of its own.
    std::filesystem::copy_file(game + "/SAMPLE1.SH", dir.file("DOOR1.SH"));
    std::filesystem::rename(game, game + ".old");
    const auto before = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    Session visit(dir, started_by_the_bbs(dir, dir.file("DOOR1.SH"), "Ann von Berg"));
    EXPECT_EQ(visit.wait_for_exit(), 1);
    EXPECT_NE(visit.caller_bytes().find("Vorlund: cannot change to the game directory " + game +
                                        "; run ZOLTSU again where it is now"),
              std::string::npos)
        << visit.caller_bytes();
    EXPECT_FALSE(visit.caller().contains("Version v7.00")) << visit.caller().dump();
    EXPECT_FALSE(dir.exists("_ZOLT.POS")) << "the launcher here never ran";
    // Only the node's drop file folder, made for the visit, is new.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), before + 1);
}

}  // namespace
}  // namespace vorlund::harness::installer_test
