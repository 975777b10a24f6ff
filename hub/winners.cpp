// The winners list: one ended game per line, under a banner drawn again at
// every page.
#include "hub/hub.h"
#include "platform/files.h"

namespace vorlund::hub {

namespace {

void show_winners_header(Door& door) {
    door.clear_screen();
    door.area_name = "View Winners";
    door.draw_status_bar();
    door.print_red_on_white("  >>>>>>>>>>>>>>>>>>>>>    VORLUND WORLD LEADERS   <<<<<<<<<<<<<<<<<<<<<  ");
    door.print_text();
    door.print_red_on_white(" Date        President                 Real Name                Country       ");
    door.print_text();
    // The count restarts at 3 with each banner; show_winners draws the banner again once it finds
    // the count below 1.
    door.line_count = 3;
}

bool stopped(const Door& door) { return door.page_mode == Door::page_mode_stopped; }

}  // namespace

void show_winners(Hub& hub) {
    Door& door = hub.door;
    show_winners_header(door);
    const std::string path = hub.data_file("_ZOLT.WIN");
    const auto lines = platform::read_lines(path);
    // A file under five bytes counts as an empty list. The banner is already on screen, so the
    // message appears below it.
    if (platform::byte_access_length(path) < 5) {
        door.print_bright_red(" NO WINNERS YET");
        door.press_enter_pause();
        return;
    }
    // Cleared first, or a stop left over from an earlier listing would hide every line of this
    // one.
    door.page_mode = 0;
    door.colour_cycle = 1;
    // Starts at 1, so lines[0] is not shown.
    for (std::size_t at = 1; at < lines.size(); ++at) {
        if (stopped(door)) continue;
        door.print_cycle_colour(lines[at]);
        door.print_text();
        door.colour_cycle += 1;
        // The stop is tested again because it may have come while this line was printed.
        if (door.line_count < 1 && !stopped(door)) show_winners_header(door);
    }
    door.press_enter_pause();
}

}  // namespace vorlund::hub
