// Whole visits of the hub: a sysop's first local visit to a new game, a
// known ruler calling in on a new day, the roads out of the main menu, a
// visit returning from another program, and the end of a game.
#include <ostream>

#include "tests/e2e/hub_game.h"

namespace vorlund::harness::hub_test {
namespace {

using namespace std::chrono_literals;

// Drives the hub through a Session, either as a sysop at the local console or as a caller on a
// line, and compares the screens and the files a visit leaves behind. A test fills a GameDir first
// and starts the Session afterwards, so that the hub finds its game in place. Keys are typed once
// the prompt they answer has been seen, which makes the waits the clockwork of each test. Files
// read between two prompts catch a state that the next key would change, so those checks cannot be
// moved freely. The hub_known_ruler tests start from one prepared game; the others build their
// own.
const std::string three_news_blocks =
    game_news_block("261231", "December 31, 2026", {"Old news."}) +
    game_news_block("270101", "January 01, 2027", {"Today's news."}) +
    game_news_block("270102", "January 02, 2027", {"Tomorrow's news."});

// Both names must read UNKNOWN for a nation to count as vacant. The checks are EXPECTs that print
// the nation number, so a loop over several nations reports each one that fails.
void expect_vacant(const GameDir& dir, int nation) {
    const PlayerRecord record = dir.read_player(nation);
    EXPECT_EQ(record.real_name.trimmed(), "UNKNOWN") << nation;
    EXPECT_EQ(record.alias.trimmed(), "UNKNOWN") << nation;
}

// The directory gets the game news but no nations file, so the hub has to create the game itself.
// With Line::none there is no caller's side to read, and the whole dialogue runs over the local
// screen.
TEST(hub_visit, sysop_enrols_in_a_new_game_on_the_local_console) {
    GameDir dir;
    dir.write_file("_ZOLT.MSG", three_news_blocks);
    SessionOptions options;
    options.program = "ZOLT.EXE";
    options.arguments = {"/L"};
    options.line = Line::none;
    options.fake_time = game_clock();
    Session visit(dir, options);

    ASSERT_TRUE(visit.wait_for_local("Version v7.00")) << visit.local().dump();
    EXPECT_TRUE(visit.local().contains("██  ██   ████   █████")) << visit.local().dump();
    // A local visit has no node number: the second line of the lock is empty, where a caller on
    // node 1 would leave a 1.
    EXPECT_EQ(dir.read_file("_ZOLT.XYZ"), "SYSOP\r\n\r\n");
    EXPECT_EQ(dir.read_file("_ZOLT.VER"), "700\r\n");
    // This has to be read before the Return below, since that key lets the hub go on and create
    // the file.
    EXPECT_FALSE(dir.exists("_ZOLT.PLA")) << "the game is created after the title";
    visit.type_local("\r");

    ASSERT_TRUE(visit.wait_for_local("Login [Y/N]: ")) << visit.local().dump();
    EXPECT_TRUE(visit.local().contains("SECURITY STATUS: Name Not Located")) << visit.local().dump();
    visit.type_local("Y");

    ASSERT_TRUE(visit.wait_for_local("Rule Which Country -> ")) << visit.local().dump();
    EXPECT_TRUE(visit.local().contains(">>> Country Availability List <<<"));
    EXPECT_TRUE(visit.local().contains("#  3 England        #  9 Greece         # 15 Israel         # 21 Iraq"))
        << visit.local().dump();
    // The country number may have two digits and is ended with Return, unlike the single keys Y
    // and 3 around it.
    visit.type_local("3\r");

    ASSERT_TRUE(visit.wait_for_local("Select 1-3: ")) << visit.local().dump();
    EXPECT_TRUE(visit.local().contains("1 - SYSOP"));
    EXPECT_TRUE(visit.local().contains("2 - BBS Alias = (NONE)"));
    visit.type_local("3");
    ASSERT_TRUE(visit.wait_for_local("Enter Alias (5 - 25 Characters)")) << visit.local().dump();
    // Typed in small letters on purpose: the menu and the saved record below must show VIPER.
    visit.type_local("viper\r");
    ASSERT_TRUE(visit.wait_for_local("You're the NEW Ruler of England")) << visit.local().dump();

    // A ruler who has just enrolled sees every block of the game news, each
    // on a screen of its own.
    for (const char* title : {"December 31, 2026", "January 01, 2027", "January 02, 2027"}) {
        // The wait names the date of the block, so a Return is typed for the screen it belongs to.
        // The three blocks are dated the day before, the day of and the day after the visit, and a
        // new ruler gets even the oldest.
        ASSERT_TRUE(visit.wait_for_local(std::string("Vorlund News for ") + title)) << visit.local().dump();
        EXPECT_TRUE(visit.local().contains("Vorlund Game News"));
        visit.type_local("\r");
    }

    ASSERT_TRUE(visit.wait_for_local("(S)ysop: ")) << visit.local().dump();
    EXPECT_TRUE(visit.local().contains("President VIPER Of England")) << visit.local().dump();
    EXPECT_TRUE(visit.local().contains(
        "(P)roceed, (Q)uit, (I)ntelligence, (O)pponents, (W)inners, (M)ail Room, (H)elp"));
    EXPECT_FALSE(visit.local().contains("International Mail"));
    // Menu keys are typed in small letters here and in capitals in other tests; both must work.
    visit.type_local("w");
    ASSERT_TRUE(visit.wait_for_local(" NO WINNERS YET")) << visit.local().dump();
    EXPECT_TRUE(visit.local().contains("VORLUND WORLD LEADERS"));
    visit.type_local("\r");
    ASSERT_TRUE(visit.wait_for_local("(S)ysop: ")) << visit.local().dump();
    visit.type_local("h");
    ASSERT_TRUE(visit.wait_for_local("Scroll [D]own")) << visit.local().dump();
    EXPECT_TRUE(visit.local().contains("Vorlund Help File"));
    visit.type_local("q");
    ASSERT_TRUE(visit.wait_for_local("(S)ysop: ")) << visit.local().dump();
    visit.type_local("q");
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_TRUE(visit.local().contains("« Closing Door and Returning you to DOS »")) << visit.local().dump();

    const PlayerRecord england = dir.read_player(3);
    EXPECT_EQ(england.real_name.trimmed(), "SYSOP");
    // The alias is stored padded with spaces to 25 characters: 5 for VIPER and 20 spaces.
    // Comparing stored() checks the padding, which trimmed() would hide.
    EXPECT_EQ(england.alias.stored(), "VIPER" + std::string(20, ' '));
    EXPECT_EQ(england.country.trimmed(), "England");
    EXPECT_EQ(england.population, 75);
    EXPECT_EQ(england.state_of_the_nation, 17);
    // The sysop quit without proceeding, so the day's 5 turns are all left.
    EXPECT_EQ(england.turns_left, 5);
    EXPECT_EQ(england.last_played.stored(), today);
    EXPECT_EQ(england.war_declared_flags.stored(), std::string(30, 'N'));
    EXPECT_EQ(england.money, 25);
    EXPECT_EQ(dir.record_count(), 24);
    // A sample of the other records: the neighbours of nation 3, where a record written at a wrong
    // offset would show, and the first and last of the 24.
    for (int nation : {1, 2, 4, 24}) expect_vacant(dir, nation);

    // Some entries begin with a line feed that belongs to the stored line, so the expected text
    // has to carry it too.
    EXPECT_EQ(dir.read_lines("_ZOLT.NWS"),
              (std::vector<std::string>{"\n" + today, "THERE IS PEACE IN THE WORLD! - New Game Started",
                                        "\n> VIPER is the New Ruler of England!"}));
    EXPECT_EQ(dir.read_lines("_ZOLT.DAT"), (std::vector<std::string>{"SYSOP", today}));
    EXPECT_EQ(dir.read_file("_ZOLT.VER"), "700\r\n");
    EXPECT_EQ(dir.read_file("_ZOLT.WIN"), "-\r\n");
    // Showing the news must leave the file as it was, byte for byte.
    EXPECT_EQ(dir.read_file("_ZOLT.MSG"), three_news_blocks);
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));
    EXPECT_FALSE(dir.exists("_ZOLTMSG.003")) << "an empty mailbox is removed at login";
}

// The drop file says NG in field 20, and that alone sets this caller apart from the usual one. The
// walk covers title, login, menu and help file, so that each of them is drawn without colour.
TEST(hub_visit, a_caller_without_colour_gets_plain_screens) {
    GameDir dir;
    Game game;
    game.rule(12, "TEST CALLER", "EL JEFE");
    game.write(dir);
    Session visit(dir, remote_visit(dir, DoorSys{}.set(20, "NG")));
    CallerLine caller(visit);
    ASSERT_TRUE(caller.sees("|                               Version v7.00                                |"));
    caller.types("\r");
    ASSERT_TRUE(caller.sees("Access Confirmed"));
    ASSERT_TRUE(caller.sees("President EL JEFE Of Cuba"));
    ASSERT_TRUE(caller.sees(std::string(79, '-')));
    ASSERT_TRUE(caller.sees(")elp"));
    caller.types("H");
    ASSERT_TRUE(caller.sees("Vorlund - Help File"));
    ASSERT_TRUE(caller.sees("More: ["));
    caller.types("N");
    ASSERT_TRUE(caller.sees("] to continue "));
    caller.types("\r");
    ASSERT_TRUE(caller.sees(")elp"));
    caller.types("Q");
    EXPECT_EQ(visit.wait_for_exit(), 0);
    // The raw bytes are searched after the exit, so the closing text is covered as well. One
    // escape byte anywhere in the visit fails the test.
    EXPECT_EQ(visit.caller_bytes().find('\x1b'), std::string::npos) << "no escape sequence at all";
}

// A known ruler on a new day, with mail and game news waiting, takes a turn.
class hub_known_ruler : public ::testing::Test {
protected:
    // Yesterday's date with 0 turns and some flags set makes the daily reset visible, as each of
    // these must change at login. The 11 kills are one short of the 12 with which the hub_game_end
    // tests win, so the game goes on. The news already holds two lines, from which the tests count
    // what a visit adds.
    void SetUp() override {
        PlayerRecord& canada = game.rule(5, "TEST CALLER", "GENERAL X");
        canada.last_played = yesterday;
        canada.turns_left = 0;
        canada.kills = 11;
        canada.war_declared_flags = "YNYN";
        canada.propaganda_sent_flags = "NNY";
        game.last_day = yesterday;
        game.news = {"\n" + yesterday, "THERE IS PEACE IN THE WORLD! - New Game Started"};
        game.write(dir);
        dir.write_file("_ZOLT.MSG", three_news_blocks);
        dir.write_file("_ZOLTMSG.005", "\xFF\r\nmail\r\n");
    }

    // From the title to the main menu.
    void log_in(CallerLine& caller) {
        // A failed ASSERT leaves just this helper, not the test that called it. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE, without which they would play on from the
        // wrong screen.
        ASSERT_TRUE(caller.sees("Version v7.00"));
        EXPECT_EQ(dir.read_file("_ZOLT.XYZ"), remote_lock);
        caller.types("\r");
        ASSERT_TRUE(caller.sees("Access Confirmed"));
        ASSERT_TRUE(caller.sees("Vorlund News for January 01, 2027"));
        caller.types("\r");
        ASSERT_TRUE(caller.sees("Vorlund News for January 02, 2027"));
        caller.types("\r");
        ASSERT_TRUE(caller.sees("You have International Mail!"));
        ASSERT_TRUE(caller.sees(")elp"));
    }

    // GoogleTest builds a new fixture object for each test, so no test sees another's files. The
    // members outlive the Session, which is a local of the test body. The game is kept beside the
    // directory so that a test can change a nation and write it again.
    GameDir dir;
    Game game;
};

// Without ZOLT-1.OVL the hand-over fails with error 53, file not found, after the hub has saved
// its state. The test can then read what the turn program would have been given.
TEST_F(hub_known_ruler, gets_the_days_turns_and_proceeds_to_a_missing_turn_program) {
    dir.remove("ZOLT-1.OVL");
    Session visit(dir, remote_visit(dir));
    CallerLine caller(visit);
    ASSERT_NO_FATAL_FAILURE(log_in(caller));
    // Position 0 makes the search cover everything the caller has been sent so far.
    EXPECT_FALSE(caller.saw_since(0, "December 31, 2026")) << "yesterday's game news is not shown";
    EXPECT_FALSE(caller.saw_since(0, "ysop")) << "a caller who is no sysop is not offered the key";

    // Read at the menu, before P spends a turn: login has raised the count from 0 to 5, and the
    // hand-over will bring it down to 4.
    const PlayerRecord at_menu = dir.read_player(5);
    EXPECT_EQ(at_menu.turns_left, 5);
    EXPECT_EQ(at_menu.last_played.stored(), today);
    EXPECT_EQ(at_menu.war_declared_flags.stored(), std::string(30, 'N'));
    EXPECT_EQ(at_menu.propaganda_sent_flags.stored(), std::string(30, 'N'));

    caller.types("p");
    ASSERT_TRUE(caller.sees("Implementing Policies..."));
    ASSERT_TRUE(visit.wait_for_local("Error  53 at Location Main Menu")) << visit.local().dump();
    EXPECT_TRUE(visit.local().contains("PROGRAM FAILURE! in VORLUND - Please notify SYSOP"));
    EXPECT_EQ(visit.wait_for_exit(), 0);

    // Two lines come from SetUp, the date from the login on a new day, and the headline from the
    // first turn taken.
    EXPECT_EQ(dir.read_lines("_ZOLT.NWS"),
              (std::vector<std::string>{"\n" + yesterday, "THERE IS PEACE IN THE WORLD! - New Game Started",
                                        "\n" + today, "\n> Canada's President, GENERAL X, is ready for WAR!"}));
    EXPECT_EQ(dir.read_lines("_ZOLT.DAT"), (std::vector<std::string>{"SYSOP", today}));
    EXPECT_EQ(dir.read_lines("_ZOLT.POS"), (std::vector<std::string>{"1", "_ZOLT1.CFG"}));
    const auto state = dir.read_lines("_ZOLT.TMP");
    // This must stop the test when lines are missing, because the indexes below would otherwise
    // run past the end of the vector. They count from 0, and numbers are stored with a space on
    // either side.
    ASSERT_EQ(state.size(), 12u);
    EXPECT_EQ(state[0], "_ZOLT1.CFG");
    EXPECT_EQ(state[1], today);
    EXPECT_EQ(state[3], " 5 ");    // own_record_number
    EXPECT_EQ(state[4], " 1 ");    // turn_in_progress
    EXPECT_EQ(state[5], " 1 ");    // war_news_posted
    EXPECT_EQ(state[7], "GR");
    EXPECT_EQ(state[9], " 1 ");    // mail_waiting
    EXPECT_EQ(state[11], " 1 ");   // news_shown
    EXPECT_EQ(dir.read_player(5).turns_left, 4) << "the hand-over saves the spent turn";
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));
    EXPECT_EQ(dir.read_file("_ZOLTMSG.005"), "\xFF\r\nmail\r\n");
    EXPECT_EQ(dir.temporaries(), std::vector<std::string>{}) << "the error trap's end is the visit's end";
}

// Shows a hand-over that succeeds and takes no turn. The same state lines that hold 1 after P, for
// the turn and the headline, must hold 0 here.
TEST_F(hub_known_ruler, hands_over_to_the_mail_room_keeping_the_lock) {
    write_stand_in(dir, "ZOLT-M.OVL");
    Session visit(dir, remote_visit(dir));
    CallerLine caller(visit);
    ASSERT_NO_FATAL_FAILURE(log_in(caller));
    caller.types("M");
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_EQ(dir.read_file("handed.txt"), "1\n_ZOLT1.CFG\n");
    // The lock as it stood while the other program ran: still this caller's, so another node could
    // not slip in between the two programs.
    EXPECT_EQ(dir.read_file("lock_seen.txt"), remote_lock);
    const auto state = dir.read_lines("_ZOLT.TMP");
    ASSERT_EQ(state.size(), 12u);
    EXPECT_EQ(state[4], " 0 ") << "no turn is in progress";
    EXPECT_EQ(state[5], " 0 ") << "the headline waits for the first turn";
    EXPECT_EQ(state[10], " 0 ");   // mailbox_read
    EXPECT_EQ(state[11], " 1 ");
}

// SetUp has already written the game, so the changed nation has to be written again before the
// Session starts. With last_played set to today the login gives no new turns, and the -3 reaches
// the menu.
TEST_F(hub_known_ruler, out_of_turns_is_told_and_the_menu_comes_back) {
    game.nation(5).last_played = today;
    game.nation(5).turns_left = -3;
    game.write(dir);
    Session visit(dir, remote_visit(dir));
    CallerLine caller(visit);
    ASSERT_TRUE(caller.logs_in());
    ASSERT_TRUE(caller.sees("Vorlund News for January 01, 2027"));
    caller.types("\r");
    ASSERT_TRUE(caller.sees("Vorlund News for January 02, 2027"));
    caller.types("\r");
    ASSERT_TRUE(caller.sees(")elp"));
    caller.types("P");
    ASSERT_TRUE(caller.sees("You're out of Turns for today!"));
    ASSERT_TRUE(caller.sees(")elp"));
    // Read once the menu is back, since the corrected count is saved on the way there.
    EXPECT_EQ(dir.read_player(5).turns_left, 0) << "a negative count is saved as 0 at the next pass";
    caller.types("Q");
    EXPECT_EQ(visit.wait_for_exit(), 0);
    // Two lines from SetUp and the date of the new day make 3; a headline would make 4.
    EXPECT_EQ(dir.read_lines("_ZOLT.NWS").size(), 3u) << "no WAR headline without a turn";
}

TEST_F(hub_known_ruler, returning_from_another_program_goes_straight_to_the_menu) {
    // Own nation 5, a turn taken, mail waiting, the game news shown.
    HandedState state;
    // The state names the same old day as the game's files, so a day change handled on this path
    // would show up in the news and in the record.
    state.last_day = yesterday;
    // Taken as seconds after midnight, 40000 is 11:06:40, later than the 10:00 of the hub's clock,
    // so the time limit does not end the visit.
    state.logoff_time = 40000;
    state.mail_waiting = 1;
    Session visit(dir, handed_over(dir, "ZOLT-P.OVL", state));
    CallerLine caller(visit);
    ASSERT_TRUE(caller.sees("You have International Mail!"));
    ASSERT_TRUE(caller.sees(")elp"));
    EXPECT_FALSE(caller.saw_since(0, "Version v7.00"));
    EXPECT_FALSE(caller.saw_since(0, "Vorlund News for")) << "the game news was shown earlier in the visit";
    caller.types("P");
    // The nation still has the 0 turns of SetUp, as returning from a program is not a login and
    // brings no new ones.
    ASSERT_TRUE(caller.sees("You're out of Turns for today!"));
    caller.types("Q");
    EXPECT_EQ(visit.wait_for_exit(), 0);
    // The marker is written on the way to the title, which this start skips.
    EXPECT_FALSE(dir.exists("_ZOLT.VER"));
    EXPECT_EQ(dir.read_lines("_ZOLT.NWS").size(), 2u) << "no day-change line and no headline";
    EXPECT_EQ(dir.read_player(5).last_played.stored(), yesterday) << "no login, no daily reset";
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));
}

// Two names open the sysop menu, that of the node's sysop and that of the door's sysop, and each
// must match in case. In the last case both names are empty and so equal, yet the key must stay
// closed.
TEST(hub_visit, sysop_key_follows_the_names_exactly) {
    struct Case {
        const char* user_name;
        const char* door_sysop_name;
        bool offered;
    };
    // The node's sysop is JOHN SMITH (the harness's node configuration).
    for (const Case& c : {Case{"JOHN SMITH", "SYSOP", true}, Case{"John Smith", "SYSOP", false},
                          Case{"TEST CALLER", "TEST CALLER", true}, Case{"TEST CALLER", "Test Caller", false},
                          // A game without a door sysop lets in no caller the BBS passed no name for.
                          Case{"", "", false}}) {
        // Names the case in a failure message. A failed ASSERT in the loop ends the whole test, so
        // the cases after it do not run.
        SCOPED_TRACE(std::string(c.user_name) + " / " + c.door_sysop_name);
        GameDir dir;
        Game game;
        game.rule(1, c.user_name, "SOMEBODY");
        game.door_sysop_name = c.door_sysop_name;
        game.write(dir);
        // With the sysop program gone, an accepted S shows itself as error 53, while a refused S
        // leads back to the menu.
        dir.remove("ZOLT-S.OVL");
        Session visit(dir, remote_visit(dir, DoorSys{}.set(10, c.user_name)));
        CallerLine caller(visit);
        ASSERT_TRUE(caller.sees("Version v7.00"));
        caller.types("\r");
        ASSERT_TRUE(caller.sees(")elp"));
        const std::size_t after_menu_line = caller.mark();
        // Waits for the end of the prompt before looking for the sysop key. Checked earlier, a
        // missing key could simply be text that had not arrived yet.
        ASSERT_TRUE(caller.sees(": "));
        EXPECT_EQ(caller.saw_since(after_menu_line, ")ysop"), c.offered);
        caller.types("S");
        if (c.offered) {
            ASSERT_TRUE(visit.wait_for_local("Error  53 at Location Main Menu")) << visit.local().dump();
        } else {
            ASSERT_TRUE(caller.sees(")elp"));
            caller.types("Q");
        }
        EXPECT_EQ(visit.wait_for_exit(), 0);
    }
}

// Game news files the viewer must get through.
struct NewsCase {
    const char* name;
    std::string file;
    // One entry for each screen that waits for Return, holding a line to be seen on it. When
    // empty, the login must lead straight to the menu.
    std::vector<std::string> shown;
    // Whether the news file still exists after the visit.
    bool file_kept;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name; without it a
// failure would show the bytes of the struct.
void PrintTo(const NewsCase& one, std::ostream* out) { *out << one.name; }

class hub_game_news : public ::testing::TestWithParam<NewsCase> {};

// The hub must get through a damaged news file without stopping at its error screen. The login and
// the final Q are the same for each case, so a viewer that hangs or asks for one Return too many
// fails at a wait.
TEST_P(hub_game_news, shows_what_there_is_and_reaches_the_menu) {
    GameDir dir;
    Game game;
    game.rule(5, "TEST CALLER", "GENERAL X");
    game.write(dir);
    dir.write_file("_ZOLT.MSG", GetParam().file);
    Session visit(dir, remote_visit(dir));
    CallerLine caller(visit);
    ASSERT_TRUE(caller.logs_in());
    for (const auto& line : GetParam().shown) {
        ASSERT_TRUE(caller.sees(line));
        ASSERT_TRUE(caller.sees("] to continue "));
        caller.types("\r");
    }
    ASSERT_TRUE(caller.sees(")elp"));
    caller.types("Q");
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_FALSE(visit.local().contains("PROGRAM FAILURE")) << visit.local().dump();
    EXPECT_EQ(dir.exists("_ZOLT.MSG"), GetParam().file_kept);
}

// A file of a single marker byte is removed, while a file without a marker is kept though nothing
// of it is shown. A block that breaks off still shows the text it has. A marker byte on a line of
// its own inside a block must not hide the text after it. The names become part of the test names,
// where GoogleTest allows letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    files, hub_game_news,
    ::testing::Values(
        NewsCase{"one_byte", "\xFF", {}, false},
        NewsCase{"no_marker", "just a line\r\n", {}, true},
        NewsCase{"block_cut_short",
                 "\xFF\r\n270101\r\n 6 \r\nVorlund News for January 01, 2027\r\n\r\nFirst line.\r\n",
                 {"First line."}, true},
        NewsCase{"marker_alone_inside_a_block",
                 game_news_block("270101", "January 01, 2027", {"Before.", "\xFF", "After."}),
                 {"After."}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The winners' line of GENERAL X, TEST CALLER of Canada, today.
std::string canada_winner_line() {
    // Alias and real name are padded to 25 columns each: 9 + 16 for GENERAL X and 11 + 14 for TEST
    // CALLER. One space separates the two, and the country follows the second directly.
    return today + "   " + "GENERAL X" + std::string(16, ' ') + " " + "TEST CALLER" + std::string(14, ' ') + "Canada";
}

// One Session spans two runs of the hub: the one that ends the game and the one started after it.
// The second ruler is there to show that the other nations are cleared too, not just the winner's.
TEST(hub_game_end, the_winner_is_listed_and_a_new_game_begins) {
    GameDir dir;
    Game game;
    PlayerRecord& canada = game.rule(5, "TEST CALLER", "GENERAL X");
    canada.kills = 12;
    game.rule(9, "ANOTHER RULER", "THE GREEK");
    game.write(dir);
    Session visit(dir, remote_visit(dir));
    CallerLine caller(visit);
    ASSERT_TRUE(caller.logs_in());
    ASSERT_TRUE(caller.sees("You are the new WORLD LEADER!"));
    ASSERT_TRUE(caller.sees("] to continue "));
    // The game is over before the screen waits.
    const std::string winner = canada_winner_line();
    // The winner goes below the dash of the empty list, and the nations file is already gone while
    // the screen still waits for its key.
    EXPECT_EQ(dir.read_lines("_ZOLT.WIN"), (std::vector<std::string>{"-", winner}));
    EXPECT_FALSE(dir.exists("_ZOLT.PLA"));
    caller.types("\r");

    // The launcher starts the hub afresh; the lock went with the visit.
    ASSERT_TRUE(caller.sees("Version v7.00"));
    EXPECT_EQ(dir.read_lines("_ZOLT.WIN"), (std::vector<std::string>{"-", winner}));
    // The new game is made after the title, so at this point there is still no nations file.
    EXPECT_FALSE(dir.exists("_ZOLT.PLA"));
    EXPECT_EQ(dir.read_file("_ZOLT.XYZ"), remote_lock);
    // The first line is 0 here, where a hand-over writes 1: the hub starts with a fresh visit and
    // its title, not at the menu.
    EXPECT_EQ(dir.read_lines("_ZOLT.POS"), (std::vector<std::string>{"0", "_ZOLT1.CFG"}));
    caller.types("\r");

    // The winner is a stranger to the new game and has to enrol like anyone else.
    ASSERT_TRUE(caller.sees("Name Not Located"));
    expect_vacant(dir, 9);
    EXPECT_EQ(dir.read_lines("_ZOLT.NWS").size(), 2u) << "the news of the old game is gone";
    caller.types("Y");
    ASSERT_TRUE(caller.sees("Rule Which Country -> "));
    caller.types("5\r");
    ASSERT_TRUE(caller.sees("Select 1-3: "));
    // Choice 1 takes the real name as the alias, which is why the record below holds TEST CALLER
    // and not the old GENERAL X.
    caller.types("1");
    ASSERT_TRUE(caller.sees(")elp"));
    caller.types("W");
    ASSERT_TRUE(caller.sees(winner));
    ASSERT_TRUE(caller.sees("] to continue "));
    caller.types("\r");
    ASSERT_TRUE(caller.sees(")elp"));
    caller.types("Q");
    EXPECT_EQ(visit.wait_for_exit(), 0);
    // The same caller rules the same nation again, so 0 kills instead of 12 proves the record is
    // new.
    EXPECT_EQ(dir.read_player(5).kills, 0);
    EXPECT_EQ(dir.read_player(5).alias.trimmed(), "TEST CALLER");
    // Still the dash and one winner: starting a new game keeps the list and does not add the
    // winner twice.
    EXPECT_EQ(dir.read_lines("_ZOLT.WIN").size(), 2u);
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));
}

// A winner back from the turn that won, who hangs up on the winner screen
// (a hang-up then saves the own record): the game has ended all the same,
// and nothing of the old game comes back.
TEST(hub_game_end, a_hang_up_on_the_winner_screen_still_ends_the_game) {
    GameDir dir;
    Game game;
    game.rule(5, "TEST CALLER", "GENERAL X").kills = 12;
    game.rule(9, "ANOTHER RULER", "THE GREEK");
    game.write(dir);
    {
        // The hub is entered as if from ZOLT-P.OVL, without title or login, so the win has to be
        // noticed on the returning path as well.
        Session visit(dir, handed_over(dir, "ZOLT-P.OVL", HandedState{}));
        CallerLine caller(visit);
        ASSERT_TRUE(caller.sees("You are the new WORLD LEADER!"));
        ASSERT_TRUE(caller.sees("] to continue "));
        // The sysop's status bar, with the area as the hub holds it (no
        // screen of this program set one), drawn for the sysop alone: the
        // caller's line has the one form feed of the screen.
        ASSERT_TRUE(visit.wait_for_local("You are the new WORLD LEADER!"));
        EXPECT_TRUE(visit.local().row(24).starts_with(" TEST CALLER")) << visit.local().dump();
        EXPECT_NE(visit.local().row(24).find("VORLUND v7.00"), std::string::npos);
        EXPECT_EQ(visit.local().row(25), " [F10]=Force Off                                           Area:");
        // Counted in the caller's raw bytes: a second form feed would mean that drawing the status
        // bar had also reached the caller's line.
        EXPECT_EQ(std::count(visit.caller_bytes().begin(), visit.caller_bytes().end(), '\f'), 1);
        visit.hang_up();
        EXPECT_EQ(visit.wait_for_exit(), 0);
    }
    EXPECT_EQ(dir.read_lines("_ZOLT.WIN"), (std::vector<std::string>{"-", canada_winner_line()}));
    EXPECT_FALSE(dir.exists("_ZOLT.PLA")) << "no end of the visit writes the winner's nation back";
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));

    // The first Session has ended with its block, so this start finds the directory as the hang-up
    // left it.
    Session next(dir, remote_visit(dir));
    CallerLine caller(next);
    ASSERT_TRUE(caller.asked_to_enrol()) << "the next start makes a new game";
    EXPECT_EQ(dir.record_count(), 24);
    // Nation 5 is the one a late save would have brought back, and nation 9 shows that the rest of
    // the old game is gone as well.
    expect_vacant(dir, 5);
    expect_vacant(dir, 9);
    caller.types("N");
    EXPECT_EQ(next.wait_for_exit(), 0);
}

}  // namespace
}  // namespace vorlund::harness::hub_test
