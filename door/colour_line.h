#pragma once
// The colour markup of display files: a token is "@", five code characters
// and "@"; the character after a token is always text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlund {

struct ColourCode {
    int attribute = 0;
    int local_foreground = 0;
    int local_background = 0;
    int ansi_foreground = 0;
    int ansi_background = 0;
};

// The five code characters; nothing for "^^^^^" (keep the colours).
std::optional<ColourCode> parse_colour_code(std::string_view code);

// ESC "[" attribute ";" foreground ";" background "m", after esc_text.
std::string ansi_colour_sequence(std::string_view esc_text, const ColourCode& code);

// One line split at its tokens: each run is the text written before a
// token and the token's code characters; `rest` ends the line.
struct ColourRun {
    std::string text;
    std::string code;
};
struct ColourLine {
    std::vector<ColourRun> runs;
    std::string rest;
};
ColourLine split_colour_line(std::string_view line);

}  // namespace vorlund
