#pragma once
// The line editor of the mail and game news editors, and the saving of
// the block it wrote to a file of such blocks.
#include <cstddef>
#include <string>
#include <vector>

#include "door/door.h"

namespace vorlund {

inline constexpr std::size_t editor_line_count = 14;

// Up to `most` lines, each raw as typed after a yellow prompt; the escape key
// ends the text, and what was typed on its line is not kept.
std::vector<std::string> edit_text_lines(Door& door, std::size_t most);

// Appends the lines to the file; a file of one byte or none at all is begun
// anew, written whole.
void append_or_begin_file(const std::string& path, const std::vector<std::string>& lines);

}  // namespace vorlund
