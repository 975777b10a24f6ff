// The game news editor: short dated notices that the hub shows the rulers,
// appended to _ZOLT.MSG one block per saved text.
#include "common/text.h"
#include "game/line_editor.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "records/game_news.h"
#include "sysop/sysop.h"

namespace vorlund::sysop {

namespace {

const std::string news_file = "_ZOLT.MSG";

// Opened for writing, then deleted: a missing file is no failure.
void remove_news_file(const std::string& path) {
    platform::write_lines(path, {});
    platform::delete_file(path);
}

// Builds one block from the date and the typed lines; it is appended, so blocks saved earlier stay
// in front of it.
void save_game_news(Sysop& sysop, const std::string& date, const std::vector<std::string>& typed) {
    const auto lines = game_news_block_lines(game_news_date_key(date), long_date_text(date), typed);
    append_or_begin_file(sysop.data_file(news_file), lines);
}

}  // namespace

void check_existing_news_file(Sysop& sysop) {
    Door& door = sysop.door;
    const std::string path = sysop.data_file(news_file);
    // A file of 0, 1 or 2 bytes goes to the else branch and is removed without a question; from 3
    // bytes on the sysop chooses.
    if (platform::byte_access_length(path) > 2) {
        door.print_text();
        door.print_bright_green("[");
        door.print_bright_white("D");
        door.print_bright_green("]elete OLD News file or [");
        door.print_bright_white("A");
        door.print_bright_green("]dd to it? ");
        // A key other than D keeps the file, so a saved text is added to it.
        if (door.read_input(InputMode::SingleKey) == "D") platform::delete_file(path);
    } else {
        // It holds no block.
        platform::delete_file(path);
    }
    // The editor opens on both paths. After D the old news is already gone, even if the new text
    // is then not saved.
    write_game_news(sysop);
}

void write_game_news(Sysop& sysop) {
    Door& door = sysop.door;
    // Taken once, so the saved block carries the date shown on the screen even when the typing
    // runs past midnight.
    const std::string date = platform::date_text();
    door.clear_screen();
    door.print_title_bar(repeat(' ', 27) + "Game News Message Editor" + repeat(' ', 28));
    door.print_yellow("News Date: ");
    door.print_bright_white(date);
    door.print_bright_white(repeat(' ', 43));
    door.print_yellow("[");
    door.print_bright_white("ESC");
    door.print_yellow("]=Save File");
    door.print_text();
    door.print_separator();

    const std::vector<std::string> typed = edit_text_lines(door, editor_line_count);
    door.print_text();
    door.print_yellow("Save News File? [Y/N]: ");
    // Until this answer the typed lines are held in memory; a key other than Y drops them and
    // leaves the file as it was.
    if (door.read_input(InputMode::SingleKey) == "Y") save_game_news(sysop, date, typed);
}

void delete_game_news(Sysop& sysop) {
    Door& door = sysop.door;
    show_command_title(door, " DELETE NEWS FILE ");
    door.print_bright_white(" Delete News [Y/N]: ");
    if (door.read_input(InputMode::SingleKey) == "Y") remove_news_file(sysop.data_file(news_file));
}

}  // namespace vorlund::sysop
