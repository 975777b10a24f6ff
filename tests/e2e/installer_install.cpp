// The installer driven on the sysop's console: its screens, the files it
// writes for one node and for two, the answers it refuses, a confirmation
// refused, and quitting.
#include <filesystem>
#include <initializer_list>

#include "tests/e2e/installer_run.h"

namespace vorlund::harness::installer_test {
namespace {

namespace fs = std::filesystem;

// Tests the owner's execute bit alone; the group's and others' bits play no part in the answer.
bool executable(const std::string& path) {
    return (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// The node's script; `quoted` is the game directory as it reads inside
// single quotes.
std::string script(std::string_view quoted, int node) {
    // The view is copied into a string because operator+ joins strings, not views. The path is
    // inserted twice, after cd and inside the printf argument, and both places stand between
    // single quotes, so one escaped form serves both. It goes to printf as an argument of '%s\n',
    // so a percent sign in a path would print as itself.
    const std::string dir(quoted);
    return "#!/bin/sh\ncd '" + dir + "' || {\n    printf '%s\\n' 'Vorlund: cannot change to the game directory " + dir +
           "; run ZOLTSU again where it is now' >&2\n    exit 1\n}\nexec ./ZOLT.EXE _ZOLT" + std::to_string(node) +
           ".CFG\n";
}

// A game directory of its own below the test's, with the shipped files, in
// a path that needs quoting for the shell.
std::string copy_of_game_files(const GameDir& dir) {
    // The space and the apostrophe are both deliberate: the space breaks an unquoted cd, and the
    // apostrophe ends a single-quoted string early unless it is escaped.
    const fs::path game = dir.path() / "Door Games" / "it's Vorlund";
    fs::create_directories(game);
    // The iterator does not descend, and the new "Door Games" folder it may meet is no regular
    // file, so the copy never copies itself. Files starting with _ZOLT are left behind, so that
    // any found in the copy later were written after it was made.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with("_ZOLT")) {
            fs::copy_file(entry.path(), game / entry.path().filename());
        }
    }
    return game.string();
}

::testing::AssertionResult shows(Screen& screen, std::initializer_list<std::string_view> texts) {
    // Looks at the screen as it stands and does not wait, so the caller must first have waited for
    // something drawn after these texts. Stops at the first text missing and puts the whole screen
    // into the failure message.
    for (const std::string_view text : texts) {
        if (!screen.contains(text))
            return ::testing::AssertionFailure() << "not shown: \"" << text << "\"\n" << screen.dump();
    }
    return ::testing::AssertionSuccess();
}

// Counts in screen columns, not bytes: a cell may hold a character such as "│" that takes several
// bytes, so cutting a piece out of a row's string by byte offset could miss or split it.
std::string text_at(const Screen& screen, int row, int column, int length) {
    std::string text;
    for (int at = column; at < column + length; ++at) text += screen.cell(row, at).text;
    return text;
}

TEST(installer_screen, background_box_and_first_question) {
    GameDir dir;
    InstallerRun run(dir);
    Screen& screen = run.screen();
    ASSERT_TRUE(run.session().wait_for_local(node_count_question)) << screen.dump();
    // The screen is sent top to bottom: the last row tells it is all there.
    ASSERT_TRUE(run.session().wait_for_local(" [Q]=Quit")) << screen.dump();
    // Rows and columns count from 1. The title starts with a blank, so column 2 is the first ">"
    // and column 14 the "V" of Vorlund, which has a colour of its own.
    EXPECT_EQ(screen.row(1), " >>>         Vorlund - Single/Multi Node Installation Program           <<<");
    EXPECT_EQ(pc_colour(screen.cell(1, 14).foreground), 14);
    EXPECT_EQ(pc_colour(screen.cell(1, 2).foreground), 15);
    EXPECT_EQ(pc_colour(screen.cell(1, 2).background), 2);
    // Built in a loop because the shade character is more than one byte long, which the repeating
    // constructor of std::string cannot take.
    std::string shade;
    for (int column = 0; column < 80; ++column) shade += "░";
    EXPECT_EQ(screen.row(2), shade);
    EXPECT_EQ(screen.row(24), shade);
    EXPECT_EQ(screen.row(25), " [Q]=Quit");
    EXPECT_EQ(pc_colour(screen.cell(25, 3).foreground), 14);

    // The corners put the box on rows 7 to 17 and columns 18 to 61, which leaves columns 19 to 60
    // for text. The later checks of long answers rely on the same edges.
    EXPECT_EQ(screen.cell(7, 18).text, "╒");
    EXPECT_EQ(screen.cell(7, 19).text, "═");
    EXPECT_EQ(screen.cell(7, 61).text, "╕");
    EXPECT_EQ(screen.cell(8, 18).text, "│");
    EXPECT_EQ(screen.cell(8, 61).text, "│");
    EXPECT_EQ(screen.cell(17, 18).text, "╘");
    EXPECT_EQ(screen.cell(17, 61).text, "╛");
    EXPECT_EQ(pc_colour(screen.cell(7, 18).foreground), 14);
    // The shadow: two columns right of the box, one row below it.
    for (const auto& [row, column] : {std::pair{8, 62}, {16, 63}, {17, 62}, {18, 20}, {18, 63}}) {
        EXPECT_EQ(pc_colour(screen.cell(row, column).background), 0) << row << "," << column;
    }
    // These two cells lie just outside the shadow and must still show the background: the bottom
    // row of the shadow starts at column 20, not 19, and its right side ends at column 63.
    EXPECT_EQ(screen.cell(18, 19).text, "░");
    EXPECT_EQ(screen.cell(8, 64).text, "░");
    // The question takes 32 columns from column 24, so it ends at 55 and the answer is echoed at
    // column 56.
    EXPECT_EQ(text_at(screen, 11, 24, 32), node_count_question);
    EXPECT_EQ(pc_colour(screen.cell(11, 24).foreground), 14);

    // F10, the door's force-off, is no key here.
    run.session().press_f10();
    // This also settles the F10 check: had that key ended the program, the next question would
    // never appear. The small letter needs no Enter and is echoed as a capital.
    run.session().type_local("y");
    ASSERT_TRUE(run.session().wait_for_local("Install How Many Nodes [1-9]:")) << screen.dump();
    EXPECT_EQ(screen.cell(11, 56).text, "Y");
    EXPECT_EQ(pc_colour(screen.cell(11, 56).foreground), 15);
    EXPECT_EQ(pc_colour(screen.cell(13, 24).foreground), 15);
    // At the node count the answer is a typed line, so quitting takes Q and Enter, unlike the
    // single key of the first question.
    run.session().type_local("q\r");
    EXPECT_TRUE(run.quits());
}

// Two nodes, the second with a locked port, into a game directory whose
// path needs quoting; then node 1's script starts a visit.
TEST(installer_nodes, two_nodes_get_their_records_and_scripts_and_one_starts_a_visit) {
    GameDir dir;
    // The installer is started for the outer directory but is told to install into this copy, so
    // files written to the wrong one of the two can be noticed.
    const std::string game = copy_of_game_files(dir);
    {
        InstallerRun run(dir);
        // A step with empty keys leaves its question unanswered, so the screen can be examined
        // while it stands still. The answer then follows in the next call as a step with no text
        // to wait for, as with {"", "Y"} below.
        ASSERT_TRUE(run.answer(Steps{{node_count_question, "Y"}, {"Install How Many Nodes [1-9]:", "2\r"}} +
                               first_questions("1", "My Bbs", "Ann", "von Berg") +
                               Steps{{game_question, game + "/\r"},
                                     {door_sys_question, game + "/node1\r"},
                                     {speed_question, "2400\r"},
                                     {confirm_question, ""}}));
        // The BBS name typed as "My Bbs" is shown in capitals, while the sysop's names keep their
        // letters.
        EXPECT_TRUE(shows(run.screen(), {"BBS  : MY BBS", "Type : Wildcat!", "Sysop: Ann von Berg", "Baud : 2400"}));
        EXPECT_FALSE(run.screen().contains("DTE Locked at"));
        ASSERT_TRUE(run.answer(Steps{{"", "Y"}, {"Installing Configuration File", ""}} + script_screens(1)));
        // For node 2 just the drop file and the speeds are asked; the BBS, the sysop and the game
        // directory carry over from node 1.
        ASSERT_TRUE(run.answer({{"DOOR.SYS is located for Node #2", "/bbs/node2/door.sys\r"},
                                {"your BBS Node #2 operates at.", "19,200\r"},
                                {"need to know this rate for Node #2 to", "c"},
                                {"locked at for Node #2 from your", "38,400\r"},
                                {"Is this correct for Node #2? [Y/N] ", ""}}));
        // The speed is shown as typed, with its comma, but the locked rate has already lost it:
        // 38,400 is shown, and later stored, as 38400.
        EXPECT_TRUE(shows(run.screen(), {"Path : /bbs/node2/door.sys", "Baud : 19,200   DTE Locked at: 38400"}));
        ASSERT_TRUE(run.answer(Steps{{"", "y"}} + script_screens(2)));
        EXPECT_TRUE(run.quits());
    }

    // Node 1 was given a directory, so DOOR.SYS is added to it; node 2 was given the file itself,
    // whose small letters stay. Both records repeat the same BBS, names and host code 1.
    EXPECT_EQ(dir.read_file(game + "/_ZOLT1.CFG"),
              node_record("MY BBS", "Ann", "von Berg", game + "/node1/DOOR.SYS", "NO", 1));
    EXPECT_EQ(dir.read_file(game + "/_ZOLT2.CFG"),
              node_record("MY BBS", "Ann", "von Berg", "/bbs/node2/door.sys", "38400", 1));
    // In the shell, '\'' closes the quoted string, adds a literal apostrophe and opens the string
    // again. The backslash is doubled here just for C++.
    const std::string quoted = dir.path().string() + "/Door Games/it'\\''s Vorlund";
    EXPECT_EQ(dir.read_file(game + "/SAMPLE1.SH"), script(quoted, 1));
    EXPECT_EQ(dir.read_file(game + "/SAMPLE2.SH"), script(quoted, 2));
    EXPECT_TRUE(executable(game + "/SAMPLE1.SH"));
    EXPECT_TRUE(executable(game + "/SAMPLE2.SH"));
    // The trailing slash typed with the game directory is not doubled, and the line ends in CR LF.
    EXPECT_EQ(dir.read_file(game + "/_ZOLT.PAT"), game + "/\r\n");
    EXPECT_FALSE(dir.exists("_ZOLT.PAT")) << "the files belong in the game directory";

    // The BBS runs the script from a directory of its own.
    fs::create_directory(game + "/node1");
    // The folder for node 1 is made after the installer has finished, so its answer was accepted
    // while the folder did not exist. The drop file must be in place before the script starts, as
    // the record points the door to it.
    dir.write_door_sys(game + "/node1/DOOR.SYS", DoorSys{});
    SessionOptions options;
    options.program = game + "/SAMPLE1.SH";
    options.line = Line::stdio;
    options.fake_time = FakeTime("@2027-01-01 10:00:00", "x10");
    Session visit(dir, options);
    ASSERT_TRUE(visit.wait_for_caller("Version v7.00")) << visit.caller().dump();
    // Read while the visit is still going on. Finding the file here shows that the script's cd
    // took effect, since the script names the program relative to the game directory.
    EXPECT_EQ(dir.read_file(game + "/_ZOLT.XYZ"), "TEST CALLER\r\n1\r\n");
    visit.hang_up();
    EXPECT_EQ(visit.wait_for_exit(), 0);
}

// The answers that set the game directory, the drop file and the speeds.
struct AnswerCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold just letters,
    // digits and underscores, as GoogleTest demands.
    std::string name;
    Steps steps;  // from the game directory's question to the confirmation; "{dir}" is the game directory
    std::string drop_file_path;
    // Digits without commas, or "NO" when the port is not locked. The test also derives from it
    // whether the confirmation must show a locked rate.
    std::string locked_rate;
    std::vector<std::string> confirmation;  // shown, besides the question
};

// The cases are written out before any game directory exists, so they carry a mark that the
// running test replaces: "{dir}/missing" becomes the real path followed by "/missing".
std::string with_dir(std::string text, const std::string& dir) {
    // The 5 is the length of the mark. The search restarts at the beginning after each
    // replacement, so the directory's own path must not contain the mark, or the loop would not
    // end.
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir);
    return text;
}

// In the steps these texts are waited for and dismissed with Enter, after which the same question
// is asked again.
const std::string path_error = "FULL PATH MUST BEGIN WITH A SLASH (/)";
const std::string ascii_error = "PATH MUST USE PLAIN ASCII CHARACTERS";
const std::string directory_error = "DIRECTORY MUST EXIST AND BE WRITABLE";

// Ends at the speed so that a case can add what follows from it: from 9600 up the installer goes
// on to the locked rate, while 2400 and 4800 lead straight to the confirmation.
Steps usual_paths(std::string_view speed) {
    return {
        {game_question, "{dir}\r"}, {door_sys_question, "/bbs/node1\r"}, {speed_question, std::string(speed) + "\r"}};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be described by the raw bytes of the struct.
void PrintTo(const AnswerCase& answer_case, std::ostream* out) { *out << answer_case.name; }

// Holds no state; each test makes its own directory and run. The parameterized tests are
// registered under "paths_and_speeds/installer_answers", so the plain tests that use the same
// suite name with another fixture do not clash with them.
class installer_answers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(installer_answers, are_stored_as_the_door_reads_them) {
    const AnswerCase& answer_case = GetParam();
    GameDir dir;
    const std::string game = dir.path().string();
    InstallerRun run(dir);
    ASSERT_TRUE(run.answer(Steps{{node_count_question, "n"}} + first_questions("14", "Board", "Ann", "Berg")));
    Steps steps;
    // The directory's path is known only now, so the marks are filled in here. Just the keys are
    // changed; the texts waited for hold no mark.
    for (const Step& step : answer_case.steps) steps.push_back({step.wait_for, with_dir(step.keys, game)});
    ASSERT_TRUE(run.answer(steps));
    ASSERT_TRUE(run.session().wait_for_local(confirm_question)) << run.screen().dump();
    for (const std::string& text : answer_case.confirmation) EXPECT_TRUE(shows(run.screen(), {text}));
    // Compares two conditions, so it fails both when a locked rate is missing and when one is
    // shown for a port that is not locked.
    EXPECT_EQ(run.screen().contains("DTE Locked at: "), answer_case.locked_rate != "NO") << run.screen().dump();
    ASSERT_TRUE(run.answer(Steps{{"", "Y"}} + script_screens(1)));
    EXPECT_TRUE(run.quits());

    EXPECT_EQ(dir.read_file("_ZOLT1.CFG"),
              node_record("BOARD", "Ann", "Berg", answer_case.drop_file_path, answer_case.locked_rate, 14));
    // Holds for every case, whether the directory was typed with no slash at the end, with one or
    // with three.
    EXPECT_EQ(dir.read_file("_ZOLT.PAT"), game + "/\r\n");
    // The path goes in without escaping, which is right as long as the test directory's path holds
    // no apostrophe.
    EXPECT_EQ(dir.read_file("SAMPLE1.SH"), script(game, 1));
}

// The length limit counts the stored path, with the file name added: a slash, 66 letters and
// "/DOOR.SYS" make 76 characters and are refused, while 65 letters make exactly 75 and pass. Among
// the speeds, "0", "fast" and a lone comma are asked again without an error screen, so all four
// answers can go in one step. A locked rate of 4800 is stored as "NO", but 0 leads back to the
// explanation before it.
INSTANTIATE_TEST_SUITE_P(
    paths_and_speeds, installer_answers,
    ::testing::Values(
        AnswerCase{"directory_answers_give_the_file",
                   {{game_question, "{dir}/\r"}, {door_sys_question, "/bbs/Node1\r"}, {speed_question, "2400\r"}},
                   "/bbs/Node1/DOOR.SYS",
                   "NO",
                   {"Path : /bbs/Node1/DOOR.SYS", "Baud : 2400"}},
        AnswerCase{"trailing_slashes_are_one",
                   {{game_question, "{dir}///\r"}, {door_sys_question, "/bbs/Node1/\r"}, {speed_question, "2400\r"}},
                   "/bbs/Node1/DOOR.SYS",
                   "NO",
                   {}},
        AnswerCase{
            "a_drop_file_named_in_small_letters_is_kept",
            {{game_question, "{dir}\r"}, {door_sys_question, "/bbs/node1/door.sys\r"}, {speed_question, "2400\r"}},
            "/bbs/node1/door.sys",
            "NO",
            {}},
        AnswerCase{"paths_not_from_the_root_are_asked_again",
                   {{game_question, "games\r"},
                    {path_error, "\r"},
                    {game_question, "C:\\GAMES\r"},
                    {path_error, "\r"},
                    {game_question, "{dir}\r"},
                    {door_sys_question, "node1\r"},
                    {path_error, "\r"},
                    {door_sys_question, "/bbs/NODE1/DOOR.SYS\r"},
                    {speed_question, "2400\r"}},
                   "/bbs/NODE1/DOOR.SYS",
                   "NO",
                   {}},
        AnswerCase{"a_game_directory_that_is_no_directory_is_asked_again",
                   {{game_question, "{dir}/missing\r"},
                    {directory_error, "\r"},
                    {game_question, "{dir}/ZOLT.EXE\r"},
                    {directory_error, "\r"},
                    {game_question, "{dir}\r"},
                    {door_sys_question, "/bbs/not/there/yet\r"},
                    {speed_question, "2400\r"}},
                   "/bbs/not/there/yet/DOOR.SYS",
                   "NO",
                   {}},
        // A character that code page 437 lacks used to be dropped, one that
        // it has kept: either way another directory than the one typed.
        AnswerCase{"paths_outside_plain_ascii_are_asked_again",
                   {{game_question, "{dir}/i\u4e2dx\r"},
                    {ascii_error, "\r"},
                    {game_question, "{dir}/caf\u00e9\r"},
                    {ascii_error, "\r"},
                    {game_question, "{dir}\r"},
                    {door_sys_question, "/bbs/n\u00f6de1\r"},
                    {ascii_error, "\r"},
                    {door_sys_question, "/bbs/node1\r"},
                    {speed_question, "2400\r"}},
                   "/bbs/node1/DOOR.SYS",
                   "NO",
                   {}},
        AnswerCase{"a_drop_file_path_over_75_characters_is_asked_again",
                   {{game_question, "{dir}\r"},
                    {door_sys_question, "/" + std::string(66, 'x') + "\r"},
                    {"PATH MUST NOT EXCEED 75 CHARACTERS", "\r"},
                    {door_sys_question, "/" + std::string(65, 'x') + "\r"},
                    {speed_question, "2400\r"}},
                   "/" + std::string(65, 'x') + "/DOOR.SYS",
                   "NO",
                   {}},
        AnswerCase{
            "speeds_of_nothing_are_asked_again",
            {{game_question, "{dir}\r"}, {door_sys_question, "/bbs/node1\r"}, {speed_question, "0\rfast\r,\r4800\r"}},
            "/bbs/node1/DOOR.SYS",
            "NO",
            {"Baud : 4800"}},
        AnswerCase{"9600_asks_for_the_locked_rate",
                   usual_paths("9600") + Steps{{dte_question, "C"}, {locked_question, "9600\r"}},
                   "/bbs/node1/DOOR.SYS",
                   "9600",
                   {"Baud : 9600     DTE Locked at: 9600"}},
        AnswerCase{"a_speed_with_a_comma_asks_for_the_locked_rate",
                   usual_paths("19,200") + Steps{{dte_question, "c"}, {locked_question, "38400\r"}},
                   "/bbs/node1/DOOR.SYS",
                   "38400",
                   {"Baud : 19,200   DTE Locked at: 38400"}},
        AnswerCase{"every_comma_goes",
                   usual_paths("115,200") + Steps{{dte_question, "c"}, {locked_question, "115,200\r"}},
                   "/bbs/node1/DOOR.SYS",
                   "115200",
                   {"Baud : 115,200  DTE Locked at: 115200"}},
        AnswerCase{"a_locked_rate_below_9600_is_no",
                   usual_paths("14400") + Steps{{dte_question, "c"}, {locked_question, "4800\r"}},
                   "/bbs/node1/DOOR.SYS",
                   "NO",
                   {"Baud : 14400"}},
        AnswerCase{"a_locked_rate_of_nothing_explains_again",
                   usual_paths("57600") + Steps{{dte_question, "c"},
                                                {locked_question, "0\r"},
                                                {dte_question, "c"},
                                                {locked_question, "19200\r"}},
                   "/bbs/node1/DOOR.SYS",
                   "19200",
                   {"DTE Locked at: 19200"}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST(installer_answers, names_are_kept_as_typed_and_host_codes_are_whole_numbers_in_range) {
    GameDir dir;
    InstallerRun run(dir);
    // A key other than Y or Q at the first question counts as one node. Host codes run from 1 to
    // 14, so "15", "2.5", "0", "six" and "-2" are refused and "6 " passes despite its blank. Both
    // names refused are 21 characters long, one over the limit; "Ann-Marie Josephine" has 19 and
    // passes, inner blank and all.
    ASSERT_TRUE(run.answer({{node_count_question, "x"},
                            {"Enter Host BBS Software: ", "15\r2.5\r0\rsix\r-2\r6 \r"},
                            {"Enter the Name of your BBS", "the Board of Ann\r"},
                            {"Enter SysOp's FIRST Name as", "Ann-Marie Josephine X\r"},
                            {"NAME MUST NOT EXCEED 20 CHARACTERS", "\r"},
                            {"Enter SysOp's FIRST Name as", "Ann-Marie Josephine\r"},
                            {"Enter SysOp's LAST Name as", "van der Berg-Smithers\r"},
                            {"NAME MUST NOT EXCEED 20 CHARACTERS", "\r"},
                            {"Enter SysOp's LAST Name as", "van der Berg\r"},
                            {game_question, dir.path().string() + "\r"},
                            {door_sys_question, "/bbs\r"},
                            {speed_question, "2400\r"},
                            {confirm_question, ""}}));
    EXPECT_TRUE(
        shows(run.screen(), {"BBS  : THE BOARD OF ANN", "Type : Other", "Sysop: Ann-Marie Josephine van der Berg"}));
    ASSERT_TRUE(run.answer(Steps{{"", "Y"}} + script_screens(1)));
    EXPECT_TRUE(run.quits());
    EXPECT_EQ(dir.read_file("_ZOLT1.CFG"),
              node_record("THE BOARD OF ANN", "Ann-Marie Josephine", "van der Berg", "/bbs/DOOR.SYS", "NO", 6));
}

// Node 2 refused: every question again from node 1, the node count kept.
TEST(installer_nodes, a_refused_confirmation_starts_again_at_node_1) {
    GameDir dir;
    const std::string game = dir.path().string();
    InstallerRun run(dir);
    // Used for both rounds with different names, so that a value left over from the refused round
    // would show up in the final records.
    const auto first_answers = [&](std::string_view bbs, std::string_view first) {
        return first_questions("2", bbs, first, "Berg") + Steps{{game_question, game + "\r"}};
    };
    // The node count "2.5" is taken as 2, though a host code written that way is refused. After
    // the "n" the next text is the host software question, which shows that the count is not asked
    // again.
    ASSERT_TRUE(run.answer(
        Steps{{node_count_question, "Y"}, {"Install How Many Nodes [1-9]:", "2.5\r"}} + first_answers("old", "Bob") +
        Steps{{door_sys_question, "/old/node1\r"}, {speed_question, "2400\r"}, {confirm_question, "Y"}} +
        script_screens(1) +
        Steps{{"DOOR.SYS is located for Node #2", "/old/node2\r"},
              {"your BBS Node #2 operates at.", "2400\r"},
              {"Is this correct for Node #2? [Y/N] ", "n"},
              {"Enter Host BBS Software: ", ""}}));
    EXPECT_TRUE(shows(run.screen(), {"1) WILDCAT!           8) PCBOARD", "7) SPITFIRE          14) ALL OTHERS"}));
    // Refusing node 2 does not undo node 1: its record from the first round stays on disk until
    // the second round confirms node 1 again.
    EXPECT_EQ(dir.read_file("_ZOLT1.CFG"), node_record("OLD", "Bob", "Berg", "/old/node1/DOOR.SYS", "NO", 2));
    EXPECT_FALSE(dir.exists("_ZOLT2.CFG"));

    ASSERT_TRUE(
        run.answer(first_answers("new", "Ann") +
                   Steps{{door_sys_question, "/new/node1\r"}, {speed_question, "2400\r"}, {confirm_question, ""}}));
    EXPECT_TRUE(shows(run.screen(), {"BBS  : NEW", "Type : VBBS", "Sysop: Ann Berg"}));
    ASSERT_TRUE(run.answer(Steps{{"", "Y"}} + script_screens(1) +
                           Steps{{"DOOR.SYS is located for Node #2", "/new/node2\r"},
                                 {"your BBS Node #2 operates at.", "2400\r"},
                                 {"Is this correct for Node #2? [Y/N] ", "Y"}} +
                           script_screens(2)));
    EXPECT_TRUE(run.quits());
    // The record is replaced, not added to: nothing of the "OLD" values may remain.
    EXPECT_EQ(dir.read_file("_ZOLT1.CFG"), node_record("NEW", "Ann", "Berg", "/new/node1/DOOR.SYS", "NO", 2));
    EXPECT_EQ(dir.read_file("_ZOLT2.CFG"), node_record("NEW", "Ann", "Berg", "/new/node2/DOOR.SYS", "NO", 2));
    EXPECT_FALSE(dir.exists("_ZOLT3.CFG"));
    EXPECT_EQ(dir.read_file("_ZOLT.PAT"), game + "/\r\n");
}

// A game directory gone after it was typed: the record cannot be written,
// and the report names the file asked for.
TEST(installer_nodes, a_game_directory_gone_before_the_files_ends_with_the_failure_report) {
    GameDir dir;
    const std::string game = dir.path().string() + "/gone";
    // The directory has to exist while the question is answered, or the installer would refuse it
    // there and never reach the writing.
    fs::create_directory(game);
    InstallerRun run(dir);
    ASSERT_TRUE(run.answer(Steps{{node_count_question, "N"}} + first_questions("1", "Board", "Ann", "Berg") +
                           Steps{{game_question, game + "\r"},
                                 {door_sys_question, "/bbs/node1\r"},
                                 {speed_question, "2400\r"},
                                 {confirm_question, ""}}));
    // Must come after the confirmation is on the screen and before the "Y" that starts the
    // writing. fs::remove throws on a directory that is not empty, so this also shows that
    // checking the answer left no file behind.
    fs::remove(game);
    ASSERT_TRUE(run.answer({{"", "Y"}}));
    EXPECT_EQ(run.session().wait_for_exit(), 1);
    // Standard error, on the terminal left black: the report runs over two rows.
    EXPECT_EQ(run.screen().row(23) + run.screen().row(24),
              "ZOLTSU: error 53: cannot create " + game + "/_ZOLT1.CFG: No such file or directory")
        << run.screen().dump();
    EXPECT_EQ(run.screen().row(1), "");
    EXPECT_FALSE(dir.exists("gone"));
}

// An answer wider than the box scrolls inside it and is kept whole.
TEST(installer_answers, a_long_answer_scrolls_within_the_box) {
    GameDir dir;
    InstallerRun run(dir);
    Screen& screen = run.screen();
    // 51 characters: 5 for "/bbs/", 40 letters and 6 for "/node1". That is more than the 38
    // columns of the field, yet with "/DOOR.SYS" it makes 60, below the limit of 75.
    const std::string drop_folder = "/bbs/" + std::string(40, 'n') + "/node1";
    ASSERT_TRUE(run.answer(Steps{{node_count_question, "N"}} + first_questions("1", "Board", "Ann", "Berg") +
                           Steps{{game_question, dir.path().string() + "\r"}, {door_sys_question, drop_folder}}));
    // Waits for the end of the answer, so that the field is not compared while keys are still
    // being echoed. In the full field a "<" in the first column marks the cut, and the last 37
    // characters fill the rest.
    ASSERT_TRUE(run.session().wait_for_local("nnnnnnn/node1")) << screen.dump();
    // "> " at column 21, the field from 23 to the box's edge at 60.
    EXPECT_EQ(text_at(screen, 13, 21, 40), "> <" + drop_folder.substr(drop_folder.size() - 37)) << screen.dump();
    // The box's edge and the background beyond the shadow must be untouched by the long answer.
    EXPECT_EQ(screen.cell(13, 61).text, "│");
    EXPECT_EQ(screen.cell(13, 64).text, "░");
    // Back to what fits: shown from its start, the rest of the field blank.
    run.session().type_local(std::string(20, '\b'));
    // 20 of the 51 characters are erased, which leaves 31, so 7 blanks must fill the field up to
    // 38. Without them, remains of the scrolled text would go unnoticed.
    const std::string fits = drop_folder.substr(0, drop_folder.size() - 20);
    const std::string field = "> " + fits + std::string(38 - fits.size(), ' ');
    // Polls the whole field because no single new text marks the end of the erasing; the screen
    // passes through several states on the way.
    ASSERT_TRUE(run.session().wait_until([&] { return text_at(screen, 13, 21, 40) == field; })) << screen.dump();
    // Types the 20 erased characters again, so the answer is once more the full folder.
    ASSERT_TRUE(run.answer(Steps{{"", drop_folder.substr(fits.size()) + "\r"},
                                 {speed_question, "2400\r"},
                                 {confirm_question, ""}}));
    // The confirmation shows the path's end within the box too.
    const std::string drop_file = drop_folder + "/DOOR.SYS";
    // "Path : <" takes 8 columns, which leaves 32 of the 40 for the end of the 60-character path.
    EXPECT_EQ(text_at(screen, 12, 21, 40), "Path : <" + drop_file.substr(drop_file.size() - 32)) << screen.dump();
    EXPECT_EQ(screen.cell(12, 61).text, "│") << screen.dump();
    ASSERT_TRUE(run.answer(Steps{{"", "Y"}} + script_screens(1)));
    EXPECT_TRUE(run.quits());
    // The cut concerns the display alone: the record holds the whole path.
    EXPECT_EQ(dir.read_file("_ZOLT1.CFG"),
              node_record("BOARD", "Ann", "Berg", drop_folder + "/DOOR.SYS", "NO", 1));
}

// The sysop's terminal closing ends the installer where it is.
TEST(installer_quit, a_closed_terminal_ends_it_writing_nothing) {
    GameDir dir;
    InstallerRun run(dir);
    ASSERT_TRUE(run.answer(Steps{{node_count_question, "N"}} + first_questions("1", "Board", "Ann", "Berg") +
                           Steps{{game_question, ""}}));
    // The installer is waiting at a question and no node has been confirmed, so there is nothing
    // it should have written.
    run.session().close_console();
    EXPECT_EQ(run.session().wait_for_exit(), 1);
    EXPECT_FALSE(dir.exists("_ZOLT1.CFG"));
}

// Quitting writes nothing more: what is left is the nodes already confirmed.
struct QuitCase {
    std::string name;
    Steps steps;  // "{dir}" is the game directory
    // True just for the case that confirms node 1 before quitting; the record and the script are
    // expected to exist or be missing together.
    bool first_node_written;
};

void PrintTo(const QuitCase& quit_case, std::ostream* out) { *out << quit_case.name; }

class installer_quit : public ::testing::TestWithParam<QuitCase> {};

TEST_P(installer_quit, ends_on_a_black_screen_writing_nothing_more) {
    GameDir dir;
    InstallerRun run(dir);
    Steps steps;
    for (const Step& step : GetParam().steps)
        steps.push_back({step.wait_for, with_dir(step.keys, dir.path().string())});
    ASSERT_TRUE(run.answer(steps));
    EXPECT_TRUE(run.quits());
    EXPECT_EQ(dir.exists("_ZOLT1.CFG"), GetParam().first_node_written);
    EXPECT_EQ(dir.exists("SAMPLE1.SH"), GetParam().first_node_written);
    EXPECT_FALSE(dir.exists("_ZOLT2.CFG"));
    // The file is missing even when node 1 has been installed: with two nodes to do, it is not
    // written before the second is finished.
    EXPECT_FALSE(dir.exists("_ZOLT.PAT"));
}

// Two nodes are chosen so that, after the first is confirmed, there is still a question at which
// to quit. The mark in the keys is filled in by the test.
const Steps to_the_speed = Steps{{node_count_question, "Y"}, {"Install How Many Nodes [1-9]:", "2\r"}} +
                           first_questions("1", "Board", "Ann", "Berg") +
                           Steps{{game_question, "{dir}\r"}, {door_sys_question, "/bbs/node1\r"}};

// A lone Q quits in either case of letter, even where free text is asked, so it is not taken as a
// BBS name. At the DTE question it is any key but C that is expected to quit, tried here with "x".
INSTANTIATE_TEST_SUITE_P(
    keys, installer_quit,
    ::testing::Values(QuitCase{"q_at_the_first_question", {{node_count_question, "q"}}, false},
                      QuitCase{"q_as_the_bbs_name",
                               {{node_count_question, "N"},
                                {"Enter Host BBS Software: ", "1\r"},
                                {"Enter the Name of your BBS", "q\r"}},
                               false},
                      QuitCase{"another_key_than_c_at_the_dte_question",
                               to_the_speed + Steps{{speed_question, "9600\r"}, {dte_question, "x"}}, false},
                      QuitCase{"q_at_the_confirmation",
                               to_the_speed + Steps{{speed_question, "2400\r"}, {confirm_question, "Q"}}, false},
                      QuitCase{"q_after_the_first_node",
                               to_the_speed + Steps{{speed_question, "2400\r"}, {confirm_question, "Y"}} +
                                   script_screens(1) + Steps{{"DOOR.SYS is located for Node #2", "Q\r"}},
                               true}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vorlund::harness::installer_test
