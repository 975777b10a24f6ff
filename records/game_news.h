#pragma once
// The sysop's game news file _ZOLT.MSG: blocks of CR LF lines, oldest
// first. A block is a marker line (character 255 alone), the date key
// YYMMDD, the count n as number text, then n lines: the title, an empty
// line and the sysop's lines.
#include <string>
#include <string_view>
#include <vector>

namespace vorlund {

inline const std::string game_news_marker = "\xFF";

struct GameNewsBlock {
    std::vector<std::string> lines;   // the block's text lines
};

// The blocks of the game news file to show, in file order: those dated
// day_key or later, or all of them for a new ruler. A block cut short by the
// end of the file keeps what was there, and the reading stops.
std::vector<GameNewsBlock> game_news_to_show(const std::vector<std::string>& file_lines,
                                             std::string_view day_key, bool new_ruler);

// The date key of a block for the date "mm-dd-yyyy": "yymmdd".
std::string game_news_date_key(std::string_view date);

// The lines of one block: the date key ("261205"), the title's date
// ("December 05, 2026") and the typed lines.
std::vector<std::string> game_news_block_lines(std::string_view date_key, std::string_view title_date,
                                               const std::vector<std::string>& typed);

}  // namespace vorlund
