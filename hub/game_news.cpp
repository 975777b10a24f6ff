// The sysop's game news, shown once per visit at the first pass through the
// main menu: the blocks dated today or later, or every block for a ruler who
// has just enrolled.
#include <algorithm>

#include "common/numbers.h"
#include "common/text.h"
#include "hub/hub.h"
#include "platform/files.h"

namespace vorlund::hub {

namespace {

const std::string block_marker = "\xFF";

bool starts_block(const std::string& line) { return !line.empty() && line[0] == block_marker[0]; }

void show_game_news_block(Door& door, const GameNewsBlock& block) {
    door.clear_screen();
    door.print_white_on_green(repeat(' ', 29) + "Vorlund Game News" + repeat(' ', 29));
    door.print_text();
    door.print_bright_blue(door.separator_line);
    door.print_text();
    for (const auto& line : block.lines) {
        door.print_bright_white(line);
        door.print_text();
    }
    door.pause_skip_blank = 1;
    door.pause_indent = 26;
    door.press_enter_pause();
}

}  // namespace

std::vector<GameNewsBlock> game_news_to_show(const std::vector<std::string>& file_lines,
                                             std::string_view day_key, bool new_ruler) {
    // The count of blocks is the count of lines that are a marker alone; the
    // blocks themselves begin at any line that starts with one. A file whose
    // count and blocks disagree is read as far as it goes.
    const auto block_count = std::count(file_lines.begin(), file_lines.end(), block_marker);
    std::vector<GameNewsBlock> shown;
    std::ptrdiff_t blocks_read = 0;
    std::size_t at = 0;
    const auto next_line = [&](std::string& line) {
        if (at >= file_lines.size()) return false;
        line = file_lines[at++];
        return true;
    };
    std::string line;
    while (blocks_read < block_count) {
        if (!next_line(line)) break;
        if (!starts_block(line)) continue;
        std::string block_date;
        if (!next_line(block_date)) break;
        ++blocks_read;
        if (day_key > block_date && !new_ruler) continue;
        if (!next_line(line)) break;
        const int line_count = round_even(numeric_value(line));
        GameNewsBlock block;
        for (int n = 0; n < line_count && next_line(line); ++n) block.lines.push_back(line);
        const bool cut_short = static_cast<int>(block.lines.size()) < line_count;
        shown.push_back(std::move(block));
        if (cut_short) break;
    }
    return shown;
}

void show_game_news(Hub& hub) {
    Door& door = hub.door;
    door.area_name = "Game News";
    door.draw_status_bar();
    hub.state.news_shown = 1;
    const std::string path = hub.data_file("_ZOLT.MSG");
    if (platform::byte_access_length(path) < 2) {
        platform::delete_file(path);
        return;
    }
    const auto blocks = game_news_to_show(platform::read_lines(path), hub.day_key, hub.new_ruler);
    for (const auto& block : blocks) {
        door.page_mode = 1;
        show_game_news_block(door, block);
    }
    door.page_mode = 1;
}

}  // namespace vorlund::hub
