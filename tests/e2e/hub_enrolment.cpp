// The login and the enrolment of a new ruler: who is let in, who is turned
// away, and what the country and alias prompts accept.
#include <optional>
#include <ostream>

#include "tests/e2e/hub_game.h"

namespace vorlund::harness::hub_test {
namespace {

using namespace std::chrono_literals;

// Callers turned away before they rule a nation: the visit ends without the
// closing line, the lock goes, and nothing of the game changes.
struct TurnedAwayCase {
    const char* name;
    bool all_taken;
    std::string answer;   // at "Login [Y/N]: "
    std::string message;
    // The user name of nation 1's ruler when all are taken: the alias, not
    // the name, tells that a nation is ruled.
    std::string first_ruler = "RULER 1";
};

void PrintTo(const TurnedAwayCase& one, std::ostream* out) { *out << one.name; }

class hub_turned_away : public ::testing::TestWithParam<TurnedAwayCase> {};

TEST_P(hub_turned_away, ends_the_visit_quietly) {
    GameDir dir;
    Game game;
    if (GetParam().all_taken) {
        for (int nation = 1; nation <= 24; ++nation) game.rule(nation, "RULER " + std::to_string(nation), "ALIAS");
        game.rule(1, GetParam().first_ruler, "MYSTERY MAN");
    }
    game.write(dir);
    const std::string nations_before = dir.read_file("_ZOLT.PLA");
    Session visit(dir, remote_visit(dir));
    CallerLine caller(visit);
    ASSERT_TRUE(caller.sees("Version v7.00"));
    caller.types("\r");
    if (!GetParam().all_taken) {
        ASSERT_TRUE(caller.sees("Login [Y/N]: "));
        caller.types(GetParam().answer);
    }
    ASSERT_TRUE(caller.sees(GetParam().message));
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_FALSE(caller.saw_since(0, "Closing Door"));
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));
    EXPECT_EQ(dir.read_file("_ZOLT.PLA"), nations_before);
    EXPECT_EQ(dir.read_lines("_ZOLT.NWS").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    callers, hub_turned_away,
    ::testing::Values(TurnedAwayCase{"all_nations_taken", true, "",
                                     "All Countries are Taken!...Check back tomorrow!"},
                      TurnedAwayCase{"all_taken_one_by_a_user_named_unknown", true, "",
                                     "All Countries are Taken!...Check back tomorrow!", "UNKNOWN"},
                      TurnedAwayCase{"declines_with_n", false, "n", "N"},
                      TurnedAwayCase{"declines_with_another_key", false, "X", "X"}),
    [](const auto& info) { return std::string(info.param.name); });

// A user name the BBS passes in a form a 25-character field cannot hold as
// it is still finds its nation.
TEST(hub_login, a_name_finds_its_nation_in_the_stored_form) {
    struct Case {
        const char* user_name;
        const char* stored;
    };
    for (const Case& c : {Case{"A USER NAME LONGER THAN TWENTY-FIVE", "A USER NAME LONGER THAN T"},
                          Case{"TEST CALLER  ", "TEST CALLER"}}) {
        SCOPED_TRACE(c.user_name);
        GameDir dir;
        Game game;
        game.rule(8, c.stored, "THE TURK").turns_left = 2;
        game.write(dir);
        Session visit(dir, remote_visit(dir, DoorSys{}.set(10, c.user_name)));
        CallerLine caller(visit);
        ASSERT_TRUE(caller.logs_in());
        ASSERT_TRUE(caller.sees("THE TURK"));
        ASSERT_TRUE(caller.sees(")elp"));
        caller.types("Q");
        EXPECT_EQ(visit.wait_for_exit(), 0);
        EXPECT_EQ(dir.read_player(8).turns_left, 2) << "same day: no reset";
        EXPECT_EQ(dir.read_player(1).real_name.trimmed(), "UNKNOWN") << "no second nation";
    }
}

TEST(hub_login, the_highest_record_with_the_name_wins) {
    GameDir dir;
    Game game;
    game.rule(2, "TEST CALLER", "FIRST ONE");
    game.rule(17, "TEST CALLER", "SECOND ONE");
    game.rule(20, "test caller", "LOWER CASE");
    game.write(dir);
    Session visit(dir, remote_visit(dir));
    CallerLine caller(visit);
    ASSERT_TRUE(caller.logs_in());
    ASSERT_TRUE(caller.sees("SECOND ONE"));
    caller.types("Q");
    EXPECT_EQ(visit.wait_for_exit(), 0);
}

// A vacant or destroyed nation is nobody's: a user whose name is what such
// a nation holds enrols like anyone else.
TEST(hub_login, a_name_matches_ruled_nations_only) {
    for (const char* user_name : {"UNKNOWN", "GLOWING"}) {
        SCOPED_TRACE(user_name);
        GameDir dir;
        Game game;
        game.nation(6).alias = "GLOWING";
        game.nation(6).real_name = "GLOWING";
        game.write(dir);
        const std::string nations_before = dir.read_file("_ZOLT.PLA");
        Session visit(dir, remote_visit(dir, DoorSys{}.set(10, user_name)));
        CallerLine caller(visit);
        ASSERT_TRUE(caller.asked_to_enrol());
        caller.types("N");
        EXPECT_EQ(visit.wait_for_exit(), 0);
        EXPECT_FALSE(caller.saw_since(0, "Access Confirmed"));
        EXPECT_EQ(dir.read_file("_ZOLT.PLA"), nations_before);
    }
}

// The day's turns come with any other date, a later one too; a mailbox of
// a byte or less is no mail and goes; one without a message block is no
// mail either, but stays.
TEST(hub_login, the_daily_reset_and_the_mail_notice) {
    struct Case {
        const char* last_played;
        std::optional<std::string> mailbox;
        int turns_left;
        bool mail;
        bool kept;
    };
    for (const Case& c : {Case{"01-02-2027", "\xFF", 5, false, false}, Case{"01-01-2026", "", 5, false, false},
                          Case{"01-01-2027", std::nullopt, 0, false, false},
                          Case{"01-01-2027", "\r\n", 0, false, true},
                          Case{"01-01-2027", "NO MESSAGE HERE\r\nNOR HERE\r\n", 0, false, true},
                          Case{"01-01-2027", "\xFF\r\nTHE MAGYAR\r\n", 0, true, true}}) {
        SCOPED_TRACE(c.last_played);
        GameDir dir;
        Game game;
        PlayerRecord& record = game.rule(11, "TEST CALLER", "THE MAGYAR");
        record.last_played = c.last_played;
        record.turns_left = 0;
        record.war_declared_flags = "YYY";
        game.write(dir);
        if (c.mailbox) dir.write_file("_ZOLTMSG.011", *c.mailbox);
        Session visit(dir, remote_visit(dir));
        CallerLine caller(visit);
        ASSERT_TRUE(caller.logs_in());
        ASSERT_TRUE(caller.sees(")elp"));
        EXPECT_EQ(caller.saw_since(0, "You have International Mail!"), c.mail);
        caller.types("Q");
        EXPECT_EQ(visit.wait_for_exit(), 0);
        const PlayerRecord after = dir.read_player(11);
        EXPECT_EQ(after.turns_left, c.turns_left);
        const std::string flags = c.turns_left == 5 ? std::string(30, 'N') : "YYY" + std::string(27, ' ');
        EXPECT_EQ(after.war_declared_flags.stored(), flags);
        EXPECT_EQ(after.last_played.stored(), today);
        EXPECT_EQ(dir.exists("_ZOLTMSG.011"), c.kept);
    }
}

// Nation 6 destroyed, nation 7 ruled by GENERAL X, the rest vacant.
Game enrolment_game() {
    Game game;
    game.rule(7, "SOMEONE ELSE", "GENERAL X");
    game.nation(6).alias = "GLOWING";
    game.nation(6).real_name = "GLOWING";
    return game;
}

// From the title to the country prompt.
void enter(CallerLine& caller) {
    ASSERT_TRUE(caller.asked_to_enrol());
    caller.types("y");
    ASSERT_TRUE(caller.sees("Rule Which Country -> "));
}

TEST(hub_enrolment, country_and_alias_answers_are_refused_until_one_fits) {
    GameDir dir;
    enrolment_game().write(dir);
    Session visit(dir, remote_visit(dir, DoorSys{}.set(36, "GLOWING EMBER")));
    CallerLine caller(visit);
    ASSERT_NO_FATAL_FAILURE(enter(caller));
    EXPECT_TRUE(caller.saw_since(0, "Unavailable    "));

    // Out of range (as typed), not a number, or not vacant: the list again.
    for (const char* answer : {"0", "25", "A", "", "24.4", "0.4", "7", "6"}) {
        SCOPED_TRACE(answer);
        caller.types(std::string(answer) + "\r");
        ASSERT_TRUE(caller.sees(">>> Country Availability List <<<"));
        ASSERT_TRUE(caller.sees("Rule Which Country -> "));
    }
    caller.types("3.5\r");   // nation 4
    ASSERT_TRUE(caller.sees("Select 1-3: "));
    EXPECT_EQ(dir.read_player(4).to_bytes(), vacant_nation(4).to_bytes())
        << "nothing is written before the alias is chosen";

    struct AliasCase {
        const char* keys;
        bool used_message;
    };
    for (const AliasCase& c : {AliasCase{"3ABCD\r", false},                        // 4 characters
                               AliasCase{"3ABCDEFGHIJKLMNOPQRSTUVWXYZ\r", false},   // 26 characters
                               AliasCase{"3unknown\r", true},
                               AliasCase{"3Unknown Soldier\r", true},
                               AliasCase{"3glowing star\r", true},
                               AliasCase{"3glowing starz\x7f\r", true},         // DEL erases the z
                               AliasCase{"3general x\r", true},                    // nation 7's
                               AliasCase{"3general x \r", true},                   // stored without the blank
                               AliasCase{"3     \r", false},                        // stored empty
                               AliasCase{"2", true},                                // the BBS alias GLOWING EMBER
                               AliasCase{"9", false}}) {
        SCOPED_TRACE(c.keys);
        const std::size_t before = caller.mark();
        caller.types(c.keys);
        ASSERT_TRUE(caller.sees("Select 1-3: "));
        EXPECT_EQ(caller.saw_since(before, "NAME ALREADY USED!"), c.used_message);
    }
    caller.types("3");
    ASSERT_TRUE(caller.sees("Enter Alias (5 - 25 Characters)"));
    caller.types("abcdefghijklmnopqrstuvwxy\r");   // 25 characters
    ASSERT_TRUE(caller.sees("Checking Availability..."));
    ASSERT_TRUE(caller.sees("OK!"));
    ASSERT_TRUE(caller.sees(" You're the NEW Ruler of "));
    ASSERT_TRUE(caller.sees("Germany"));
    ASSERT_TRUE(caller.sees("Access Confirmed"));
    ASSERT_TRUE(caller.sees(")elp"));
    caller.types("Q");
    EXPECT_EQ(visit.wait_for_exit(), 0);

    const PlayerRecord germany = dir.read_player(4);
    EXPECT_EQ(germany.real_name.trimmed(), "TEST CALLER");
    EXPECT_EQ(germany.alias.trimmed(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(germany.population, 75);
    EXPECT_EQ(germany.state_of_the_nation, 17);
    EXPECT_EQ(germany.turns_left, 5);
    EXPECT_EQ(dir.read_lines("_ZOLT.NWS").back(), "\n> ABCDEFGHIJKLMNOPQRSTUVWXY is the New Ruler of Germany!");
}

// A caller who hangs up before the alias is chosen leaves the country
// vacant: the next caller finds it free, not ruled under "UNKNOWN".
TEST(hub_enrolment, a_hang_up_before_the_alias_leaves_the_nation_vacant) {
    GameDir dir;
    enrolment_game().write(dir);
    const std::string nations_before = dir.read_file("_ZOLT.PLA");
    Session visit(dir, remote_visit(dir));
    CallerLine caller(visit);
    ASSERT_NO_FATAL_FAILURE(enter(caller));
    caller.types("4\r");
    ASSERT_TRUE(caller.sees("Select 1-3: "));
    visit.hang_up();
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_EQ(dir.read_file("_ZOLT.PLA"), nations_before);
    EXPECT_EQ(dir.read_lines("_ZOLT.NWS").size(), 2u);
}

TEST(hub_enrolment, given_names_are_taken_as_they_are_unless_reserved) {
    struct Case {
        const char* name;
        const char* user_name;
        const char* bbs_alias;
        const char* country_answer;
        int nation;
        const char* keys;           // at "Select 1-3: ", until one is accepted
        const char* refusal;        // shown for the first key
        const char* alias;
    };
    const char* no_bbs_alias = "You have NO ALIAS entered from the BBS!";
    for (const Case& c : {
             Case{"user_name_as_typed", "Mixed Case", "TESTER", "2.5", 2, "1", nullptr, "Mixed Case"},
             Case{"bbs_alias_as_typed", "TEST CALLER", "General X", "24", 24, "2", nullptr, "General X"},
             Case{"no_bbs_alias", "TEST CALLER", "AB", "1", 1, "2", no_bbs_alias, ""},
             Case{"bbs_alias_none", "TEST CALLER", "NONE", "1", 1, "2", no_bbs_alias, ""},
             Case{"reserved_user_name", "UNKNOWN SOLDIER", "TESTER", "1", 1, "1", "NAME ALREADY USED!", ""},
         }) {
        SCOPED_TRACE(c.name);
        GameDir dir;
        enrolment_game().write(dir);
        Session visit(dir, remote_visit(dir, DoorSys{}.set(10, c.user_name).set(36, c.bbs_alias)));
        CallerLine caller(visit);
        ASSERT_NO_FATAL_FAILURE(enter(caller));
        caller.types(std::string(c.country_answer) + "\r");
        const std::string bbs_alias = c.bbs_alias;
        ASSERT_TRUE(caller.sees("BBS Alias = (" + (bbs_alias.size() < 3 ? "NONE" : bbs_alias) + ")"));
        ASSERT_TRUE(caller.sees("Select 1-3: "));
        caller.types(c.keys);
        std::string alias = c.alias;
        if (c.refusal != nullptr) {
            ASSERT_TRUE(caller.sees(c.refusal));
            ASSERT_TRUE(caller.sees("Select 1-3: "));
            caller.types("3");
            ASSERT_TRUE(caller.sees("> "));
            caller.types("hello\r");
            alias = "HELLO";
        }
        ASSERT_TRUE(caller.sees("Access Confirmed"));
        ASSERT_TRUE(caller.sees(")elp"));
        caller.types("Q");
        EXPECT_EQ(visit.wait_for_exit(), 0);
        const PlayerRecord ruled = dir.read_player(c.nation);
        EXPECT_EQ(ruled.real_name.trimmed(), c.user_name);
        EXPECT_EQ(ruled.alias.trimmed(), alias);
    }
}

}  // namespace
}  // namespace vorlund::harness::hub_test
