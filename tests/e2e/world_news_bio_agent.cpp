// The bio-agent's course in the infected ruler's own world news phase: the
// count-down, the ruler's death, the re-use of a spent agent, and the riots
// of a neglected nation. Every visit starts at the time of day that draws
// world event 10 (nothing happens), so that only this course changes the
// nation.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/world_news_visit.h"

namespace vorlund::harness::world_news_test {
namespace {

const std::string bio_loss = "1 Million people die from the terrible Bio-Agent!";
const std::string death = "The BIO-AGENT has wiped out your country and you have died!";
const std::string reuse_offer = "Scientists have found a way to re-use the Bio-Agent!";
const std::string riots = "Your neglect for the welfare of the Nation has caused Riots";
const std::string hub_menu = ")elp";
const std::string own_mailbox = "_ZOLTMSG.005";

// The nation as the visit leaves it after one turn of the agent: a million
// people and a point of morale fewer.
void one_turn_of_the_agent(PlayerRecord& record, int turns_left_after) {
    record.population = static_cast<std::int16_t>(record.population - 1);
    record.state_of_the_nation = static_cast<std::int16_t>(record.state_of_the_nation - 1);
    record.bio_agent_turns = static_cast<std::int16_t>(turns_left_after);
}

TEST(world_news_bio_agent, counts_down_without_an_offer_while_turns_remain) {
    WorldNewsVisit visit;
    visit.own().bio_agent_turns = 2;
    visit.own().population = 40;
    PlayerRecord after = visit.own();
    one_turn_of_the_agent(after, 1);

    auto session = visit.start(event_time(10));
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(bio_loss));
    const std::size_t loss = caller.mark();
    ASSERT_TRUE(caller.sees(hub_menu));
    EXPECT_FALSE(caller.saw_since(loss, reuse_offer));
    EXPECT_FALSE(caller.saw_since(0, "No new news!")) << "an infected nation sees no such line";

    EXPECT_EQ(visit.dir.read_player(own_nation).to_bytes(), after.to_bytes());
    EXPECT_TRUE(visit.added_news().empty());
    caller.types("Q");
    EXPECT_EQ(session->wait_for_exit(), 0);
}

// The ruler's death: the nation is vacant (its country kept), the world
// news says so, its mailbox is gone for the next ruler, and the visit ends
// without the hub and without the game-wide lock.
void expect_died(const WorldNewsVisit& visit, const Session& session) {
    EXPECT_EQ(visit.dir.read_player(own_nation).to_bytes(), vacant_nation(own_nation).to_bytes());
    EXPECT_EQ(visit.added_news(), std::vector<std::string>{"Canada was wiped out by Bio-Warfare!"});
    EXPECT_FALSE(visit.dir.exists(own_mailbox)) << "the next ruler must not read this ruler's mail";
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ")) << "the visit frees the game";
    EXPECT_EQ(session.caller_bytes().find(hub_menu), std::string::npos) << "no hand-over to the hub";
}

TEST(world_news_bio_agent, kills_the_ruler_when_the_last_people_die) {
    WorldNewsVisit visit;
    visit.own().bio_agent_turns = 1;
    visit.own().population = 1;
    visit.dir.write_file(own_mailbox, "\xFF\r\n 1 \r\nprivate\r\n");

    auto session = visit.start(event_time(10));
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(bio_loss));
    ASSERT_TRUE(caller.sees(death));
    EXPECT_EQ(session->wait_for_exit(), 0);
    expect_died(visit, *session);
}

TEST(world_news_bio_agent, hang_up_on_the_news_of_death_still_leaves_a_vacant_nation) {
    WorldNewsVisit visit;
    visit.own().bio_agent_turns = 1;
    visit.own().population = 1;
    visit.dir.write_file(own_mailbox, "\xFF\r\n 1 \r\nprivate\r\n");

    // About a second on the clock for each pause, to hang up in.
    auto session = visit.start(event_time(10), "i1.0");
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(death));
    session->hang_up();
    EXPECT_EQ(session->wait_for_exit(), 0);
    expect_died(visit, *session);
}

// The re-use offer of an infection that ran its course this turn, and what
// each answer does.
struct ReuseCase {
    const char* name;
    std::string answer;
    std::function<void(Game&)> setup;     // the other nations before the phase
    std::string news;                     // the re-use's news line; empty for none
    std::function<void(Game&)> effect;    // what the phase writes to other nations
};

void PrintTo(const ReuseCase& one, std::ostream* out) { *out << one.name; }

class world_news_bio_agent_reuse : public ::testing::TestWithParam<ReuseCase> {};

TEST_P(world_news_bio_agent_reuse, answers_the_offer) {
    const ReuseCase& expected = GetParam();
    WorldNewsVisit visit;
    visit.own().bio_agent_turns = 1;
    visit.own().population = 40;
    visit.game.rule(4, "FOURTH RULER", "GENERAL Y");
    visit.game.nation(9).alias = "GLOWING";
    visit.game.nation(9).real_name = "GLOWING";
    if (expected.setup) expected.setup(visit.game);
    Game after = visit.game;
    one_turn_of_the_agent(after.nation(own_nation), 0);
    if (expected.effect) expected.effect(after);

    auto session = visit.start(event_time(10));
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(bio_loss));
    ASSERT_TRUE(caller.sees(" NEWS FLASH!!! \a"));
    ASSERT_TRUE(caller.sees(reuse_offer));
    ASSERT_TRUE(caller.sees("It is time to infect your Enemies!"));
    ASSERT_TRUE(caller.sees("GENERAL Y, Ruler of Germany"));
    ASSERT_TRUE(caller.sees("Select Nation to Infect: "));
    caller.types(expected.answer + "\r");
    ASSERT_TRUE(caller.sees(hub_menu));

    for (int nation = 1; nation <= country_count; ++nation) {
        EXPECT_EQ(visit.dir.read_player(nation).to_bytes(), after.nation(nation).to_bytes()) << "nation " << nation;
    }
    const std::vector<std::string> news =
        expected.news.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected.news};
    EXPECT_EQ(visit.added_news(), news);
    caller.types("Q");
    EXPECT_EQ(session->wait_for_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    answers, world_news_bio_agent_reuse,
    ::testing::Values(
        ReuseCase{"a_ruled_nation", "4", {}, "Canada has re-used a Bio-Agent against Germany",
                  [](Game& g) { g.nation(4).bio_agent_turns = 1; }},
        ReuseCase{"a_number_rounded_after_the_range_test", "3.6", {}, "Canada has re-used a Bio-Agent against Germany",
                  [](Game& g) { g.nation(4).bio_agent_turns = 1; }},
        ReuseCase{"an_infected_nation_keeps_its_count", "4", [](Game& g) { g.nation(4).bio_agent_turns = 5; },
                  "Canada has re-used a Bio-Agent against Germany", {}},
        ReuseCase{"the_own_nation_stays_free_of_it", "5", {}, "Canada has re-used a Bio-Agent against Canada", {}},
        ReuseCase{"a_destroyed_nation", "9", {}, "", {}},
        ReuseCase{"a_vacant_nation", "3", {}, "", {}},
        ReuseCase{"zero", "0", {}, "", {}},
        ReuseCase{"past_the_last_nation", "25", {}, "", {}},
        ReuseCase{"above_the_last_nation_before_rounding", "24.5", {}, "", {}},
        ReuseCase{"a_word", "GERMANY", {}, "", {}},
        ReuseCase{"nothing", "", {}, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Riots: the two draws that follow the start time of event 10 are 0.38854
// (population) and 0.90479 (money).
struct RiotCase {
    const char* name;
    int bio_agent_turns;
    std::int16_t morale;
    std::int16_t population_after;
};

void PrintTo(const RiotCase& one, std::ostream* out) { *out << one.name; }

class world_news_riots : public ::testing::TestWithParam<RiotCase> {};

TEST_P(world_news_riots, take_part_of_the_nation_and_its_arsenal_before_the_hub) {
    const RiotCase& expected = GetParam();
    WorldNewsVisit visit;
    PlayerRecord& own = visit.own();
    own.bio_agent_turns = static_cast<std::int16_t>(expected.bio_agent_turns);
    own.state_of_the_nation = expected.morale;
    own.tax_level = 4;
    own.missiles = 9;
    own.reactors = 3;
    own.control_circuits = 4;
    own.delivery_systems = 5;
    own.patriots = 6;
    own.scuds = 7;
    own.spies = 2;
    PlayerRecord after = own;
    if (expected.bio_agent_turns > 0) one_turn_of_the_agent(after, expected.bio_agent_turns - 1);
    after.population = expected.population_after;
    after.money = 91;
    after.tax_level = 2;
    after.missiles = after.reactors = after.control_circuits = after.delivery_systems = after.patriots = 0;
    after.state_of_the_nation = 13;

    auto session = visit.start(event_time(10));
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(" NEWS FLASH!! "));
    ASSERT_TRUE(caller.sees(riots));
    ASSERT_TRUE(caller.sees("and Unrest. People have defected and resources were destroyed!"));
    ASSERT_TRUE(caller.sees("to continue "));
    const std::size_t pause = caller.mark();
    EXPECT_FALSE(caller.saw_since(pause, hub_menu)) << "the riots wait for Enter";
    caller.types("\r");
    ASSERT_TRUE(caller.sees(hub_menu));

    EXPECT_EQ(visit.dir.read_player(own_nation).to_bytes(), after.to_bytes());
    EXPECT_TRUE(visit.added_news().empty()) << "riots write no news";
    caller.types("Q");
    EXPECT_EQ(session->wait_for_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    nations, world_news_riots,
    ::testing::Values(RiotCase{"neglected", 0, 0, 30},                        // 0.38854 of 75, plus 1
                      RiotCase{"morale_lost_to_the_bio_agent", 2, 1, 29}),    // 0.38854 of 74, plus 1
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlund::harness::world_news_test
