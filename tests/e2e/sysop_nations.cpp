// The nation viewer and editor: the record screen, browsing round the 24
// nations, deleting a nation and setting its turns, the caller's own
// nation included.
#include "common/text.h"
#include "tests/e2e/sysop_visit.h"

namespace vorlund::harness::sysop_test {
namespace {

// The tail of the editor's prompt. Seeing it means the record above it has been drawn and the
// editor is waiting for a key.
const std::string edit_prompt = "]uit: ";

// A row of the record screen: the right cell starts in column 44.
std::string cells(const std::string& left_label, const std::string& left_value, const std::string& right_label,
                  const std::string& right_value) {
    // Labels are 13 characters long, so 13 + 30 = 43 puts the right cell in column 44. The trim
    // matches screen rows, which carry no trailing blanks, as when the right value is empty.
    return trim_right(left_label + pad_right(left_value, 30) + right_label + right_value);
}

// The title row of the record screen shown last.
std::string record_title(const Session& session) { return caller_page(session)->row(1); }

// Puts each test into the editor at nation 1, with nation 2 ruled by NUMBER TWO and nation 5 by
// the caller. A fatal failure in SetUp keeps the test body from running.
class sysop_editor : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before start(), which writes the game to disk.
        visit.game.rule(2, "SECOND RULER", "NUMBER TWO");
        session = visit.start();
        caller = std::make_unique<CallerLine>(*session);
        ASSERT_TRUE(at_menu(*caller));
        caller->types("7");
        ASSERT_TRUE(caller->sees(edit_prompt));
    }

    ::testing::AssertionResult press(std::string_view keys) {
        // Suits keys and answers that lead back to the editor's prompt. C and D ask a question
        // first, and Q leaves, so those are typed directly.
        caller->types(keys);
        return caller->sees(edit_prompt);
    }

    // Leaves the editor and the program; the hub's main menu then ends the visit.
    void leave() {
        // Three keys for three levels: editor, maintenance menu, hub. This works while the caller
        // still rules a nation; otherwise the second Q ends the visit. A failed ASSERT returns
        // from this helper but not from the test that called it.
        caller->types("Q");
        ASSERT_TRUE(at_menu(*caller));
        caller->types("Q");
        ASSERT_TRUE(caller->sees(")ysop"));
        caller->types("Q");
        EXPECT_EQ(session->wait_for_exit(), 0);
    }

    // The order matters: members are destroyed in reverse, so the caller line goes before the
    // session it types into, and the session before the directory it runs in.
    SysopVisit visit;
    std::unique_ptr<Session> session;
    std::unique_ptr<CallerLine> caller;
};

TEST_F(sysop_editor, browses_round_the_nations_both_ways) {
    EXPECT_EQ(record_title(*session), " UNKNOWN - N.America - #1");
    // From nation 1, P wraps round to 24, and N from there wraps back to 1.
    ASSERT_TRUE(press("P"));
    EXPECT_EQ(record_title(*session), " UNKNOWN - Saudi Arabia - #24");
    ASSERT_TRUE(press("N"));
    EXPECT_EQ(record_title(*session), " UNKNOWN - N.America - #1");
    ASSERT_TRUE(press("N"));
    // The title carries the ruler's alias, not the real name SECOND RULER.
    EXPECT_EQ(record_title(*session), " NUMBER TWO - S.America - #2");
    ASSERT_TRUE(press("X"));
    EXPECT_EQ(record_title(*session), " NUMBER TWO - S.America - #2") << "another key shows the same nation";
}

TEST_F(sysop_editor, sets_the_turns_of_a_nation_at_once) {
    ASSERT_TRUE(press("N"));
    struct Case {
        const char* answer;
        int turns;
    };
    // The order counts: the empty answer must keep the 7 set just before it. Negative turns are
    // accepted, 2.5 is stored as 2, and a word counts as 0.
    for (const Case& c : {Case{"7\r", 7}, Case{"\r", 7}, Case{"-2\r", -2}, Case{"2.5\r", 2}, Case{"lots\r", 0}}) {
        SCOPED_TRACE(c.answer);
        caller->types("C");
        ASSERT_TRUE(caller->sees("Enter number of turns left: "));
        ASSERT_TRUE(press(c.answer));
        // Read from disk while the editor is still open, which proves that the change is saved at
        // once and not on leaving.
        EXPECT_EQ(visit.dir.read_player(2).turns_left, c.turns);
        // Numbers that are not negative are shown with a blank in place of the sign: 7 gives " 7",
        // -2 gives "-2".
        const std::string shown = (c.turns < 0 ? "" : " ") + std::to_string(c.turns);
        // The left cell fills 43 columns and the 44th is the blank that opens the right label, so
        // the tax status beside it plays no part.
        EXPECT_EQ(caller_page(*session)->row(5).substr(0, 44), pad_right(" Turns      :" + shown, 43) + " ");
    }
}

TEST_F(sysop_editor, deletes_a_nation_and_starts_again_at_nation_one) {
    // Mail for nation 2, which must disappear together with its ruler.
    visit.dir.write_file("_ZOLTMSG.002", "\xFF\r\nmail\r\n");
    ASSERT_TRUE(press("N"));
    caller->types("D");
    ASSERT_TRUE(caller->sees("] ?: "));
    ASSERT_TRUE(press("N"));
    EXPECT_EQ(visit.dir.read_player(2).alias.trimmed(), "NUMBER TWO") << "only Y deletes";
    caller->types("D");
    ASSERT_TRUE(caller->sees("] ?: "));
    ASSERT_TRUE(press("Y"));
    EXPECT_EQ(record_title(*session), " UNKNOWN - N.America - #1");

    PlayerRecord blank = vacant_nation(2);
    // Comparing the whole record catches any field that the deletion might leave behind.
    EXPECT_EQ(visit.dir.read_player(2).to_bytes(), blank.to_bytes());
    EXPECT_FALSE(visit.dir.exists("_ZOLTMSG.002"));
    // The caller's own nation is untouched, so the usual way back through the hub must still be
    // open.
    leave();
}

TEST_F(sysop_editor, changes_to_the_own_nation_outlast_the_way_back) {
    // Four steps lead from nation 1 to nation 5.
    for (int n = 1; n < own_nation; ++n) ASSERT_TRUE(press("N"));
    EXPECT_EQ(record_title(*session), " GENERAL X - Canada - #5");
    caller->types("C");
    ASSERT_TRUE(caller->sees("Enter number of turns left: "));
    ASSERT_TRUE(press("9\r"));
    leave();
    // Checked after the hub has run and ended, since a hub that saved an older copy of the
    // caller's nation would undo the 9.
    EXPECT_EQ(visit.dir.read_player(own_nation).turns_left, 9);
}

// Without a nation there is no hub to go back to: leaving ends the visit,
// and nothing writes the deleted nation back.
TEST_F(sysop_editor, deleting_the_own_nation_ends_the_visit_on_leaving) {
    // Kept for comparison at the end: a hand-over would write the visit state anew.
    const std::string visit_state = visit.dir.read_file("_ZOLT.TMP");
    for (int n = 1; n < own_nation; ++n) ASSERT_TRUE(press("N"));
    caller->types("D");
    ASSERT_TRUE(caller->sees("Delete ["));
    ASSERT_TRUE(caller->sees("GENERAL X"));
    ASSERT_TRUE(press("Y"));
    // The first Q still reaches the maintenance menu without a nation; the second closes the door
    // where the hub would otherwise return.
    caller->types("Q");
    ASSERT_TRUE(at_menu(*caller));
    caller->types("Q");
    ASSERT_TRUE(caller->sees("Closing Door and Returning you to "));
    EXPECT_EQ(session->wait_for_exit(), 0);

    EXPECT_FALSE(caller->saw_since(0, "Please Wait...")) << "no hand-over to the hub";
    EXPECT_EQ(visit.dir.read_player(own_nation).to_bytes(), vacant_nation(own_nation).to_bytes());
    EXPECT_EQ(visit.dir.read_file("_ZOLT.TMP"), visit_state);
    // No hub follows to free the game, so the lock has to be gone when this program ends.
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
}

TEST(sysop_viewer, shows_a_nation_by_number_with_its_signs) {
    SysopVisit visit;
    // A reference into the game, so the fields below must be set before start() writes it.
    PlayerRecord& cuba = visit.game.rule(12, "A REAL NAME OF 25 LETTERS", "EL JEFE");
    cuba.money = -5;
    cuba.tax_level = 3;
    cuba.bio_agent_turns = 3;
    cuba.viper_paks = 40;
    cuba.last_played = "12-31-2026";
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(at_menu(caller));
    caller.types("8");
    const std::string prompt = "=Quit): ";
    ASSERT_TRUE(caller.sees(prompt));
    EXPECT_TRUE(session->caller().contains("12 EL JEFE, Ruler of Cuba")) << session->caller().dump();
    // Numbers outside 1 to 24, an empty line and a word bring the prompt back. 24.6 is too large
    // both as typed and rounded to 25.
    for (const char* refused : {"0\r", "25\r", "\r", "X\r", "24.6\r"}) {
        caller.types(refused);
        ASSERT_TRUE(caller.sees(prompt)) << refused;
        EXPECT_FALSE(caller.saw_since(caller.mark(), "] to continue")) << refused;
    }
    caller.types("11.5\r");
    ASSERT_TRUE(caller.sees("] to continue "));
    const auto page = caller_page(*session);
    EXPECT_EQ(page->row(1), " EL JEFE - Cuba - #11.5") << "nation 12, named by the number as typed";
    // Set values stand beside a new ruler's defaults, such as 75 million people and 5 turns. Money
    // of -5 loses the leading blank that 40 Viper-Paks keep, tax level 3 reads HIGH, and three
    // agent turns read YES (3).
    const std::vector<std::pair<int, std::string>> rows = {
        {3, cells(" Real Name  :", " A REAL NAME OF 25 LETTERS", " Last Played:", " 12-31-2026")},
        {4, cells(" Population :", " 75 Million", " Money      :", "-5 Million")},
        {5, cells(" Turns      :", " 5", " Tax Status :", " HIGH")},
        {11, cells(" Patriots   :", " 0", " Viper-Paks :", " 40")},
        {13, cells(" Thieves    :", " 0", " Health     :", " 17")},
        {14, cells(" # of Kills :", " 0", " Virus      :", " YES (3)")},
        {16, cells(" Diplomats  :", " 0", "            :", "")},
    };
    for (const auto& [row, text] : rows) EXPECT_EQ(page->row(row), text) << row;
    EXPECT_EQ(colour_at(*page, 3, 1), bright_white);
    EXPECT_EQ(colour_at(*page, 3, 15), bright_white);
    caller.types("\r");
    ASSERT_TRUE(caller.sees(prompt));
    // This prompt reads a whole line, as nation numbers can have two digits, so Q needs Enter;
    // lower case is accepted.
    caller.types("q\r");
    ASSERT_TRUE(at_menu(caller));
}

}  // namespace
}  // namespace vorlund::harness::sysop_test
