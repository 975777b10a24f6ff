// Deploy Spies: a report on one nation's forces, as much of it as the
// nation's spies can gather, and the chance that they are caught.
#include <array>

#include "common/numbers.h"
#include "game/screens.h"
#include "implementation/implementation.h"
#include "records/game_files.h"

namespace vorlund::implementation {

namespace {


// A label and the member of PlayerRecord it reports, so that one loop can print whichever counters
// the spies bring back.
struct ReportLine {
    const char* label;
    Counter field;
};

// In the order shown; n spies show the last n of them.
constexpr std::array<ReportLine, 10> report_lines = {{
    {"                   Spies      : ", &PlayerRecord::spies},
    {"                   Technicians: ", &PlayerRecord::technicians},
    {"                   Reactors   : ", &PlayerRecord::reactors},
    {"                   Saboteurs  : ", &PlayerRecord::saboteurs},
    {"                   Vipers     : ", &PlayerRecord::vipers},
    {"                   Smart Bombs: ", &PlayerRecord::smart_bombs},
    {"                   Patriots   : ", &PlayerRecord::patriots},
    {"                   Scuds      : ", &PlayerRecord::scuds},
    {"                   Missiles   : ", &PlayerRecord::missiles},
    {"                   Population : ", &PlayerRecord::population},
}};

// Ten spies already bring all ten lines; having more than this adds the ruler's real name. It has
// to match the number of report lines, because up to this limit the number of spies is used as the
// line count.
constexpr int spies_for_every_line = 10;
constexpr float capture_threshold = 0.8f;

// Starts count lines before the end: 3 gives a start at index 7 and shows Scuds, Missiles and
// Population. The count must not exceed the table's size, or the unsigned subtraction would wrap
// round and nothing would be listed.
void print_report_lines(Door& door, const PlayerRecord& target, std::size_t count) {
    for (std::size_t line = report_lines.size() - count; line < report_lines.size(); ++line) {
        door.print_red(report_lines[line].label);
        door.print_bright_white(number_string(target.*report_lines[line].field));
        door.print_text();
    }
    door.print_text();
}

// Needs at least one spy and a target within the country range; deploy_spies checks both before
// calling.
void spy_report(Implementation& phase, float spy_target) {
    Door& door = phase.door;
    Visit& visit = phase.program.visit;
    const int spies = phase.own.spies;
    open_banner_screen(phase.program, " SPYING ");
    door.pause(2);
    if (spies <= spies_for_every_line) {
        door.print_bright_white("Your Spies Retrieve:");
        door.print_text();
    }
    // The target as stored, never written back from here.
    visit.other_record_number = spy_target;
    // Loads by the number set just above, so that must come first. The record stays in the visit
    // afterwards, and spies_captured takes the country's name for the news from it.
    visit.load_other_record();
    const PlayerRecord& target = visit.other_record;
    if (spies > spies_for_every_line) {
        door.print_text();
        door.print_red("Your Spies have discovered that " + target.alias.trimmed() + " is really " +
                       target.real_name.trimmed() + "!!");
        door.print_text_blank();
        door.print_bright_white("They also retrieve the following:");
        door.print_text_blank();
        print_report_lines(door, target, report_lines.size());
    } else {
        // The cast is sound because the number of spies is between 1 and 10 here.
        print_report_lines(door, target, static_cast<std::size_t>(spies));
    }
    door.print_bright_white("From " + target.country.trimmed() + "'s Intelligence!");
    door.print_text();
}

// Relies on spy_report having loaded the target. The added 1 means at least one spy dies: with 5
// spies and a draw of 0.5, 2.5 is cut to 2, so 3 die and 2 are left.
void spies_captured(Implementation& phase) {
    Door& door = phase.door;
    Program& program = phase.program;
    PlayerRecord& own = phase.own;
    const float killed = static_cast<float>(int_part(program.random.next() * static_cast<float>(own.spies)) + 1);
    door.print_text();
    door.print_bright_red(number_digits(killed) + " of your Spies were CAPTURED and KILLED!" + door.bell_text);
    append_news_line(program.visit.data_path,
                     own.country.trimmed() + " got caught spying on " + program.visit.other_record.country.trimmed());
    const std::int32_t left = int_part(static_cast<float>(own.spies) - killed);
    // Holds the counter at zero if the deaths reach or pass the spies held.
    own.spies = left < 1 ? 0 : to_counter(left);
    door.pause(2);
}

}  // namespace

ActionEnd deploy_spies(Implementation& phase) {
    Door& door = phase.door;
    Program& program = phase.program;
    open_separated_phase_screen(program, "Spy Deployment", " SPY DEPLOYMENT ", Colour::BrightGreen);
    if (phase.own.spies < 1) {
        refuse(program, "You have NO Spies!", 1);
        return ActionEnd::NotCounted;
    }
    list_opponents_rows(program);
    door.print_text_blank();
    door.print_bright_cyan("Deploy Spy(s) to which Nation (0=None): ");
    door.print_yellow();
    const float spy_target = numeric_value(door.read_input(InputMode::Line));
    // Checked before the number is used to choose a record. Answering 0 goes back to the menu
    // without costing an action.
    if (spy_target < 1 || spy_target > country_count) return ActionEnd::NotCounted;
    spy_report(phase, spy_target);
    door.pause(3);
    // The capture is decided by one draw between two reseeds.
    program.reseed_from_clock();
    const float capture_draw = program.random.next();
    program.reseed_from_clock();
    // Only a draw above 0.8 means capture; 0.8 itself does not. The report has been shown by then,
    // so being caught costs spies and makes the news but takes no information back.
    if (capture_draw > capture_threshold) {
        spies_captured(phase);
    } else {
        door.pause(2);
    }
    // The action counts whether or not the spies were caught.
    return ActionEnd::Counted;
}

}  // namespace vorlund::implementation
