/*
 * Cuts, pads and converts text byte by byte, without a locale. The functions share no state and
 * return new strings, so a result stays valid after the text it came from is gone. Counts beyond
 * the end of a text are shortened to what is there.
 */
#include "common/text.h"

#include "common/failure.h"

namespace vorlund {

std::string upper_case(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

std::string trim_right(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string trim_left(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string input_field(std::string_view text) {
    const std::string field = trim_left(text);
    // Without a comma find gives npos and the whole field stays. Blanks before the comma are kept:
    // "  5 ,7" gives "5 ".
    return field.substr(0, field.find(','));
}

std::string pad_right(std::string_view text, std::size_t width) {
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

std::string repeat(char c, std::size_t count) { return std::string(count, c); }

std::string mid(std::string_view text, std::size_t from, std::size_t count) {
    // Position 0 has no character; BASIC refuses it as an illegal argument.
    if (from == 0) fail(Failure::IllegalArgument, "text position 0");
    // Needed because substr throws when its start lies beyond the end.
    if (from > text.size()) return {};
    return std::string(text.substr(from - 1, count));
}

std::string left(std::string_view text, std::size_t count) { return std::string(text.substr(0, count)); }

std::string right(std::string_view text, std::size_t count) {
    // Comparing first keeps the unsigned subtraction from wrapping when count exceeds the size.
    return count >= text.size() ? std::string(text) : std::string(text.substr(text.size() - count));
}

}  // namespace vorlund
