#pragma once
// The PC's code page 437 and its Unicode glyphs, for drawing the local
// screen on a UTF-8 terminal and for reading back what is typed there.
#include <cstdint>
#include <string_view>

namespace vorlund::platform::cp437 {

// The glyph of a code as UTF-8; codes 1 to 31 and 127 are the PC's
// pictures (1 is a smiling face), 0 and 255 show as blanks.
std::string_view to_utf8(std::uint8_t code);

// The code 128 to 255 whose glyph is the code point, -1 when there is none.
int from_code_point(char32_t code_point);

}  // namespace vorlund::platform::cp437
