// The status block of the own nation, as the caller sees it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/game_visit.h"

namespace vorlund::harness {
namespace {

// Nation 5, with numbers too long for a cell and more suits than people.
PlayerRecord own_nation(int state_of_the_nation, int bio_agent_turns) {
    PlayerRecord record = vacant_nation(5);
    record.real_name = "TEST CALLER";
    record.alias = "Viper";
    // A value has a blank or a minus sign before its digits. In the narrow cell 12345 is cut to
    // 1234, and -7 puts its sign where the blank would be.
    record.diplomats = 12345;
    record.plutonium = -7;
    record.money = 12345;
    // More suits than people: the block is expected to show 75 and to leave 75 in the record.
    record.bio_suits = 90;
    record.population = 75;
    record.state_of_the_nation = static_cast<std::int16_t>(state_of_the_nation);
    record.bio_agent_turns = static_cast<std::int16_t>(bio_agent_turns);
    return record;
}

// What is left of a finished run: the ended session, the screen as it was before the last key, and
// nation 5 as read back from the file.
struct StatusRun {
    std::unique_ptr<Session> session;
    std::unique_ptr<Screen> page;
    PlayerRecord saved;
};

// Shows the block (by `entry`) on a cleared screen, then "END", then saves.
StatusRun show(GameVisit& visit, const PlayerRecord& own, const std::string& entry) {
    auto nations = vacant_game();
    nations[4] = own;
    visit.write_nations(nations);
    // The clear makes the block start in row 1 of the page, as caller_page keeps what follows the
    // last form feed. Saving after the block carries its corrections into the file, and SAVED
    // tells that this is done.
    visit.script("game_fixture",
                 {"set own_record_number 5", "load_own", "clear", entry, "print END", "save_own", "print SAVED", "key"});
    StatusRun run;
    run.session = visit.start();
    // GoogleTest's ASSERT macros return without a value and so can't stand in a function that
    // returns one; a failure is recorded and the run goes on.
    EXPECT_TRUE(run.session->wait_for_caller("SAVED")) << run.session->caller().dump();
    run.page = caller_page(*run.session);
    run.session->type_caller("X");
    EXPECT_EQ(run.session->wait_for_exit(), 0);
    // Read after the program has ended, so the file holds its final state.
    run.saved = visit.dir.read_player(5);
    return run;
}

// One remaining turn of bio agents brings the plague text into the first row; the gauge test
// passes 0 and expects the row without it.
TEST(game_nation_status, shows_header_table_and_gauge_and_corrects_the_record) {
    GameVisit visit;
    const StatusRun run = show(visit, own_nation(10, 1), "status");
    const Screen& page = *run.page;

    const std::vector<std::string> rows = {
        "President Viper Of Canada    Millions Plagued with BIO-AGENTS",
        double_rule,
        " Diplomats    : 1234Plutonium    :-7    Smart Bombs  : 0   Bio-Suits    : 75",
        " Technicians  : 0   Control Crkts: 0    Missiles     : 0   Money        : 12345",
        " Saboteurs    : 0   Delivery Sys : 0    Scuds        : 0   Reactors     : 0",
        " Spies        : 0   Smart-Paks   : 0    Vipers       : 0   # of Kills   : 0",
        " Thieves      : 0   Viper-Paks   : 0    Patriots     : 0   Turns Left   : 6",
        " Scientists   : 0   Intercircuits: 0                       Population   : 75",
        double_rule,
        "State of the Nation:    Panic!               Fair               Prosperous",
    };
    for (std::size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(page.row(static_cast<int>(row) + 1), rows[row]) << "row " << row + 1 << "\n" << page.dump();
    }

    EXPECT_EQ(colour_at(page, 1, 1), bright_green);      // President
    EXPECT_EQ(colour_at(page, 1, 11), bright_white);     // the alias
    EXPECT_EQ(colour_at(page, 1, 52), bright_red);       // BIO-AGENTS
    EXPECT_EQ(colour_at(page, 2, 1), bright_blue);       // the rule
    EXPECT_EQ(colour_at(page, 3, 2), bright_white);      // a label
    EXPECT_EQ(colour_at(page, 3, 17), bright_green);     // its value
    // The fourth cell's label ends with its colon in column 73, a blank follows, and the first
    // digit of 12345 is in column 75.
    EXPECT_EQ(colour_at(page, 4, 75), bright_green);     // a value of the fourth cell
    // This row is checked for its background too, which colour_at does not give. Both numbers go
    // through pc_colour because the screen keeps them in the terminal's order.
    EXPECT_EQ(pc_colour(page.cell(10, 1).foreground), 4);   // red on white
    EXPECT_EQ(pc_colour(page.cell(10, 1).background), 7);
    EXPECT_EQ(colour_at(page, 10, 25), bright_white);

    EXPECT_EQ(run.saved.bio_suits, 75);
    EXPECT_EQ(run.saved.population, 75);
}

TEST(game_nation_status, table_alone_has_no_header) {
    GameVisit visit;
    const StatusRun run = show(visit, own_nation(10, 0), "table");
    EXPECT_EQ(run.page->row(1), double_rule) << run.page->dump();
    EXPECT_EQ(run.page->row(2).substr(0, 15), " Diplomats    :");
    // The suits are corrected without the header as well, so the correction does not depend on the
    // full status form.
    EXPECT_EQ(run.saved.bio_suits, 75);
}

struct GaugeCase {
    int state_of_the_nation;
    // Colours are PC palette numbers, listed from left to right; an empty list means no bar.
    std::vector<std::pair<int, int>> bands;   // colour, cells
    int saved_state;
    int end_row;   // where the next line stands
};

void PrintTo(const GaugeCase& one, std::ostream* out) { *out << "state " << one.state_of_the_nation; }

class game_nation_gauge : public ::testing::TestWithParam<GaugeCase> {};

// Expected and shown bars become flat lists with one colour per cell, so a single comparison
// covers length, order and colours.
TEST_P(game_nation_gauge, grows_band_by_band) {
    const GaugeCase& expected = GetParam();
    GameVisit visit;
    const StatusRun run = show(visit, own_nation(expected.state_of_the_nation, 0), "status");
    const Screen& page = *run.page;

    EXPECT_EQ(page.row(1), "President Viper Of Canada");
    std::vector<int> wanted;
    // Repeats the colour once per cell: {bright_magenta, 4} and {bright_red, 8} give a list of 12
    // numbers.
    for (const auto& [colour, cells] : expected.bands) wanted.insert(wanted.end(), cells, colour);
    std::vector<int> shown;
    // The bar begins after 27 blanks. Reading stops at the first cell without the half block, or
    // at the right edge.
    for (int column = 28; column <= 80 && page.cell(11, column).text == "▀"; ++column) {
        shown.push_back(colour_at(page, 11, column));
    }
    EXPECT_EQ(shown, wanted) << page.dump();
    // The size is in bytes, and the half block takes three in UTF-8: 12 cells give 27 + 36 = 63.
    // Without a bar the trimmed row is empty.
    EXPECT_EQ(page.row(11).size(), wanted.empty() ? 0u : 27u + 3u * wanted.size()) << page.dump();
    EXPECT_EQ(page.row(expected.end_row), "END") << page.dump();
    EXPECT_EQ(run.saved.state_of_the_nation, expected.saved_state);
}

// The states lie at and around the band limits. State 10 fills three bands with 4 + 8 + 8 = 20
// cells, 11 opens the green one with four more, and 25 reaches 44. A negative state is saved as 0.
INSTANTIATE_TEST_SUITE_P(
    states, game_nation_gauge,
    ::testing::Values(
        // No bar; the empty line of the block's end follows the 27 blanks.
        GaugeCase{-3, {}, 0, 13},
        GaugeCase{2, {{bright_magenta, 4}}, 2, 12},
        GaugeCase{6, {{bright_magenta, 4}, {bright_red, 8}}, 6, 12},
        GaugeCase{10, {{bright_magenta, 4}, {bright_red, 8}, {yellow, 8}}, 10, 12},
        GaugeCase{11, {{bright_magenta, 4}, {bright_red, 8}, {yellow, 8}, {bright_green, 4}}, 11, 12},
        GaugeCase{25, {{bright_magenta, 4}, {bright_red, 8}, {yellow, 8}, {bright_green, 18}, {bright_blue, 6}},
                  25, 12}),
    [](const auto& info) {
        // GoogleTest allows no minus sign in a test name, so -3 becomes minus_3.
        const int state = info.param.state_of_the_nation;
        return (state < 0 ? "minus_" : "") + std::to_string(state < 0 ? -state : state);
    });

}  // namespace
}  // namespace vorlund::harness
