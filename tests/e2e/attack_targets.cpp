// The target prompts of the four attacks: which nations each one refuses,
// how it reads a typed number, and that a refusal writes nothing.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/e2e/attack_visit.h"

namespace vorlund::harness::attack_test {
namespace {

enum class Action { strike, sabotage, thieves, propaganda };

struct ActionScreens {
    const char* name;
    const char* menu_keys;        // from the attack menu to the target prompt
    const char* target_prompt;
    const char* accepted_prompt;  // the next question once a target is taken
};

const std::array<ActionScreens, 4> screens = {{
    {"strike", "1", "Attack Which Nation: ", "Launch how many (0=None): "},
    {"sabotage", "2", "Sabotage which Nation (0=None): ", "Spy(s), Deploy how many: "},
    {"thieves", "4", "Deploy Thieve(s) to which Nation (0=None): ", "Deploy how many Thieves ("},
    {"propaganda", "3", "Send Propaganda to which Nation (0=None): ", "Spend How Much ("},
}};

const ActionScreens& screens_of(Action action) { return screens[static_cast<std::size_t>(action)]; }

enum class Verdict {
    accepted,      // the next question
    refused,       // the message, then the target prompt again
    weapon_menu,   // back to the weapon menu
    attack_menu,   // back to the attack menu, no message
};

struct Outcome {
    Verdict verdict;
    const char* message = "";
};

constexpr Outcome accepted{Verdict::accepted};
constexpr Outcome attack_menu{Verdict::attack_menu};
constexpr Outcome illegal{Verdict::refused, "ILLEGAL NATION!"};

struct TargetCase {
    const char* name;
    const char* typed;
    std::array<Outcome, 4> outcomes;   // strike, sabotage, thieves, propaganda
};

// The game: England (3) is the caller's; Germany (4) was struck today,
// Turkey (8) sent propaganda today; Canada (5) and Lebennon (23) are
// vacant; Greenland (6) is radioactive; Germany, Russia (7), Turkey and
// Saudi Arabia (24) are ruled and hold missiles.
const TargetCase target_cases[] = {
    {"own_nation", "3",
     {{{Verdict::refused, "CAN'T ATTACK YOURSELF!"},
       {Verdict::refused, "CAN'T SABOTAGE YOURSELF!"},
       attack_menu,
       {Verdict::refused, "CAN'T PROPAGANDA YOURSELF!"}}}},
    {"vacant", "5", {{accepted, {Verdict::refused, "Canada has NO Ruler!"}, accepted, accepted}}},
    {"destroyed", "6",
     {{{Verdict::refused, "Greenland IS RADIOACTIVE!"},
       {Verdict::refused, "Greenland IS RADIOACTIVE!"},
       accepted,
       {Verdict::refused, "Greenland IS RADIOACTIVE!"}}}},
    {"struck_today", "4",
     {{{Verdict::refused, "You already declared war on Germany today!"}, accepted, accepted, accepted}}},
    {"sent_propaganda_today", "8",
     {{accepted, accepted, accepted, {Verdict::refused, "You already circulated Propagand to Turkey!"}}}},
    {"zero", "0", {{{Verdict::weapon_menu}, attack_menu, attack_menu, attack_menu}}},
    {"above_the_last", "25", {{illegal, illegal, attack_menu, illegal}}},
    {"a_word", "LOTS", {{illegal, illegal, attack_menu, illegal}}},
    {"a_fraction_above_the_last", "24.4", {{illegal, illegal, attack_menu, illegal}}},
    // Rounded to 24, a ruled nation; 23 would be vacant.
    {"a_half_rounded_up", "23.5", {{accepted, accepted, accepted, accepted}}},
    {"a_long_fraction", "7.000024", {{accepted, accepted, accepted, accepted}}},
};

void PrintTo(const TargetCase& one, std::ostream* out) { *out << one.name; }
void PrintTo(Action action, std::ostream* out) { *out << screens_of(action).name; }

using Param = std::tuple<Action, TargetCase>;

class attack_target_prompt : public ::testing::TestWithParam<Param> {};

void arm_game(AttackVisit& visit) {
    PlayerRecord& own = visit.own();
    own.missiles = 2;
    own.spies = 3;
    own.thieves = 2;
    own.war_declared_flags[enemy_nation - 1] = 'Y';
    own.propaganda_sent_flags[8 - 1] = 'Y';
    visit.propaganda_budget = 10;
    visit.enemy().missiles = 5;
    visit.game.rule(7, "THIRD RULER", "Third").missiles = 5;
    visit.game.rule(8, "FOURTH RULER", "Fourth").missiles = 5;
    visit.game.rule(24, "FIFTH RULER", "Fifth").missiles = 5;
    PlayerRecord& glowing = visit.game.nation(6);
    glowing.alias = "GLOWING";
    glowing.real_name = "GLOWING";
}

TEST_P(attack_target_prompt, answers_each_target_as_the_action_allows) {
    const auto& [action, one] = GetParam();
    const ActionScreens& screen = screens_of(action);
    const Outcome& outcome = one.outcomes[static_cast<std::size_t>(action)];
    AttackVisit visit;
    arm_game(visit);
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees("Choose Yer Poison (0=None, ?=Help): "));
    caller.types(screen.menu_keys);
    if (action == Action::strike) {
        ASSERT_TRUE(caller.sees("Choose Yer Weapon (0=None): "));
        caller.types("1");
    }
    ASSERT_TRUE(caller.sees(screen.target_prompt));
    caller.types(std::string(one.typed) + "\r");

    switch (outcome.verdict) {
        case Verdict::accepted:
            EXPECT_TRUE(caller.sees(screen.accepted_prompt));
            break;
        case Verdict::refused:
            EXPECT_TRUE(caller.sees(outcome.message));
            EXPECT_TRUE(caller.sees(screen.target_prompt));
            break;
        case Verdict::weapon_menu:
            EXPECT_TRUE(caller.sees("Choose Yer Weapon (0=None): "));
            break;
        case Verdict::attack_menu:
            EXPECT_TRUE(caller.sees("Choose Yer Poison (0=None, ?=Help): "));
            EXPECT_FALSE(caller.saw_since(caller.mark(), screen.accepted_prompt));
            break;
    }
    // Nothing is written before an attack is carried out.
    session->hang_up();
    EXPECT_EQ(session->wait_for_exit(), 0);
    for (int nation = 1; nation <= 24; ++nation) {
        if (nation == own_nation) continue;
        EXPECT_EQ(visit.nation_on_disk(nation).to_bytes(), visit.game.nation(nation).to_bytes()) << nation;
    }
    EXPECT_TRUE(visit.new_news().empty());
}

std::string case_name(const ::testing::TestParamInfo<Param>& info) {
    return std::string(screens_of(std::get<0>(info.param)).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(targets, attack_target_prompt,
                         ::testing::Combine(::testing::Values(Action::strike, Action::sabotage, Action::thieves,
                                                              Action::propaganda),
                                            ::testing::ValuesIn(target_cases)),
                         case_name);

}  // namespace
}  // namespace vorlund::harness::attack_test
