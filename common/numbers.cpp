#include "common/numbers.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/failure.h"

namespace vorlund {

namespace {

// Significant digits a real keeps, and the most digit places plain notation
// may use before a number is shown with an exponent.
constexpr int significant_digits = 7;

template <typename Integer>
Integer saturate(double value) {
    constexpr auto low = std::numeric_limits<Integer>::min();
    constexpr auto high = std::numeric_limits<Integer>::max();
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(low)) return low;
    if (value >= static_cast<double>(high)) return high;
    return static_cast<Integer>(value);
}

// The magnitude rounded to seven significant digits: the digits without
// trailing zeros, and the decimal exponent of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// A whole number of at most seven digits is its own digits: no need for the
// C library's formatted printing, which every program would otherwise fault
// in at its start.
constexpr double whole_digits_limit = 1e7;

Decimal whole_to_decimal(double magnitude) {
    Decimal decimal;
    decimal.digits = std::to_string(static_cast<long>(magnitude));
    decimal.exponent = static_cast<int>(decimal.digits.size()) - 1;
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
    return decimal;
}

Decimal to_decimal(double magnitude) {
    if (magnitude < whole_digits_limit && magnitude == static_cast<double>(static_cast<long>(magnitude))) {
        return whole_to_decimal(magnitude);
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant_digits - 1, magnitude);
    std::string_view text(buffer);
    const auto e_at = text.find('e');
    Decimal decimal;
    decimal.digits = std::string(1, text[0]) + std::string(text.substr(2, e_at - 2));
    decimal.exponent = std::atoi(buffer + e_at + 1);
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
    return decimal;
}

std::string plain_notation(const Decimal& decimal) {
    const int count = static_cast<int>(decimal.digits.size());
    const int before_point = decimal.exponent + 1;
    if (before_point <= 0) return "." + std::string(-before_point, '0') + decimal.digits;
    if (before_point >= count) return decimal.digits + std::string(before_point - count, '0');
    return decimal.digits.substr(0, before_point) + "." + decimal.digits.substr(before_point);
}

std::string e_notation(const Decimal& decimal) {
    std::string text = decimal.digits.substr(0, 1);
    if (decimal.digits.size() > 1) text += "." + decimal.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", decimal.exponent < 0 ? '-' : '+',
                  std::abs(decimal.exponent));
    return text + exponent;
}

// Digit places plain notation needs: the integer digits and the fraction
// digits, the leading zeros of a fraction included (".0000001" needs 7).
int plain_places(const Decimal& decimal) {
    const int count = static_cast<int>(decimal.digits.size());
    const int before_point = decimal.exponent + 1;
    return before_point > 0 ? std::max(before_point, count) : count - before_point;
}

}  // namespace

// Adding 2^52 leaves no bits for a fraction, so the processor's rounding
// (to nearest, ties to even) does the work: no call into the maths library,
// whose loading would cost every start of every program.
double nearest_even(double value) {
    constexpr double without_fraction = 4503599627370496.0;
    const double magnitude = std::fabs(value);
    if (!(magnitude < without_fraction)) return value;
    return std::copysign(magnitude + without_fraction - without_fraction, value);
}

std::int32_t round_even(double value) { return saturate<std::int32_t>(nearest_even(value)); }

// The whole number at or below the value, found without floor(): the
// truncation, one less for a negative fraction.
std::int32_t int_part(double value) {
    const std::int32_t truncated = saturate<std::int32_t>(value);
    const bool fraction_below =
        static_cast<double>(truncated) > value && truncated > std::numeric_limits<std::int32_t>::min();
    return fraction_below ? truncated - 1 : truncated;
}

std::int16_t to_counter(double value) { return saturate<std::int16_t>(nearest_even(value)); }

std::string number_string(float value) {
    if (!std::isfinite(value)) fail(Failure::Overflow, "number out of range");
    if (value == 0) return " 0";
    const std::string sign = value < 0 ? "-" : " ";
    const Decimal decimal = to_decimal(std::fabs(static_cast<double>(value)));
    if (plain_places(decimal) > significant_digits) return sign + e_notation(decimal);
    return sign + plain_notation(decimal);
}

std::string number_text(float value) { return number_string(value) + " "; }

std::string number_digits(float value) { return number_string(value).substr(value < 0 ? 0 : 1); }

float numeric_value(std::string_view text) {
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) return 0;
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';

    // The number is copied in the form the converter reads: BASIC's D
    // exponent becomes E, and an exponent without digits is left off.
    std::string number;
    bool has_digit = false;
    auto take_digits = [&] {
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            number += text[at++];
            has_digit = true;
        }
    };
    take_digits();
    if (at < text.size() && text[at] == '.') {
        number += text[at++];
        take_digits();
    }
    if (!has_digit) return 0;
    if (at < text.size() && std::string_view("eEdD").find(text[at]) != std::string_view::npos) {
        std::size_t digits_at = at + 1;
        if (digits_at < text.size() && (text[digits_at] == '+' || text[digits_at] == '-')) ++digits_at;
        if (digits_at < text.size() && text[digits_at] >= '0' && text[digits_at] <= '9') {
            number += 'e';
            number.append(text.substr(at + 1, digits_at - at - 1));
            at = digits_at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') number += text[at++];
        }
    }

    // A whole number of up to nine digits converts exactly, and rounds to a
    // real as the converter would round it.
    constexpr std::size_t exact_digits = 9;
    if (number.size() <= exact_digits && number.find_first_not_of("0123456789") == std::string::npos) {
        long whole = 0;
        for (const char digit : number) whole = whole * 10 + (digit - '0');
        const float magnitude = static_cast<float>(whole);
        return negative ? -magnitude : magnitude;
    }
    // The C library's converter (the "C" locale's, the programs never set
    // another): the standard library's own brings in the maths library.
    errno = 0;
    float magnitude = std::strtof(number.c_str(), nullptr);
    // Too large for a real: held to the largest one, so that what follows
    // compares and prints; too small reads as 0.
    if (errno == ERANGE && std::isinf(magnitude)) magnitude = std::numeric_limits<float>::max();
    return negative ? -magnitude : magnitude;
}

}  // namespace vorlund
