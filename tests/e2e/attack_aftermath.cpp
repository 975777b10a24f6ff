// When an attack stands: both nations, the mailbox and the news are on disk
// before the caller is shown the first of it, so that F10 or a hang-up at
// any pause of the report keeps the whole attack; a full disk keeps none of
// it. And the reseeds before the spies' and the propaganda's draws.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/attack_visit.h"

namespace vorlund::harness::attack_test {
namespace {

// Both thief cases expect this line once, since in each of them one of the two thieves is caught.
const std::string caught_news = "England got caught stealing from Germany";

// One attack as data for the parameterized test. The test arms the records, lets carry_out type
// the attack, and applies change to copies of the armed records to get what the disk must hold.
struct AttackCase {
    const char* name;
    // The time seeds the program's draws, so it decides who is hit, caught or persuaded; another
    // time can turn a case's outcome around.
    const char* clock;
    void (*arm)(AttackVisit& visit);
    ::testing::AssertionResult (*carry_out)(CallerLine& caller);
    // The caller has seen this when the program waits at the pause where the
    // visit ends; the report after that pause (if any) has not come yet.
    const char* at_the_pause;
    // Null where no report follows the pause; the test then skips the check that this text is
    // still unseen.
    const char* after_the_pause;
    // The attack on the records as armed.
    void (*change)(PlayerRecord& own, PlayerRecord& enemy);
    // True in the two cases where the enemy nation ends up vacant: its mailbox goes with it.
    bool removes_mailbox;
    std::vector<std::string> news;
};

void declare_war_on_the_enemy(PlayerRecord& own) {
    // Nations count from 1 and the flags from 0, so nation 4 has its flag at index 3.
    own.war_declared_flags[static_cast<std::size_t>(enemy_nation - 1)] = 'Y';
}

::testing::AssertionResult strike_with_one_missile(CallerLine& caller) { return launch(caller, "1", "4", "1"); }
::testing::AssertionResult launch_a_viper(CallerLine& caller) { return launch(caller, "4", "4", "1"); }

::testing::AssertionResult send_two_spies(CallerLine& caller) {
    return carry_out(caller, "2", "Sabotage which Nation (0=None): ", "Deploy how many: ", "2");
}

::testing::AssertionResult spend_five_on_propaganda(CallerLine& caller) {
    // The 10 in the prompt is the budget that the case arms. Change one without the other and the
    // prompt is not found.
    return carry_out(caller, "3", "Send Propaganda to which Nation (0=None): ", "Spend How Much (10 Max, 0=None): ", "5");
}

::testing::AssertionResult send_two_thieves(CallerLine& caller) {
    // The 2 in the prompt matches the two thieves that both cases using this function arm.
    return carry_out(caller, "4", "Deploy Thieve(s) to which Nation (0=None): ", "Deploy how many Thieves (2 Max): ",
                     "2");
}

// At 10:00:00 the direct hit kills at least the 2 million left; at 10:00:24
// the first spy and the second thief are caught, the first thief recovers.
const AttackCase attack_cases[] = {
    {"a_strike_that_destroys", "2027-01-01 10:00:00",
     [](AttackVisit& visit) {
         visit.own().kills = 1;
         visit.own().missiles = 2;
         visit.enemy().population = 2;
         visit.enemy().kills = 4;
         visit.enemy().missiles = 3;
     },
     strike_with_one_missile, "England vs Germany", "Direct Hit!",
     [](PlayerRecord& own, PlayerRecord& enemy) {
         declare_war_on_the_enemy(own);
         // The winner takes over the loser's stock. Of 2 missiles 1 is fired and 3 are captured,
         // which leaves 4; kills are its own 1, the loser's 4 and 1 for this nation, so 6; the
         // money of both, 25 each, makes 50.
         own.missiles = 2 - 1 + 3;
         own.kills = 1 + 4 + 1;
         own.money = 25 + 25;
         // A destroyed nation is a vacant record that still bears a name in two fields, unlike the
         // one emptied by propaganda below, which is plainly vacant.
         enemy = vacant_nation(enemy_nation);
         enemy.alias = "GLOWING";
         enemy.real_name = "GLOWING";
     },
     true, {"England declares WAR on Germany - 2 Million Killed", "England destroyed Germany"}},
    {"a_viper_warhead", "2027-01-01 10:00:00",
     [](AttackVisit& visit) {
         visit.own().vipers = 3;
         visit.own().spies = 1;
     },
     launch_a_viper, "Launch Sequence...", "Viper Launched!",
     [](PlayerRecord& own, PlayerRecord& enemy) {
         declare_war_on_the_enemy(own);
         // All three armed vipers are gone after the one launch.
         own.vipers = 0;
         enemy.bio_agent_turns = 8;
     },
     false, {"England launched a Viper Warhead at Germany"}},
    {"sabotage", "2027-01-01 10:00:24",
     [](AttackVisit& visit) {
         visit.own().spies = 2;
         visit.enemy().missiles = 2;
     },
     send_two_spies, " NEWS FROM Germany ", "Spy CAPTURED",
     [](PlayerRecord& own, PlayerRecord& enemy) {
         // Of the two spies the first is caught, which leaves 1, and the other spoils one missile.
         // The enemy's missile count stays at the armed 2, because the damage is counted in a
         // field of its own.
         own.spies = 1;
         enemy.sabotaged_missiles = 1;
     },
     false, {}},
    {"propaganda_that_vacates", "2027-01-01 10:00:00",
     [](AttackVisit& visit) {
         visit.propaganda_budget = 10;
         visit.own().money = 500;
         visit.enemy().population = 3;
         visit.enemy().state_of_the_nation = 0;
     },
     spend_five_on_propaganda, " NEWS FROM Germany ", "1 Million people persuaded",
     [](PlayerRecord& own, PlayerRecord& enemy) {
         // The 5 million who defect are more than the 3 million armed, so the enemy nation is left
         // vacant, while the own nation still gains the full 5: 75 + 5 = 80.
         own.population = 75 + 5;
         own.money = 5;
         own.propaganda_sent_flags[static_cast<std::size_t>(enemy_nation - 1)] = 'Y';
         enemy = vacant_nation(enemy_nation);
     },
     true, {"5 Million people defect from Germany to England"}},
    {"a_thief_raid", "2027-01-01 10:00:24",
     [](AttackVisit& visit) {
         visit.own().thieves = 2;
         visit.enemy().missiles = 5;
     },
     send_two_thieves, " 2 THIEVES DEPLOYED ", "Your Thief recovered 1 Missile!",
     [](PlayerRecord& own, PlayerRecord& enemy) {
         // The second thief is caught, so 2 become 1; the first brings home one missile, which
         // takes the enemy from 5 to 4.
         own.thieves = 1;
         own.missiles = 1;
         enemy.missiles = 4;
     },
     false, {caught_news}},
    // The visit ends in the pause after the capture is shown.
    {"a_thief_caught_where_no_missile_is", "2027-01-01 10:00:00",
     [](AttackVisit& visit) { visit.own().thieves = 2; }, send_two_thieves,
     "Germany had no Missiles...1 Thief captured and killed!", nullptr,
     [](PlayerRecord& own, PlayerRecord&) { own.thieves = 1; }, false, {caught_news}},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// message instead of the bytes of the struct.
void PrintTo(const AttackCase& one, std::ostream* out) { *out << one.name; }

enum class VisitEnd { f10, hang_up };

void PrintTo(VisitEnd end, std::ostream* out) { *out << (end == VisitEnd::f10 ? "f10" : "hang_up"); }

using AftermathParam = std::tuple<AttackCase, VisitEnd>;

class attack_aftermath : public ::testing::TestWithParam<AftermathParam> {};

// Runs one attack up to the pause in its report, compares the disk with the expected outcome while
// the program waits there, then ends the visit and compares again. Records are compared as bytes,
// so a change to a field that the case does not mention fails too.
TEST_P(attack_aftermath, stands_whole_before_the_first_pause_of_its_report) {
    const auto& [one, end] = GetParam();
    AttackVisit visit;
    visit.clock = one.clock;
    one.arm(visit);
    // Mail must exist beforehand; otherwise a missing mailbox would not show that the attack
    // removed it.
    visit.dir.write_file(enemy_mailbox, "\xFF\r\nold mail\r\n");
    // Copied after arm has run, so that change starts from the armed values.
    PlayerRecord own_after = visit.own();
    PlayerRecord enemy_after = visit.enemy();
    one.change(own_after, enemy_after);

    // A condition to be tried repeatedly: each call reads the files afresh. The mailbox must exist
    // exactly when removes_mailbox is false, hence the != between the two.
    const auto attack_on_disk = [&] {
        return visit.nation_on_disk(own_nation).to_bytes() == own_after.to_bytes() &&
               visit.nation_on_disk(enemy_nation).to_bytes() == enemy_after.to_bytes() &&
               visit.dir.exists(enemy_mailbox) != one.removes_mailbox && visit.new_news() == one.news;
    };
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(one.carry_out(caller));
    // Taken before the wait for the pause, so the later search covers the whole report and not
    // just what follows the pause text.
    const auto mark = caller.mark();
    ASSERT_TRUE(caller.sees(one.at_the_pause, long_wait));
    // No key has been sent to leave the pause, so what is found on disk now was written without
    // the caller's help.
    EXPECT_TRUE(session->wait_until(attack_on_disk));
    if (one.after_the_pause != nullptr) {
        // Shows that the program is still held at the pause and did not run on to the rest of the
        // report.
        EXPECT_FALSE(caller.saw_since(mark, one.after_the_pause));
    }

    // The two ends differ in the record they leave: F10 keeps the turns, a hang-up sets them to 0.
    // The expectation is changed here, after the check at the pause, because the turns are still
    // there at that point.
    if (end == VisitEnd::f10) {
        session->press_f10();
    } else {
        session->hang_up();
        // The turn under way is forfeit.
        own_after.turns_left = 0;
    }
    EXPECT_EQ(session->wait_for_exit(), 0);
    // The visit was cut short, so it must not have been passed on to a next program.
    EXPECT_FALSE(visit.handed_over());
    // Checked again after the exit, since the end of the visit may write records too and must not
    // undo or repeat the attack.
    EXPECT_EQ(visit.nation_on_disk(own_nation).to_bytes(), own_after.to_bytes());
    EXPECT_EQ(visit.nation_on_disk(enemy_nation).to_bytes(), enemy_after.to_bytes());
    EXPECT_NE(visit.dir.exists(enemy_mailbox), one.removes_mailbox);
    EXPECT_EQ(visit.new_news(), one.news);
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
}

// Six attacks with two ends each make 12 tests.
INSTANTIATE_TEST_SUITE_P(attacks, attack_aftermath,
                         ::testing::Combine(::testing::ValuesIn(attack_cases),
                                            ::testing::Values(VisitEnd::f10, VisitEnd::hang_up)),
                         [](const auto& info) {
                             // Gives names such as a_thief_raid_then_f10. GoogleTest wants them
                             // unique and made of letters, digits and underscores, so the case
                             // names must keep to that.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == VisitEnd::f10 ? "_then_f10" : "_then_hang_up");
                         });

// The game directory on a small file system of its own, which the test can
// fill; the suite runs as root.
class SmallDisk {
public:
    // Mounting over a directory hides what it holds, so the files are moved aside first and copied
    // onto the new file system afterwards. The path stays the same, and the GameDir goes on
    // working.
    explicit SmallDisk(const GameDir& dir) : path_(dir.path()) {
        const std::filesystem::path aside = path_.string() + ".aside";
        std::filesystem::rename(path_, aside);
        std::filesystem::create_directory(path_);
        // A failed mount is remembered rather than thrown; the test asserts mounted() before it
        // relies on the size limit.
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=96m") == 0;
        // Read straight after the mount, before the file calls below can change errno. The text
        // has a meaning only if the mount failed.
        error_ = std::strerror(errno);
        std::filesystem::copy(aside, path_, std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(aside);
    }
    // The lazy unmount detaches the directory even while a file in it is still open. The files on
    // the small disk vanish with it, and an empty directory remains at the path.
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same path a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }

    // Writes a filler until the file system has no room left.
    void fill() const {
        std::ofstream filler(path_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // The flush after each block brings a write error to light at once instead of leaving it
        // in the stream's buffer. With 96 MiB and blocks of 4096 bytes the loop ends after 24,576
        // rounds at the latest.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    void make_room() const { std::filesystem::remove(path_ / "filler"); }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string error_;
};

// Lets the disk run full at the last prompt before the strike, expects the old state on disk, then
// makes room and strikes again to show that the files are still usable.
TEST(attack_full_disk, a_strike_that_cannot_be_written_changes_neither_nation) {
    AttackVisit visit;
    visit.own().missiles = 2;
    visit.enemy().population = 2;
    // Declared after the visit and before the sessions: destruction runs backwards, so the
    // sessions end first, then the disk is unmounted, then the visit goes.
    SmallDisk disk(visit.dir);
    ASSERT_TRUE(disk.mounted()) << disk.error();
    visit.dir.write_file(enemy_mailbox, "\xFF\r\nold mail\r\n");
    auto session = visit.start();
    CallerLine caller(*session);
    // The prompts are answered one by one here, because the disk has to be filled between the last
    // prompt and its answer.
    ASSERT_TRUE(caller.sees("Choose Yer Poison (0=None, ?=Help): "));
    caller.types("1");
    ASSERT_TRUE(caller.sees("Choose Yer Weapon (0=None): "));
    caller.types("1");
    ASSERT_TRUE(caller.sees("Attack Which Nation: "));
    caller.types("4\r");
    ASSERT_TRUE(caller.sees("Launch how many (0=None): "));
    // Not earlier: the program's start and the way to this prompt still have room to write, so it
    // is the attack itself that meets the full disk.
    disk.fill();
    caller.types("1\r");
    ASSERT_TRUE(caller.sees("PROGRAM FAILURE! in "));
    ASSERT_TRUE(caller.sees("Error  61 at Location "));
    // The program reports the failure to the caller and still exits with 0.
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_FALSE(caller.saw_since(0, " VORLUND!! "));
    // The armed records serve as the expectation, as a failed strike must leave both nations as
    // they were.
    EXPECT_EQ(visit.nation_on_disk(own_nation).to_bytes(), visit.own().to_bytes());
    EXPECT_EQ(visit.nation_on_disk(enemy_nation).to_bytes(), visit.enemy().to_bytes());
    EXPECT_TRUE(visit.dir.exists(enemy_mailbox));
    EXPECT_TRUE(visit.new_news().empty());
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));

    // With room again, the next visit strikes.
    disk.make_room();
    // This session runs on the directory as the failed one left it.
    auto next = std::make_unique<Session>(visit.dir, attack_phase(visit.dir, visit.clock));
    CallerLine next_caller(*next);
    ASSERT_TRUE(strike_with_one_missile(next_caller));
    ASSERT_TRUE(next_caller.sees("YOU ZOLT'D EM ALL!", long_wait));
    ASSERT_TRUE(next_caller.sees("Press [", long_wait));
    next_caller.types("\r");
    EXPECT_EQ(next->wait_for_exit(), 0);
    // Unlike the visits that are cut short, this one runs to its end and is passed on.
    ASSERT_TRUE(visit.handed_over());
    // Two armed missiles less the one fired. No missiles were armed for the enemy, so none are
    // added as in the table's 2 - 1 + 3.
    EXPECT_EQ(visit.nation_on_disk(own_nation).missiles, 1);
    EXPECT_EQ(visit.nation_on_disk(enemy_nation).alias.trimmed(), "GLOWING");
    EXPECT_FALSE(visit.dir.exists(enemy_mailbox));
}

// The clock moves from 10:00:00 at the phase's start to 10:00:24 before the
// draws: the first draw after a reseed at 10:00:24 (.9999) catches a spy
// and persuades a State of the Nation of 10; after one at 10:00:00 (.0351)
// it would do neither.
struct ReseedCase {
    const char* name;
    void (*arm)(AttackVisit& visit);
    const char* menu_key;
    const char* target_prompt;
    const char* count_prompt;
    const char* report;
};

void PrintTo(const ReseedCase& one, std::ostream* out) { *out << one.name; }

const ReseedCase reseed_cases[] = {
    {"before_the_spies_draws",
     [](AttackVisit& visit) {
         // With a single spy, one draw decides whether the report appears.
         visit.own().spies = 1;
         visit.enemy().missiles = 1;
     },
     "2", "Sabotage which Nation (0=None): ", "Deploy how many: ", "Spy CAPTURED and KILLED! ! !"},
    {"before_the_propaganda_draws",
     [](AttackVisit& visit) {
         // The budget of 1 also appears in the count prompt below as "1 Max".
         visit.propaganda_budget = 1;
         visit.enemy().state_of_the_nation = 10;
     },
     "3", "Send Propaganda to which Nation (0=None): ", "Spend How Much (1 Max, 0=None): ",
     "1 Million people persuaded to Defect..."},
};

class attack_reseed : public ::testing::TestWithParam<ReseedCase> {};

// Each report awaited here comes from a draw seeded at the later time; if the program kept the
// seed from its start, the wait for the report would fail.
TEST_P(attack_reseed, takes_the_time_of_the_draws) {
    const ReseedCase& one = GetParam();
    AttackVisit visit;
    visit.clock_moves = true;
    one.arm(visit);
    auto session = visit.start();
    CallerLine caller(*session);
    // The menu shows that the phase has done its own seeding. Were the clock moved before this,
    // that first seed would already be the later one, and the test would pass without a second.
    ASSERT_TRUE(caller.sees("Choose Yer Poison (0=None, ?=Help): "));
    // Moved once the phase has started and reseeded.
    visit.move_clock_to("2027-01-01 10:00:24");
    caller.types(one.menu_key);
    ASSERT_TRUE(caller.sees(one.target_prompt));
    // The target and count answers end with Enter, while the menu key is sent alone.
    caller.types("4\r");
    ASSERT_TRUE(caller.sees(one.count_prompt));
    caller.types("1\r");
    ASSERT_TRUE(caller.sees(one.report, long_wait));
    ASSERT_TRUE(caller.sees("Press [", long_wait));
    // Releases the pause, so that the program can come to its own end.
    caller.types("\r");
    EXPECT_EQ(session->wait_for_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(moving_clock, attack_reseed, ::testing::ValuesIn(reseed_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlund::harness::attack_test
