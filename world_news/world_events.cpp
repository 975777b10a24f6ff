// The World News screen and the one world event of the phase.
#include "common/numbers.h"
#include "game/screens.h"
#include "records/game_files.h"
#include "world_news/world_news.h"

namespace vorlund::world_news {

namespace {

// Shows the news screen, lets at most one event befall the visitor's nation and hands control on
// to the bio-agent step, which does not return. The drawn number goes to world_event, which only
// reads the record and gives back text, colour and a function for the change. show_world_event
// then prints the text, applies the change and writes the news line. The record is shared with the
// later steps through the phase, so they judge the nation as the event left it.
constexpr double event_pause_seconds = 2;

// A counter changed by an event, held within its 16 bits.
void add(std::int16_t& counter, int amount) { counter = to_counter(counter + amount); }

// The event that befell the nation, if any, in force and in the world news
// before its pause, so that a hang-up in the pause keeps both.
bool show_world_event(WorldNews& phase) {
    Door& door = phase.door;
    // One number is drawn and never redrawn: a 3 for a nation without missiles means no event.
    const auto event = world_event(draw_world_event_number(phase.program.random), phase.own);
    if (!event) return false;
    door.print_colour(event->colour, event->text);
    door.print_text();
    event->effect(phase.own);
    append_news_line(phase.visit.data_path, event->text);
    door.pause(event_pause_seconds);
    return true;
}

}  // namespace

int draw_world_event_number(Random& random) {
    // A value of 0.0 gives 1 and 0.95 gives 9 + 1 = 10; the range holds as long as next() stays
    // from 0 to below 1.
    return int_part(random.next() * static_cast<float>(world_event_count)) + 1;
}

// The effects capture nothing, as a plain function pointer requires, so an effect gets its record
// when called.
std::optional<WorldEvent> world_event(int number, const PlayerRecord& own) {
    const std::string c = own.country.trimmed();
    switch (number) {
        case 1:
            if (own.turns_left <= 0) return std::nullopt;
            return WorldEvent{"World Leaders call a Peace Summit - " + c + " loses a turn!", Colour::BrightRed,
                              [](PlayerRecord& r) { add(r.turns_left, -1); }};
        case 2:
            if (own.population <= 10) return std::nullopt;
            return WorldEvent{"5 Million people in " + c + " disappear after UFO sighting!", Colour::BrightMagenta,
                              [](PlayerRecord& r) { add(r.population, -5); }};
        case 3:
            if (own.missiles <= 0) return std::nullopt;
            return WorldEvent{c + " loses a Missile during Nuclear Protest!", Colour::Yellow,
                              [](PlayerRecord& r) { add(r.missiles, -1); }};
        case 4:
            return WorldEvent{"Stock Market soars - " + c + " earns 20 Million! ", Colour::BrightGreen,
                              [](PlayerRecord& r) {
                                  add(r.money, 20);
                                  add(r.state_of_the_nation, 1);
                              }};
        case 5:
            // Can bring on riots in the same visit: a state of 1 falls to 0, and without an
            // infection the riot check follows directly.
            return WorldEvent{c + " is hit hard by Recession!", Colour::BrightRed,
                              [](PlayerRecord& r) { add(r.state_of_the_nation, -1); }};
        case 6:
            return WorldEvent{"Strategy pays off - " + c + " gets an extra turn!", Colour::BrightCyan,
                              [](PlayerRecord& r) { add(r.turns_left, 1); }};
        case 7:
            return WorldEvent{"Morale in " + c + " soars!", Colour::BrightWhite,
                              [](PlayerRecord& r) { add(r.state_of_the_nation, 1); }};
        case 8:
            return WorldEvent{"10 Million people defect to " + c + "!", Colour::BrightGreen,
                              [](PlayerRecord& r) {
                                  add(r.population, 10);
                                  add(r.bio_suits, 10);
                              }};
        case 9:
            return WorldEvent{c + "'s Spies steal an enemy missile! ", Colour::Yellow,
                              [](PlayerRecord& r) { add(r.missiles, 1); }};
        // Number 10 ends here, so at least one draw in ten brings no event.
        default:
            return std::nullopt;
    }
}

void world_news_main(Program& program) {
    // The phase holds references, so it sees whatever start_turn_phase does to the visit
    // afterwards.
    WorldNews phase(program);
    Door& door = phase.door;
    // As every phase program does, though this phase offers no help key.
    start_turn_phase(program);

    open_banner_screen(program, " WORLD NEWS ");

    // The event must stay first in the condition, as it has to run even for an infected nation. An
    // infection suppresses the "no news" line, since it brings its own.
    if (!show_world_event(phase) && phase.own.bio_agent_turns == 0) {
        door.print_bright_cyan("No new news!");
        door.print_text();
        door.pause(event_pause_seconds);
    }
    bio_agent_progress(phase);
}

}  // namespace vorlund::world_news
