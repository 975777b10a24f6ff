// The attack phase's rules that need no screen: the dead a blow may claim,
// the take-over of a destroyed nation at the counters' limits, and what a
// launch or a thief makes of the draws on each side of its thresholds.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <vector>

#include "attack/attack.h"
#include "attack/raid.h"
#include "attack/strike.h"

namespace vorlund::attack {
namespace {

// Every field but the name feeds one call: wanted and population go in, deaths is what must come
// out. The wanted count is a double while the counters are 16-bit, so a case could ask for a
// fractional or very large blow as well.
struct DeathsCase {
    const char* name;
    double wanted;
    std::int16_t population;
    std::int16_t deaths;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be shown as a dump of its raw bytes, pointers
// included.
void PrintTo(const DeathsCase& one, std::ostream* out) { *out << one.name; }

class attack_deaths_among : public ::testing::TestWithParam<DeathsCase> {};

// The result is the wanted count held between 0 and the population, where a population below zero
// counts as none. Wanting 5 among 3 gives 3, and wanting 2 among -3 gives 0, not -3, so a blow
// can't add people.
TEST_P(attack_deaths_among, lie_between_none_and_the_people_there_are) {
    EXPECT_EQ(deaths_among(GetParam().wanted, GetParam().population), GetParam().deaths);
}

// The closing lambda turns each case name into the test's name. GoogleTest accepts only letters,
// digits and underscores there and needs the names to be unique within the suite, so a new case
// must follow both rules.
INSTANTIATE_TEST_SUITE_P(blows, attack_deaths_among,
                         ::testing::Values(DeathsCase{"fewer_than_live_there", 4, 75, 4},
                                           DeathsCase{"more_than_live_there", 5, 3, 3},
                                           DeathsCase{"an_emptied_nation", 1, 0, 0},
                                           DeathsCase{"a_population_below_zero", 2, -3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Money would be 30000 + 5000 = 35000 and kills 32767 + 1, both beyond a 16-bit counter, so they
// stop at 32767 instead of wrapping to negative. Missiles, 2 + 3 = 5, show that a sum within the
// limit passes unchanged.
TEST(attack_take_over, holds_each_sum_at_the_counter_limit) {
    PlayerRecord victor;
    PlayerRecord destroyed;
    victor.money = 30000;
    destroyed.money = 5000;
    victor.kills = 32767;
    destroyed.kills = 1;
    victor.missiles = 2;
    destroyed.missiles = 3;
    take_over(victor, destroyed);
    EXPECT_EQ(victor.money, 32767);
    EXPECT_EQ(victor.kills, 32767);
    EXPECT_EQ(victor.missiles, 5);
    // The loser is left under the alias that judge_target reads as radioactive when both names
    // hold it, and its missiles are gone, so they can't be taken twice.
    EXPECT_EQ(destroyed.alias.trimmed(), "GLOWING");
    EXPECT_EQ(destroyed.missiles, 0);
}

// The draws a case gives, in order; a draw beyond them fails the case.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<float> values) : values_(std::make_shared<std::vector<float>>(values)) {}

    // The closure copies the two shared pointers, not the numbers behind them. Every copy of the
    // returned function therefore advances the same counter, and taken() on this object sees the
    // draws made elsewhere. The closure also stays valid once the object that made it is gone.
    Draws draws() const {
        return [values = values_, taken = taken_] {
            // ADD_FAILURE records the error without stopping, so a number must still be returned
            // to the code under test. The counter stays at the size here, which means taken()
            // alone can't reveal an excess of draws; it only shows a shortage.
            if (*taken >= values->size()) {
                ADD_FAILURE() << "more draws than the " << values->size() << " given";
                return 0.0F;
            }
            return (*values)[(*taken)++];
        };
    }
    std::size_t taken() const { return *taken_; }

private:
    std::shared_ptr<std::vector<float>> values_;
    std::shared_ptr<std::size_t> taken_ = std::make_shared<std::size_t>(0);
};

struct LaunchCase {
    const char* name;
    const char* weapon_key;
    std::int16_t patriots;
    // The length is an expectation too: a launch that ends early must not touch the random
    // sequence further. A scud that explodes takes one draw, and one that is a dud takes two.
    std::vector<float> draws;
    LaunchResult result;
    std::int32_t deaths;
};

void PrintTo(const LaunchCase& one, std::ostream* out) { *out << one.name; }

class attack_launch : public ::testing::TestWithParam<LaunchCase> {};

// Draws are used in the order of the checks. The scud case 0.1, 0.1, 0.99 passes the explosion and
// dud checks, then meets the Patriot, which stops it at a draw that would let a weapon of key 1
// through. That third draw is still taken.
TEST_P(attack_launch, takes_its_draws_in_order_and_meets_its_fate) {
    const LaunchCase& one = GetParam();
    PlayerRecord own;
    own.make_blank();
    PlayerRecord target = own;
    target.patriots = one.patriots;
    Strike strike;
    strike.weapon = weapon_of_key(one.weapon_key);
    strike.launch_count = 1;
    Aftermath aftermath(own, target, 4);
    const ScriptedDraws draws(one.draws);
    work_out_volley(strike, aftermath, draws.draws());
    EXPECT_EQ(draws.taken(), one.draws.size());
    // This one is an ASSERT because the next lines index the first launch, which would be
    // undefined on an empty list.
    ASSERT_EQ(strike.launches.size(), 1u);
    EXPECT_EQ(strike.launches[0].result, one.result);
    EXPECT_EQ(strike.launches[0].deaths, one.deaths);
    // A blank record starts with 75 million people, so the loss must show in the population as
    // well as in the launch and in the strike's total.
    EXPECT_EQ(aftermath.target.population, 75 - one.deaths);
    EXPECT_EQ(strike.strike_deaths, static_cast<float>(one.deaths));
}

// A Patriot stops below .65; a scud explodes above .8, else is a dud above
// .28; a direct hit on 75 million kills the whole of its two dice.
INSTANTIATE_TEST_SUITE_P(
    draws, attack_launch,
    ::testing::Values(LaunchCase{"patriot_just_below_stops", "1", 1, {0.6499F}, LaunchResult::PatriotStops, 0},
                      LaunchCase{"patriot_at_its_threshold_misses", "1", 1, {0.65F}, LaunchResult::PatriotMisses, 1},
                      LaunchCase{"scud_just_above_explodes", "3", 0, {0.8001F}, LaunchResult::ScudExplodes, 0},
                      LaunchCase{"scud_at_both_thresholds_hits", "3", 0, {0.8F, 0.28F}, LaunchResult::LuckyHit, 1},
                      LaunchCase{"scud_just_above_the_dud_threshold", "3", 0, {0.8F, 0.2801F}, LaunchResult::ScudDud, 0},
                      LaunchCase{"scud_that_flies_meets_the_patriot_whatever_it_draws", "3", 1, {0.1F, 0.1F, 0.99F},
                                 LaunchResult::PatriotStops, 0},
                      LaunchCase{"direct_hit_of_two_high_dice", "1", 0, {0.99F, 0.99F}, LaunchResult::DirectHit, 5},
                      LaunchCase{"direct_hit_of_one_high_die", "1", 0, {0.5F, 0.0F}, LaunchResult::DirectHit, 3},
                      LaunchCase{"direct_hit_of_two_low_dice", "1", 0, {0.0F, 0.0F}, LaunchResult::DirectHit, 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct TheftCase {
    const char* name;
    float draw;
    Theft theft;
    std::int16_t target_missiles_after;
};

void PrintTo(const TheftCase& one, std::ostream* out) { *out << one.name; }

class attack_theft : public ::testing::TestWithParam<TheftCase> {};

// Success needs a draw strictly above .55: 0.5501 brings one missile out and leaves 4 of 5, while
// 0.55 itself gets the thief caught and leaves all 5.
TEST_P(attack_theft, succeeds_only_above_its_threshold) {
    const TheftCase& one = GetParam();
    PlayerRecord own;
    own.make_blank();
    own.thieves = 1;
    // The copy is made after the thief is set and before the missiles are, so both nations have a
    // thief but only the target is given the 5 missiles.
    PlayerRecord target = own;
    target.missiles = 5;
    Aftermath aftermath(own, target, 4);
    // The script holds a single number, so a raid by one thief that drew twice would fail here.
    const Raid raid = work_out_raid(aftermath, 1, ScriptedDraws({one.draw}).draws());
    EXPECT_EQ(raid.thefts, std::vector<Theft>{one.theft});
    EXPECT_EQ(aftermath.target.missiles, one.target_missiles_after);
}

INSTANTIATE_TEST_SUITE_P(draws, attack_theft,
                         ::testing::Values(TheftCase{"just_above_recovers", 0.5501F, Theft::Recovered, 4},
                                           TheftCase{"at_the_threshold_is_caught", 0.55F, Theft::Caught, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a ruled nation can be the caller's own, whatever names the others
// hold: a ruler named "UNKNOWN" may strike a vacant nation.
TEST(attack_judge_target, own_only_when_ruled_by_the_callers_name) {
    struct Case {
        const char* real_name;
        const char* alias;
        TargetState state;
    };
    PlayerRecord own;
    own.real_name = "UNKNOWN";
    own.alias = "MYSTERY MAN";
    // The second case shares the caller's real name but is vacant, so comparing real names before
    // looking for a vacant nation would wrongly give Own.
    for (const Case& c : {Case{"UNKNOWN", "MYSTERY MAN", TargetState::Own},
                          Case{"UNKNOWN", "UNKNOWN", TargetState::Vacant},
                          Case{"GLOWING", "GLOWING", TargetState::Radioactive},
                          Case{"ANOTHER RULER", "THE GREEK", TargetState::Ruled}}) {
        // The cases share one test body, so the trace adds the two names to a failure message. The
        // std::string is needed because two C strings can't be joined with a plus.
        SCOPED_TRACE(std::string(c.real_name) + " / " + c.alias);
        PlayerRecord target;
        target.real_name = c.real_name;
        target.alias = c.alias;
        EXPECT_EQ(judge_target(own, target), c.state);
    }
}

}  // namespace
}  // namespace vorlund::attack
