// A game ended through play: a ruler with 11 kills destroys a nation in the
// attack phase, the turn runs on through the world news to the hub, and the
// hub's game end lists the winner and has the launcher start a new game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/attack_visit.h"
#include "tests/e2e/hub_game.h"

namespace vorlund::harness::attack_test {
namespace {

constexpr int greek_nation = 9;

TEST(game_end_through_play, the_twelfth_kill_ends_the_game_and_the_next_start_makes_a_new_one) {
    GameDir dir;
    hub_test::Game game;
    PlayerRecord& own = game.rule(own_nation, "TEST CALLER", "GENERAL X");
    own.turns_left = 4;
    own.kills = 11;
    own.missiles = 1;
    game.rule(enemy_nation, "OTHER RULER", "Enemy").population = 2;
    game.rule(greek_nation, "ANOTHER RULER", "THE GREEK");
    game.write(dir);
    dir.write_file(mailbox_file_name(greek_nation), "\xFF\r\nold mail\r\n");

    // The attack phase as the implementation phase hands over to it, the
    // real world news phase and hub after it.
    Session session(dir, attack_phase(dir, "2027-01-01 10:00:00"));
    CallerLine caller(session);
    ASSERT_TRUE(launch(caller, "1", "4", "1"));
    ASSERT_TRUE(caller.sees("YOU ZOLT'D EM ALL!"));
    ASSERT_TRUE(caller.sees("Press ["));
    caller.types("\r");

    // The world news, then the hub, back from the turn, ends the game
    // before its main menu is drawn.
    ASSERT_TRUE(caller.sees("WORLD NEWS", long_wait));
    const std::size_t after_the_news = caller.mark();
    // In the event's pause: the attack phase's hand-over saved the kill.
    ASSERT_TRUE(caller.sees("World Leaders call a Peace Summit"));
    EXPECT_EQ(dir.read_player(own_nation).kills, 12);
    ASSERT_TRUE(caller.sees("C O N G R A T U L A T I O N S !", long_wait));
    EXPECT_FALSE(caller.saw_since(after_the_news, ")elp"));
    ASSERT_TRUE(caller.sees("You are the new WORLD LEADER!"));
    ASSERT_TRUE(caller.sees("] to continue "));
    // The still clock's world event costs a turn.
    EXPECT_EQ(game.news_added(dir),
              (std::vector<std::string>{"England declares WAR on Germany - 2 Million Killed", "England destroyed Germany",
                                        "World Leaders call a Peace Summit - England loses a turn!"}));
    const std::string winner = hub_test::today + "   " + "GENERAL X" + std::string(16, ' ') + " " + "TEST CALLER" +
                               std::string(14, ' ') + "England";
    EXPECT_EQ(dir.read_lines("_ZOLT.WIN"), (std::vector<std::string>{"-", winner})) << "written before the pause";
    EXPECT_FALSE(dir.exists("_ZOLT.PLA"));
    caller.types("\r");

    // The launcher starts the hub of a fresh visit, which keeps the lock.
    ASSERT_TRUE(caller.sees("Version v7.00"));
    EXPECT_EQ(dir.read_lines("_ZOLT.WIN"), (std::vector<std::string>{"-", winner}));
    EXPECT_FALSE(dir.exists("_ZOLT.PLA"));
    EXPECT_EQ(dir.read_file("_ZOLT.XYZ"), hub_test::remote_lock);
    EXPECT_EQ(dir.read_lines("_ZOLT.POS"), (std::vector<std::string>{"0", "_ZOLT1.CFG"}));
    caller.types("\r");

    // The new game: every nation vacant, the old news and mail gone.
    ASSERT_TRUE(caller.sees("Name Not Located"));
    ASSERT_TRUE(caller.sees("Login [Y/N]: "));
    ASSERT_EQ(dir.record_count(), 24);
    for (int nation = 1; nation <= 24; ++nation) {
        EXPECT_EQ(dir.read_player(nation).to_bytes(), vacant_nation(nation).to_bytes()) << "nation " << nation;
    }
    EXPECT_EQ(dir.read_lines("_ZOLT.NWS"),
              (std::vector<std::string>{"\n" + hub_test::today, "THERE IS PEACE IN THE WORLD! - New Game Started"}));
    EXPECT_FALSE(dir.exists(mailbox_file_name(greek_nation)));
    caller.types("N");
    EXPECT_EQ(session.wait_for_exit(), 0);
    EXPECT_EQ(dir.read_lines("_ZOLT.WIN"), (std::vector<std::string>{"-", winner}));
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));
}

}  // namespace
}  // namespace vorlund::harness::attack_test
