// Centring and the help store's 79-column lines and whole pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/door.h"

using vorlund::Door;
using vorlund::Visit;

namespace {

// The blanks are half of 79 minus the length, with a half going to the even neighbour: 78
// characters leave 0.5 and get 0 blanks, 76 leave 1.5 and get 2, an empty text leaves 39.5 and
// gets 40. From 79 characters on nothing is put in front, and longer text comes back uncut.
TEST(CenterText, PutsBlanksForCentringIn79Columns) {
    struct Case {
        std::size_t length;
        std::size_t blanks;
    };
    const std::vector<Case> cases = {{78, 0}, {77, 1}, {76, 2}, {0, 40}, {79, 0}, {80, 0}, {100, 0}, {1, 39}};
    for (const Case& c : cases) {
        const std::string text(c.length, 'x');
        EXPECT_EQ(Door::center_text(text), std::string(c.blanks, ' ') + text) << c.length << " characters";
    }
}

class HelpStore : public ::testing::Test {
protected:
    Visit visit;
    Door door{visit};

    // Help lines count from 1: slot 0 holds an empty placeholder that text_line_count leaves out,
    // so both members have to be filled this way before format_text_pages runs.
    void format(const std::vector<std::string>& lines) {
        door.text_lines.assign(1, "");
        door.text_lines.insert(door.text_lines.end(), lines.begin(), lines.end());
        door.text_line_count = static_cast<int>(lines.size());
        door.format_text_pages();
    }
};

TEST_F(HelpStore, PadsToWholePagesOf16Lines) {
    struct Case {
        int lines;
        int formatted;
    };
    // Up to 160 lines the count goes up to the next multiple of 16, and a multiple stays as it is.
    // Above 160 a full last page gains one more blank page: 161 gives 176, but 176 gives 192 and
    // 320 gives 336.
    const std::vector<Case> cases = {{0, 16},    {1, 16},    {15, 16},   {16, 16},   {17, 32},  {48, 48},
                                     {160, 160}, {161, 176}, {176, 192}, {320, 336}, {330, 336}};
    for (const Case& c : cases) {
        format(std::vector<std::string>(static_cast<std::size_t>(c.lines), "text"));
        EXPECT_EQ(door.text_line_count, c.formatted) << c.lines << " lines";
        // The extra 1 is for slot 0. This has to be an ASSERT, because the loop below indexes up
        // to the formatted count.
        ASSERT_GE(door.text_lines.size(), static_cast<std::size_t>(c.formatted) + 1) << c.lines << " lines";
        for (int i = c.lines + 1; i <= c.formatted; ++i) {
            EXPECT_EQ(door.text_lines[static_cast<std::size_t>(i)], std::string(79, ' ')) << c.lines << " line " << i;
        }
    }
}

TEST_F(HelpStore, AnEmptyFileBecomesOnePageOfBlankLines) {
    format({});
    ASSERT_EQ(door.text_line_count, 16);
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(door.text_lines[static_cast<std::size_t>(i)], std::string(79, ' '));
}

TEST_F(HelpStore, FormatsHeadingsKeptLinesAndTextLines) {
    const std::string long_text(100, 'a');
    const std::string long_heading(90, 'h');
    // A leading dot marks a heading: the dot stays in front and the rest is centred in 79 columns.
    // "Contents" leaves 71 columns, so 35.5 becomes 36 blanks before it and 35 after.
    format({".Contents", ".0123456789", "To     : SYSOP", "Short", long_text, "", "." + long_heading});
    EXPECT_EQ(door.text_lines[1], "." + std::string(36, ' ') + "Contents" + std::string(35, ' '));
    EXPECT_EQ(door.text_lines[2], "." + std::string(34, ' ') + "0123456789" + std::string(35, ' '));
    EXPECT_EQ(door.text_lines[3], "To     : SYSOP");
    EXPECT_EQ(door.text_lines[4], "Short" + std::string(74, ' '));
    EXPECT_EQ(door.text_lines[5], std::string(79, 'a'));
    EXPECT_EQ(door.text_lines[6], std::string(79, ' '));
    EXPECT_EQ(door.text_lines[7], "." + std::string(79, 'h'));
}

TEST_F(HelpStore, KeepsAHeadingOf80CharactersAndCutsLongerOnes) {
    format({"." + std::string(80, 'h'), "." + std::string(81, 'i'), ".x"});
    EXPECT_EQ(door.text_lines[1], "." + std::string(79, 'h'));
    EXPECT_EQ(door.text_lines[2], "." + std::string(79, 'i'));
    // (79 - 1) / 2 = 39 blanks, then the text and blanks to 79.
    EXPECT_EQ(door.text_lines[3], "." + std::string(39, ' ') + "x" + std::string(39, ' '));
}

TEST_F(HelpStore, KeptLinesAreNotCutOrPadded) {
    const std::string wide = "From: A   To     : " + std::string(90, 'z');
    // The mark is "To", five blanks and a colon, and it counts anywhere in the line. This one is
    // 109 characters long and still comes through whole.
    format({wide, "xTo     :"});
    EXPECT_EQ(door.text_lines[1], wide);
    EXPECT_EQ(door.text_lines[2], "xTo     :");
    // Four blanks are not the mark.
    format({"To    :"});
    EXPECT_EQ(door.text_lines[1].size(), 79u);
}

}  // namespace
