// Intelligence: the menu, the full and date-searched readings of the world
// news and the scan by country.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/game_visit.h"

namespace vorlund::harness {
namespace {

// 26 blanks and 29 characters of text, so the line ends in column 55.
const std::string pause_line = std::string(26, ' ') + "* Press [ENTER] to continue *";

// Date lines and headlines begin with a line feed; 13-01 is no month.
const std::vector<std::string> news = {
    "\n12-20-2026", "EVENT A in Iran",      "\n> HEADLINE about Iran", "\n12-24-2026",
    "EVENT B in S.America", "\n12-26-2026", "EVENT C in Iran",         "\n13-01-2026",
    "\n01-05-2027", "EVENT D",
};

// Brings a visit to the Intelligence menu, so a test can answer as soon as it has one. `reading`
// plays the visit to its end, so it has to be the last step and can be called once per object.
struct Reader {
    GameVisit visit;
    // Declared after `visit` and so destroyed before it: the session ends while the game directory
    // it runs in still exists.
    std::unique_ptr<Session> session;

    // The script opens Intelligence directly, and `BACK` tells that it has returned. The check is
    // an `EXPECT` because the `ASSERT` macros return from the function, which a constructor does
    // not allow.
    explicit Reader(const std::vector<std::string>& news_lines = news) {
        visit.write_nations(vacant_game());
        visit.write_text("_ZOLT.NWS", news_lines);
        visit.script("game_fixture", {"intelligence", "print BACK", "key"});
        session = visit.start();
        EXPECT_TRUE(session->wait_for_caller("for ALL:")) << session->caller().dump();
    }

    // Adds the Enter, so an empty string sends Enter alone, which at the menu means ALL.
    void answer(const std::string& keys) { session->type_caller(keys + "\r"); }

    // The reading's page, taken at its closing pause; Enter ends it.
    std::unique_ptr<Screen> reading() {
        EXPECT_TRUE(session->wait_for_caller("Press [ENTER] to continue *")) << session->caller().dump();
        // Taken before Enter is sent, since what the program prints next could change the screen.
        auto page = caller_page(*session);
        session->type_caller("\r");
        EXPECT_TRUE(session->wait_for_caller("BACK")) << session->caller().dump();
        session->type_caller("X");
        EXPECT_EQ(session->wait_for_exit(), 0);
        return page;
    }

    bool menu_drawn_again() {
        return session->wait_until([this] { return caller_page(*session)->contains("for ALL:"); });
    }
};

TEST(game_intelligence, menu_texts_and_colours) {
    Reader reader;
    // The status bar leaves the caller's first row empty.
    auto page = caller_page(*reader.session);
    EXPECT_EQ(page->row(1), "");
    EXPECT_EQ(page->row(2), " >> INTELLIGENCE <<");
    EXPECT_EQ(page->row(3), double_rule);
    EXPECT_EQ(page->row(4), "Enter Month and Day to read from [MM-DD], [S]=Scan by Country");
    EXPECT_EQ(page->row(5), "[T]=Today's or [ENTER] for ALL:");

    // Row, column and colour, counted from 1, mostly at the first character of a differently
    // coloured piece. In row 4, for example, column 7 is the M of `Month`, column 37 the dash in
    // `MM-DD` and column 44 the S in its brackets.
    const std::vector<std::tuple<int, int, int>> colours = {
        {3, 1, bright_blue}, {4, 1, bright_white}, {4, 7, yellow},   {4, 12, bright_white}, {4, 17, yellow},
        {4, 35, yellow},     {4, 37, cyan},        {4, 38, yellow},  {4, 44, bright_green}, {4, 45, bright_white},
        {4, 47, bright_green}, {5, 1, bright_white}, {5, 2, bright_red}, {5, 5, bright_red}, {5, 13, bright_white},
        {5, 17, red},        {5, 22, bright_white}, {5, 28, red},     {5, 31, bright_white},
    };
    for (const auto& [row, column, colour] : colours) {
        EXPECT_EQ(colour_at(*page, row, column), colour) << "row " << row << " column " << column;
    }
    EXPECT_EQ(pc_colour(page->cell(2, 2).background), 7);   // red on white

    reader.session->type_caller("7");   // the answer echoes in yellow
    // The echo takes time to arrive, so the colour is checked once the 7 stands at the end of the
    // row. The prompt ends in column 31 and a blank follows, which puts the 7 in column 33.
    ASSERT_TRUE(reader.session->wait_until([&] { return caller_page(*reader.session)->row(5).ends_with("7"); }));
    EXPECT_EQ(colour_at(*caller_page(*reader.session), 5, 33), yellow);
    // Enter completes the answer 7 typed above; the reading that follows just closes the visit and
    // its page is not examined.
    reader.answer("");
    reader.reading();
}

TEST(game_intelligence, full_reading_shows_every_line_by_its_kind) {
    Reader reader;
    reader.answer("");
    const auto page = reader.reading();
    // Shows how the lines of `news` are converted. A date line becomes a rule and the date in
    // words, an event is indented by four blanks, and a headline loses its `> ` and gets an empty
    // row before it. `13-01-2026` has no month name to show, so ` 01, 2026` is left.
    const std::vector<std::string> rows = {
        " >> INTELLIGENCE << ",
        double_rule,
        "December 20, 2026",
        "    EVENT A in Iran",
        "",
        "HEADLINE about Iran",
        double_rule,
        "December 24, 2026",
        "    EVENT B in S.America",
        double_rule,
        "December 26, 2026",
        "    EVENT C in Iran",
        double_rule,
        " 01, 2026",
        double_rule,
        "January 05, 2027",
        "    EVENT D",
        "",
        "",
        pause_line,
    };
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Compares as many characters as the expected text has, on the untrimmed row, so that the
        // blank after the heading's `<<` counts too.
        EXPECT_EQ(page->row_untrimmed(static_cast<int>(row) + 1).substr(0, rows[row].size()), rows[row])
            << "row " << row + 1 << "\n" << page->dump();
    }
    EXPECT_EQ(colour_at(*page, 3, 1), bright_white);
    // Column 5, because the event's text starts after its four blanks.
    EXPECT_EQ(colour_at(*page, 4, 5), bright_cyan);
    EXPECT_EQ(colour_at(*page, 6, 1), bright_magenta);
    EXPECT_EQ(colour_at(*page, 7, 1), bright_blue);
}

// One answer at the menu, with texts that must and must not be on the page of the reading it leads
// to.
struct SearchCase {
    const char* name;
    const char* answer;
    std::vector<std::string> shown;
    std::vector<std::string> held_back;
};

void PrintTo(const SearchCase& one, std::ostream* out) { *out << one.name; }

class game_intelligence_date_search : public ::testing::TestWithParam<SearchCase> {};

TEST_P(game_intelligence_date_search, starts_at_the_first_day_on_or_after_the_date) {
    Reader reader;
    reader.answer(GetParam().answer);
    const auto page = reader.reading();
    EXPECT_EQ(page->row(1), " >> INTELLIGENCE <<");
    for (const std::string& text : GetParam().shown) EXPECT_TRUE(page->contains(text)) << text << "\n" << page->dump();
    for (const std::string& text : GetParam().held_back) {
        EXPECT_FALSE(page->contains(text)) << text << "\n" << page->dump();
    }
}

// The search looks for a date line of the month asked for whose day is not earlier, and from there
// on everything is shown. 12-25 skips the 20th and 24th and starts at December 26, going on into
// January. 12-27 finds no such day in December, and January 05 does not count, so the pause is
// left. In 12-5 the day is read as the number 5, so December 20 qualifies. 1-15 has no dash in
// third place and is no date search.
INSTANTIATE_TEST_SUITE_P(
    answers, game_intelligence_date_search,
    ::testing::Values(
        SearchCase{"day_between_date_lines", "12-25", {"December 26, 2026", "    EVENT C in Iran", "January 05, 2027"},
                   {"December 24", "EVENT B", "December 20", "HEADLINE"}},
        SearchCase{"exact_day", "12-24", {"December 24, 2026", "EVENT B"}, {"December 20", "EVENT A", "HEADLINE"}},
        SearchCase{"one_digit_day", "12-5", {"December 20, 2026", "HEADLINE about Iran", "EVENT D"}, {}},
        SearchCase{"today", "T", {"December 24, 2026", "EVENT B"}, {"December 20", "EVENT A"}},
        SearchCase{"a_later_month_does_not_end_the_search", "12-27", {pause_line},
                   {"December", "January", "EVENT"}},
        SearchCase{"january", "01-03", {"January 05, 2027", "    EVENT D"}, {"December", "EVENT C"}},
        SearchCase{"no_dash_third_reads_everything", "1-15", {"December 20, 2026", "HEADLINE about Iran"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(game_intelligence, stop_at_the_more_prompt_ends_the_reading) {
    std::vector<std::string> many;
    // Numbers from 101 to 140 have equal length, so no event's text is contained in another's.
    // With numbers from 1 on, `EVENT 1` would also be found in `EVENT 11`.
    for (int event = 1; event <= 40; ++event) many.push_back("EVENT " + std::to_string(100 + event));
    Reader reader(many);
    reader.answer("");
    ASSERT_TRUE(reader.session->wait_for_caller("More: [N]onstop, [S]top, [ENTER]?")) << reader.session->caller().dump();
    reader.session->type_caller("S");
    // After S the reading still goes to its closing pause, which this call answers.
    reader.reading();
    // The heading counts as 6 lines: 16 events fill the page of 22.
    EXPECT_NE(reader.session->caller_bytes().find("EVENT 116"), std::string::npos);
    // Looks through everything the caller was sent, not just the last page: the page holds 22 - 6
    // = 16 events, 101 to 116, so 117 must not have been sent at all.
    EXPECT_EQ(reader.session->caller_bytes().find("EVENT 117"), std::string::npos);
}

// A news file gone by the time the reading opens it is a file error: the
// error trap, in every reading.
struct MissingNewsCase {
    const char* name;
    std::vector<std::string> answers;
    const char* location;   // the scan comes after the list of nations, whose area it keeps
};

void PrintTo(const MissingNewsCase& one, std::ostream* out) { *out << one.name; }

class game_intelligence_missing_news : public ::testing::TestWithParam<MissingNewsCase> {};

TEST_P(game_intelligence_missing_news, goes_to_the_error_trap) {
    Reader reader;
    // The menu is already up, so it is the reading that meets the missing file and not the start
    // of the visit.
    reader.visit.dir.remove("_ZOLT.NWS");
    for (const std::string& answer : GetParam().answers) reader.answer(answer);
    EXPECT_EQ(reader.session->wait_for_exit(), 0);
    // One search text across both lines, so they have to follow each other directly and the
    // location has to end its line.
    EXPECT_NE(reader.session->caller_bytes().find("PROGRAM FAILURE! in VORLUND - Please notify SYSOP \r\n"
                                                  "Error  53 at Location " +
                                                  std::string(GetParam().location) + "\r\n"),
              std::string::npos)
        << reader.session->caller().dump();
}

INSTANTIATE_TEST_SUITE_P(readings, game_intelligence_missing_news,
                         ::testing::Values(MissingNewsCase{"full", {""}, "Intelligence"},
                                           MissingNewsCase{"from_a_date", {"12-25"}, "Intelligence"},
                                           MissingNewsCase{"scan_by_country", {"S", "9"}, "Opponents"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScanCase {
    const char* name;
    const char* nation;
    std::vector<std::string> rows;   // from row 2
    // Counted from 1 on the screen, whereas `rows` begins with screen row 2.
    int event_row;                   // the first event shown
};

void PrintTo(const ScanCase& one, std::ostream* out) { *out << one.name; }

class game_intelligence_scan : public ::testing::TestWithParam<ScanCase> {};

// Date lines are kept even when no event under them names the country. Events stand at column 1
// here, without the indent of a full reading, which is why the colour is taken there.
TEST_P(game_intelligence_scan, shows_date_lines_and_the_events_naming_the_country) {
    Reader reader;
    reader.answer("S");
    ASSERT_TRUE(reader.session->wait_for_caller("Scan which Country: ")) << reader.session->caller().dump();
    EXPECT_TRUE(reader.session->caller().contains("OTHER NATIONS"));
    reader.answer(GetParam().nation);
    const auto page = reader.reading();
    const auto& rows = GetParam().rows;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(page->row(static_cast<int>(row) + 2), rows[row]) << "row " << row + 2 << "\n" << page->dump();
    }
    EXPECT_EQ(colour_at(*page, GetParam().event_row, 1), bright_cyan);
}

// For 19, events A and C appear, but the headline about Iran does not, nor does `EVENT D`, which
// names no country. 1.5 is rounded up to nation 2, so the one event shown is the one in S.America,
// in row 6.
INSTANTIATE_TEST_SUITE_P(
    nations, game_intelligence_scan,
    ::testing::Values(
        ScanCase{"iran", "19",
                 {double_rule, "December 20, 2026", "EVENT A in Iran", double_rule, "December 24, 2026", double_rule,
                  "December 26, 2026", "EVENT C in Iran", double_rule, " 01, 2026", double_rule, "January 05, 2027",
                  "", "", pause_line},
                 4},
        ScanCase{"fraction_rounds_to_nation_2", "1.5",
                 {double_rule, "December 20, 2026", double_rule, "December 24, 2026", "EVENT B in S.America",
                  double_rule, "December 26, 2026", double_rule, " 01, 2026", double_rule, "January 05, 2027"},
                 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The year of a date line is shown in full, in every century.
TEST(game_intelligence, date_lines_show_the_whole_year) {
    // Date lines without events take two rows each, the rule and the date, so the dates fall on
    // rows 3, 5 and 7.
    Reader reader({"\n01-05-2000", "\n06-30-2027", "\n12-31-2099"});
    reader.answer("");
    const auto page = reader.reading();
    EXPECT_EQ(page->row(3), "January 05, 2000") << page->dump();
    EXPECT_EQ(page->row(5), "June 30, 2027") << page->dump();
    EXPECT_EQ(page->row(7), "December 31, 2099") << page->dump();
}

TEST(game_intelligence, invalid_country_draws_the_menu_again) {
    Reader reader;
    // 0 and 25 lie just outside the 24 nations and X is no number. One visit serves all three,
    // since a refused country leads back to the menu.
    for (const char* nation : {"0", "25", "X"}) {
        reader.answer("S");
        ASSERT_TRUE(reader.session->wait_until(
            [&] { return caller_page(*reader.session)->contains("Scan which Country: "); }));
        reader.answer(nation);
        ASSERT_TRUE(reader.menu_drawn_again()) << nation << "\n" << caller_page(*reader.session)->dump();
        EXPECT_EQ(caller_page(*reader.session)->row(2), " >> INTELLIGENCE <<");
    }
    // After the last refusal the menu must still take an answer: Enter starts the full reading,
    // and the visit ends normally.
    reader.answer("");
    reader.reading();
}

}  // namespace
}  // namespace vorlund::harness
