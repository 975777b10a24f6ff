// The world event of a world news phase: what the caller sees, what the
// world news and the nation's record gain, and the way back to the hub.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/world_news_visit.h"

namespace vorlund::harness::world_news_test {
namespace {

using Change = std::function<void(PlayerRecord&)>;

// One row of the table, run by the single TEST_P below. setup alters the nation before the game is
// written to disk; effect alters a copy taken after setup, so it lists just the differences the
// phase should make. The records are compared byte for byte, so a change that effect leaves out
// fails the row.
struct EventCase {
    const char* name;
    int event;
    Change setup;                    // the own nation before the phase
    // Also the one news line expected, compared exactly, so the trailing blank in "earns 20
    // Million! " counts.
    std::string shown;               // the event's text; empty for none
    // Not simply the opposite of shown: nothing_for_an_infected_nation expects neither an event
    // text nor "No new news!".
    bool no_new_news;                // "No new news!" follows
    Change effect;                   // what the phase changes in the record
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in EventCase's own
// namespace; without it a failure would print the row as raw bytes.
void PrintTo(const EventCase& one, std::ostream* out) { *out << one.name; }

class world_news_event_phase : public ::testing::TestWithParam<EventCase> {};

TEST_P(world_news_event_phase, shows_the_event_writes_its_news_and_hands_over_to_the_hub) {
    const EventCase& expected = GetParam();
    WorldNewsVisit visit;
    // Rows that give {} hold an empty std::function, and calling one throws
    // std::bad_function_call, hence the test here and for effect.
    if (expected.setup) expected.setup(visit.own());
    // A copy, so that effect does not reach the game's own record, which start() has yet to write
    // as the state before the phase.
    PlayerRecord after = visit.own();
    if (expected.effect) expected.effect(after);

    auto session = visit.start(event_time(expected.event));
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(" WORLD NEWS "));
    const std::size_t banner = caller.mark();
    if (!expected.shown.empty()) {
        ASSERT_TRUE(caller.sees(expected.shown));
    }
    // The checks wait for this menu because the absence of "No new news!" can be judged only once
    // the phase has handed over.
    ASSERT_TRUE(caller.sees(")elp")) << "the hub's main menu comes back";
    EXPECT_EQ(caller.saw_since(banner, "No new news!"), expected.no_new_news);

    const std::vector<std::string> news =
        expected.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected.shown};
    EXPECT_EQ(visit.added_news(), news);
    EXPECT_EQ(visit.dir.read_player(own_nation).to_bytes(), after.to_bytes());
    EXPECT_EQ(visit.dir.read_file("_ZOLT.XYZ"), remote_lock) << "the hub keeps the visit's lock";

    caller.types("Q");
    // A time-out gives nullopt, which does not equal 0, so a program that hangs fails here as
    // well.
    EXPECT_EQ(session->wait_for_exit(), 0);
}

// The expected numbers start from the nation WorldNewsVisit sets up, with 4 turns and 100 in
// money: the lost turn leaves 3, the extra one makes 5.
INSTANTIATE_TEST_SUITE_P(
    events, world_news_event_phase,
    ::testing::Values(
        EventCase{"peace_summit", 1, {}, "World Leaders call a Peace Summit - Canada loses a turn!", false,
                  [](PlayerRecord& r) { r.turns_left = 3; }},
        EventCase{"peace_summit_without_turns_left", 1, [](PlayerRecord& r) { r.turns_left = 0; }, "", true, {}},
        EventCase{"ufo_at_ten_million", 2, [](PlayerRecord& r) { r.population = 10; }, "", true, {}},
        EventCase{"ufo_at_eleven_million", 2, [](PlayerRecord& r) { r.population = 11; },
                  "5 Million people in Canada disappear after UFO sighting!", false,
                  [](PlayerRecord& r) { r.population = 6; }},
        EventCase{"ufo_before_the_bio_agent", 2,
                  [](PlayerRecord& r) {
                      // 11 exposes the order of the two steps. Were the agent to act first, it
                      // would take the population to 10, where ufo_at_ten_million shows that no
                      // UFO comes.
                      r.population = 11;
                      r.bio_agent_turns = 3;
                  },
                  "5 Million people in Canada disappear after UFO sighting!", false,
                  [](PlayerRecord& r) {
                      // The UFO takes 5 of the 11, leaving 6, and the agent then takes 1 more
                      // while its own count goes from 3 to 2.
                      r.population = 5;
                      r.bio_agent_turns = 2;
                      r.state_of_the_nation = 16;
                  }},
        EventCase{"nuclear_protest", 3, [](PlayerRecord& r) { r.missiles = 2; },
                  "Canada loses a Missile during Nuclear Protest!", false, [](PlayerRecord& r) { r.missiles = 1; }},
        EventCase{"stock_market_for_a_long_name", 4, [](PlayerRecord& r) { r.country = "United Kingdoms"; },
                  "Stock Market soars - United Kingdoms earns 20 Million! ", false,
                  [](PlayerRecord& r) {
                      r.money = 120;
                      r.state_of_the_nation = 18;
                  }},
        EventCase{"recession", 5, [](PlayerRecord& r) { r.country = "S.America"; },
                  "S.America is hit hard by Recession!", false, [](PlayerRecord& r) { r.state_of_the_nation = 16; }},
        EventCase{"extra_turn", 6, {}, "Strategy pays off - Canada gets an extra turn!", false,
                  [](PlayerRecord& r) { r.turns_left = 5; }},
        EventCase{"morale", 7, {}, "Morale in Canada soars!", false,
                  [](PlayerRecord& r) { r.state_of_the_nation = 18; }},
        EventCase{"defectors", 8, {}, "10 Million people defect to Canada!", false,
                  [](PlayerRecord& r) {
                      // 75 plus 10. The same 75 gives 74 for the infected nation and 70 in the
                      // hang-up test after the UFO.
                      r.population = 85;
                      r.bio_suits = 10;
                  }},
        EventCase{"stolen_missile", 9, {}, "Canada's Spies steal an enemy missile! ", false,
                  [](PlayerRecord& r) { r.missiles = 1; }},
        EventCase{"nothing", 10, {}, "", true, {}},
        EventCase{"nothing_for_an_infected_nation", 10, [](PlayerRecord& r) { r.bio_agent_turns = 3; }, "", false,
                  [](PlayerRecord& r) {
                      r.bio_agent_turns = 2;
                      r.population = 74;
                      r.state_of_the_nation = 16;
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(world_news_phase, hands_the_turn_state_back_to_the_hubs_menu) {
    WorldNewsVisit visit;
    auto session = visit.start(event_time(6));
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees("Strategy pays off - Canada gets an extra turn!"));
    ASSERT_TRUE(caller.sees(")elp"));
    EXPECT_TRUE(session->caller().contains("Turns Left   : 5")) << session->caller().dump();

    EXPECT_EQ(visit.dir.read_file("_ZOLT.POS"), "1\r\n_ZOLT1.CFG\r\n");
    // read_lines() does not trim, so the blanks around each number are part of what is compared;
    // state[3] is the file's fourth line.
    const auto state = visit.dir.read_lines("_ZOLT.TMP");
    ASSERT_EQ(state.size(), 12u);
    EXPECT_EQ(state[3], " 5 ");   // own_record_number
    EXPECT_EQ(state[4], " 1 ");   // turn_in_progress
    EXPECT_EQ(state[5], " 1 ");   // war_news_posted
    caller.types("Q");
    EXPECT_EQ(session->wait_for_exit(), 0);
    // By now the hub has exited; at its menu the event test above still finds this lock.
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
}

// The event is in the record and the news before its pause: a caller who
// hangs up there keeps both.
TEST(world_news_phase, hang_up_in_the_events_pause_keeps_the_event_and_its_news) {
    WorldNewsVisit visit;
    auto session = visit.start(event_time(2), "i1.0");
    CallerLine caller(*session);
    const std::string event = "5 Million people in Canada disappear after UFO sighting!";
    ASSERT_TRUE(caller.sees(event));
    session->hang_up();
    EXPECT_EQ(session->wait_for_exit(), 0);

    PlayerRecord expected = visit.own();
    expected.population = 70;
    // The hang-up costs all 4 turns, not just the one in progress, while the UFO's 75 - 5 = 70
    // stands.
    expected.turns_left = 0;
    EXPECT_EQ(visit.dir.read_player(own_nation).to_bytes(), expected.to_bytes());
    EXPECT_EQ(visit.added_news(), std::vector<std::string>{event});
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
}

TEST(world_news_phase, hang_up_spends_the_turn_and_frees_the_game) {
    WorldNewsVisit visit;
    // Has to come before start(), which writes the records to disk.
    visit.own().turns_left = 3;
    // About a second on the clock for each pause, to hang up in.
    auto session = visit.start(event_time(10), "i1.0");
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees("No new news!"));
    session->hang_up();
    EXPECT_EQ(session->wait_for_exit(), 0);

    EXPECT_EQ(visit.dir.read_player(own_nation).turns_left, 0);
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
    EXPECT_EQ(visit.dir.read_file("_ZOLT.POS"), "1\r\n_ZOLT1.CFG\r\n");
    // caller_bytes() holds everything since the start and wait_for_exit() has read the output to
    // its end, so a menu shown at any moment would be found.
    EXPECT_EQ(session->caller_bytes().find(")elp"), std::string::npos) << "no hand-over to the hub";
}

}  // namespace
}  // namespace vorlund::harness::world_news_test
