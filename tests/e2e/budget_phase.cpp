// The budget phase as a ruler plays it: taxes, the social budget, the split
// between defence and propaganda, the catalogue, and the hand-over.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/game_visit.h"
#include "tests/e2e/phase_visit.h"

namespace vorlund::harness::phase_test {
namespace {

TEST(budget_phase, a_new_nation_sets_taxes_funds_its_people_and_buys_plutonium) {
    PhaseVisit visit;
    visit.stand_in("ZOLT-3.OVL");
    auto session = visit.start("ZOLT-1.OVL");
    CallerLine caller(*session);

    ASSERT_TRUE(caller.sees("Enter NEW Rate (1-4) or (0=Done): "));
    EXPECT_TRUE(session->caller().contains("Your Tax Rate is: AVERAGE")) << session->caller().dump();
    caller.types("3");
    ASSERT_TRUE(caller.sees("HIGH"));
    caller.types("0");

    // 75 million at HIGH bring in 28 (225 / 8); the people need 6.
    ASSERT_TRUE(caller.sees("Allot How Much (?=Help): "));
    {
        const auto page = caller_page(*session);
        // The treasury's 25 and the 28 of tax.
        EXPECT_EQ(page->row(6), "Money         : 53 Million") << page->dump();
        EXPECT_EQ(page->row(7), "Population    : 75 Million");
        EXPECT_EQ(page->row(8), "Minimum Needed: 6 Million");
    }
    // 10 above the minimum, which leaves 53 - 16 = 37 for the next screen.
    caller.types("16\r");

    ASSERT_TRUE(caller.sees("Allot how much for Defense (?=Help): "));
    EXPECT_TRUE(session->caller().contains("You have 37 Million in your Budget to allocate for Defense & Propaganda."))
        << session->caller().dump();
    // Leaves 37 - 30 = 7, the figure that both the treasury and the propaganda budget end with.
    caller.types("30\r");

    ASSERT_TRUE(caller.sees("Purchase Number (0=None, ?=Help): "));
    {
        const auto page = caller_page(*session);
        EXPECT_TRUE(page->contains("  1) PLUTONIUM         10   6) SPY TRAINING       5  11) Smart-Pak          7"))
            << page->dump();
        EXPECT_TRUE(page->contains("  5) REACTOR           30  10) SCUD               3  15) DIPLOMATS         30"));
        EXPECT_TRUE(page->contains("Defense Budget: 30 Million Purchase Number (0=None, ?=Help):"));
        EXPECT_FALSE(page->contains("@")) << "the colour codes are applied, not shown";
    }
    caller.types("1\r");
    // 30 million buy 3 at 10 each. The expected text includes the colour sequences around the
    // item's name, so a change of colour fails here as well.
    ASSERT_TRUE(caller.sees("Purchase \x1b[1;32;40mPLUTONIUM\x1b[1;33;40m - (3 Max): "));
    caller.types("2\r");
    ASSERT_TRUE(caller.sees("PURCHASED!"));
    // Two at 10 each bring 30 down to 10.
    ASSERT_TRUE(session->wait_for_caller("Defense Budget: 10 Million")) << session->caller().dump();
    caller.types("0\r");

    // The implementation phase takes over with the record as the budget left it.
    ASSERT_TRUE(caller.sees("Implement Which # (0=None, ?=Help): "));
    // Read while the implementation phase waits at its prompt, so this is the record as handed
    // over, before that phase has acted on any answer.
    const PlayerRecord saved = visit.saved();
    EXPECT_EQ(saved.tax_level, 3);
    // 53 - 16 - 30. The 10 million left unspent in the defence budget do not come back to the
    // treasury.
    EXPECT_EQ(saved.money, 7);
    EXPECT_EQ(saved.state_of_the_nation, 18) << "17, -1 for HIGH, +2 for 10 above the minimum";
    EXPECT_EQ(saved.plutonium, 2);
    EXPECT_EQ(saved.turns_left, 4);
    const auto state = visit.visit_state();
    ASSERT_EQ(state.size(), 12u);
    EXPECT_EQ(state[8], " 7 ") << "the propaganda budget: what the allotments left";
    EXPECT_EQ(state[3], " 5 ");
    EXPECT_EQ(state[4], " 1 ");
    EXPECT_EQ(visit.dir.read_lines("_ZOLT.POS"), (std::vector<std::string>{"1", "_ZOLT1.CFG"}));
    EXPECT_EQ(visit.dir.read_file("_ZOLT.XYZ"), remote_lock);

    caller.types("0");
    ASSERT_TRUE(caller.sees("Calling Heads of State to the War Room..."));
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_EQ(visit.dir.read_file("handed.txt"), "1\n_ZOLT1.CFG\n") << "the attack phase takes over";
    EXPECT_EQ(visit.dir.read_file("lock_seen.txt"), remote_lock);
    // Implementing nothing leaves the treasury and the propaganda budget as the budget phase saved
    // them.
    EXPECT_EQ(visit.saved().money, 7);
    EXPECT_EQ(visit.visit_state()[8], " 7 ");
}

// ---------------------------------------------------------------------------
// Taxes and the social budget. Each case leaves the Defense & Propaganda
// screen with nothing for defence (one more point of morale, all the money
// for propaganda), or has no money left for it.

struct TaxCase {
    const char* name;
    std::int16_t population;
    std::int16_t money;
    // Typed as single keys without Enter, each after the tax prompt has been shown again.
    std::vector<std::string> tax_keys;          // ending with "0"
    std::vector<std::string> social_answers;    // the last one accepted
    // False when the social budget takes the last of the money: the phase then ends without asking
    // about defence.
    bool defence_screen;
    // Carries its own leading space, because the test joins it directly to the colon of "Minimum
    // Needed:".
    const char* minimum_shown;   // as the screen shows the number
    std::int16_t money_after;
    // The tax level gives 1, 0, -1 or -2 points from LOW to the highest. An allotment above the
    // minimum gives a point for each 5 million, and nothing for defence gives one more. LOW with
    // exactly the minimum is 17 + 1 + 0 + 1 = 19.
    std::int16_t state_after;   // from 17
    std::int16_t tax_level_after;
    // Entry 8 of the visit state. In these cases it equals money_after, since nothing is set aside
    // for defence.
    const char* propaganda_line;
};

// googletest finds this overload through the argument's namespace and prints the case's name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const TaxCase& one, std::ostream* out) { *out << one.name; }

class budget_taxes_and_social : public ::testing::TestWithParam<TaxCase> {};

// The order of the loops follows the phase: all tax keys, then all social answers, then a 0 for
// defence if that screen is due.
TEST_P(budget_taxes_and_social, collect_and_spend_as_the_people_expect) {
    const TaxCase& c = GetParam();
    PhaseVisit visit;
    visit.own().population = c.population;
    visit.own().money = c.money;
    // Takes the place of the implementation phase, so the run ends at the hand-over and the record
    // stays as the budget left it.
    visit.stand_in("ZOLT-2.OVL");
    auto session = visit.start("ZOLT-1.OVL");
    CallerLine caller(*session);
    for (const std::string& key : c.tax_keys) {
        ASSERT_TRUE(caller.sees("Enter NEW Rate (1-4) or (0=Done): "));
        caller.types(key);
    }
    // An amount that is too high, like a request for help, brings the same screen back, so each
    // answer waits for its own prompt and the minimum is checked again.
    for (const std::string& answer : c.social_answers) {
        ASSERT_TRUE(caller.sees("Allot How Much (?=Help): "));
        EXPECT_TRUE(session->caller().contains(std::string("Minimum Needed:") + c.minimum_shown + " Million"))
            << session->caller().dump();
        caller.types(answer + "\r");
        // The help page waits for a key. Q closes it, and the next answer of the case then meets
        // the social screen again.
        if (answer == "?") {
            ASSERT_TRUE(caller.sees("[Q]uit"));
            caller.types("Q");
        }
    }
    if (c.defence_screen) {
        ASSERT_TRUE(caller.sees("Allot how much for Defense (?=Help): "));
        // This answer earns a point of morale, which is why 17 becomes 18 even where taxes and
        // social budget change nothing.
        caller.types("0\r");
    }
    EXPECT_EQ(session->wait_for_exit(), 0) << session->caller().dump();
    // Tests something only for cases without the defence screen; for the others the condition is
    // false from the start. Position 0 searches the whole output of the visit.
    EXPECT_FALSE(!c.defence_screen && caller.saw_since(0, "DEFENSE & PROPAGANDA"));

    EXPECT_EQ(visit.dir.read_file("handed.txt"), "1\n_ZOLT1.CFG\n");
    EXPECT_EQ(visit.dir.read_file("lock_seen.txt"), remote_lock);
    const PlayerRecord saved = visit.saved();
    EXPECT_EQ(saved.money, c.money_after);
    EXPECT_EQ(saved.state_of_the_nation, c.state_after);
    EXPECT_EQ(saved.tax_level, c.tax_level_after);
    EXPECT_EQ(visit.visit_state().at(8), c.propaganda_line);
}

// Income is population times tax level over 8 with the fraction dropped: level 4 gives 300 / 8 =
// 37.5, of which 37 is collected, so 25 + 37 - 6 = 56. The saved treasury is rounded instead, with
// halves going to the even number: 43 - 5.4 = 37.6 becomes 38, and 27 - 2.5 = 24.5 becomes 24.
INSTANTIATE_TEST_SUITE_P(
    cases, budget_taxes_and_social,
    ::testing::Values(
        // 75 million: income 18 at AVERAGE (150 / 8), minimum 6 (6.75).
        TaxCase{"average_and_the_minimum", 75, 25, {"0"}, {"6"}, true, " 6", 37, 18, 2, " 37 "},
        TaxCase{"low_brings_9_and_a_point", 75, 25, {"1", "0"}, {"6"}, true, " 6", 28, 19, 1, " 28 "},
        TaxCase{"high_brings_28_and_costs_a_point", 75, 25, {"3", "0"}, {"6"}, true, " 6", 47, 17, 3, " 47 "},
        TaxCase{"shake_down_brings_37_and_costs_two", 75, 25, {"4", "0"}, {"6"}, true, " 6", 56, 16, 4, " 56 "},
        TaxCase{"only_the_last_level_counts", 75, 25, {"4", "2", "0"}, {"6"}, true, " 6", 37, 18, 2, " 37 "},
        TaxCase{"keys_that_are_no_level_change_nothing", 75, 25, {"5", "?", "A", "0"}, {"6"}, true, " 6", 37, 18,
                2, " 37 "},
        TaxCase{"ten_above_the_minimum_two_points", 75, 25, {"0"}, {"16"}, true, " 6", 27, 20, 2, " 27 "},
        // A terminal's backspace key sends DEL: 17, DEL, 6 is 16.
        TaxCase{"delete_erases_the_digit_before_it", 75, 25, {"0"}, {"17\x7f" "6"}, true, " 6", 27, 20, 2, " 27 "},
        TaxCase{"seven_above_rounds_to_one_point", 75, 25, {"0"}, {"13"}, true, " 6", 30, 19, 2, " 30 "},
        TaxCase{"below_nine_tenths_of_it_a_point_less", 75, 25, {"0"}, {"5"}, true, " 6", 38, 17, 2, " 38 "},
        // The band from 90 % of the minimum (5.4) up to it keeps the morale.
        TaxCase{"nine_tenths_of_the_minimum_keeps_the_morale", 75, 25, {"0"}, {"5.4"}, true, " 6", 38, 18, 2,
                " 38 "},
        TaxCase{"just_below_nine_tenths_a_point_less", 75, 25, {"0"}, {"5.39"}, true, " 6", 38, 17, 2, " 38 "},
        TaxCase{"nothing_costs_two_points", 75, 25, {"0"}, {"0"}, true, " 6", 43, 16, 2, " 43 "},
        TaxCase{"a_word_is_nothing", 75, 25, {"0"}, {"LOTS"}, true, " 6", 43, 16, 2, " 43 "},
        TaxCase{"help_then_the_same_screen", 75, 25, {"0"}, {"?", "6"}, true, " 6", 37, 18, 2, " 37 "},
        // 43 is all there is: 37 above the minimum (7.4 points), one more for the empty treasury.
        TaxCase{"too_much_is_asked_again_then_all_of_it", 75, 25, {"0"}, {"44", "43"}, false, " 6", 0, 25, 2,
                " 0 "},
        // Money 4 after the income: the minimum shown is 4, and all of it changes no morale.
        TaxCase{"a_minimum_above_the_money_is_lowered_to_it", 75, -14, {"0"}, {"4"}, false, " 4", 0, 18, 2, " 0 "},
        // Money 0 after the income: 1 is too much, nothing costs two points and the empty treasury gives one.
        TaxCase{"an_empty_treasury_can_only_give_nothing", 75, -18, {"0"}, {"1", "0"}, false, " 0", 0, 16, 2,
                " 0 "},
        // 11 million: income 2 (2.75), no minimum; 2.5 above it is half a point, 17.5 rounds to 18.
        TaxCase{"a_small_nation_needs_nothing_halves_to_even", 11, 25, {"0"}, {"2.5"}, true, " 0", 24, 19, 2,
                " 24 "}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The defence allotment and the catalogue. Every case reaches the Defense &
// Propaganda screen with 37 million and the morale at 17 (AVERAGE taxes and
// the minimum of 6 for the people).

struct Step {
    const char* sees;    // what the caller is shown next
    // An empty string types nothing, so the step just waits for a message such as TOO MUCH! before
    // the next one looks for its prompt.
    const char* types;   // then types
};

using Counter = std::int16_t PlayerRecord::*;

// A case starts at the defence prompt; its steps are the whole dialogue from there to the end of
// the phase.
struct DefenceCase {
    const char* name;
    std::int16_t bio_suits;
    std::int16_t scuds;
    std::vector<Step> steps;
    // Whether the catalogue is shown at all. It is not when nothing is allotted, nor when the
    // allotment can buy nothing, as with 2 million while everyone has a suit.
    bool spending_screen;
    std::int16_t money_after;
    std::int16_t state_after;
    const char* propaganda_line;
    // A pointer to the field this case watches. Cases that buy nothing name one too, to show that
    // it stays as it was.
    Counter bought;
    // The total held at the end, not the number bought: 72 suits and 2 more give 74.
    std::int16_t bought_after;
};

void PrintTo(const DefenceCase& one, std::ostream* out) { *out << one.name; }

class budget_defence_allotment : public ::testing::TestWithParam<DefenceCase> {};

const char* const allot_prompt = "Allot how much for Defense (?=Help): ";
const char* const purchase_prompt = "Purchase Number (0=None, ?=Help): ";

// The opening is the same for each case, AVERAGE taxes and 6 million for the people, so that only
// the defence screens differ.
TEST_P(budget_defence_allotment, splits_the_money_and_buys_within_the_limits) {
    const DefenceCase& c = GetParam();
    PhaseVisit visit;
    visit.own().bio_suits = c.bio_suits;
    visit.own().scuds = c.scuds;
    visit.stand_in("ZOLT-2.OVL");
    auto session = visit.start("ZOLT-1.OVL");
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees("Enter NEW Rate (1-4) or (0=Done): "));
    caller.types("0");
    ASSERT_TRUE(caller.sees("Allot How Much (?=Help): "));
    caller.types("6\r");
    for (const Step& step : c.steps) {
        ASSERT_TRUE(caller.sees(step.sees));
        caller.types(step.types);
    }
    // Taken after the last answer, so that the purchase prompts met during the steps do not count
    // below.
    const std::size_t after_steps = caller.mark();
    EXPECT_EQ(session->wait_for_exit(), 0) << session->caller().dump();
    // Matters most for the cases whose last purchase uses up the budget, such as 30 million for
    // one reactor: the phase has to end by itself, without a 0 from the caller.
    EXPECT_FALSE(caller.saw_since(after_steps, purchase_prompt)) << "the phase ends without the screen again";
    EXPECT_EQ(caller.saw_since(0, "DEFENSE SPENDING"), c.spending_screen);

    EXPECT_EQ(visit.dir.read_file("handed.txt"), "1\n_ZOLT1.CFG\n");
    const PlayerRecord saved = visit.saved();
    EXPECT_EQ(saved.money, c.money_after);
    EXPECT_EQ(saved.state_of_the_nation, c.state_after);
    EXPECT_EQ(visit.visit_state().at(8), c.propaganda_line);
    // The dot binds tighter than the pointer-to-member operator, so this reads the field of saved
    // that c.bought points to.
    EXPECT_EQ(saved.*c.bought, c.bought_after);
}

// The treasury loses the whole allotment, spent or not: 25 allotted and 20 spent leave 37 - 25 =
// 12. Morale gains a point when defence gets nothing and loses one when it gets all 37, which
// leaves no propaganda. The maximum offered is the budget over the price with the fraction
// dropped, 25 / 10 giving 2, but never more than can be held: suits stop at the population of 75,
// scuds at 32767, the top of a 16-bit counter.
INSTANTIATE_TEST_SUITE_P(
    cases, budget_defence_allotment,
    ::testing::Values(
        DefenceCase{"nothing_for_defence_pleases_the_people", 0, 0, {{allot_prompt, "0\r"}}, false, 37, 18, " 37 ",
                    &PlayerRecord::plutonium, 0},
        DefenceCase{"a_negative_allotment_is_nothing", 0, 0, {{allot_prompt, "-5\r"}}, false, 37, 18, " 37 ",
                    &PlayerRecord::plutonium, 0},
        DefenceCase{"an_empty_answer_asks_again", 0, 0, {{allot_prompt, "\r"}, {allot_prompt, "0\r"}}, false, 37,
                    18, " 37 ", &PlayerRecord::plutonium, 0},
        DefenceCase{"too_much_is_refused_and_asked_again", 0, 0,
                    {{allot_prompt, "38\r"}, {"TOO MUCH!\a", ""}, {allot_prompt, "0\r"}}, false, 37, 18, " 37 ",
                    &PlayerRecord::plutonium, 0},
        DefenceCase{"all_for_defence_leaves_no_propaganda", 0, 0,
                    {{allot_prompt, "37\r"}, {purchase_prompt, "0\r"}}, true, 0, 16, " 0 ",
                    &PlayerRecord::plutonium, 0},
        DefenceCase{"plutonium_up_to_what_the_budget_buys", 0, 0,
                    {{allot_prompt, "25\r"},
                     {purchase_prompt, "1\r"},
                     {" - (2 Max): ", "3\r"},
                     {"TOO MUCH!", ""},
                     {purchase_prompt, "1\r"},
                     {" - (2 Max): ", "2\r"},
                     {"PURCHASED!", ""},
                     {purchase_prompt, "0\r"}},
                    true, 12, 17, " 12 ", &PlayerRecord::plutonium, 2},
        // 1.5 scuds cost 4.5 of 10 (5 left); 1 held and 1.5 bought round to 2.
        DefenceCase{"a_quantity_of_one_and_a_half", 0, 1,
                    {{allot_prompt, "10\r"},
                     {purchase_prompt, "10\r"},
                     {" - (3 Max): ", "1.5\r"},
                     {"PURCHASED!", ""},
                     {purchase_prompt, "0\r"}},
                    true, 27, 17, " 27 ", &PlayerRecord::scuds, 2},
        DefenceCase{"numbers_that_are_no_item_show_the_screen_again", 0, 0,
                    {{allot_prompt, "10\r"},
                     {purchase_prompt, "16\r"},
                     {purchase_prompt, "01\r"},
                     {purchase_prompt, " 1\r"},
                     {purchase_prompt, "0\r"}},
                    true, 27, 17, " 27 ", &PlayerRecord::plutonium, 0},
        DefenceCase{"a_suit_for_everyone_already", 75, 0,
                    {{allot_prompt, "10\r"}, {purchase_prompt, "8\r"}, {" - (0 Max): ", "1\r"},
                     {"TOO MUCH!", ""}, {purchase_prompt, "0\r"}},
                    true, 27, 17, " 27 ", &PlayerRecord::bio_suits, 75},
        DefenceCase{"two_millions_buy_nothing_when_everyone_is_suited", 75, 0, {{allot_prompt, "2\r"}}, false, 35,
                    17, " 35 ", &PlayerRecord::bio_suits, 75},
        DefenceCase{"two_millions_buy_the_last_suits_and_end_the_phase", 72, 0,
                    {{allot_prompt, "2\r"}, {purchase_prompt, "8\r"}, {" - (2 Max): ", "2\r"}}, true, 35, 17,
                    " 35 ", &PlayerRecord::bio_suits, 74},
        // The budget buys 3 scuds, the counter takes 1 more: nothing is
        // paid for that would not be delivered.
        DefenceCase{"no_more_than_the_counter_takes", 0, 32766,
                    {{allot_prompt, "10\r"},
                     {purchase_prompt, "10\r"},
                     {" - (1 Max): ", "2\r"},
                     {"TOO MUCH!", ""},
                     {purchase_prompt, "10\r"},
                     {" - (1 Max): ", "1\r"},
                     {"PURCHASED!", ""},
                     {purchase_prompt, "0\r"}},
                    true, 27, 17, " 27 ", &PlayerRecord::scuds, 32767},
        DefenceCase{"nothing_for_a_full_counter", 0, 32767,
                    {{allot_prompt, "10\r"}, {purchase_prompt, "10\r"}, {" - (0 Max): ", "1\r"},
                     {"TOO MUCH!", ""}, {purchase_prompt, "0\r"}},
                    true, 27, 17, " 27 ", &PlayerRecord::scuds, 32767},
        DefenceCase{"a_purchase_that_spends_the_budget_ends_the_phase", 0, 0,
                    {{allot_prompt, "30\r"}, {purchase_prompt, "5\r"}, {" - (1 Max): ", "1\r"}}, true, 7, 17, " 7 ",
                    &PlayerRecord::reactors, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The catalogue file follows the graphics mode the start-up settled.

struct CatalogueCase {
    const char* name;
    const char* drop_file_mode;   // line 20 of DOOR.SYS
    const char* visit_mode;       // as the hand-over before carried it
    const char* shown;
    // Looked for in all the bytes the caller received, so a single escape anywhere in a plain
    // visit fails the case.
    bool escape_sequences;
};

void PrintTo(const CatalogueCase& one, std::ostream* out) { *out << one.name; }

class budget_catalogue_file : public ::testing::TestWithParam<CatalogueCase> {};

// Replaces both catalogues with short texts of their own, so that the text on the purchase screen
// tells which file was read.
TEST_P(budget_catalogue_file, is_the_one_of_the_visits_graphics_mode) {
    const CatalogueCase& c = GetParam();
    PhaseVisit visit;
    visit.door_sys.set(20, c.drop_file_mode);
    visit.graphics_mode = c.visit_mode;
    visit.stand_in("ZOLT-2.OVL");
    auto session = visit.start("ZOLT-1.OVL");
    // Both files are in place before the first key is typed. The phase cannot reach the catalogue
    // earlier, because it waits for the tax and social answers first.
    visit.dir.write_file("ZOLT.DGR", "@2\xB8\xA9\xCE\xD1@COLOUR CATALOGUE\r\n");
    visit.dir.write_file("ZOLT.DNG", "PLAIN CATALOGUE\r\n");
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees("Enter NEW Rate (1-4) or (0=Done): "));
    caller.types("0");
    ASSERT_TRUE(caller.sees("Allot How Much (?=Help): "));
    caller.types("6\r");
    ASSERT_TRUE(caller.sees(allot_prompt));
    caller.types("10\r");
    ASSERT_TRUE(caller.sees(purchase_prompt));
    EXPECT_TRUE(session->caller().contains(c.shown)) << session->caller().dump();
    caller.types("0\r");
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_EQ(session->caller_bytes().find('\x1b') != std::string::npos, c.escape_sequences);
    // 25 + 18 - 6 - 10: the allotment is gone from the treasury although nothing was bought.
    EXPECT_EQ(visit.saved().money, 27) << "the phase went on as usual";
}

// The first two rows show that the mode counts in lower case too, and that an empty line in the
// drop file does not turn a GR visit plain.
INSTANTIATE_TEST_SUITE_P(
    modes, budget_catalogue_file,
    ::testing::Values(CatalogueCase{"lower_case_gr", "gr", "GR", "COLOUR CATALOGUE", true},
                      CatalogueCase{"no_mode_at_all", "", "GR", "COLOUR CATALOGUE", true},
                      CatalogueCase{"plain", "NG", "NG", "PLAIN CATALOGUE", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlund::harness::phase_test
