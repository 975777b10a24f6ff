// The implementation phase as a ruler plays it: the menu and its two
// actions, diplomats, saboteurs, spies, missiles and reactors.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/random.h"
#include "tests/e2e/game_visit.h"
#include "tests/e2e/phase_visit.h"

namespace vorlund::harness::phase_test {
namespace {

// The texts the tests wait for as the sign of where the visit stands. Several steps share them, so
// a change of wording in the game has to be made here once and then holds for the whole file.
const char* const menu_prompt = "Implement Which # (0=None, ?=Help): ";
const char* const conversion_prompt = "Convert Which # (0=None): ";
const char* const handed_over = "Calling Heads of State to the War Room...";

// One exchange of a scripted visit. An empty `types` makes the step a pure check of the output:
// the text has to appear, and the next step waits for what follows it without a key from the
// caller.
struct Step {
    const char* sees;    // what the caller is shown next
    const char* types;   // then types
};

// Back at the menu. The lines counted since the last answer run on into the
// menu, so a long report brings the More prompt on the way: it is answered.
::testing::AssertionResult sees_menu(Session& session, CallerLine& caller) {
    const std::string more_prompt = "More: [";
    // Taken before the wait, so that both searches below look at the same stretch of output and a
    // menu answered earlier is not found again.
    const std::size_t from = caller.mark();
    const std::string& bytes = session.caller_bytes();
    // The wait ends at whichever prompt comes first. Waiting for the menu alone would hang on a
    // long report, since the game stands still at More until a key is typed.
    session.wait_until([&] {
        return bytes.find(menu_prompt, from) != std::string::npos || bytes.find(more_prompt, from) != std::string::npos;
    });
    // A prompt that is not there gives npos, the largest value, and so counts as later than one
    // that is. With More alone the test is true. With the menu alone, or with neither after a wait
    // in vain, it is false, and the last line then reports whether the menu was seen. One More
    // prompt is answered, not a series of them.
    if (bytes.find(more_prompt, from) < bytes.find(menu_prompt, from)) {
        if (auto more = caller.sees(more_prompt); !more) return more;
        caller.types("\r");
    }
    return caller.sees(menu_prompt);
}

// The world news as the game began, followed by the lines the phase added.
void expect_news(const PhaseVisit& visit, const std::vector<std::string>& added) {
    // The whole file is compared in order, so a line too many, a missing line or one put before
    // the old news fails as well. An empty `added` asserts that the phase left the news alone.
    std::vector<std::string> expected = visit.game.news;
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(visit.dir.read_lines("_ZOLT.NWS"), expected);
}

using RecordChange = void (*)(PlayerRecord&);

// Serves as `setup` for a nation left as the game made it and as `changes` for a phase that must
// leave the record untouched.
void nothing(PlayerRecord&) {}

// A phase started with the own nation as `setup` leaves it, played through
// `steps`, that must hand over and leave the record as `changes` say.
struct MenuCase {
    const char* name;
    RecordChange setup;
    std::vector<Step> steps;
    // Applied on top of `setup`, so it names just the fields that differ after the phase, with
    // their final values and not the amounts added or taken.
    RecordChange changes;
    const char* news;   // the line the phase adds to the world news, if any
};

void PrintTo(const MenuCase& one, std::ostream* out) { *out << one.name; }

class implementation_menu : public ::testing::TestWithParam<MenuCase> {};

// Runs one row of the table: prepare the record, start the phase, play the steps, then check the
// hand-over, the saved record and the news. The steps have to end the phase themselves, by a
// second counted action or by 0 at the menu, or the wait for the hand-over fails.
TEST_P(implementation_menu, counts_the_actions_and_hands_over) {
    const MenuCase& c = GetParam();
    PhaseVisit visit;
    // The setup has to come before the start, because the phase works on the record as it is when
    // the program is started.
    c.setup(visit.own());
    visit.stand_in("ZOLT-3.OVL");
    auto session = visit.start("ZOLT-2.OVL");
    CallerLine caller(*session);
    for (const Step& step : c.steps) {
        ASSERT_TRUE(caller.sees(step.sees));
        caller.types(step.types);
    }
    // Marked after the last answer, so the menus the steps went through do not count. The check
    // further down is made once the program has ended, when no more output can follow, and so also
    // catches a menu drawn late.
    const std::size_t after_steps = caller.mark();
    ASSERT_TRUE(caller.sees(handed_over));
    EXPECT_EQ(session->wait_for_exit(), 0) << session->caller().dump();
    EXPECT_FALSE(caller.saw_since(after_steps, menu_prompt)) << "no menu after the phase's end";

    // Read after the exit, when the hand-over is complete. A visit that ends without one leaves no
    // handed.txt, which the hang-up test at the end of the file relies on.
    EXPECT_EQ(visit.dir.read_file("handed.txt"), "1\n_ZOLT1.CFG\n");
    EXPECT_EQ(visit.dir.read_file("lock_seen.txt"), remote_lock);
    // own() still holds the record as `setup` left it, since the run saves its result to the
    // directory. Comparing the bytes of the whole record means that a field the case does not
    // mention must be unchanged, so a new side effect of an action shows up here.
    PlayerRecord expected = visit.own();
    c.changes(expected);
    EXPECT_EQ(visit.saved().to_bytes(), expected.to_bytes());
    expect_news(visit, c.news != nullptr ? std::vector<std::string>{c.news} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    paths, implementation_menu,
    ::testing::Values(
        MenuCase{"zero_first_changes_nothing", nothing, {{menu_prompt, "0"}}, nothing, nullptr},
        // Looking with no missile sabotaged counts; so does an assembly.
        MenuCase{"two_counted_actions_end_the_phase",
                 [](PlayerRecord& own) {
                     // The four limits differ on purpose: plutonium for 5, circuits for 3,
                     // delivery systems for 4, technicians for 2. The maximum of 2 on the screen
                     // can therefore come from the technicians alone. They are a limit and not a
                     // part: the expected record takes 2 from each of the three parts and leaves
                     // the technicians as they were.
                     own.saboteurs = 1;
                     own.plutonium = 5;
                     own.control_circuits = 3;
                     own.delivery_systems = 4;
                     own.technicians = 2;
                 },
                 {{menu_prompt, "1"},
                  {"All Clear...None of your Missiles were Sabotaged!", ""},
                  {menu_prompt, "3"},
                  {"Assemble (\x1b[1;31;40m2\x1b[1;37;40m) Missile(s) Max ", ""},
                  {"Assemble How Many: ", "2\r"},
                  {"DONE!", ""}},
                 [](PlayerRecord& own) {
                     own.missiles = 2;
                     own.plutonium = 3;
                     own.control_circuits = 1;
                     own.delivery_systems = 2;
                 },
                 nullptr},
        MenuCase{"one_action_then_zero",
                 [](PlayerRecord& own) {
                     // Disarming one missile costs one saboteur: 2 and 3 become 1 and 2, although
                     // a second saboteur and more sabotaged missiles were at hand. The action
                     // counts once, so the menu returns and 0 is needed to end the phase.
                     own.saboteurs = 2;
                     own.sabotaged_missiles = 3;
                 },
                 {{menu_prompt, "1"}, {"Disarming Sabotaged Missile...", ""}, {"Done!", ""}, {menu_prompt, "0"}},
                 [](PlayerRecord& own) {
                     own.saboteurs = 1;
                     own.sabotaged_missiles = 2;
                 },
                 nullptr},
        MenuCase{"help_wrong_keys_and_refusals_count_nothing",
                 [](PlayerRecord& own) { own.saboteurs = 1; },
                 {{menu_prompt, "?"},
                  {"[Q]uit", "Q"},
                  {menu_prompt, "7"},
                  {menu_prompt, "2"},
                  {"You have NO Spies!", ""},
                  {menu_prompt, "5"},
                  {"NO OPERATIONAL REACTORS!", ""},
                  {menu_prompt, "1"},
                  {"All Clear", ""},
                  {menu_prompt, "1"},
                  {"All Clear", ""}},
                 nothing, nullptr},
        MenuCase{"no_saboteurs_count_nothing", nothing,
                 {{menu_prompt, "1"}, {"You have NO Saboteurs", ""}, {menu_prompt, "0"}}, nothing, nullptr},
        MenuCase{"diplomats_lift_a_state_of_nine_and_end_the_phase",
                 [](PlayerRecord& own) { own.state_of_the_nation = 9; },
                 {{menu_prompt, "6"}, {"Calling your Diplomats...", ""},
                  {"Successful, State of the Nation improved!", ""}},
                 [](PlayerRecord& own) { own.state_of_the_nation = 11; }, nullptr},
        MenuCase{"diplomats_refused_at_ten",
                 [](PlayerRecord& own) { own.state_of_the_nation = 10; },
                 {{menu_prompt, "6"},
                  {"Your State of the Nation does not require the Diplomatic Approach!", ""},
                  {menu_prompt, "0"}},
                 nothing, nullptr},
        // The refusal leaves the second action open.
        MenuCase{"diplomats_refused_after_one_action",
                 [](PlayerRecord& own) {
                     // A state of 3 is low enough for the diplomats, who are accepted at 9 in the
                     // case above, so the refusal can only be due to the action already spent on
                     // the saboteurs.
                     own.state_of_the_nation = 3;
                     own.saboteurs = 1;
                 },
                 {{menu_prompt, "1"},
                  {"All Clear", ""},
                  {menu_prompt, "6"},
                  {"Calling Diplomats requires both Implementation turns!", ""},
                  {menu_prompt, "1"},
                  {"All Clear", ""}},
                 nothing, nullptr},
        MenuCase{"nothing_to_assemble_without_a_technician",
                 [](PlayerRecord& own) {
                     // There are parts for five missiles, so the lack of a technician alone stands
                     // in the way. The explanation waits for a key before the menu returns, hence
                     // the extra Enter among the steps.
                     own.plutonium = 5;
                     own.control_circuits = 5;
                     own.delivery_systems = 5;
                 },
                 {{menu_prompt, "3"}, {"To Assemble each Missile!", ""}, {"] to continue ", "\r"}, {menu_prompt, "0"}},
                 nothing, nullptr},
        MenuCase{"an_assembly_out_of_range_counts_nothing",
                 [](PlayerRecord& own) {
                     // All four limits are 3, which makes 4 the first whole number out of range.
                     // The refusal leads back to the menu instead of asking again, unlike the
                     // conversions below.
                     own.plutonium = 3;
                     own.control_circuits = 3;
                     own.delivery_systems = 3;
                     own.technicians = 3;
                 },
                 {{menu_prompt, "3"}, {"Assemble How Many: ", "4\r"}, {"Out of Range!", ""}, {menu_prompt, "0"}},
                 nothing, nullptr},
        // 2.5 passes the range test; each counter keeps the integer part.
        MenuCase{"a_fractional_assembly",
                 [](PlayerRecord& own) {
                     own.plutonium = 5;
                     own.control_circuits = 5;
                     own.delivery_systems = 5;
                     own.technicians = 3;
                 },
                 {{menu_prompt, "3"}, {"Assemble How Many: ", "2.5\r"}, {"ASSEMBLING 2.5 MISSILE(S)...", ""},
                  {menu_prompt, "0"}},
                 [](PlayerRecord& own) {
                     // Each part goes from 5 to 2.5 and is kept as 2, while the missiles come to
                     // 2.5 and are kept as 2 as well. Three of each part are gone for two
                     // missiles, and the test holds the game to that.
                     own.missiles = 2;
                     own.plutonium = 2;
                     own.control_circuits = 2;
                     own.delivery_systems = 2;
                 },
                 nullptr},
        // The parts would make 3, the missiles' counter takes 1 more.
        MenuCase{"an_assembly_no_larger_than_the_counter_takes",
                 [](PlayerRecord& own) {
                     // 32767 is the most a signed 16-bit counter holds, so 32766 leaves room for
                     // one. Typing 2 would be fine by the parts and must still be refused. The
                     // refusal is not counted: after the successful assembly of 1 the menu comes
                     // once more and takes the 0.
                     own.missiles = 32766;
                     own.plutonium = 3;
                     own.control_circuits = 3;
                     own.delivery_systems = 3;
                     own.technicians = 3;
                 },
                 {{menu_prompt, "3"},
                  {"Assemble (\x1b[1;31;40m1\x1b[1;37;40m) Missile(s) Max ", ""},
                  {"Assemble How Many: ", "2\r"},
                  {"Out of Range!", ""},
                  {menu_prompt, "3"},
                  {"Assemble How Many: ", "1\r"},
                  {"DONE!", ""},
                  {menu_prompt, "0"}},
                 [](PlayerRecord& own) {
                     own.missiles = 32767;
                     own.plutonium = 2;
                     own.control_circuits = 2;
                     own.delivery_systems = 2;
                 },
                 nullptr},
        MenuCase{"a_conversion_no_larger_than_the_counter_takes",
                 [](PlayerRecord& own) {
                     // The missiles would allow 5 and the Smart-Paks 4, but from 32765 the bombs
                     // can grow by 2 before they reach 32767. So 3 is too many and 2 goes through.
                     // The single technician does not limit the number, as two are installed. A
                     // number refused here is asked for again on the spot.
                     own.missiles = 5;
                     own.smart_paks = 4;
                     own.smart_bombs = 32765;
                     own.technicians = 1;
                 },
                 {{menu_prompt, "4"},
                  {conversion_prompt, "2"},
                  {"2\x1b[1;37;40m) Smart-Paks", ""},
                  {"Install how many (0=None): ", "3\r"},
                  {"TOO MANY!", ""},
                  {"Install how many (0=None): ", "2\r"},
                  {"Installing 2 Smart-Paks...", ""},
                  {menu_prompt, "0"}},
                 [](PlayerRecord& own) {
                     own.missiles = 3;
                     own.smart_paks = 2;
                     own.smart_bombs = 32767;
                 },
                 nullptr},
        MenuCase{"patriots_too_many_then_one_and_a_half",
                 [](PlayerRecord& own) {
                     // The intercircuits, 2 against 3 missiles, set the offer of 2, and one
                     // technician is enough for it.
                     own.missiles = 3;
                     own.intercircuits = 2;
                     own.technicians = 1;
                 },
                 {{menu_prompt, "4"},
                  {conversion_prompt, "1"},
                  {"You have (\x1b[1;32;40m2\x1b[1;37;40m) Missiles to Convert to Patriots", ""},
                  {"Convert how many (0=None): ", "3\r"},
                  {"TOO MANY!", ""},
                  {"Convert how many (0=None): ", "1.5\r"},
                  {"Converting 1.5 Missiles to Patriot Interceptors...", ""},
                  {menu_prompt, "0"}},
                 [](PlayerRecord& own) {
                     // With 1.5 converted, the missiles go from 3 to 1.5 and are kept as 1, the
                     // intercircuits from 2 to 0.5 and are kept as 0, and the patriots are kept as
                     // 1. Each result loses its fraction separately, so the totals before and
                     // after do not match.
                     own.missiles = 1;
                     own.intercircuits = 0;
                     own.patriots = 1;
                 },
                 nullptr},
        MenuCase{"vipers_once_while_none_is_held",
                 [](PlayerRecord& own) {
                     // The first round takes all three Viper-Paks. In the second the caller is
                     // told of the limit although no paks are left either, so holding vipers is
                     // what the refusal names. It leads back to the conversion prompt, where 0
                     // returns to the menu with one action counted.
                     own.missiles = 5;
                     own.viper_paks = 3;
                     own.technicians = 1;
                 },
                 {{menu_prompt, "4"},
                  {conversion_prompt, "3"},
                  {"Install how many (0=None): ", "3\r"},
                  {"Installing 3 Viper Warheads...", ""},
                  {menu_prompt, "4"},
                  {conversion_prompt, "3"},
                  {"YOU ALREADY HAVE YOUR VIPER LIMIT!", ""},
                  {conversion_prompt, "0"},
                  {menu_prompt, "0"}},
                 [](PlayerRecord& own) {
                     own.missiles = 2;
                     own.viper_paks = 0;
                     own.vipers = 3;
                 },
                 "You better be wearing your Bio-Suits!"},
        MenuCase{"conversions_refused_count_nothing",
                 [](PlayerRecord& own) {
                     // Paks and technicians are there, so the missing missiles alone cause the
                     // refusal. An unknown key such as 9 brings the conversion prompt again, and
                     // leaving it with 0 costs no action, which the 0 at the menu then confirms.
                     own.smart_paks = 4;
                     own.technicians = 2;
                 },
                 {{menu_prompt, "4"},
                  {conversion_prompt, "2"},
                  {"NO MISSILES TO CONVERT!", ""},
                  {conversion_prompt, "9"},
                  {conversion_prompt, "0"},
                  {menu_prompt, "0"}},
                 nothing, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The draws. The clock stands still, so every reseed of a run takes the same
// seed, and the generator's low byte is still that of its initial state: each
// reseed before a phase's first draw leaves the generator as one reseed from
// the initial state does.

double seed_at(int seconds_past_ten) { return 36000.0 + seconds_past_ten; }

// Starts from a new generator at each call, which is what the note above depends on. The seed is
// the time of day in seconds: 36000 is ten o'clock, so 90 seconds past ten gives 36090.
Random reseeded_at(int seconds_past_ten) {
    Random random;
    random.reseed(seed_at(seconds_past_ten));
    return random;
}

// The first second past ten at which the draws go as wanted.
int first_second(const std::function<bool(Random)>& wanted) {
    // The test looks for a time at which the real generator makes the draws it needs, instead of
    // replacing the generator. Each try gets its own copy, so the draws made by `wanted` do not
    // carry over to the next second.
    for (int second = 0; second < 3600; ++second) {
        if (wanted(reseeded_at(second))) return second;
    }
    // This records a failure but does not stop the test, which goes on with second 0. Later
    // failures in the same test may then be mere consequences of this one.
    ADD_FAILURE() << "no second of the hour gives the draws wanted";
    return 0;
}

// A draw next to a threshold, on either side of it: a comparison the wrong
// way round, or against the wrong bound, gives another outcome there.
constexpr float next_to = 0.005f;

// The threshold itself belongs to the upper side: for 0.8 this accepts from 0.795 up to but not
// including 0.8, and just_above from 0.8 up to but not including 0.805. That suits rules of the
// form "below the threshold"; one that needs a draw strictly above it has to be written out.
bool just_below(float draw, float threshold) { return draw < threshold && draw >= threshold - next_to; }
bool just_above(float draw, float threshold) { return draw >= threshold && draw < threshold + next_to; }

// Spies: the capture draw, then a reseed and the draw of the number killed.
bool captured(Random random) { return random.next() > 0.8f; }

// Predicts the number by making the same draws as the game in the same order. With 10 spies a draw
// of 0.37 gives 3.7, cut to 3, plus 1: 4 killed. For draws from 0 up to but not including 1 the
// result runs from 1 to the number of spies, so a capture costs at least one.
int killed_of(int second, int spies) {
    Random random = reseeded_at(second);
    // The value is not needed, but the draw is: it moves the generator on, and the reseed that
    // follows keeps part of the state it finds. Without this line the number could differ from the
    // one in the game.
    random.next();
    random.reseed(seed_at(second));
    return static_cast<int>(random.next() * static_cast<float>(spies)) + 1;
}

// The nation spied on: every figure of the report different.
constexpr int target_nation = 3;

// Call this before the visit starts. The figures run from 41 to 50 without a repeat, so a report
// line filled from the wrong field shows a number that belongs to another line.
void rule_target(PhaseVisit& visit) {
    PlayerRecord& target = visit.game.rule(target_nation, "JANE ROE", "THE FOX");
    target.spies = 41;
    target.technicians = 42;
    target.reactors = 43;
    target.saboteurs = 44;
    target.vipers = 45;
    target.smart_bombs = 46;
    target.patriots = 47;
    target.scuds = 48;
    target.missiles = 49;
    target.population = 50;
}

// In the order of the report, which matters: the spy cases count the lines shown from the end, so
// Population is the first a small mission gathers and Spies the last.
const std::vector<std::string> report_lines = {
    "Spies      :  41", "Technicians:  42", "Reactors   :  43", "Saboteurs  :  44", "Vipers     :  45",
    "Smart Bombs:  46", "Patriots   :  47", "Scuds      :  48", "Missiles   :  49", "Population :  50",
};

struct SpyCase {
    const char* name;
    std::int16_t spies;
    // Ten spies already bring all ten lines. The eleventh adds no line but the names, which is why
    // `names_revealed` is a field of its own.
    std::size_t lines_shown;   // the last ones of the ten
    bool names_revealed;
};

void PrintTo(const SpyCase& one, std::ostream* out) { *out << one.name; }

class implementation_spies : public ::testing::TestWithParam<SpyCase> {};

TEST_P(implementation_spies, report_as_much_as_their_number_gathers) {
    const SpyCase& c = GetParam();
    PhaseVisit visit;
    visit.own().spies = c.spies;
    rule_target(visit);
    visit.stand_in("ZOLT-3.OVL");
    // A time at which the spies get away, so that their number in the saved record can be compared
    // with the number sent and the news must stay as it was.
    const int second = first_second([](Random random) { return !captured(random); });
    auto session = visit.start_at("ZOLT-2.OVL", second);
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    caller.types("2");
    ASSERT_TRUE(caller.sees("Deploy Spy(s) to which Nation (0=None): "));
    caller.types("3\r");
    ASSERT_TRUE(caller.sees("'s Intelligence!"));
    const auto page = caller_page(*session);
    // Nations are numbered from 1 and the array from 0, so nation 3 is found at index 2.
    EXPECT_TRUE(page->contains(std::string("From ") + country_names[target_nation - 1] + "'s Intelligence!"))
        << page->dump();
    // The two headings exclude each other: the plain one without the names, the other one after
    // them. Checking both ways catches a report that prints the two together.
    EXPECT_EQ(page->contains("Your Spies Retrieve:"), !c.names_revealed) << page->dump();
    EXPECT_EQ(page->contains("Your Spies have discovered that THE FOX is really JANE ROE!!"), c.names_revealed);
    EXPECT_EQ(page->contains("They also retrieve the following:"), c.names_revealed);
    for (std::size_t line = 0; line < report_lines.size(); ++line) {
        // With one line shown the limit is 10 - 1 = 9, so index 9, the population, passes alone.
        // With ten it is 0 and all pass. Lines not gathered must be absent, so each case also
        // checks that the spies report no more than they should.
        const bool shown = line >= report_lines.size() - c.lines_shown;
        EXPECT_EQ(page->contains("                   " + report_lines[line]), shown) << report_lines[line];
    }

    // Not caught: the spies come home, and the mission counts.
    ASSERT_TRUE(sees_menu(*session, caller));
    caller.types("0");
    ASSERT_TRUE(caller.sees(handed_over));
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_FALSE(caller.saw_since(0, "CAPTURED"));
    EXPECT_EQ(visit.saved().spies, c.spies);
    expect_news(visit, {});
}

INSTANTIATE_TEST_SUITE_P(numbers, implementation_spies,
                         ::testing::Values(SpyCase{"one_spy_the_population", 1, 1, false},
                                           SpyCase{"ten_spies_every_figure", 10, 10, false},
                                           SpyCase{"eleven_spies_the_rulers_names_too", 11, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(implementation_spies, caught_spies_are_killed_and_make_the_news) {
    PhaseVisit visit;
    visit.own().spies = 10;
    rule_target(visit);
    visit.stand_in("ZOLT-3.OVL");
    const int second = first_second(captured);
    // Worked out before the visit from the same second the program is started at. Message, saved
    // record and news are then checked against a number the game had no part in.
    const int killed = killed_of(second, 10);
    auto session = visit.start_at("ZOLT-2.OVL", second);
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    caller.types("2");
    ASSERT_TRUE(caller.sees("Deploy Spy(s) to which Nation (0=None): "));
    caller.types("2.5\r");   // nation 2 (ties to even) is as good a target
    ASSERT_TRUE(caller.sees(std::to_string(killed) + " of your Spies were CAPTURED and KILLED!\a"));
    ASSERT_TRUE(sees_menu(*session, caller));
    caller.types("0");
    ASSERT_TRUE(caller.sees(handed_over));
    EXPECT_EQ(session->wait_for_exit(), 0);

    EXPECT_EQ(visit.saved().spies, 10 - killed);
    // The second country's name in the news shows that 2.5 was taken as nation 2 and not as 3, the
    // nation rule_target filled in.
    expect_news(visit, {visit.own().country.trimmed() + " got caught spying on " + country_names[1]});
}

// Caught only by a draw above 0.8.
struct CaptureCase {
    const char* name;
    std::function<bool(Random)> draw;
    bool caught;
};

void PrintTo(const CaptureCase& one, std::ostream* out) { *out << one.name; }

class implementation_spy_capture : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(implementation_spy_capture, follows_the_draw_on_either_side_of_the_threshold) {
    const CaptureCase& c = GetParam();
    PhaseVisit visit;
    visit.own().spies = 10;
    rule_target(visit);
    visit.stand_in("ZOLT-3.OVL");
    const int second = first_second(c.draw);
    auto session = visit.start_at("ZOLT-2.OVL", second);
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    caller.types("2");
    ASSERT_TRUE(caller.sees("Deploy Spy(s) to which Nation (0=None): "));
    caller.types("3\r");
    // The report comes for caught spies too, so this wait holds for both cases and the capture is
    // judged afterwards from the output of the whole visit.
    ASSERT_TRUE(caller.sees("'s Intelligence!"));
    ASSERT_TRUE(sees_menu(*session, caller));
    caller.types("0");
    ASSERT_TRUE(caller.sees(handed_over));
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_EQ(caller.saw_since(0, "CAPTURED"), c.caught);
    EXPECT_EQ(visit.saved().spies, c.caught ? 10 - killed_of(second, 10) : 10);
}

INSTANTIATE_TEST_SUITE_P(
    draws, implementation_spy_capture,
    ::testing::Values(CaptureCase{"just_below", [](Random random) { return just_below(random.next(), 0.8f); }, false},
                      CaptureCase{"just_above",
                                  [](Random random) {
                                      // Written out instead of using just_above, which would
                                      // accept a draw of exactly 0.8. Spies are caught strictly
                                      // above 0.8, so that draw would belong to the other case.
                                      const float draw = random.next();
                                      return draw > 0.8f && draw < 0.8f + next_to;
                                  },
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(implementation_spies, a_target_outside_the_nations_counts_nothing) {
    PhaseVisit visit;
    visit.own().spies = 3;
    visit.stand_in("ZOLT-3.OVL");
    auto session = visit.start_at("ZOLT-2.OVL", first_second([](Random random) { return !captured(random); }));
    CallerLine caller(*session);
    // Zero, a number too high and an empty answer each have to bring the menu back uncounted. 24.5
    // is refused even though rounding ties to even would make it 24. Nation 1 is the one action
    // that counts: had a refusal been counted too, the phase would end after the mission and the
    // wait for the menu below would fail.
    for (const char* target : {"0\r", "24.5\r", "\r", "1\r"}) {
        ASSERT_TRUE(caller.sees(menu_prompt));
        caller.types("2");
        ASSERT_TRUE(caller.sees("Deploy Spy(s) to which Nation (0=None): "));
        caller.types(target);
    }
    // Only the last one, nation 1, went out.
    ASSERT_TRUE(caller.sees("'s Intelligence!"));
    ASSERT_TRUE(sees_menu(*session, caller));
    caller.types("0");
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_EQ(visit.dir.read_file("handed.txt"), "1\n_ZOLT1.CFG\n");
}

// ---------------------------------------------------------------------------
// Reactors: the screen reseeds, then normal power draws the five-way draw and
// the yield, maximum power its one draw (and the deaths of an explosion).

struct ReactorCase {
    const char* name;
    const char* key;
    std::int16_t scientists;
    std::int16_t population;
    // Picks the second at which the game is started, by trying the draws on a generator reseeded
    // as the reactor screen does it. It has to make its draws in the game's order, since the
    // second call of next() stands for the second draw.
    std::function<bool(Random)> draws;
    const char* message;
    std::int16_t plutonium_gained;
    std::int16_t population_after;
    std::int16_t reactors_after;   // of 2
    // The text after the country's name, which the test puts in front because it is known only
    // once the game exists. Null means that the news must not change.
    const char* news;
};

void PrintTo(const ReactorCase& one, std::ostream* out) { *out << one.name; }

class implementation_reactor : public ::testing::TestWithParam<ReactorCase> {};

TEST_P(implementation_reactor, runs_as_the_draws_decide) {
    const ReactorCase& c = GetParam();
    PhaseVisit visit;
    visit.own().reactors = 2;
    visit.own().scientists = c.scientists;
    visit.own().population = c.population;
    visit.stand_in("ZOLT-3.OVL");
    auto session = visit.start_at("ZOLT-2.OVL", first_second(c.draws));
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    caller.types("5");
    ASSERT_TRUE(caller.sees("Enter Operational Sequence: "));
    // The second reseed must not upset the prediction: the clock stands still and nothing has been
    // drawn yet, so it leaves the same state as the first. A draw made by the screen itself would
    // break the cases below.
    caller.types("X");   // no sequence: the screen again, reseeded
    ASSERT_TRUE(caller.sees("Enter Operational Sequence: "));
    caller.types(c.key);
    ASSERT_TRUE(caller.sees(c.message));
    ASSERT_TRUE(sees_menu(*session, caller)) << "the first action brings the menu back";
    caller.types("0");
    ASSERT_TRUE(caller.sees(handed_over));
    EXPECT_EQ(session->wait_for_exit(), 0);

    const PlayerRecord saved = visit.saved();
    EXPECT_EQ(saved.plutonium, c.plutonium_gained);
    EXPECT_EQ(saved.population, c.population_after);
    EXPECT_EQ(saved.reactors, c.reactors_after);
    expect_news(visit, c.news != nullptr ? std::vector<std::string>{visit.own().country.trimmed() + c.news}
                                         : std::vector<std::string>{});
}

bool five_way_gives_one(Random& random) { return static_cast<int>(random.next() * 5.0f) == 0; }

// What the reactor table's outcomes show.
const char* const insufficient_power = "Insufficent Power...Try Again!";
const char* const normal_one_pound = "Reactor On-Line....1 lb(s). of Plutonium produced!";
const char* const normal_two_pounds = "Reactor On-Line....2 lb(s). of Plutonium produced!";
const char* const safety_valve = "Safety Valve On...Power Reduced...1 lb. of Plutonium produced!";
const char* const melt_down_alert = "Melt Down ALERT!...OK...4 lbs. of Plutonium produced!";
const char* const regulated = "Your Scientists have regulated the output...2 lbs. of Plutonium produced!";
const char* const one_million_die = "1 Million People die of radiation!";
// Follows the country's name without a space, as it starts with the possessive. The figure is
// fixed at one million because the table's explosions happen in nations of no people, where the
// deaths do not depend on the draw.
const char* const melt_down_news = "'s Reactor melts down! - 1 Million die";

// The normal run's yield draw, the one after the five-way draw.
bool yield_draw(Random random, bool (*side)(float, float)) {
    // Skips the five-way draw whatever it gives. That is fine with five scientists, as both cases
    // using this helper have, because the reactor then does not fail on it.
    random.next();
    return side(random.next(), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(
    modes, implementation_reactor,
    ::testing::Values(
        ReactorCase{"normal_fails_with_few_scientists", "n", 4, 75,
                    [](Random random) { return five_way_gives_one(random); }, insufficient_power, 0, 75, 2,
                    nullptr},
        ReactorCase{"normal_never_fails_with_five_scientists", "N", 5, 75,
                    [](Random random) { return five_way_gives_one(random) && random.next() >= 0.8f; },
                    normal_two_pounds, 2, 75, 2, nullptr},
        ReactorCase{"normal_one_pound", "N", 0, 75,
                    [](Random random) { return !five_way_gives_one(random) && random.next() < 0.8f; },
                    normal_one_pound, 1, 75, 2, nullptr},
        ReactorCase{"maximum_safety_valve", "m", 0, 75, [](Random random) { return random.next() < 0.51f; },
                    safety_valve, 1, 75, 2, nullptr},
        ReactorCase{"maximum_melt_down_alert", "M", 0, 75,
                    [](Random random) {
                        // Kept in a variable because both bounds apply to one draw. Calling next()
                        // in each comparison would test two different draws.
                        const float draw = random.next();
                        return draw >= 0.51f && draw < 0.75f;
                    },
                    melt_down_alert, 4, 75, 2, nullptr},
        ReactorCase{"maximum_regulated_by_ten_scientists", "M", 10, 75,
                    [](Random random) {
                        // The limit up to which scientists regulate the output grows by 0.1 with
                        // each of them: 0.8 for eight, 0.9 for nine. Ten are tested well inside,
                        // up to 0.95. Seven would give 0.7, below the alert's 0.75, and so do not
                        // help, as the case just above the alert shows.
                        const float draw = random.next();
                        return draw >= 0.75f && draw < 0.95f;
                    },
                    regulated, 2, 75, 2, nullptr},
        // Each threshold from both sides: the five-way draw's 1 (below 0.2)
        // with few scientists, the yield's 0.8, and at maximum power 0.51,
        // 0.75 and the scientists' regulation of 0.8 (8) and 0.9 (9). An
        // explosion in a nation of 0 people always kills the one million.
        ReactorCase{"normal_just_below_a_fifth_fails", "N", 4, 75,
                    [](Random random) { return just_below(random.next(), 0.2f); }, insufficient_power, 0, 75, 2,
                    nullptr},
        ReactorCase{"normal_just_above_a_fifth_produces", "N", 4, 75,
                    [](Random random) { return just_above(random.next(), 0.2f) && random.next() < 0.8f; },
                    normal_one_pound, 1, 75, 2, nullptr},
        ReactorCase{"normal_yield_just_below_eight_tenths", "N", 5, 75,
                    [](Random random) { return yield_draw(random, just_below); },
                    normal_one_pound, 1, 75, 2, nullptr},
        ReactorCase{"normal_yield_just_above_eight_tenths", "N", 5, 75,
                    [](Random random) { return yield_draw(random, just_above); },
                    normal_two_pounds, 2, 75, 2, nullptr},
        ReactorCase{"maximum_just_below_the_safety_valve", "M", 0, 75,
                    [](Random random) { return just_below(random.next(), 0.51f); },
                    safety_valve, 1, 75, 2, nullptr},
        ReactorCase{"maximum_just_above_the_safety_valve", "M", 0, 75,
                    [](Random random) { return just_above(random.next(), 0.51f); },
                    melt_down_alert, 4, 75, 2, nullptr},
        ReactorCase{"maximum_just_below_the_alert", "M", 0, 75,
                    [](Random random) { return just_below(random.next(), 0.75f); },
                    melt_down_alert, 4, 75, 2, nullptr},
        ReactorCase{"maximum_just_above_the_alert", "M", 7, 0,
                    [](Random random) { return just_above(random.next(), 0.75f); },
                    one_million_die, 0, 0, 1, melt_down_news},
        ReactorCase{"maximum_regulated_by_eight_scientists_just_below", "M", 8, 75,
                    [](Random random) { return just_below(random.next(), 0.8f); },
                    regulated, 2, 75, 2, nullptr},
        ReactorCase{"maximum_beyond_eight_scientists_just_above", "M", 8, 0,
                    [](Random random) { return just_above(random.next(), 0.8f); },
                    one_million_die, 0, 0, 1, melt_down_news},
        ReactorCase{"maximum_regulated_by_nine_scientists_just_below", "M", 9, 75,
                    [](Random random) { return just_below(random.next(), 0.9f); },
                    regulated, 2, 75, 2, nullptr},
        ReactorCase{"maximum_beyond_nine_scientists_just_above", "M", 9, 0,
                    [](Random random) { return just_above(random.next(), 0.9f); },
                    one_million_die, 0, 0, 1, melt_down_news},
        // A population of 0 loses one million it does not have: it stays 0.
        ReactorCase{"maximum_melts_down_with_no_one_left", "M", 0, 0,
                    [](Random random) { return random.next() >= 0.75f; }, one_million_die, 0,
                    0, 1, melt_down_news},
        // Below 0 the deaths' draw gives 0 or fewer: still one dies, and
        // no population is left below 0.
        ReactorCase{"maximum_melts_down_below_zero", "M", 0, -10,
                    [](Random random) { return random.next() >= 0.75f; },
                    one_million_die, 0, 0, 1, melt_down_news}),
    [](const auto& info) { return std::string(info.param.name); });

// Maximum power with a draw that makes the reactor explode, in a nation of
// 75 million with one reactor; the caller has chosen it.
class reactor_explosion : public ::testing::Test {
protected:
    // Brings the visit to the moment the explosion is set off and leaves the rest to the tests. If
    // an assertion fails in here, GoogleTest does not run the test's body, so the bodies can use
    // `session` and `caller` without checking them.
    void SetUp() override {
        visit.own().reactors = 1;
        visit.stand_in("ZOLT-3.OVL");
        const int second = first_second([](Random random) { return random.next() >= 0.75f; });
        Random random = reseeded_at(second);
        random.next();
        // The deaths come from the very next draw, without a reseed between, unlike the spies'
        // number. A draw of 0.5 gives 0.5 * 75 * 0.2 = 7.5, cut to 7, plus 1: 8 million. The least
        // is 1 and, for draws below 1, the most is 15, a fifth of the 75.
        deaths = static_cast<int>(random.next() * 75.0f * 0.2f) + 1;
        session = visit.start_at("ZOLT-2.OVL", second);
        caller = std::make_unique<CallerLine>(*session);
        ASSERT_TRUE(caller->sees(menu_prompt));
        caller->types("5");
        ASSERT_TRUE(caller->sees("Enter Operational Sequence: "));
        caller->types("M");
    }

    void expect_news_of_it() {
        expect_news(visit, {visit.own().country.trimmed() + "'s Reactor melts down! - " +
                            std::to_string(deaths) + " Million die"});
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // caller's line goes before the session it was built on, and the session before the visit that
    // started it.
    PhaseVisit visit;
    int deaths = 0;
    std::unique_ptr<Session> session;
    std::unique_ptr<CallerLine> caller;
};

TEST_F(reactor_explosion, kills_up_to_a_fifth_of_the_people) {
    // The bell is part of the text looked for, so the explosion has to be heard as well as seen.
    ASSERT_TRUE(caller->sees("! ! B O O M ! !\a"));
    ASSERT_TRUE(caller->sees(std::to_string(deaths) + " Million People die of radiation!"));
    ASSERT_TRUE(sees_menu(*session, *caller));
    caller->types("0");
    EXPECT_EQ(session->wait_for_exit(), 0);
    const PlayerRecord saved = visit.saved();
    EXPECT_EQ(saved.population, 75 - deaths);
    // The explosion destroys the reactor it happened in, here the one the nation had. The cases
    // with two reactors keep the other.
    EXPECT_EQ(saved.reactors, 0);
    expect_news_of_it();
}

// The explosion is in the record and the news before its pause: a caller
// who hangs up there keeps the loss.
TEST_F(reactor_explosion, that_the_caller_hangs_up_after_stands) {
    ASSERT_TRUE(caller->sees(" Million People die of radiation!"));
    // Hung up at the death toll, before any key is typed. Loss and news must already be written by
    // then, so moving the save behind the pause would make this test fail.
    session->hang_up();
    EXPECT_EQ(session->wait_for_exit(), 0);

    PlayerRecord expected = visit.own();
    expected.population = static_cast<std::int16_t>(75 - deaths);
    expected.reactors = 0;
    // Hanging up also costs the ruler the turns left, and the program still ends with exit code 0.
    // The comparison covers the whole record, so nothing else may change on this way out.
    expected.turns_left = 0;
    EXPECT_EQ(visit.saved().to_bytes(), expected.to_bytes());
    expect_news_of_it();
    // A caller who is gone is not passed on to the next program, so the file that marks a
    // hand-over must not exist.
    EXPECT_FALSE(visit.dir.exists("handed.txt"));
}

}  // namespace
}  // namespace vorlund::harness::phase_test
