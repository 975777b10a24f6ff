// Nuclear strikes: the volley launch by launch, the dead, the destruction
// of a nation and its take-over, and a hang-up before the strike.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/attack_visit.h"

namespace vorlund::harness::attack_test {
namespace {

// Germany, nearly emptied, with an arsenal and kills of its own.
void arm_a_weak_enemy(AttackVisit& visit) {
    PlayerRecord& enemy = visit.enemy();
    // Few enough for a single direct hit to empty the nation.
    enemy.population = 2;
    enemy.kills = 4;
    enemy.missiles = 3;
    enemy.plutonium = 10;
    enemy.smart_bombs = 1;
    enemy.control_circuits = 2;
    enemy.money = 100;
    enemy.saboteurs = 1;
    enemy.scuds = 2;
    enemy.vipers = 1;
    enemy.delivery_systems = 3;
    enemy.smart_paks = 4;
    enemy.spies = 5;
    enemy.thieves = 6;
    // Without a Patriot nothing can meet the missile, so one launch is enough whatever is drawn
    // for a defence.
    enemy.patriots = 0;
    // Technicians, bio suits and the sabotaged missile are above zero so that expect_take_over can
    // tell "not passed over" from "there was none".
    enemy.technicians = 7;
    enemy.reactors = 2;
    enemy.bio_suits = 9;
    enemy.sabotaged_missiles = 1;
}

// What the caller gains and the enemy becomes when the enemy is destroyed
// by one missile of two.
void expect_take_over(const AttackVisit& visit, const PlayerRecord& own, const PlayerRecord& enemy) {
    // The sums are spelled out by origin: the caller's own kills, those taken from the enemy, and
    // one for the nation just destroyed. The first number depends on the test setting kills to 1
    // beforehand.
    EXPECT_EQ(own.kills, 1 + 4 + 1);
    // Two held, one launched, three taken over.
    EXPECT_EQ(own.missiles, 2 - 1 + 3);
    EXPECT_EQ(own.plutonium, 10);
    EXPECT_EQ(own.smart_bombs, 1);
    EXPECT_EQ(own.control_circuits, 2);
    // The caller's 25 comes from the visit's own setup, the 100 from arm_a_weak_enemy.
    EXPECT_EQ(own.money, 25 + 100);
    EXPECT_EQ(own.saboteurs, 1);
    EXPECT_EQ(own.scuds, 2);
    EXPECT_EQ(own.vipers, 1);
    EXPECT_EQ(own.delivery_systems, 3);
    EXPECT_EQ(own.smart_paks, 4);
    EXPECT_EQ(own.spies, 5);
    EXPECT_EQ(own.thieves, 6);
    // What does not pass over.
    EXPECT_EQ(own.population, 75);
    EXPECT_EQ(own.technicians, 0);
    EXPECT_EQ(own.bio_suits, 0);
    EXPECT_EQ(own.sabotaged_missiles, 0);
    EXPECT_EQ(own.war_declared_flags.stored().substr(0, 5), "NNNYN");

    // The destroyed nation has to match a vacant one in all but the two names, so whatever was not
    // passed over is wiped rather than left behind.
    PlayerRecord glowing = vacant_nation(enemy_nation);
    glowing.alias = "GLOWING";
    glowing.real_name = "GLOWING";
    EXPECT_EQ(enemy.to_bytes(), glowing.to_bytes());
    EXPECT_FALSE(visit.dir.exists(enemy_mailbox));
    // The order counts: the declaration of war with its dead comes before the destruction.
    EXPECT_EQ(visit.new_news(), (std::vector<std::string>{"England declares WAR on Germany - 2 Million Killed",
                                                          "England destroyed Germany"}));
}

// The two ways to leave the report; the gains must be the same after both.
enum class AtThePause { enter, hang_up };

struct DestructionCase {
    const char* name;
    AtThePause at_the_pause;
};

void PrintTo(const DestructionCase& one, std::ostream* out) { *out << one.name; }

class attack_destruction : public ::testing::TestWithParam<DestructionCase> {};

// The kills and missiles set here, together with arm_a_weak_enemy, are the numbers
// expect_take_over adds up, so they have to be changed together.
TEST_P(attack_destruction, leaves_both_records_consistent_whatever_follows_the_pause) {
    AttackVisit visit;
    visit.own().kills = 1;
    visit.own().missiles = 2;
    arm_a_weak_enemy(visit);
    visit.dir.write_file(enemy_mailbox, "\xFF\r\nold mail\r\n");
    auto session = visit.start();
    CallerLine caller(*session);
    // The arguments are typed in this order: the weapon's number, the nation and how many to
    // launch.
    ASSERT_TRUE(launch(caller, "1", "4", "1"));

    ASSERT_TRUE(caller.sees(" VORLUND!! "));
    ASSERT_TRUE(caller.sees("England vs Germany"));
    ASSERT_TRUE(caller.sees("Direct Hit! - You killed 2 Million!"));
    ASSERT_TRUE(caller.sees("You killed 2 Million"));
    ASSERT_TRUE(caller.sees("YOU ZOLT'D EM ALL!"));
    ASSERT_TRUE(caller.sees("Press ["));
    // The enemy's end is on disk while the caller still looks at the report.
    EXPECT_EQ(visit.nation_on_disk(enemy_nation).alias.trimmed(), "GLOWING");
    EXPECT_FALSE(visit.dir.exists(enemy_mailbox));

    // After Enter the phase is handed on with all 4 turns still there. After a hang-up the program
    // also exits with 0, but hands nothing over.
    if (GetParam().at_the_pause == AtThePause::enter) {
        caller.types("\r");
        EXPECT_EQ(session->wait_for_exit(), 0);
        ASSERT_TRUE(visit.handed_over());
        EXPECT_EQ(visit.nation_on_disk(own_nation).turns_left, 4);
    } else {
        session->hang_up();
        EXPECT_EQ(session->wait_for_exit(), 0);
        EXPECT_FALSE(visit.handed_over());
        // A turn was in progress: it is lost, the gains are kept.
        EXPECT_EQ(visit.nation_on_disk(own_nation).turns_left, 0);
    }
    // Stands after both branches on purpose: the take-over must be complete on disk whichever way
    // the caller left.
    expect_take_over(visit, visit.nation_on_disk(own_nation), visit.nation_on_disk(enemy_nation));
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
}

INSTANTIATE_TEST_SUITE_P(endings, attack_destruction,
                         ::testing::Values(DestructionCase{"enter_hands_over", AtThePause::enter},
                                           DestructionCase{"hang_up_at_the_pause", AtThePause::hang_up}),
                         [](const auto& info) { return std::string(info.param.name); });

// A typed number is rounded once: the struck record, the day flag and the
// mailbox removed are all the same nation's.
struct TypedNumberCase {
    const char* name;
    const char* typed;
    // The nation that rounding gives: 7.000024 goes to 7, and 23.5, midway between two numbers, to
    // the even 24.
    int struck;
    // A nation that a different reading of the same text could reach: 24 from the last digits of
    // 7.000024, or 23 from cutting off the half of 23.5.
    int spared;
};

void PrintTo(const TypedNumberCase& one, std::ostream* out) { *out << one.name; }

class attack_typed_target : public ::testing::TestWithParam<TypedNumberCase> {};

TEST_P(attack_typed_target, strikes_and_clears_the_mailbox_of_one_nation) {
    const TypedNumberCase& one = GetParam();
    AttackVisit visit;
    visit.own().missiles = 1;
    // Both nations get a ruler, two million people and a mailbox, so that a strike on the wrong
    // one, or on a mixture of the two, would leave a trace.
    for (const int nation : {one.struck, one.spared}) {
        visit.game.rule(nation, "RULER " + std::to_string(nation), "Ruler").population = 2;
        visit.dir.write_file(mailbox_file_name(nation), "\xFF\r\nmail\r\n");
    }
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(launch(caller, "1", one.typed, "1"));
    ASSERT_TRUE(caller.sees("Press ["));
    caller.types("\r");
    EXPECT_EQ(session->wait_for_exit(), 0);

    EXPECT_EQ(visit.nation_on_disk(one.struck).alias.trimmed(), "GLOWING");
    EXPECT_FALSE(visit.dir.exists(mailbox_file_name(one.struck)));
    // The spared record is compared whole, and its mailbox has to survive as well.
    EXPECT_EQ(visit.nation_on_disk(one.spared).to_bytes(), visit.game.nation(one.spared).to_bytes());
    EXPECT_TRUE(visit.dir.exists(mailbox_file_name(one.spared)));
    const std::string flags = visit.nation_on_disk(own_nation).war_declared_flags.stored();
    // Nations count from 1 and the letters from 0, so nation 7 has its flag at index 6.
    EXPECT_EQ(flags[static_cast<std::size_t>(one.struck - 1)], 'Y');
    EXPECT_EQ(flags[static_cast<std::size_t>(one.spared - 1)], 'N');
}

INSTANTIATE_TEST_SUITE_P(numbers, attack_typed_target,
                         ::testing::Values(TypedNumberCase{"long_fraction", "7.000024", 7, 24},
                                           TypedNumberCase{"half_rounds_to_even", "23.5", 24, 23}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four of five scuds are launched, which leaves one. Just the hit counts: the million named by the
// explosion is neither taken from the caller, who stays at 75, nor added to the total of 1
// million, and Germany ends at 74.
TEST(attack_scuds, explode_meet_a_patriot_hit_and_fail_in_the_order_drawn) {
    AttackVisit visit;
    // At 10:00:24 the draws make the four scuds explode, meet the Patriot,
    // hit, and fail as a dud.
    visit.clock = "2027-01-01 10:00:24";
    visit.own().scuds = 5;
    // A single Patriot is used up by the second scud, so nothing is left to meet the third and
    // fourth.
    visit.enemy().patriots = 1;
    visit.dir.write_file(enemy_mailbox, "\xFF\r\nmail\r\n");
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(launch(caller, "3", "4", "4"));
    ASSERT_TRUE(caller.sees("SCUD EXPLODES! - 1 Million people are killed!", long_wait));
    ASSERT_TRUE(caller.sees("Incoming PATRIOT! - ", long_wait));
    ASSERT_TRUE(caller.sees("Scud Destroyed!", long_wait));
    ASSERT_TRUE(caller.sees("Lucky Hit! - You killed 1 Million!", long_wait));
    ASSERT_TRUE(caller.sees("SCUD is a Dud!!", long_wait));
    ASSERT_TRUE(caller.sees("You killed 1 Million", long_wait));
    ASSERT_TRUE(caller.sees("Press [", long_wait));
    caller.types("\r");
    EXPECT_EQ(session->wait_for_exit(), 0);

    const PlayerRecord enemy = visit.nation_on_disk(enemy_nation);
    EXPECT_EQ(enemy.population, 74);
    EXPECT_EQ(enemy.patriots, 0);
    EXPECT_EQ(visit.nation_on_disk(own_nation).scuds, 1);
    EXPECT_EQ(visit.nation_on_disk(own_nation).population, 75);
    // The mailbox goes with the strike itself, although Germany survives this one.
    EXPECT_FALSE(visit.dir.exists(enemy_mailbox));
    EXPECT_EQ(visit.new_news(), std::vector<std::string>{"England Fires SCUD's at Germany - 1 Million Killed"});
}

// The first of the five bombs blows up at home and uses up the sabotage, the second empties
// Germany, and the volley stops there: 5 - 1 - 1 = 3 bombs go back to the caller.
TEST(attack_smart_bombs, a_sabotaged_launcher_explodes_at_home_and_the_bombs_left_are_saved) {
    AttackVisit visit;
    visit.own().smart_bombs = 5;
    visit.own().sabotaged_missiles = 1;
    // Smart bombs alone would skip the phase.
    visit.propaganda_budget = 1;
    // The explosion kills 4 million of these 80, which gives the 76 checked at the end.
    visit.own().population = 80;
    visit.enemy().population = 2;
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(launch(caller, "2", "4", "5"));
    ASSERT_TRUE(caller.sees("Sabotaged Smart Bomb Explodes! - 4 Million Die!", long_wait));
    ASSERT_TRUE(caller.sees("Direct Hit! - You killed 2 Million!", long_wait));
    ASSERT_TRUE(caller.sees("YOU ZOLT'D EM ALL!", long_wait));
    ASSERT_TRUE(caller.sees("3 Smart Bombs are saved!", long_wait));
    ASSERT_TRUE(caller.sees("Press [", long_wait));
    caller.types("\r");
    EXPECT_EQ(session->wait_for_exit(), 0);

    const PlayerRecord own = visit.nation_on_disk(own_nation);
    EXPECT_EQ(own.smart_bombs, 3);
    EXPECT_EQ(own.sabotaged_missiles, 0);
    EXPECT_EQ(own.population, 76);
    // The caller starts without kills, so the 1 is the destroyed nation itself.
    EXPECT_EQ(own.kills, 1);
    EXPECT_EQ(visit.nation_on_disk(enemy_nation).real_name.trimmed(), "GLOWING");
    EXPECT_EQ(visit.new_news(), (std::vector<std::string>{"England dropped Smart Bombs on Germany - 2 Million Killed",
                                                          "England destroyed Germany"}));
}

// A missile that a Patriot fails to stop is reported as a miss and still kills a million, as long
// as somebody is there. The second one finds the population at 0 and adds nothing, so the total
// stays at 1 million.
TEST(attack_missiles, a_patriot_that_misses_kills_only_where_people_are_left) {
    AttackVisit visit;
    // At 10:01:36 both Patriots' draws (.8945, .6698) miss.
    visit.clock = "2027-01-01 10:01:36";
    visit.own().missiles = 2;
    visit.enemy().population = 1;
    visit.enemy().patriots = 2;
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(launch(caller, "1", "4", "2"));
    ASSERT_TRUE(caller.sees("Target Missed! - You killed 1 Million!", long_wait));
    ASSERT_TRUE(caller.sees("Target Missed! - You killed 0 Million!", long_wait));
    ASSERT_TRUE(caller.sees("You killed 1 Million", long_wait));
    ASSERT_TRUE(caller.sees("YOU ZOLT'D EM ALL!", long_wait));
    ASSERT_TRUE(caller.sees("Press [", long_wait));
    caller.types("\r");
    EXPECT_EQ(session->wait_for_exit(), 0);
    // Unlike the smart bombs above, the second missile is launched although the first has already
    // emptied the nation, and none is saved.
    EXPECT_EQ(visit.nation_on_disk(own_nation).missiles, 0);
    EXPECT_EQ(visit.nation_on_disk(enemy_nation).alias.trimmed(), "GLOWING");
    // The first line is the declaration of war, and it gives the dead actually counted, not one
    // million for each missile.
    EXPECT_EQ(visit.new_news().front(), "England declares WAR on Germany - 1 Million Killed");
}

// The twelfth kill: the record the hub's main menu reads at the next
// login, where it ends the game.
TEST(attack_destruction, the_twelfth_kill_is_on_the_record_handed_on) {
    AttackVisit visit;
    // Chosen so that the take-over reaches twelve: 7 of the caller's own, 4 from the enemy and 1
    // for the destruction.
    visit.own().kills = 7;
    visit.own().missiles = 1;
    arm_a_weak_enemy(visit);
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(launch(caller, "1", "4", "1"));
    ASSERT_TRUE(caller.sees("YOU ZOLT'D EM ALL!"));
    ASSERT_TRUE(caller.sees("Press ["));
    caller.types("\r");
    EXPECT_EQ(session->wait_for_exit(), 0);
    ASSERT_TRUE(visit.handed_over());
    const PlayerRecord own = visit.nation_on_disk(own_nation);
    EXPECT_EQ(own.kills, 12);
    // The caller's own names and country must come through the take-over unchanged, since the
    // record is recognised by them.
    EXPECT_EQ(own.real_name.trimmed(), "TEST CALLER");
    EXPECT_EQ(own.alias.trimmed(), "Attacker");
    EXPECT_EQ(own.country.trimmed(), "England");
    // The hand-over still has to point to the caller's record, not to that of the destroyed
    // nation.
    EXPECT_EQ(visit.handed_over_value("own_record_number"), number_digits(own_nation));
}

// A hang-up before a strike is resolved: the turn is forfeit, and neither
// the target nor the news shows a strike that never began.
TEST(attack_hang_up, at_the_attack_menu_forfeits_the_turn_and_leaves_the_target_as_it_was) {
    AttackVisit visit;
    // The missiles open the menu, and all three must still be there after the hang-up.
    visit.own().missiles = 3;
    visit.dir.write_file(enemy_mailbox, "\xFF\r\nmail\r\n");
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees("Choose Yer Poison (0=None, ?=Help): "));
    // The menu is on screen and no attack has been chosen yet, but the turn already counts as
    // begun.
    session->hang_up();
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_FALSE(visit.handed_over());

    const PlayerRecord own = visit.nation_on_disk(own_nation);
    EXPECT_EQ(own.turns_left, 0);
    EXPECT_EQ(own.missiles, 3);
    // The target's record, its mailbox and the news are checked separately, because a strike
    // changes all three.
    EXPECT_EQ(visit.nation_on_disk(enemy_nation).to_bytes(), visit.enemy().to_bytes());
    EXPECT_TRUE(visit.dir.exists(enemy_mailbox));
    EXPECT_TRUE(visit.new_news().empty());
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
}

}  // namespace
}  // namespace vorlund::harness::attack_test
