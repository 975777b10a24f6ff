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

}  // namespace
}  // namespace vorlund::attack
