#include "game/line_editor.h"

#include <utility>

#include "platform/files.h"

namespace vorlund {

std::vector<std::string> edit_text_lines(Door& door, std::size_t most) {
    std::vector<std::string> lines;
    door.escape_pressed = false;
    while (lines.size() < most) {
        door.print_yellow();
        std::string line = door.read_input(InputMode::Raw);
        if (door.escape_pressed) break;
        lines.push_back(std::move(line));
    }
    return lines;
}

// A missing file is not made empty first: a failed write then leaves none.
void append_or_begin_file(const std::string& path, const std::vector<std::string>& lines) {
    if (platform::file_exists(path) && platform::byte_access_length(path) > 1) {
        platform::append_lines(path, lines);
    } else {
        platform::write_lines_atomic(path, lines);
    }
}

}  // namespace vorlund
