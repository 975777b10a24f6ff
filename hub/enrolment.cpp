// Enrolment of a new ruler: a vacant country, then the alias the other
// rulers will know the nation by.
#include <array>

#include "common/numbers.h"
#include "common/text.h"
#include "records/game_files.h"
#include "hub/hub.h"

namespace vorlund::hub {

namespace {

// "Y" for each country the list just shown offered as vacant.
using CountrySlots = std::array<bool, country_count + 1>;

void show_availability_entry(Hub& hub, NationFile& nations, int nation, CountrySlots& slots) {
    Door& door = hub.door;
    PlayerRecord& record = hub.visit.other_record;
    record = nations.read(nation);
    door.print_bright_white("#");
    door.print_bright_red(availability_number(nation));
    if (is_vacant(record)) {
        slots[static_cast<std::size_t>(nation)] = true;
        door.print_bright_white(record.country.stored());
    } else {
        door.print_cyan("Unavailable    ");
    }
}

void show_country_availability(Hub& hub, CountrySlots& slots) {
    Door& door = hub.door;
    door.print_bright_white(repeat(' ', 23) + ">>> Country Availability List <<< " + repeat(' ', 23));
    door.print_text();
    door.print_separator(Colour::BrightGreen);
    NationFile nations(hub.visit.data_path);
    for (int row = 1; row <= 6; ++row) {
        for (int column = 0; column < 4; ++column) {
            show_availability_entry(hub, nations, row + column * 6, slots);
        }
        door.print_text();
    }
}

// Runs until a vacant country is claimed.
void choose_country(Hub& hub) {
    Door& door = hub.door;
    for (;;) {
        door.clear_screen();
        door.area_name = "Choose Country";
        door.draw_status_bar();
        CountrySlots slots{};
        show_country_availability(hub, slots);
        door.print_separator(Colour::BrightGreen);
        door.print_yellow("Rule Which Country -> ");
        door.print_bright_white(" ");
        const float choice = numeric_value(door.read_input(InputMode::Line));
        // The range holds for the number as typed; the slot and the record
        // are those of the rounded number.
        if (choice < 1 || choice > country_count) continue;
        const int nation = round_even(choice);
        if (!slots[static_cast<std::size_t>(nation)]) continue;

        // Claimed in memory only: the record is written once, with its
        // alias, so that a hang-up or a time-out before then leaves the
        // nation vacant rather than ruled under the alias "UNKNOWN".
        PlayerRecord& record = hub.visit.own_record;
        record = NationFile(hub.visit.data_path).read(nation);
        record.real_name = hub.user_name();
        record.population = 75;
        record.state_of_the_nation = 17;
        hub.state.own_record_number = static_cast<float>(nation);
        return;
    }
}

void refuse_alias(Door& door) {
    door.print_bright_red("NAME ALREADY USED!");
    door.pause(2);
}

bool alias_in_use(Hub& hub, const std::string& alias) {
    NationFile nations(hub.visit.data_path);
    const auto count = nations.record_count();
    bool taken = false;
    for (std::int64_t number = 1; number <= count; ++number) {
        hub.visit.other_record = nations.read(static_cast<double>(number));
        if (hub.visit.other_record.alias.trimmed() == alias) taken = true;
    }
    return taken;
}

// Option 3 of the identification menu. True when the alias was set.
bool enter_own_alias(Hub& hub) {
    Door& door = hub.door;
    door.print_text_blank();
    door.print_yellow("Enter Alias (5 - 25 Characters)");
    door.print_text();
    door.print_yellow("> ");
    door.print_bright_white();
    const std::string answer = door.read_input(InputMode::Line);
    if (answer.size() > 25) return false;
    // Tested as the record will hold it: trailing blanks are not part of it.
    const std::string alias = stored_name(upper_case(answer));
    if (alias.size() < 5) return false;
    door.print_text();
    door.print_bright_white("Checking Availability...");
    if (alias_in_use(hub, alias) || is_reserved_alias(alias)) {
        refuse_alias(door);
        return false;
    }
    door.print_bright_green("OK!");
    door.pause(1);
    hub.visit.own_record.alias = alias;
    return true;
}

// Options 1 and 2 take a name as it is, but never one that marks a nation
// as vacant or destroyed.
bool accept_given_alias(Hub& hub, const std::string& alias) {
    if (is_reserved_alias(alias)) {
        hub.door.print_text_blank();
        refuse_alias(hub.door);
        return false;
    }
    hub.visit.own_record.alias = alias;
    return true;
}

// Runs until an alias is set.
void choose_alias(Hub& hub) {
    Door& door = hub.door;
    const std::string user_name = hub.user_name();
    for (;;) {
        door.clear_screen();
        door.print_text();
        hub.visit.own_record.real_name = user_name;
        door.print_white_on_green(">> Presidential Identification <<");
        door.print_text_blank();
        door.print_bright_white("1 - ");
        door.print_bright_red(user_name);
        door.print_text();
        door.print_bright_white("2 - ");
        const std::string bbs_alias = door.drop_line(36);
        const std::string shown_alias = bbs_alias.size() < 3 ? "NONE" : bbs_alias;
        door.print_bright_red("BBS Alias = (" + shown_alias + ")");
        door.print_text();
        door.print_bright_white("3 - ");
        door.print_bright_red("Enter Alias of your choice");
        door.print_text_blank();
        door.print_bright_white("Select 1-3: ");
        door.print_yellow();
        const std::string key = door.read_input(InputMode::SingleKey);
        if (key == "1") {
            if (accept_given_alias(hub, user_name)) return;
        } else if (key == "2") {
            if (shown_alias == "NONE") {
                door.print_text_blank();
                door.print_bright_red("You have NO ALIAS entered from the BBS!");
                door.pause(2);
            } else if (accept_given_alias(hub, bbs_alias)) {
                return;
            }
        } else if (key == "3") {
            if (enter_own_alias(hub)) return;
        }
    }
}

}  // namespace

std::string availability_number(int nation) {
    const std::string number = number_string(static_cast<float>(nation));
    return (nation < 10 ? " " : "") + number + " ";
}

void enrol_new_ruler(Hub& hub) {
    Door& door = hub.door;
    Visit& visit = hub.visit;
    door.print_bright_red("Name Not Located");
    door.print_text_blank();
    door.print_yellow("Login [Y/N]: ");
    door.print_bright_white();
    if (door.read_input(InputMode::SingleKey) != "Y") door.abort_to_dos();

    choose_country(hub);
    choose_alias(hub);
    visit.save_own_record();

    const std::string country = visit.own_record.country.trimmed();
    door.clear_screen();
    door.print_bright_green(" You're the NEW Ruler of ");
    door.print_yellow(country);
    door.pause(2);
    hub.state.war_news_posted = 1;
    append_news_line(visit.data_path, door.lf_text + "> " + visit.own_record.alias.trimmed() +
                                          " is the New Ruler of " + country + "!");
    hub.new_ruler = true;
}

}  // namespace vorlund::hub
