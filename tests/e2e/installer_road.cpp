// A newcomer's road: the installer for one node of a laid-out game
// directory, then the node's script started by the BBS with the caller on
// standard input and output, into the game as its sysop and back out.
#include <filesystem>

#include "tests/e2e/hub_game.h"
#include "tests/e2e/installer_run.h"

namespace vorlund::harness::installer_test {
namespace {

TEST(installer_road, install_one_node_and_play_through_its_script) {
    GameDir dir;
    const std::string game = dir.path().string();
    {
        InstallerRun run(dir);
        ASSERT_TRUE(run.answer(Steps{{node_count_question, "N"}} +
                               first_questions("14", "Newcomer Bbs", "Ann", "von Berg") +
                               Steps{{game_question, game + "\r"},
                                     {door_sys_question, game + "/node1\r"},
                                     {speed_question, "38400\r"},
                                     {dte_question, "C"},
                                     {locked_question, "38400\r"},
                                     {confirm_question, "Y"}} +
                               script_screens(1)));
        ASSERT_TRUE(run.quits());
    }

    // The BBS leaves the node's drop file for the sysop's own call.
    std::filesystem::create_directory(game + "/node1");
    dir.write_door_sys(game + "/node1/DOOR.SYS", DoorSys{}.set(10, "Ann von Berg").set(36, "ANNIE"));
    SessionOptions options;
    options.program = game + "/SAMPLE1.SH";
    options.line = Line::stdio;
    options.fake_time = hub_test::game_clock();
    Session visit(dir, options);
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

    EXPECT_EQ(dir.read_player(3).real_name.trimmed(), "Ann von Berg");
    EXPECT_EQ(dir.read_player(3).alias.trimmed(), "ANNIE");
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));
}

}  // namespace
}  // namespace vorlund::harness::installer_test
