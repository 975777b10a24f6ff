// The colour tokens of display files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/colour_line.h"

using namespace vorlund;

namespace {

// The code character of a colour value.
char coded(int value) { return static_cast<char>(value + 169); }

// Builds the five characters of a code: the attribute as it is, then four colours, each raised by
// 169. White, 15, becomes 184, which is negative where char is signed, so the decoder has to undo
// the shift with that in mind.
std::string code(char attribute, int foreground, int background, int ansi_foreground, int ansi_background) {
    return {attribute, coded(foreground), coded(background), coded(ansi_foreground), coded(ansi_background)};
}

// The local colours and the ANSI ones are stored separately in a code, which is why 15 on 0 goes
// with 37 and 40. The digit '2' supplies the leading 1 of the sequence, and '1' supplies 0.
TEST(ColourCode, DecodesColoursAndTheAnsiSequence) {
    const auto bright_white = parse_colour_code(code('2', 15, 0, 37, 40));
    ASSERT_TRUE(bright_white);
    EXPECT_EQ(bright_white->local_foreground, 15);
    EXPECT_EQ(bright_white->local_background, 0);
    EXPECT_EQ(ansi_colour_sequence("\x1b", *bright_white), "\x1b[1;37;40m");

    const auto red_on_white = parse_colour_code(code('1', 4, 7, 31, 47));
    ASSERT_TRUE(red_on_white);
    EXPECT_EQ(red_on_white->local_foreground, 4);
    EXPECT_EQ(red_on_white->local_background, 7);
    EXPECT_EQ(ansi_colour_sequence("\x1b", *red_on_white), "\x1b[0;31;47m");
}

// '0' would give -1 and is held at 0; characters that are no digits give 0 too, and the code as a
// whole still decodes.
TEST(ColourCode, TheAttributeIsTheDigitLessOneAndNeverNegative) {
    const std::vector<std::pair<char, int>> cases = {{'0', 0}, {'1', 0}, {'2', 1}, {'6', 5}, {'9', 8}, {'A', 0}, {' ', 0}};
    for (const auto& [digit, attribute] : cases) {
        const auto colour = parse_colour_code(code(digit, 7, 0, 37, 40));
        ASSERT_TRUE(colour) << digit;
        EXPECT_EQ(colour->attribute, attribute) << digit;
    }
}

// Five carets are no colour at all: the empty result tells the caller to leave the current colours
// alone.
TEST(ColourCode, CaretsKeepTheColours) { EXPECT_FALSE(parse_colour_code("^^^^^")); }

// Each run pairs a token's code with the text before it, and whatever follows the last token is
// the rest. "ab", token, "cd", token, "ef" gives two runs and the rest "ef". Splitting doesn't
// judge the code, so "@12345@" is a token, while "@1234@" is too short and stays text.
TEST(ColourLine, SplitsTextAtTokens) {
    const std::string token = "@" + code('2', 15, 0, 37, 40) + "@";
    const std::string other = "@" + code('1', 14, 1, 33, 44) + "@";
    struct Case {
        std::string line;
        std::vector<ColourRun> runs;
        std::string rest;
    };
    const std::vector<Case> cases = {
        {"plain @ text @ here", {}, "plain @ text @ here"},
        {"", {}, ""},
        {token + "Title", {{"", code('2', 15, 0, 37, 40)}}, "Title"},
        {"ab" + token + "cd" + other + "ef",
         {{"ab", code('2', 15, 0, 37, 40)}, {"cd", code('1', 14, 1, 33, 44)}},
         "ef"},
        // A token at the very end of the line: nothing follows it.
        {"end" + token, {{"end", code('2', 15, 0, 37, 40)}}, ""},
        // The character after a token is text, so a second token right
        // behind the first shows as its seven characters.
        {token + other + "x", {{"", code('2', 15, 0, 37, 40)}}, other + "x"},
        {"a@^^^^^@b", {{"a", "^^^^^"}}, "b"},
        // Only the two at signs make a token.
        {"@12345@", {{"", "12345"}}, ""},
        {"@1234@", {}, "@1234@"},
    };
    for (const Case& c : cases) {
        const ColourLine split = split_colour_line(c.line);
        // The loop below indexes both lists by the expected count, so a difference in size has to
        // end the test here.
        ASSERT_EQ(split.runs.size(), c.runs.size()) << c.line;
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(split.runs[i].text, c.runs[i].text) << c.line << " run " << i;
            EXPECT_EQ(split.runs[i].code, c.runs[i].code) << c.line << " run " << i;
        }
        EXPECT_EQ(split.rest, c.rest) << c.line;
    }
}

}  // namespace
