#pragma once
// Text rules: upper-casing changes only a to z, trimming removes only blanks,
// comparisons are byte by byte and case-sensitive.
#include <string>
#include <string_view>

namespace vorlund {

std::string upper_case(std::string_view text);
std::string trim_right(std::string_view text);
std::string trim_left(std::string_view text);
// The text read as one input field: leading blanks skipped, cut at the
// first comma.
std::string input_field(std::string_view text);
// Cut to width or padded on the right with blanks to it.
std::string pad_right(std::string_view text, std::size_t width);
std::string repeat(char c, std::size_t count);
// Characters from 1-based position `from`, at most `count` of them; empty
// past the end (like a BASIC MID$).
std::string mid(std::string_view text, std::size_t from, std::size_t count = std::string::npos);
std::string left(std::string_view text, std::size_t count);
std::string right(std::string_view text, std::size_t count);

}  // namespace vorlund
