// Intelligence: the reader of the world news _ZOLT.NWS.
//
// Lines are told apart by position: character 2 ">" marks a headline,
// character 4 "-" a date line (the line feed that begins both is character 1),
// anything else is an event.
#include <algorithm>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "common/text.h"
#include "records/game_files.h"
#include "game/screens.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace vorlund {

namespace {

// Matches no date line: the reading starts at once.
constexpr const char* no_date_filter = "qkzx";

struct NewsReading {
    std::string date_filter = no_date_filter;
    bool date_search = false;
};

bool is_headline(std::string_view line) { return line.size() >= 2 && line[1] == '>'; }
bool is_date_line(std::string_view line) { return line.size() >= 4 && line[3] == '-'; }

// Read line by line as it is shown: a long game's news is never held whole.
platform::LineReader open_news_file(const Program& program) {
    return platform::LineReader(program.visit.data_file("_ZOLT.NWS"));
}

void print_heading(Door& door) {
    door.clear_screen();
    door.print_red_on_white(" >> INTELLIGENCE << ");
    door.print_text();
    door.line_count = 6;
}

// The date line LF "12-25-1994" under the rule, as "December 25, 1994".
void print_date(Door& door, const std::string& line) {
    door.print_separator();
    door.print_bright_white(long_date_text(mid(line, 2)));
}

void end_reading(Door& door) {
    door.pause_indent = 26;
    door.press_enter_pause();
}

// The reading starts at the first line of the start month whose day is the
// start day or later. Every kind of line is tested.
void find_start_date(Door& door, NewsReading& reading, const std::string& line) {
    const std::string& filter = reading.date_filter;
    if (mid(line, 2, 5) == filter) {
        door.page_mode = 0;
        reading.date_search = false;
    }
    if (mid(line, 2, 2) == left(filter, 2) && numeric_value(mid(line, 5, 2)) >= numeric_value(mid(filter, 4, 2))) {
        door.page_mode = 0;
        reading.date_search = false;
    }
}

void read_news(Program& program, NewsReading& reading) {
    Door& door = program.door;
    print_heading(door);
    platform::LineReader news = open_news_file(program);
    std::string shown;   // one buffer for every line's text
    for (std::string line; news.next(line);) {
        if (reading.date_search) find_start_date(door, reading, line);
        if (door.page_mode == Door::page_mode_stopped) continue;
        const bool headline = is_headline(line);
        const bool date_line = is_date_line(line);
        if (headline) {
            shown.assign(door.lf_text).append(std::string_view(line).substr(std::min<std::size_t>(line.size(), 3)));
            door.print_bright_magenta(shown);
        }
        if (date_line) print_date(door, line);
        if (!headline && !date_line) door.print_bright_cyan(shown.assign("    ").append(line));
        door.print_text();
    }
    end_reading(door);
}

// Every date line, and the events that name the country; never a headline.
// The scan has no Stop test: it runs to the end of the file whatever the
// caller answered at a More prompt, which comes back at the next page.
void scan_news_by_country(Program& program, const std::string& scan_country) {
    Door& door = program.door;
    print_heading(door);
    platform::LineReader news = open_news_file(program);
    for (std::string line; news.next(line);) {
        if (is_date_line(line)) {
            print_date(door, line);
            door.print_text();
        } else if (line.find(scan_country) != std::string::npos && line.find('>') == std::string::npos) {
            door.print_bright_cyan(line);
            door.print_text();
        }
    }
    end_reading(door);
}

void print_menu(Door& door) {
    door.print_red_on_white(" >> INTELLIGENCE << ");
    door.print_text();
    door.print_separator();

    door.print_bright_white("Enter ");
    door.print_yellow("Month");
    door.print_bright_white(" and ");
    door.print_yellow("Day ");
    door.print_bright_white("to read from [");
    door.print_yellow("MM");
    door.print_cyan("-");
    door.print_yellow("DD");
    door.print_bright_white("], [");
    door.print_bright_green("S");
    door.print_bright_white("]=");
    door.print_bright_green("Scan by Country");
    door.print_text();

    door.print_bright_white("[");
    door.print_bright_red("T");
    door.print_bright_white("]=");
    door.print_bright_red("Today's ");
    door.print_bright_white("or [");
    door.print_red("ENTER");
    door.print_bright_white("] for ");
    door.print_red("ALL");
    door.print_bright_white(": ");
    door.print_yellow();
}

void search_from_date(Program& program, NewsReading& reading, const std::string& date_filter) {
    Door& door = program.door;
    // Held back as if the caller had chosen Stop, until the start date is found.
    door.page_mode = Door::page_mode_stopped;
    reading.date_search = true;
    reading.date_filter = date_filter;
    door.print_text();
    door.print_bright_cyan("Scanning Intelligence...");
    door.print_text();
    read_news(program, reading);
}

}  // namespace

void intelligence_menu(Program& program) {
    Door& door = program.door;
    Visit& visit = program.visit;
    for (;;) {
        door.clear_screen();
        door.page_mode = 0;
        NewsReading reading;
        door.area_name = "Intelligence";
        door.draw_status_bar();
        print_menu(door);
        const std::string answer = door.read_input(InputMode::Line);

        if (answer == "S") {
            list_opponents(program);
            door.print_bright_white("Scan which Country: ");
            const float nation = numeric_value(door.read_input(InputMode::Line));
            if (nation < 1 || nation > country_count) continue;
            visit.other_record_number = nation;
            visit.load_other_record();
            scan_news_by_country(program, visit.other_record.country.trimmed());
        } else if (mid(answer, 3, 1) == "-") {
            search_from_date(program, reading, answer);
        } else if (answer == "T") {
            search_from_date(program, reading, left(platform::date_text(), 5));
        } else {
            read_news(program, reading);
        }
        return;
    }
}

}  // namespace vorlund
