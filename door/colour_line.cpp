/*
 * Turns colour markup into text runs and terminal colours. split_colour_line separates a line into
 * texts and raw codes, parse_colour_code turns one code into numbers, and ansi_colour_sequence
 * writes the caller's half of those as an escape sequence.
 */
#include "door/colour_line.h"

#include "common/numbers.h"

namespace vorlund {
namespace {

constexpr int code_offset = 169;
constexpr std::size_t token_length = 7;

// The cast matters where char is signed: byte 213 would read as -43 instead of giving 213 - 169 =
// 44.
int coded(char character) { return static_cast<unsigned char>(character) - code_offset; }

}  // namespace

std::optional<ColourCode> parse_colour_code(std::string_view code) {
    if (code == "^^^^^" || code.size() < 5) return std::nullopt;
    ColourCode colour;
    const float attribute = numeric_value(code.substr(0, 1)) - 1;
    // The digit is one above the attribute: "2" gives 1, while "1" and a non-digit give 0.
    colour.attribute = attribute < 1 ? 0 : round_even(attribute);
    colour.local_foreground = coded(code[1]);
    colour.local_background = coded(code[2]);
    colour.ansi_foreground = coded(code[3]);
    colour.ansi_background = coded(code[4]);
    return colour;
}

std::string ansi_colour_sequence(std::string_view esc_text, const ColourCode& code) {
    return std::string(esc_text) + "[" + std::to_string(code.attribute) + ";" + std::to_string(code.ansi_foreground) +
           ";" + std::to_string(code.ansi_background) + "m";
}

ColourLine split_colour_line(std::string_view line) {
    ColourLine result;
    std::string text;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '@' && at + token_length - 1 < line.size() && line[at + token_length - 1] == '@') {
            result.runs.push_back({std::move(text), std::string(line.substr(at + 1, 5))});
            text.clear();
            // Lands on the character after the token, which is added below untested, so an "@"
            // there cannot open another token. In "A@12345@B" at goes from 1 to 8, the "B".
            at += token_length;
            if (at >= line.size()) break;
        }
        text += line[at];
    }
    result.rest = std::move(text);
    return result;
}

}  // namespace vorlund
