// Start Reactors: plutonium at normal power, or more of it at maximum power
// at the risk of a meltdown.
#include <algorithm>

#include "common/numbers.h"
#include "game/screens.h"
#include "implementation/implementation.h"
#include "records/game_files.h"

namespace vorlund::implementation {

namespace {

// Applies to normal power only.
constexpr int fewest_scientists_never_failing = 5;
constexpr float single_pound_chance = 0.8f;
// This limit and the next cut one draw into bands, tested in rising order: below 0.51 the valve,
// from there to below 0.75 the alert. They must stay in that order, or the alert band would be
// empty.
constexpr float safety_valve_below = 0.51f;
constexpr float melt_down_alert_below = 0.75f;
// Nine scientists give 0.9 and keep it; ten would give 1.0 and are set to 0.95 instead. So no
// number of scientists rules out an explosion.
constexpr float highest_regulation_kept = 0.9f;
constexpr float best_regulation = 0.95f;
constexpr float share_of_population_at_risk = 0.2f;

// The mode chosen, set off by empty lines.
void print_power_heading(Door& door, Colour colour, std::string_view mode) {
    door.print_text_blank();
    door.print_colour(colour, mode);
    door.print_text_blank();
}

ActionEnd reactor_normal_power(Implementation& phase) {
    Door& door = phase.door;
    PlayerRecord& own = phase.own;
    print_power_heading(door, Colour::BrightCyan, "Normal Power");
    // Turns the random number into a whole draw from 1 up; a number below 0.2 gives 1, the only
    // draw that can fail.
    const int draw = int_part(phase.program.random.next() * 5.0f) + 1;
    door.pause(1);
    // Failure needs both the low draw and fewer than five scientists. It costs the action but
    // neither a reactor nor plutonium.
    if (draw <= 1 && own.scientists < fewest_scientists_never_failing) {
        door.print_bright_red("Insufficent Power...Try Again!");
        door.pause(1);
        return ActionEnd::Counted;
    }
    // A second, separate draw, made only when the reactor has started.
    const float pounds = phase.program.random.next() < single_pound_chance ? 1.0f : 2.0f;
    door.print_yellow("Reactor On-Line...." + number_digits(pounds) + " lb(s). of Plutonium produced!");
    door.pause(2);
    own.plutonium = to_counter(own.plutonium + pounds);
    return ActionEnd::Counted;
}

ActionEnd reactor_explosion(Implementation& phase) {
    Door& door = phase.door;
    PlayerRecord& own = phase.own;
    door.print_bright_white("! ! B O O M ! !" + door.bell_text);
    door.print_bright_red("...Reactor Explodes!");
    door.print_text_blank();
    // The draw scales a fifth of the population: with 100 and a draw of 0.5 that is 10, and the
    // added 1 makes 11 deaths. With a population of 0 the deaths are still 1, and the floor below
    // keeps the population at 0.
    const float draw = phase.program.random.next();
    // However small the nation, someone dies, and no one is brought back.
    const auto deaths = static_cast<float>(
        std::max(1, int_part(draw * static_cast<float>(own.population) * share_of_population_at_risk) + 1));
    door.print_red(number_digits(deaths) + " Million People die of radiation!");
    // In force before the pause, so that a hang-up in it keeps the loss.
    own.population = to_counter(std::max(0, int_part(static_cast<float>(own.population) - deaths)));
    // Cannot go below zero, since start_reactor lets no one this far without a reactor.
    own.reactors = to_counter(own.reactors - 1);
    append_news_line(phase.program.visit.data_path,
                     own.country.trimmed() + "'s Reactor melts down! -" + number_string(deaths) + " Million die");
    door.pause(2);
    return ActionEnd::Counted;
}

// A single draw decides everything, and scientists matter only from 0.75 up. Seven give 0.7, which
// leaves no band for regulated output, so each draw from 0.75 explodes; eight regulate draws below
// 0.8, nine those below 0.9.
ActionEnd reactor_maximum_power(Implementation& phase) {
    Door& door = phase.door;
    PlayerRecord& own = phase.own;
    print_power_heading(door, Colour::Red, "Maximum Power");
    const float draw = phase.program.random.next();
    float regulation = static_cast<float>(own.scientists) / 10.0f;
    if (regulation > highest_regulation_kept) regulation = best_regulation;
    int pounds = 0;
    if (draw < safety_valve_below) {
        door.print_yellow("Safety Valve On...Power Reduced...1 lb. of Plutonium produced!");
        pounds = 1;
    } else if (draw < melt_down_alert_below) {
        door.print_bright_magenta("Melt Down ALERT!...OK...4 lbs. of Plutonium produced!");
        pounds = 4;
    } else if (draw < regulation) {
        door.print_bright_green("Your Scientists have regulated the output...2 lbs. of Plutonium produced!");
        pounds = 2;
    } else {
        // Returns at once, so the pause and the plutonium below belong only to the three outcomes
        // that produce some.
        return reactor_explosion(phase);
    }
    door.pause(2);
    own.plutonium = to_counter(own.plutonium + pounds);
    return ActionEnd::Counted;
}

}  // namespace

ActionEnd start_reactor(Implementation& phase) {
    Door& door = phase.door;
    for (;;) {
        // Reseeded at each showing of the screen, ahead of the draws made by either power mode.
        phase.program.reseed_from_clock();
        open_separated_phase_screen(phase.program, "Start Reactor", " START REACTOR ");
        if (phase.own.reactors < 1) {
            refuse(phase.program, "NO OPERATIONAL REACTORS!", 1, Colour::Red);
            return ActionEnd::NotCounted;
        }
        door.print_bright_green("(");
        door.print_bright_red("N");
        door.print_bright_green(")ormal Operation      (");
        door.print_bright_red("M");
        door.print_bright_green(")aximum Power (");
        door.print_red("DANGER");
        door.print_bright_green(")");
        door.print_text_blank();
        door.print_yellow("Enter Operational Sequence: ");
        door.print_bright_white();
        const std::string key = door.read_input(InputMode::SingleKey);
        // Both modes count as an action whatever their outcome. Other keys show the screen again,
        // so once a reactor is there the choice ends only with N or M.
        if (key == "N") return reactor_normal_power(phase);
        if (key == "M") return reactor_maximum_power(phase);
    }
}

}  // namespace vorlund::implementation
