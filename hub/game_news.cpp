// The sysop's game news, shown once per visit at the first pass through the
// main menu: the blocks dated today or later, or every block for a ruler who
// has just enrolled.
#include "common/text.h"
#include "hub/hub.h"
#include "platform/files.h"
#include "records/game_news.h"

namespace vorlund::hub {

namespace {

void show_game_news_block(Door& door, const GameNewsBlock& block) {
    door.clear_screen();
    door.print_title_bar(repeat(' ', 29) + "Vorlund Game News" + repeat(' ', 29));
    for (const auto& line : block.lines) {
        door.print_bright_white(line);
        door.print_text();
    }
    door.pause_skip_blank = 1;
    door.pause_indent = 26;
    door.press_enter_pause();
}

}  // namespace

void show_game_news(Hub& hub) {
    Door& door = hub.door;
    door.area_name = "Game News";
    door.draw_status_bar();
    hub.state.news_shown = 1;
    const std::string path = hub.data_file("_ZOLT.MSG");
    if (!platform::delete_when_shorter(path, 2)) return;
    // Dated from the day of the ruler's visit on.
    const std::string visit_day_key = game_news_date_key(hub.visit.own_record.last_played.stored());
    const auto blocks = game_news_to_show(platform::read_lines(path), visit_day_key, hub.new_ruler);
    for (const auto& block : blocks) {
        door.page_mode = 1;
        show_game_news_block(door, block);
    }
    door.page_mode = 1;
}

}  // namespace vorlund::hub
