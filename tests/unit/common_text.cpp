/*
 * Pins down the string helpers for case, trimming, padding and cutting. They work on single bytes,
 * treat only the space as blank, and mostly clip a request that goes too far instead of failing.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include "common/failure.h"

namespace vorlund {
namespace {

TEST(Text, UpperCaseChangesOnlyAtoZ) {
    EXPECT_EQ(upper_case("abc xyz ABC 09{}`"), "ABC XYZ ABC 09{}`");
    // Code-page-437 letters above 127 stay as they are.
    EXPECT_EQ(upper_case("\x84\x94\x81"), "\x84\x94\x81");
}

TEST(Text, TrimmingRemovesOnlyBlanks) {
    EXPECT_EQ(trim_right("  ab c  "), "  ab c");
    EXPECT_EQ(trim_left("  ab c  "), "ab c  ");
    EXPECT_EQ(trim_right("ab\t\r\n"), "ab\t\r\n");
    EXPECT_EQ(trim_left("\tab"), "\tab");
    EXPECT_EQ(trim_right("     "), "");
    EXPECT_EQ(trim_left("     "), "");
    // The length 3 is given so that the zero byte belongs to the string; it is no blank and must
    // survive trimming.
    EXPECT_EQ(trim_right(std::string("ab\0", 3)), std::string("ab\0", 3));
}

TEST(Text, PaddingCutsOrFills) {
    EXPECT_EQ(pad_right("abc", 6), "abc   ");
    EXPECT_EQ(pad_right("abcdef", 3), "abc");
    EXPECT_EQ(pad_right("", 2), "  ");
    EXPECT_EQ(repeat('N', 3), "NNN");
}

// Position 1 is the first character. Asking for 100 from position 2 gives what is left, "ELLO",
// and a start beyond the end gives an empty text.
TEST(Text, PiecesCountFromOneAndStopAtTheEnd) {
    struct Case {
        std::size_t from;
        std::size_t count;
        const char* piece;
    };
    const Case cases[] = {
        {1, 1, "H"}, {2, 3, "ELL"}, {5, 1, "O"}, {2, 100, "ELLO"}, {6, 1, ""}, {9, 2, ""}, {3, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mid("HELLO", c.from, c.count), c.piece) << "from " << c.from << " count " << c.count;
    }
    EXPECT_EQ(mid("HELLO", 3), "LLO");
    EXPECT_EQ(left("HELLO", 2), "HE");
    EXPECT_EQ(left("HE", 5), "HE");
    EXPECT_EQ(right("HELLO", 2), "LO");
    EXPECT_EQ(right("HE", 5), "HE");
    EXPECT_EQ(right("HELLO", 0), "");
}

// A start past the end is harmless, but position 0 doesn't exist in a count from one and must
// throw.
TEST(Text, PositionZeroIsAnIllegalArgument) {
    try {
        mid("HELLO", 0, 1);
        ADD_FAILURE() << "no failure";
    } catch (const ProgramFailure& failure) {
        EXPECT_EQ(failure.failure(), Failure::IllegalArgument);
    }
}

}  // namespace
}  // namespace vorlund
