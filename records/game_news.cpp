#include "records/game_news.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/text.h"
#include "records/game_files.h"

namespace vorlund {

std::vector<GameNewsBlock> game_news_to_show(const std::vector<std::string>& file_lines,
                                             std::string_view day_key, bool new_ruler) {
    // The count of blocks is the count of lines that are a marker alone; the
    // blocks themselves begin at any line that starts with one. A file whose
    // count and blocks disagree is read as far as it goes.
    const auto block_count = std::count(file_lines.begin(), file_lines.end(), game_news_marker);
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
        if (!begins_block(line)) continue;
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

std::string game_news_date_key(std::string_view date) {
    return mid(date, 9, 2) + mid(date, 1, 2) + mid(date, 4, 2);
}

std::vector<std::string> game_news_block_lines(std::string_view date_key, std::string_view title_date,
                                               const std::vector<std::string>& typed) {
    std::vector<std::string> lines = {
        game_news_marker,
        std::string(date_key),
        number_text(static_cast<float>(typed.size() + 2)),
        "Vorlund News for " + std::string(title_date),
        "",
    };
    lines.insert(lines.end(), typed.begin(), typed.end());
    return lines;
}

}  // namespace vorlund
