// The attack phase's rules that need no screen: the dead a blow may claim
// and the take-over of a destroyed nation at the counters' limits.
#include <gtest/gtest.h>

#include <ostream>

#include "attack/attack.h"

namespace vorlund::attack {
namespace {

struct DeathsCase {
    const char* name;
    double wanted;
    std::int16_t population;
    std::int16_t deaths;
};

void PrintTo(const DeathsCase& one, std::ostream* out) { *out << one.name; }

class attack_deaths_among : public ::testing::TestWithParam<DeathsCase> {};

TEST_P(attack_deaths_among, lie_between_none_and_the_people_there_are) {
    EXPECT_EQ(deaths_among(GetParam().wanted, GetParam().population), GetParam().deaths);
}

INSTANTIATE_TEST_SUITE_P(blows, attack_deaths_among,
                         ::testing::Values(DeathsCase{"fewer_than_live_there", 4, 75, 4},
                                           DeathsCase{"more_than_live_there", 5, 3, 3},
                                           DeathsCase{"an_emptied_nation", 1, 0, 0},
                                           DeathsCase{"a_population_below_zero", 2, -3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(destroyed.alias.trimmed(), "GLOWING");
    EXPECT_EQ(destroyed.missiles, 0);
}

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
    for (const Case& c : {Case{"UNKNOWN", "MYSTERY MAN", TargetState::Own},
                          Case{"UNKNOWN", "UNKNOWN", TargetState::Vacant},
                          Case{"GLOWING", "GLOWING", TargetState::Radioactive},
                          Case{"ANOTHER RULER", "THE GREEK", TargetState::Ruled}}) {
        SCOPED_TRACE(std::string(c.real_name) + " / " + c.alias);
        PlayerRecord target;
        target.real_name = c.real_name;
        target.alias = c.alias;
        EXPECT_EQ(judge_target(own, target), c.state);
    }
}

}  // namespace
}  // namespace vorlund::attack
