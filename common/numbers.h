#pragma once
// The number rules that every screen and file shares: reals are single
// precision, record counters 16-bit, conversions round ties to even.
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlund {

// The nearest whole number, ties to even, as a real (2.5 -> 2, -3.5 -> -4);
// not a number and infinities unchanged.
double nearest_even(double value);

// Nearest integer, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
std::int32_t round_even(double value);

// Integer part, toward minus infinity (-1.5 -> -2).
std::int32_t int_part(double value);

// A real stored into a 16-bit record counter: rounded ties to even and held
// to the nearest limit (32767 or -32768) when it leaves the range.
std::int16_t to_counter(double value);

// How much a 16-bit record counter can still take.
constexpr std::int32_t counter_room(std::int16_t counter) { return INT16_MAX - counter; }

// Number as converted text: a leading blank when not negative or the minus
// sign, then at most 7 significant digits, no trailing zeros, no zero before
// the decimal point (".5"), E notation beyond 7 digit places ("1E+08").
std::string number_string(float value);

// Number as printed to the screen or written to a text file: the converted
// text followed by one blank (" 5 ", "-7 ").
std::string number_text(float value);

// The converted text without its leading blank ("7", "-7").
std::string number_digits(float value);

// Numeric value of a text: the number it begins with after blanks, fractions
// and exponents kept; text that does not begin with a number reads as 0.
float numeric_value(std::string_view text);

}  // namespace vorlund
