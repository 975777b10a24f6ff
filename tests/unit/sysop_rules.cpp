// The maintenance program's rules that need no screen: the cells of the
// nation record screen and the dates of a game news block.
#include <gtest/gtest.h>

#include <ostream>

#include "records/game_news.h"
#include "sysop/sysop.h"

namespace vorlund::sysop {
namespace {

// Holds the text rules of the record screen and the game news to literal strings, spaces included.
// Two tables drive the parameterised tests: one passes a tax level straight to its name, the other
// changes a blank record, builds its lines and looks at one value of one line. The name in a table
// row becomes the test's suffix and, through PrintTo, its printed form. The last test stands alone
// and feeds the two date texts into the news block.
struct TaxCase {
    const char* name;
    int tax_level;
    const char* shown;
};

void PrintTo(const TaxCase& one, std::ostream* out) { *out << one.name; }

class sysop_tax_status : public ::testing::TestWithParam<TaxCase> {};

TEST_P(sysop_tax_status, names_the_four_levels_and_low_for_the_rest) {
    EXPECT_EQ(tax_level_name(GetParam().tax_level), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(levels, sysop_tax_status,
                         ::testing::Values(TaxCase{"low", 1, "LOW"}, TaxCase{"average", 2, "AVERAGE"},
                                           TaxCase{"high", 3, "HIGH"}, TaxCase{"shake_down", 4, "SHAKE DOWN"},
                                           TaxCase{"zero", 0, "LOW"}, TaxCase{"five", 5, "LOW"},
                                           TaxCase{"negative", -2, "LOW"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A row whose function is empty expects what make_blank itself leaves, so a changed default for
// the money or the last-played date breaks that row.
struct CellCase {
    const char* name;
    std::size_t line;   // 0-based
    bool right;
    std::string expected;
    void (*set)(PlayerRecord&);
};

void PrintTo(const CellCase& one, std::ostream* out) { *out << one.name; }

class sysop_record_cells : public ::testing::TestWithParam<CellCase> {};

TEST_P(sysop_record_cells, show_the_field) {
    PlayerRecord record;
    record.make_blank();
    GetParam().set(record);
    const RecordLine line = record_lines(record)[GetParam().line];
    // The left value keeps its 30 columns even when the row is about the right one. The long name
    // shows the sum: one leading space, 25 characters, four trailing spaces.
    EXPECT_EQ(line.left_value.size(), 30u);
    EXPECT_EQ(GetParam().right ? line.right_value : line.left_value, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    fields, sysop_record_cells,
    ::testing::Values(
        CellCase{"money", 1, true, " 25 Million", [](PlayerRecord&) {}},
        CellCase{"debt_keeps_its_sign", 1, true, "-40 Million", [](PlayerRecord& r) { r.money = -40; }},
        CellCase{"no_virus", 11, true, " NO", [](PlayerRecord&) {}},
        CellCase{"virus_turns", 11, true, " YES (3)", [](PlayerRecord& r) { r.bio_agent_turns = 3; }},
        CellCase{"negative_turns", 2, false, "-2" + std::string(28, ' '), [](PlayerRecord& r) { r.turns_left = -2; }},
        CellCase{"long_name_fills_26_columns", 0, false, " TWENTY-FIVE CHARACTERS OK    ",
                 [](PlayerRecord& r) { r.real_name = "TWENTY-FIVE CHARACTERS OK"; }},
        CellCase{"last_played_as_stored", 0, true, " 01-01-1992", [](PlayerRecord&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(sysop_game_news, block_of_three_lines_written_on_december_fifth) {
    EXPECT_EQ(game_news_date_key("12-05-2026"), "261205");
    EXPECT_EQ(long_date_text("12-05-2026"), "December 05, 2026");
    // The count " 5 " covers the lines after it: the heading, the empty line and the three texts,
    // so 3 + 2.
    EXPECT_EQ(game_news_block_lines(game_news_date_key("12-05-2026"), long_date_text("12-05-2026"), {"a", "b", "c"}),
              (std::vector<std::string>{"\xFF", "261205", " 5 ", "Vorlund News for December 05, 2026", "", "a", "b",
                                        "c"}));
}

}  // namespace
}  // namespace vorlund::sysop
