// A whole turn as a ruler plays it: from the hub's (P)roceed through the
// budget, implementation, attack and world news programs and back to the
// hub's main menu, each program started by the one before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/game_visit.h"
#include "tests/e2e/phase_visit.h"

namespace vorlund::harness::phase_test {
namespace {

constexpr int greek_nation = 9;

TEST(whole_turn, runs_through_five_programs_and_back_to_the_menu) {
    GameDir dir;
    Game game;
    game.rule(own_nation, "TEST CALLER", "GENERAL X");
    // Greece's people are so low in spirit that every unit persuades.
    game.rule(greek_nation, "ANOTHER RULER", "THE GREEK").state_of_the_nation = 3;
    game.write(dir);
    // The clock stands still, so that every reseed draws the same numbers.
    Session session(dir, standing_clock(hub_test::remote_visit(dir)));
    CallerLine caller(session);
    ASSERT_TRUE(caller.logs_in());
    ASSERT_TRUE(caller.sees(")elp"));
    EXPECT_TRUE(session.caller().contains("Turns Left   : 5")) << session.caller().dump();
    caller.types("P");

    // Budget: taxes as they are, nothing to the people, nothing to defence.
    ASSERT_TRUE(caller.sees("Enter NEW Rate (1-4) or (0=Done): "));
    caller.types("0");
    ASSERT_TRUE(caller.sees("Allot How Much (?=Help): "));
    caller.types("0\r");
    ASSERT_TRUE(caller.sees("Allot how much for Defense (?=Help): "));
    caller.types("0\r");

    ASSERT_TRUE(caller.sees("Implement Which # (0=None, ?=Help): "));
    caller.types("0");

    // Attack: the whole budget went to propaganda; 3 of it to Greece.
    ASSERT_TRUE(caller.sees("Choose Yer Poison (0=None, ?=Help): "));
    caller.types("3");
    ASSERT_TRUE(caller.sees("Send Propaganda to which Nation (0=None): "));
    caller.types("9\r");
    ASSERT_TRUE(caller.sees("Spend How Much (15 Max, 0=None): "));
    caller.types("3\r");
    ASSERT_TRUE(caller.sees("You persuaded 3 million people from Greece"));
    ASSERT_TRUE(caller.sees("ENTER"));
    caller.types("\r");

    // The world news, then the hub's menu again: one turn spent, and the
    // still clock's draw costs one more.
    ASSERT_TRUE(caller.sees("WORLD NEWS"));
    ASSERT_TRUE(caller.sees("World Leaders call a Peace Summit - Canada loses a turn!"));
    ASSERT_TRUE(caller.sees(")elp"));
    EXPECT_TRUE(session.caller().contains("Turns Left   : 3")) << session.caller().dump();
    EXPECT_TRUE(session.caller().contains("Population   : 78"));

    const PlayerRecord own = dir.read_player(own_nation);
    const PlayerRecord greece = dir.read_player(greek_nation);
    EXPECT_EQ(own.turns_left, 3);
    EXPECT_EQ(own.population, 78);
    EXPECT_EQ(own.money, 40) << "43 to propaganda, 3 of it spent";
    EXPECT_EQ(greece.population, 72);
    const std::vector<std::string> state = dir.read_lines("_ZOLT.TMP");
    ASSERT_EQ(state.size(), 12u);
    EXPECT_EQ(state[3], " 5 ");
    EXPECT_EQ(state[4], " 1 ") << "the turn is in progress until the menu starts the next";
    const std::vector<std::string> news = dir.read_lines("_ZOLT.NWS");
    ASSERT_GE(news.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(news.begin() + 2, news.end()),
              (std::vector<std::string>{"\n> Canada's President, GENERAL X, is ready for WAR!",
                                        "3 Million people defect from Greece to Canada",
                                        "World Leaders call a Peace Summit - Canada loses a turn!"}));

    caller.types("Q");
    EXPECT_EQ(session.wait_for_exit(), 0);
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));
    EXPECT_EQ(dir.temporaries(), std::vector<std::string>{}) << "the visit's spares end with it";
}

}  // namespace
}  // namespace vorlund::harness::phase_test
