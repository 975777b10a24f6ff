// The maintenance menu, the way back to the hub, the two resets, the door
// sysop and the sysop's help.
#include "common/text.h"
#include "tests/e2e/sysop_visit.h"

namespace vorlund::harness::sysop_test {
namespace {

// Starts straight in the maintenance program, with nation 5 as the caller's own, since SysopVisit
// puts the hub's hand-over in place before the first screen.
TEST(sysop_menu, shows_three_columns_and_hands_back_to_the_hub) {
    SysopVisit visit;
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(at_menu(caller));
    const auto page = caller_page(*session);
    EXPECT_EQ(page->row(2), std::string(24, ' ') + "VORLUND SYSTEM MAINTENANCE");
    EXPECT_EQ(page->row(4), "1 - Reset Game                5 - Delete Game News         8 - View Players");
    EXPECT_EQ(page->row(5), "2 - Reset Winner File         6 - List Players             H - Help File");
    EXPECT_EQ(page->row(6), "3 - Edit Door Sysop           7 - Edit Players");
    // The third column begins after 59 characters: 19 for the label and 40 blanks here, and
    // likewise 14 + 16 + 20 + 9 in row 4, so Q stands below 8 and H.
    EXPECT_EQ(page->row(7), "4 - Write Game News" + std::string(40, ' ') + "Q - Quit");
    // The row comparisons above look at text alone, so the change of colour within an entry needs
    // its own checks.
    EXPECT_EQ(colour_at(*page, 4, 1), bright_white);
    EXPECT_EQ(colour_at(*page, 4, 5), bright_green);
    EXPECT_TRUE(session->local().contains("System Maint")) << session->local().dump();

    // at_menu has moved past the first prompt, so this one passes on a newly drawn menu and not on
    // the old one.
    caller.types("X");
    ASSERT_TRUE(at_menu(caller)) << "another key shows the menu again";
    caller.types("6");
    ASSERT_TRUE(caller.sees("OTHER NATIONS"));
    ASSERT_TRUE(caller.sees("] to continue "));
    caller.types("\r");
    ASSERT_TRUE(at_menu(caller));
    caller.types("Q");
    // The hub, back from the hand-over, goes straight to its main menu.
    ASSERT_TRUE(caller.sees(")ysop"));
    // The files are read while the hub waits at its menu, because quitting it removes the lock.
    // The first line is 1 for a hub that resumes a visit; the reset test below finds 0 there for a
    // hub that starts afresh.
    EXPECT_EQ(visit.dir.read_lines("_ZOLT.POS"), (std::vector<std::string>{"1", "_ZOLT1.CFG"}));
    EXPECT_EQ(visit.dir.read_file("_ZOLT.XYZ"), SysopVisit::lock());
    caller.types("Q");
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
}

TEST(sysop_reset_game, refused_changes_nothing) {
    SysopVisit visit;
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(at_menu(caller));
    // The reference is taken while the program waits for a key: the same game is written once more
    // and its bytes read back, so a later difference can come from the refused reset alone.
    const std::string nations = [&] {
        visit.game.write(visit.dir);
        return visit.dir.read_file("_ZOLT.PLA");
    }();
    ASSERT_TRUE(command(caller, "1", " RESET VORLUND ", " Reset Game (Y/N): "));
    // The answer is a single key without Enter, unlike the line inputs further down, which end in
    // "\r".
    caller.types("N");
    ASSERT_TRUE(at_menu(caller));
    EXPECT_EQ(visit.dir.read_file("_ZOLT.PLA"), nations);
}

TEST(sysop_reset_game, ends_the_game_and_the_next_hub_start_creates_a_new_one) {
    SysopVisit visit;
    // A second ruled nation shows that the reset reaches beyond the caller's own; both are looked
    // up again once the new game exists.
    visit.game.rule(9, "ANOTHER RULER", "THE GREEK");
    auto session = visit.start();
    // Written after start(), so that nothing start() puts in the directory can replace it.
    visit.dir.write_file("_ZOLT.WIN", "-\r\nan old winner\r\n");
    CallerLine caller(*session);
    ASSERT_TRUE(at_menu(caller));
    ASSERT_TRUE(command(caller, "1", " RESET VORLUND ", " Reset Game (Y/N): "));
    caller.types("y");

    // The launcher starts the hub of a fresh visit, which still finds the lock its own.
    ASSERT_TRUE(caller.sees("Version v7.00"));
    // This has to be checked before Enter is pressed at the title. The reset removes the player
    // file, and the hub creates the new one after that key.
    EXPECT_FALSE(visit.dir.exists("_ZOLT.PLA"));
    EXPECT_EQ(visit.dir.read_file("_ZOLT.XYZ"), SysopVisit::lock());
    EXPECT_EQ(visit.dir.read_lines("_ZOLT.POS"), (std::vector<std::string>{"0", "_ZOLT1.CFG"}));
    caller.types("\r");
    // The caller ruled nation 5 in the old game, so an unknown name here means the hub searched
    // the new player file.
    ASSERT_TRUE(caller.sees("Name Not Located"));
    EXPECT_EQ(visit.dir.record_count(), 24);
    for (int nation : {own_nation, 9}) EXPECT_EQ(visit.dir.read_player(nation).real_name.trimmed(), "UNKNOWN");
    // The list of winners outlives the game reset; it has a menu command of its own.
    EXPECT_EQ(visit.dir.read_lines("_ZOLT.WIN"), (std::vector<std::string>{"-", "an old winner"}));
    caller.types("N");
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
}

// The whole road from the BBS: the hub's (S)ysop key, the reset, the
// launcher and the new game's hub, all under the one visit's lock.
TEST(sysop_reset_game, keeps_the_game_locked_from_the_hub_to_the_new_game) {
    GameDir dir;
    Game game;
    game.rule(own_nation, sysop_name, "GENERAL X");
    game.write(dir);
    // Begins in the hub itself instead of with a prepared hand-over, so the lock under test is the
    // one the hub took for node 1.
    Session visit(dir, hub_test::node_visit(dir, 1, sysop_name));
    CallerLine caller(visit);
    // Plays a second caller on node 2 against the same directory. True needs both the in-use
    // message and exit code 0. The second session ends with the call, so the helper can be used at
    // several points of the first visit.
    const auto turned_away = [&dir] {
        Session other(dir, hub_test::node_visit(dir, 2, "SECOND CALLER"));
        const bool in_use = other.wait_for_caller("VORLUND is currently in use by JOHN SMITH on Node #1");
        return in_use && other.wait_for_exit() == 0;
    };
    ASSERT_TRUE(caller.logs_in());
    ASSERT_TRUE(caller.sees(")ysop"));
    caller.types("S");
    ASSERT_TRUE(at_menu(caller));
    EXPECT_TRUE(turned_away()) << "while the sysop is in the maintenance program";

    ASSERT_TRUE(command(caller, "1", " RESET VORLUND ", " Reset Game (Y/N): "));
    caller.types("Y");
    ASSERT_TRUE(caller.sees("Version v7.00"));
    // The riskiest moment for the lock: the old game is gone, the new one is not yet created, and
    // a different program has taken over.
    EXPECT_TRUE(turned_away()) << "at the new game's title";
    caller.types("\r");
    ASSERT_TRUE(caller.sees("Login [Y/N]: "));
    caller.types("N");
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));
    // Read after the exit: the caller declined the login, so nation 5 has no ruler in the new
    // game.
    EXPECT_EQ(dir.read_player(own_nation).real_name.trimmed(), "UNKNOWN");
}

TEST(sysop_reset_winners, leaves_the_placeholder_alone_after_yes) {
    struct Case {
        const char* answer;
        const char* file_after;
    };
    // Both passes get a visit of their own, so the file emptied by Y cannot affect another pass.
    for (const Case& c : {Case{"N", "-\r\nwinner one\r\nwinner two\r\n"}, Case{"Y", "-\r\n"}}) {
        SCOPED_TRACE(c.answer);
        SysopVisit visit;
        auto session = visit.start();
        visit.dir.write_file("_ZOLT.WIN", "-\r\nwinner one\r\nwinner two\r\n");
        CallerLine caller(*session);
        ASSERT_TRUE(at_menu(caller));
        ASSERT_TRUE(command(caller, "2", " RESET WINNER FILE ", " Reset Winner File [Y/N]: "));
        caller.types(c.answer);
        ASSERT_TRUE(at_menu(caller));
        // Compared byte for byte: N keeps all three lines, while Y keeps the leading "-" line with
        // its line end, so the file is neither deleted nor left at zero length.
        EXPECT_EQ(visit.dir.read_file("_ZOLT.WIN"), c.file_after);
    }
}

TEST(sysop_door_sysop, is_stored_as_typed_and_removed_by_an_empty_answer) {
    SysopVisit visit;
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(at_menu(caller));
    // The steps share one session and depend on their order: what one step stores is what the next
    // must show. "Ann Other" is stored in step one, shown in step two and removed there by a bare
    // Enter. The last step presses Enter when there is no name left to remove.
    struct Step {
        const char* answer;
        const char* shown_before;   // the current door sysop on the screen
        const char* stored;         // line 1 of _ZOLT.DAT afterwards
    };
    // The new game's door sysop is SYSOP; the last day stays as it was.
    for (const Step& step : {Step{"Ann Other\r", "SYSOP", "Ann Other"}, Step{"\r", "Ann Other", ""},
                             Step{"deadpool\r", "", "deadpool"}, Step{"\r", "deadpool", ""}, Step{"\r", "", ""}}) {
        SCOPED_TRACE(step.answer);
        ASSERT_TRUE(command(caller, "3", " EDIT DOOR SYSOP ", "Enter NEW SysOp [ENTER = NONE]: "));
        // With no door sysop the label would end in a blank that the screen row does not carry,
        // hence the trim.
        EXPECT_EQ(caller_page(*session)->row(4), trim_right(std::string("Current Door SysOp is: ") + step.shown_before));
        caller.types(step.answer);
        ASSERT_TRUE(at_menu(caller));
        EXPECT_EQ(visit.dir.read_lines("_ZOLT.DAT"), (std::vector<std::string>{step.stored, today}));
    }
}

TEST(sysop_help, plain_mode_lists_the_maintenance_help) {
    SysopVisit visit;
    // The door file and the handed-over state both have to say NG, and before start(), which
    // copies them into the visit.
    visit.door_sys.set(20, "NG");
    visit.graphics_mode = "NG";
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(at_menu(caller));
    caller.types("H");
    ASSERT_TRUE(caller.sees("Vorlund System Maintenance Help"));
    ASSERT_TRUE(caller.sees("VORLUND System Maintenance"));
    ASSERT_TRUE(caller.sees("More: ["));
    // N at the pager does not end the help at once: later text still arrives, and then a pause
    // that wants Enter.
    caller.types("N");
    ASSERT_TRUE(caller.sees("Money"));
    ASSERT_TRUE(caller.sees(std::string(26, ' ') + "* Press [ENTER] to continue *"));
    caller.types("\r");
    ASSERT_TRUE(at_menu(caller));
    // Searching from position 0 covers the whole visit, so the other help title must not have
    // appeared at any time.
    EXPECT_FALSE(caller.saw_since(0, "Vorlund - Help File"));
}

TEST(sysop_help, colour_mode_pages_the_maintenance_help) {
    SysopVisit visit;
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(at_menu(caller));
    caller.types("H");
    ASSERT_TRUE(caller.sees("Vorlund System Maintenance Help File"));
    ASSERT_TRUE(caller.sees("Scroll [D]own"));
    // Asked of the session because caller has already moved past the scroll hint and would miss
    // text drawn before it.
    EXPECT_TRUE(session->wait_for_caller("VORLUND System Maintenance")) << session->caller().dump();
    // Q leads straight back to the menu here, without the closing pause of plain mode.
    caller.types("Q");
    ASSERT_TRUE(at_menu(caller));
}

}  // namespace
}  // namespace vorlund::harness::sysop_test
