// The list of nations: 40-character entries, two to a line, coloured by
// whether a nation is ruled, vacant or destroyed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/game_visit.h"

namespace vorlund::harness {
namespace {

// Starts from 24 vacant nations and changes four of them; the index is the nation number less one,
// so nations[2] is nation 3.
std::vector<PlayerRecord> ruled_game() {
    auto nations = vacant_game();
    nations[2].alias = "Viper";
    nations[2].real_name = "TEST CALLER";
    // Nation 7 has this word as alias and as real name and is listed as destroyed. Nation 12 has
    // it as real name alone and still counts as ruled.
    nations[6].alias = "GLOWING";
    nations[6].real_name = "GLOWING";
    nations[11].alias = "Bob";          // the test looks at the alias alone
    nations[11].real_name = "GLOWING";
    // 25 letters fill the alias, so the entry reaches its limit: 3 for the number, 25, then 11 for
    // the words between leave one letter of the country.
    nations[23].alias = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    return nations;
}

struct EntryCase {
    int nation;
    std::string entry;   // 40 characters
    int text_colour;
};

// The samples cover the three states and both halves of a line: odd numbers stand on the left,
// even ones on the right. Trailing blanks are left out and added by the test.
const std::vector<EntryCase> entries = {
    {1, " 1 N.America has No Known Ruler", bright_magenta},
    {3, " 3 Viper, Ruler of England", bright_white},
    {7, " 7 Russia is Radioactive!", bright_green},
    {12, "12 Bob, Ruler of Cuba", bright_white},
    {19, "19 Iran has No Known Ruler", bright_magenta},
    {24, "24 ABCDEFGHIJKLMNOPQRSTUVWXY, Ruler of S", bright_white},
};

struct ListCase {
    const char* name;
    std::vector<std::string> script;
    int first_row;                  // of the entries
    std::vector<std::string> above;  // rows above the entries
};

void PrintTo(const ListCase& one, std::ostream* out) { *out << one.name; }

class game_opponents : public ::testing::TestWithParam<ListCase> {};

TEST_P(game_opponents, lists_every_nation_in_forty_columns) {
    GameVisit visit;
    visit.write_nations(ruled_game());
    auto script = GetParam().script;
    script.insert(script.end(), {"dump after.txt", "print END", "key"});
    visit.script("game_fixture", script);

    auto session = visit.start();
    ASSERT_TRUE(session->wait_for_caller("END")) << session->caller().dump();
    // The page is taken before the key is typed, so nothing the program sends while ending can
    // alter it.
    const auto page = caller_page(*session);
    session->type_caller("X");
    EXPECT_EQ(session->wait_for_exit(), 0);

    const int first = GetParam().first_row;
    for (std::size_t row = 0; row < GetParam().above.size(); ++row) {
        EXPECT_EQ(page->row(static_cast<int>(row) + 1), GetParam().above[row]) << page->dump();
    }
    for (const EntryCase& one : entries) {
        // With the first row at 4, nation 12 stands in row 4 + 11 / 2 = 9 and, as 11 is odd, at
        // column 41.
        const int row = first + (one.nation - 1) / 2;
        const int column = 1 + 40 * ((one.nation - 1) % 2);
        std::string expected = one.entry;
        expected.resize(40, ' ');
        // The untrimmed row keeps the blanks that fill an entry. Its byte offsets equal columns
        // here because these rows are plain ASCII.
        EXPECT_EQ(page->row_untrimmed(row).substr(static_cast<std::size_t>(column - 1), 40), expected)
            << "nation " << one.nation << "\n" << page->dump();
        // The second column of the number is looked at, since the first is blank for nations 1 to
        // 9; the text begins two columns further.
        EXPECT_EQ(colour_at(*page, row, column + 1), yellow) << "nation " << one.nation;
        EXPECT_EQ(colour_at(*page, row, column + 3), one.text_colour) << "nation " << one.nation;
    }
    EXPECT_EQ(page->row(first + 12), double_rule) << page->dump();
    EXPECT_EQ(colour_at(*page, first + 12, 1), bright_green);
    EXPECT_EQ(page->row(first + 13), "END") << page->dump();

    // The list reads every nation into the other record.
    EXPECT_EQ(visit.read_dump("after.txt").at("other_country"), "Saudi Arabia");
}

// Both scripts load nation 5 first, so finding nation 24 in the other record afterwards is the
// work of the list.
INSTANTIATE_TEST_SUITE_P(
    forms, game_opponents,
    ::testing::Values(ListCase{"screen", {"other 5", "opponents"}, 4, {"", " OTHER NATIONS", double_rule}},
                      ListCase{"rows_alone", {"other 5", "clear", "print BEFORE", "opponents_rows"}, 2, {"BEFORE"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlund::harness
