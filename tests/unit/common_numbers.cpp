/*
 * Checks how numbers become text, how text becomes numbers, and how real values are rounded to
 * whole ones. One table of values and their texts serves both directions: it is compared with the
 * converted form, then printed and read back. The rounding tests set the functions beside the
 * standard library's floor and nearbyint, or beside fixed results, with most weight on ties, signs
 * and the ends of the integer ranges. Values that have no text raise a failure, whereas text too
 * large for a float and counters out of range are held at their limits.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/failure.h"

namespace vorlund {
namespace {

// The text starts with the sign's place, a minus or a blank, and negative zero counts as unsigned.
struct NumberTextCase {
    float value;
    const char* converted;
};

// Plain notation holds at most 7 digit places, counting the zeros between
// the point and the first digit; beyond that the number gets an exponent.
const NumberTextCase number_text_cases[] = {
    {0.0f, " 0"},
    {-0.0f, " 0"},
    {1.0f, " 1"},
    {-1.0f, "-1"},
    {0.5f, " .5"},
    {-0.5f, "-.5"},
    {2.5f, " 2.5"},
    {-7.0f, "-7"},
    {100.0f, " 100"},
    {32767.0f, " 32767"},
    {-1234.5f, "-1234.5"},
    {1234567.0f, " 1234567"},
    {9999999.0f, " 9999999"},
    {1200000.0f, " 1200000"},
    {-9999999.0f, "-9999999"},
    {1234567.5f, " 1234568"},
    {12345678.0f, " 1.234568E+07"},
    {10000000.0f, " 1E+07"},
    {1.5e10f, " 1.5E+10"},
    {1e38f, " 1E+38"},
    {0.1f, " .1"},
    {0.01f, " .01"},
    {0.0125f, " .0125"},
    {123.456f, " 123.456"},
    {1.0f / 3.0f, " .3333333"},
    {2.0f / 3.0f, " .6666667"},
    {0.0000001f, " .0000001"},
    {0.00000012f, " 1.2E-07"},
    {0.01234567f, " 1.234567E-02"},
    {1e-8f, " 1E-08"},
    {-2.5e-12f, "-2.5E-12"},
};

// The limit shows in pairs: 0.0000001 fits its 7 places, but 0.00000012 would need 8 and becomes
// 1.2E-07. Likewise 9999999 stays plain while 10000000 turns into 1E+07.
TEST(NumberText, ConvertedForm) {
    for (const auto& c : number_text_cases) {
        EXPECT_EQ(number_string(c.value), c.converted) << "value " << c.value;
    }
}

// The printed form puts a blank behind the converted one, and the digits form takes only a leading
// blank away. So 5 gives " 5 " and "5", but -7 keeps its minus in both.
TEST(NumberText, PrintedFormAddsOneBlankAndDigitsDropTheSignBlank) {
    struct Case {
        float value;
        const char* printed;
        const char* digits;
    };
    const Case cases[] = {
        {5.0f, " 5 ", "5"},
        {-7.0f, "-7 ", "-7"},
        {0.5f, " .5 ", ".5"},
        {0.0f, " 0 ", "0"},
        {24.0f, " 24 ", "24"},
        {12345678.0f, " 1.234568E+07 ", "1.234568E+07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number_text(c.value), c.printed) << "value " << c.value;
        EXPECT_EQ(number_digits(c.value), c.digits) << "value " << c.value;
    }
}

// Neither an infinity nor a NaN has a text form, so the conversion throws. The ADD_FAILURE after
// the call is reached only when nothing was thrown.
TEST(NumberText, ValueOutsideTheRealsIsAnOverflow) {
    for (float value : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
        try {
            number_string(value);
            ADD_FAILURE() << "no failure for " << value;
        } catch (const ProgramFailure& failure) {
            EXPECT_EQ(failure.failure(), Failure::Overflow);
        }
    }
}

// Reading skips leading blanks, takes the longest number it can and ignores the rest; with no
// number at all it gives 0. An exponent may be marked e or d in either case, and counts only if
// digits follow: "1e+" is 1. A blank after the sign ends the attempt, so "- 5" is 0.
TEST(NumericValue, NumberTheTextBeginsWith) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"", 0.0f},
        {"   ", 0.0f},
        {"abc", 0.0f},
        {" 7", 7.0f},
        {"7x", 7.0f},
        {"-5", -5.0f},
        {" -5", -5.0f},
        {"+3", 3.0f},
        {".5", 0.5f},
        {"-.5", -0.5f},
        {"2.5", 2.5f},
        {"5.", 5.0f},
        {"1e2", 100.0f},
        {"1E2", 100.0f},
        {"1d2", 100.0f},
        {"1D+2", 100.0f},
        {"2.5e-1", 0.25f},
        {"1e", 1.0f},
        {"1e+", 1.0f},
        {"3ex", 3.0f},
        {"  12.25abc", 12.25f},
        {"12,5", 12.0f},
        {" 1 ", 1.0f},
        {"-", 0.0f},
        {".", 0.0f},
        {"- 5", 0.0f},
        {"x5", 0.0f},
        {"1e-99", 0.0f},
        {"1e-40", 1e-40f},
        {"007", 7.0f},
        {"16777217", 16777216.0f},
        {"123456789", 123456789.0f},
        {"1234567891", 1234567891.0f},
        {"-123456789", -123456789.0f},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"3.5e38", std::numeric_limits<float>::max()},
        {"1e99", std::numeric_limits<float>::max()},
        {"-1e99", -std::numeric_limits<float>::max()},
    };
    for (const auto& c : cases) {
        // The comparison is exact. "16777217" gives 16777216 because a float has 24 significant
        // bits, and "1e99" gives the largest float, not infinity.
        EXPECT_EQ(numeric_value(c.text), c.value) << "text \"" << c.text << "\"";
    }
}

TEST(NumericValue, ReadsBackEveryPrintedNumberToSevenDigits) {
    for (const auto& c : number_text_cases) {
        // Printing keeps 7 digits, so the way back may lose a little: 12345678 returns as
        // 12345680, off by 2 where about 6 is allowed. For zero the allowance is zero, so it must
        // return exactly.
        EXPECT_NEAR(numeric_value(number_text(c.value)), c.value, std::fabs(c.value) * 5e-7) << c.converted;
    }
}

// Both functions run on the same values to show where they part: -2.5 rounds to -2, the even
// neighbour, but its integer part is -3, since that goes down and not towards zero.
TEST(Rounding, NearestTiesToEvenAndFloor) {
    struct Case {
        double value;
        std::int32_t rounded;
        std::int32_t integer_part;
    };
    const Case cases[] = {
        {2.5, 2, 2},     {3.5, 4, 3},     {-2.5, -2, -3}, {-3.5, -4, -4}, {0.4, 0, 0},
        {0.5, 0, 0},     {1.5, 2, 1},     {1.6, 2, 1},    {-0.1, 0, -1},  {-1.5, -2, -2},
        {2.0, 2, 2},     {-2.0, -2, -2},  {24.4, 24, 24}, {0.9, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(round_even(c.value), c.rounded) << "value " << c.value;
        EXPECT_EQ(int_part(c.value), c.integer_part) << "value " << c.value;
    }
}

TEST(Rounding, IntegerPartAgreesWithFloorAtTheEdges) {
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    const double cases[] = {
        0.0, -0.0, -0.5, 1e-300, -1e-300, 2147483646.5, 2147483647.0, 2147483647.5, 3e9, -2147483647.5,
        -2147483648.0, -2147483648.5, -3e9, std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
    };
    // The limits are tested before the cast because converting a double outside the 32-bit range
    // is undefined. NaN must be caught first: it fails both comparisons and would reach the cast.
    const auto saturated_floor = [&](double value) -> std::int32_t {
        const double below = std::floor(value);
        if (std::isnan(below)) return 0;
        return below <= low ? low : below >= high ? high : static_cast<std::int32_t>(below);
    };
    for (const double value : cases) EXPECT_EQ(int_part(value), saturated_floor(value)) << "value " << value;
}

// The expected values come from nearbyint, which follows the current rounding mode, by default
// nearest with ties to even. 0.49999999999999994 is there because adding 0.5 to it already gives
// 1.0, so a floor of the sum would be wrong.
TEST(Rounding, NearestEvenAgreesWithTheProcessorsRounding) {
    const double cases[] = {
        0.0, -0.0, 0.5, -0.5, 0.49999999999999994, 1.5, 2.5, -2.5, 1e-300, -1e-300,
        2147483647.5, -2147483648.5, 4503599627370495.5, -4503599627370495.5, 4503599627370496.0,
        9007199254740993.0, 1e300, -1e300, std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
    };
    for (const double value : cases) {
        const double expected = std::nearbyint(value);
        EXPECT_EQ(nearest_even(value), expected) << "value " << value;
        // Equality can't tell -0.0 from 0.0, so the sign is compared apart: -0.5 must round to
        // negative zero.
        EXPECT_EQ(std::signbit(nearest_even(value)), std::signbit(expected)) << "value " << value;
    }
    // NaN is unequal even to itself and so can't stand in the table.
    EXPECT_TRUE(std::isnan(nearest_even(std::numeric_limits<double>::quiet_NaN())));
}

// 32767.5 rounds to the even 32768, one above the limit, and is then held at 32767. Converting
// without that step could wrap to -32768.
TEST(Rounding, CounterIsRoundedAndHeldToItsLimits) {
    struct Case {
        double value;
        std::int16_t counter;
    };
    const Case cases[] = {
        {2.5, 2},           {3.5, 4},           {-1.5, -2},         {32767.4, 32767},
        {32767.5, 32767},   {32768.0, 32767},   {1e9, 32767},       {-32768.4, -32768},
        {-32769.0, -32768}, {-1e9, -32768},     {0.0, 0},           {75.0, 75},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_counter(c.value), c.counter) << "value " << c.value;
    }
}

}  // namespace
}  // namespace vorlund
