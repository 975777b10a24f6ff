// The hub's start: the help text, then either straight back to the main menu
// (a visit returning from another program) or the title of a fresh visit.
#include "common/text.h"
#include "records/game_files.h"
#include "game/screens.h"
#include "hub/hub.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace vorlund::hub {

void start_hub_visit(Hub& hub) {
    load_help_and_drop_typed_ahead(hub.door, "ZOLT.HLP");
    if (hub.visit.resume_flag > 0) {
        hub.visit.load_own_record();
        hub.program.read_game_date_file();
        main_menu(hub);
    }
    write_version_marker(hub);
    show_title(hub);
    login_ruler(hub);
    main_menu(hub);
}

std::string version_digits(std::string_view version_text) {
    return mid(version_text, 2, 1) + mid(version_text, 4);
}

void write_version_marker(Hub& hub) {
    const std::string path = hub.data_file("_ZOLT.VER");
    const std::vector<std::string> marker = {version_digits(hub.door.version_text)};
    // Unchanged at nearly every visit: a rewrite would only cost a flush.
    if (platform::file_holds_lines(path, marker)) return;
    platform::write_lines_atomic(path, marker);
}

void show_title(Hub& hub) {
    Door& door = hub.door;
    VisitState& state = hub.state;
    state.war_news_posted = 0;
    state.turn_in_progress = 0;
    door.pause_skip_blank = 0;
    state.news_shown = 0;
    hub.new_ruler = false;

    door.area_name = "View Title";
    door.draw_status_bar();
    door.clear_and_show_file("ZOLT.T" + state.graphics_mode);
    door.print_text();
    door.pause_skip_blank = 1;
    door.pause_indent = 25;
    door.press_enter_pause();

    ensure_game_files(hub.program);
    hub.program.read_game_date_file();
    const std::string today = platform::date_text();
    if (today != state.last_day) {
        append_news_line(hub.visit.data_path, door.lf_text + today);
        state.last_day = today;
        hub.program.write_game_date_file();
    }
}

}  // namespace vorlund::hub
