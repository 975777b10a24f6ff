// The hub's rules that need no screen: reading the lock, picking the game
// news to show, and the fixed-column lines it writes.
#include <gtest/gtest.h>

#include <ostream>

#include "hub/hub.h"
#include "records/game_news.h"

namespace vorlund::hub {
namespace {

struct LockCase {
    const char* name;
    // The lock's raw bytes, line ends included, since the verdict also depends on how many bytes
    // there are and how they split into lines.
    std::string contents;
    LockVerdict verdict;
    // The holder fields are expected to be empty for Free and Unreadable, where no complete pair
    // of name and node was read.
    std::string holder_name;
    std::string holder_node;
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name in its
// messages, not the bytes of the struct.
void PrintTo(const LockCase& one, std::ostream* out) { *out << one.name; }

class hub_judge_node_lock : public ::testing::TestWithParam<LockCase> {};

TEST_P(hub_judge_node_lock, by_node_first_then_by_name) {
    // Every case is judged for the same visitor, ANN CALLER on node 3, so the table varies nothing
    // but the contents of the lock.
    const LockJudgement judgement = judge_node_lock(GetParam().contents, "ANN CALLER", "3");
    EXPECT_EQ(judgement.verdict, GetParam().verdict);
    EXPECT_EQ(judgement.holder_name, GetParam().holder_name);
    EXPECT_EQ(judgement.holder_node, GetParam().holder_node);
}

// Fewer than two bytes count as no lock. Otherwise the node decides first: ANN CALLER on node 4 is
// still OtherNode. On node 3 the name, compared exactly, separates Own from SameNode, so a change
// of case or one trailing blank makes it SameNode. The second line may lack its line end, but a
// single line is Unreadable.
INSTANTIATE_TEST_SUITE_P(
    locks, hub_judge_node_lock,
    ::testing::Values(
        LockCase{"empty", "", LockVerdict::Free, "", ""},
        LockCase{"one_byte", "A", LockVerdict::Free, "", ""},
        LockCase{"own", "ANN CALLER\r\n3\r\n", LockVerdict::Own, "ANN CALLER", "3"},
        LockCase{"own_without_last_line_end", "ANN CALLER\r\n3", LockVerdict::Own, "ANN CALLER", "3"},
        LockCase{"same_node", "BOB\r\n3\r\n", LockVerdict::SameNode, "BOB", "3"},
        LockCase{"name_differs_in_case", "Ann Caller\r\n3\r\n", LockVerdict::SameNode, "Ann Caller", "3"},
        LockCase{"other_node", "BOB\r\n4\r\n", LockVerdict::OtherNode, "BOB", "4"},
        LockCase{"other_node_same_name", "ANN CALLER\r\n4\r\n", LockVerdict::OtherNode, "ANN CALLER", "4"},
        LockCase{"blanks_are_kept", "ANN CALLER \r\n3\r\n", LockVerdict::SameNode, "ANN CALLER ", "3"},
        LockCase{"local_visit", "SYSOP\r\n\r\n", LockVerdict::OtherNode, "SYSOP", ""},
        LockCase{"one_line", "ANN CALLER\r\n", LockVerdict::Unreadable, "", ""},
        LockCase{"two_bytes_no_line_end", "ZZ", LockVerdict::Unreadable, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(hub_node_lock, contents_are_two_lines_as_given) {
    EXPECT_EQ(node_lock_contents("ANN CALLER", "3"), "ANN CALLER\r\n3\r\n");
    EXPECT_EQ(node_lock_contents("SYSOP", ""), "SYSOP\r\n\r\n");
    // What is written has to be recognised again. With an empty node the second line is blank, and
    // blank against blank still counts as the same node.
    EXPECT_EQ(judge_node_lock(node_lock_contents("SYSOP", ""), "SYSOP", "").verdict, LockVerdict::Own);
}

// Has to stay above three_days: that constant calls block() while it is being initialised, and
// constants at namespace scope in one file are initialised in the order they are defined.
const std::string marker = "\xFF";

// A block as the sysop program writes it: marker, date, count, lines.
std::vector<std::string> block(const std::string& date, std::vector<std::string> text) {
    // The count stands between blanks, as in " 2 ", and tells the reader how many of the following
    // lines belong to the block.
    std::vector<std::string> lines = {marker, date, " " + std::to_string(text.size()) + " "};
    lines.insert(lines.end(), text.begin(), text.end());
    return lines;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

struct NewsCase {
    const char* name;
    std::vector<std::string> file;
    bool new_ruler;
    // The lines of each block expected, without marker, date and count.
    std::vector<std::vector<std::string>> shown;
};

void PrintTo(const NewsCase& one, std::ostream* out) { *out << one.name; }

class hub_game_news_to_show : public ::testing::TestWithParam<NewsCase> {};

TEST_P(hub_game_news_to_show, picks_the_blocks_in_file_order) {
    std::vector<std::vector<std::string>> shown;
    // "270101" plays today's date as a year, month and day key. Blocks with that key or a greater
    // one are picked, and the last argument lifts this limit.
    for (const auto& news_block : game_news_to_show(GetParam().file, "270101", GetParam().new_ruler)) {
        shown.push_back(news_block.lines);
    }
    EXPECT_EQ(shown, GetParam().shown);
}

// One block before the test's date, one on it and one after it. The empty line in the middle block
// shows that blank body lines are kept.
const auto three_days =
    joined({block("261231", {"old"}), block("270101", {"today", ""}), block("270102", {"later"})});

// Keys are compared as text, so "2701011" is greater than "270101". The body is taken by count: a
// marker line inside it is text, while a line that merely begins with the marker opens a block
// where one is looked for. A count past the end gives the lines there are, and 2.5 is read as 2,
// which leaves "c" out.
INSTANTIATE_TEST_SUITE_P(
    files, hub_game_news_to_show,
    ::testing::Values(
        NewsCase{"today_and_later", three_days, false, {{"today", ""}, {"later"}}},
        NewsCase{"every_block_for_a_new_ruler", three_days, true, {{"old"}, {"today", ""}, {"later"}}},
        NewsCase{"nothing_but_old_news", block("261231", {"old"}), false, {}},
        NewsCase{"date_compared_as_text", block("2701011", {"longer key"}), false, {{"longer key"}}},
        NewsCase{"no_marker", {"text", "more"}, false, {}},
        NewsCase{"lines_before_the_first_block", joined({{"stray"}, block("270101", {"a"})}), false, {{"a"}}},
        NewsCase{"block_cut_short", joined({block("270101", {"a"}), {marker, "270101", " 3 ", "b"}}), false,
                 {{"a"}, {"b"}}},
        NewsCase{"count_line_missing", {marker, "270101"}, false, {}},
        NewsCase{"marker_alone_as_text", joined({block("270101", {"a", marker, "b"})}), false, {{"a", marker, "b"}}},
        NewsCase{"marker_like_line_starts_a_block",
                 joined({block("270101", {"a"}), {marker + "x", "270105", " 1 ", "b"}, block("270101", {"c"})}),
                 false, {{"a"}, {"b"}}},
        NewsCase{"fractional_count_rounds_to_even", {marker, "270101", " 2.5 ", "a", "b", "c"}, false,
                 {{"a", "b"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(hub_winner_line, fixed_columns_under_the_heads) {
    PlayerRecord winner;
    // The record is blanked first, so that the fields not set below have a defined content.
    winner.make_blank();
    winner.alias = "GENERAL X";
    winner.real_name = "ANN CALLER";
    winner.country = "Saudi Arabia";
    const std::string line = winner_line(winner, "01-01-2027");
    // Ten characters of date and three blanks fill offsets 0 to 12, the alias takes 25, one blank
    // follows, and the real name takes 25 from offset 39. The country starts at 13 + 25 + 1 + 25 =
    // 64 and is not padded.
    EXPECT_EQ(line.substr(0, 13), "01-01-2027   ");
    EXPECT_EQ(line.substr(13, 25), "GENERAL X" + std::string(16, ' '));
    EXPECT_EQ(line.substr(38, 1), " ");
    EXPECT_EQ(line.substr(39, 25), "ANN CALLER" + std::string(15, ' '));
    EXPECT_EQ(line.substr(64), "Saudi Arabia");
}

TEST(hub_texts, availability_numbers_fill_four_columns) {
    // The number is set to the right in three columns and a blank closes the field, so one and two
    // digits line up.
    EXPECT_EQ(availability_number(1), "  1 ");
    EXPECT_EQ(availability_number(9), "  9 ");
    EXPECT_EQ(availability_number(10), " 10 ");
    EXPECT_EQ(availability_number(24), " 24 ");
}

TEST(hub_texts, dates_and_version) {
    // Month, day and year are turned round to year, month and day, so that within one century
    // comparing the keys as text puts the dates in order.
    EXPECT_EQ(game_news_date_key("12-25-1994"), "941225");
    EXPECT_EQ(game_news_date_key("01-02-2027"), "270102");
    EXPECT_EQ(version_digits("v7.00"), "700");
}

TEST(hub_texts, user_names_in_their_stored_form) {
    EXPECT_EQ(stored_name("ANN CALLER"), "ANN CALLER");
    EXPECT_EQ(stored_name("ANN CALLER   "), "ANN CALLER");
    EXPECT_EQ(stored_name("A NAME OF MORE THAN TWENTY-FIVE"), "A NAME OF MORE THAN TWENT");
    // The cut to 25 characters comes before the trimming. Here the 25th character is the blank
    // after X, so cutting leaves a trailing blank and trimming brings the name to 24.
    EXPECT_EQ(stored_name("TWENTY-FOUR CHARACTERS X Y"), "TWENTY-FOUR CHARACTERS X");
}

TEST(hub_texts, reserved_aliases_by_their_first_seven_characters) {
    // Seven characters is the length of both reserved words, so a longer alias such as "GLOWINGLY"
    // is caught too. The comparison is exact: another case, a leading blank or a missing last
    // letter lets the alias through.
    for (const char* alias : {"UNKNOWN", "UNKNOWN SOLDIER", "GLOWING", "GLOWINGLY"}) {
        EXPECT_TRUE(is_reserved_alias(alias)) << alias;
    }
    for (const char* alias : {"Unknown", "UNKNOW", " UNKNOWN", "GLOWIN", "glowing", "VIPER"}) {
        EXPECT_FALSE(is_reserved_alias(alias)) << alias;
    }
}

}  // namespace
}  // namespace vorlund::hub
