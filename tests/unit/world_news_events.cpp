// The world events of the phase, the one draw that picks them, and what
// riots do to a nation.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "world_news/world_news.h"

namespace vorlund::world_news {
namespace {

using Counter = std::int16_t PlayerRecord::*;
using Change = std::pair<Counter, int>;

// The common starting nation. Its single missile lets event 3 happen without any setup, and the
// turns left by make_blank must stay above 0, or the plain peace summit row would find no event.
PlayerRecord canada() {
    PlayerRecord record;
    record.make_blank();
    record.country = "Canada";
    record.money = 100;
    record.missiles = 1;
    return record;
}

// One row per event and condition. For a row with shown false the test stops before it reads text,
// colour or changes, so their values there have no effect.
struct EventCase {
    const char* name;
    int number;
    std::function<void(PlayerRecord&)> setup;
    bool shown;
    std::string text;
    Colour colour;
    std::vector<Change> changes;
};

void PrintTo(const EventCase& one, std::ostream* out) { *out << one.name; }

class world_news_event : public ::testing::TestWithParam<EventCase> {};

TEST_P(world_news_event, has_its_text_colour_and_effect) {
    const EventCase& expected = GetParam();
    PlayerRecord own = canada();
    // no_setup is an empty std::function, which tests as false here; calling it would throw
    // std::bad_function_call.
    if (expected.setup) expected.setup(own);
    // Copied after the setup and before the effect, so the listed changes are counted from the
    // state the event met.
    const PlayerRecord before = own;

    const auto event = world_event(expected.number, own);
    // A fatal check: on a mismatch the test ends here, and an empty event is never dereferenced
    // below.
    ASSERT_EQ(event.has_value(), expected.shown);
    if (!event) return;
    EXPECT_EQ(event->text, expected.text);
    EXPECT_EQ(event->colour, expected.colour);
    event->effect(own);

    PlayerRecord changed = before;
    // This sum is not held at a limit, so a row lists the change that really results. With money
    // at 32760 the stock market's 20 stops at 32767, and the row says 7.
    for (const auto& [counter, amount] : expected.changes) changed.*counter = static_cast<std::int16_t>(changed.*counter + amount);
    // Comparing the whole record as bytes also catches an effect that touches a stored field the
    // row does not list.
    EXPECT_EQ(own.to_bytes(), changed.to_bytes());
}

const auto no_setup = std::function<void(PlayerRecord&)>{};

// The conditions are tried on both sides of their limit: a population of 11 loses 5 and becomes 6,
// while 10 gives no event. A new event needs a row for each side of its condition.
INSTANTIATE_TEST_SUITE_P(
    events, world_news_event,
    ::testing::Values(
        EventCase{"peace_summit", 1, no_setup, true, "World Leaders call a Peace Summit - Canada loses a turn!",
                  Colour::BrightRed, {{&PlayerRecord::turns_left, -1}}},
        EventCase{"peace_summit_without_turns", 1, [](PlayerRecord& r) { r.turns_left = 0; }, false, "",
                  Colour::BrightRed, {}},
        EventCase{"ufo", 2, [](PlayerRecord& r) { r.population = 11; }, true,
                  "5 Million people in Canada disappear after UFO sighting!", Colour::BrightMagenta,
                  {{&PlayerRecord::population, -5}}},
        EventCase{"ufo_needs_more_than_ten_million", 2, [](PlayerRecord& r) { r.population = 10; }, false, "",
                  Colour::BrightMagenta, {}},
        EventCase{"nuclear_protest", 3, no_setup, true, "Canada loses a Missile during Nuclear Protest!",
                  Colour::Yellow, {{&PlayerRecord::missiles, -1}}},
        EventCase{"nuclear_protest_without_missiles", 3, [](PlayerRecord& r) { r.missiles = 0; }, false, "",
                  Colour::Yellow, {}},
        EventCase{"stock_market", 4, no_setup, true, "Stock Market soars - Canada earns 20 Million! ",
                  Colour::BrightGreen, {{&PlayerRecord::money, 20}, {&PlayerRecord::state_of_the_nation, 1}}},
        EventCase{"recession_takes_no_money", 5, no_setup, true, "Canada is hit hard by Recession!",
                  Colour::BrightRed, {{&PlayerRecord::state_of_the_nation, -1}}},
        EventCase{"extra_turn", 6, no_setup, true, "Strategy pays off - Canada gets an extra turn!",
                  Colour::BrightCyan, {{&PlayerRecord::turns_left, 1}}},
        EventCase{"morale", 7, no_setup, true, "Morale in Canada soars!", Colour::BrightWhite,
                  {{&PlayerRecord::state_of_the_nation, 1}}},
        EventCase{"defectors_bring_bio_suits", 8, no_setup, true, "10 Million people defect to Canada!",
                  Colour::BrightGreen, {{&PlayerRecord::population, 10}, {&PlayerRecord::bio_suits, 10}}},
        EventCase{"stolen_missile", 9, no_setup, true, "Canada's Spies steal an enemy missile! ", Colour::Yellow,
                  {{&PlayerRecord::missiles, 1}}},
        EventCase{"nothing", 10, no_setup, false, "", Colour::BrightWhite, {}},
        EventCase{"money_held_at_its_limit", 4, [](PlayerRecord& r) { r.money = 32760; }, true,
                  "Stock Market soars - Canada earns 20 Million! ", Colour::BrightGreen,
                  {{&PlayerRecord::money, 7}, {&PlayerRecord::state_of_the_nation, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(world_news_event_text, joins_the_country_right_trimmed) {
    PlayerRecord own = canada();
    own.country = "United Kingdoms";
    // Event 5 has no condition, so its result can be dereferenced without a check. The name stands
    // at the start of the sentence, where padding left on it would show before " is hit".
    EXPECT_EQ(world_event(5, own)->text, "United Kingdoms is hit hard by Recession!");
    own.country = "S.America";
    EXPECT_EQ(world_event(5, own)->text, "S.America is hit hard by Recession!");
}

// Times of day whose reseed draws a known number first.
TEST(world_news_draw, follows_the_reseed) {
    // The first value after each reseed decides the number: below 0.1 gives 1, from 0.9 up gives
    // 10, and from 0.3 to below 0.4 gives 4. Both ends of the range are covered.
    for (const auto& [seed, number] : {std::pair{36000.0, 1}, std::pair{36024.0, 10}, std::pair{36097.0, 4}}) {
        Random random;
        random.reseed(seed);
        EXPECT_EQ(draw_world_event_number(random), number) << seed;
    }
}

TEST(world_news_draw, gives_each_number_one_time_in_ten) {
    Random random;
    // Indexed by the event number itself, so slot 0 stays unused; with ten events the array has 12
    // slots, 0 to 11.
    std::array<int, world_event_count + 2> counts{};
    constexpr int draws = 100'000;
    for (int i = 0; i < draws; ++i) {
        const int number = draw_world_event_number(random);
        // Both limits are fatal checks placed before the count, so a number out of range cannot
        // index outside the array.
        ASSERT_GE(number, 1);
        ASSERT_LE(number, world_event_count);
        ++counts[static_cast<std::size_t>(number)];
    }
    for (int number = 1; number <= world_event_count; ++number) {
        // 10,000 hits are expected for each number, give or take 1,000. Independent draws would
        // spread by about 95, so chance alone hardly fails this.
        EXPECT_NEAR(counts[static_cast<std::size_t>(number)], draws / 10, draws / 100) << number;
    }
}

// ---------------------------------------------------------------------------
// Riots.

PlayerRecord armed_nation() {
    PlayerRecord record = canada();
    record.population = 75;
    record.money = 100;
    record.tax_level = 4;
    record.missiles = 9;
    record.reactors = 3;
    record.control_circuits = 4;
    record.delivery_systems = 5;
    record.patriots = 6;
    record.state_of_the_nation = -2;
    // From here on the fields are ones riots leave alone. They are set to values other than 0 so
    // that a riot clearing one of them would show in the byte comparison.
    record.spies = 7;
    record.scuds = 8;
    record.smart_bombs = 2;
    record.vipers = 1;
    record.bio_suits = 11;
    record.kills = 3;
    return record;
}

TEST(world_news_riots, take_a_random_part_and_the_arsenal_and_leave_the_rest) {
    Random random;
    random.reseed(36032);   // 10:00:32
    // Uses up the first value, as the phase does before any riot, so the riots work with the
    // second and third values after the reseed.
    draw_world_event_number(random);
    PlayerRecord own = armed_nation();
    apply_riots(own, random);

    PlayerRecord expected = armed_nation();
    // The order of the two draws matters: swapped, the population would be 68 and the money 39.
    expected.population = 30;   // 0.38854 of 75, plus 1
    expected.money = 91;        // 0.90479 of 100, plus 1
    expected.tax_level = 2;
    expected.missiles = 0;
    expected.reactors = 0;
    expected.control_circuits = 0;
    expected.delivery_systems = 0;
    expected.patriots = 0;
    expected.state_of_the_nation = 13;
    EXPECT_EQ(own.to_bytes(), expected.to_bytes());
}

TEST(world_news_riots, leave_at_least_one_of_nothing) {
    Random random;
    for (int pass = 0; pass < 100; ++pass) {
        PlayerRecord own = armed_nation();
        // A fraction below 1 of either 1 or 0 has the integer part 0, and the added 1 makes both
        // results 1. Money therefore rises from 0 to 1, whatever is drawn.
        own.population = 1;
        own.money = 0;
        apply_riots(own, random);
        EXPECT_EQ(own.population, 1);
        EXPECT_EQ(own.money, 1);
    }
}

}  // namespace
}  // namespace vorlund::world_news
