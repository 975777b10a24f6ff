// The named colour routines: a local colour pair and the matching ANSI
// sequence for the caller, each writing its text inline.
#include "common/numbers.h"
#include "door/door.h"
#include "platform/console.h"

namespace vorlund {
namespace {

struct ColourDefinition {
    int foreground;
    int background;
    const char* sequence;
};

// In the order of the Colour enumeration; the last entry, reset_to_white,
// is bright white again.
constexpr std::array<ColourDefinition, 15> ansi_colours = {{
    {15, 1, "[1;37;44m"},
    {15, 2, "[1;37;42m"},
    {14, 2, "[1;33;42m"},
    {4, 7, "[0;31;47m"},
    {3, 0, "[0;36;40m"},
    {4, 0, "[0;31;40m"},
    {9, 0, "[1;34;40m"},
    {10, 0, "[1;32;40m"},
    {11, 0, "[1;36;40m"},
    {7, 0, "[0;37;40m"},
    {12, 0, "[1;31;40m"},
    {13, 0, "[1;35;40m"},
    {14, 0, "[1;33;40m"},
    {15, 0, "[1;37;40m"},
    {15, 0, "[1;37;40m"},
}};

constexpr char escape_character = 27;

// The routines with a background colour hand back bright white on black.
bool has_background(Colour colour) { return static_cast<int>(colour) <= static_cast<int>(Colour::RedOnWhite); }

}  // namespace

void Door::set_ansi_colours() {
    esc_text = std::string(1, escape_character);
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        ColourEntry& entry = colours_[i];
        entry.foreground = ansi_colours[i].foreground;
        entry.background = ansi_colours[i].background;
        entry.sequence = esc_text;
        entry.sequence.append(ansi_colours[i].sequence);
    }
}

void Door::set_plain_colours() {
    esc_text.clear();
    colours_.fill(ColourEntry{7, 0, {}});
}

void Door::print_colour(Colour colour, std::string_view text) {
    const ColourEntry& entry = colours_[static_cast<std::size_t>(colour)];
    platform::console::set_colour(entry.foreground, entry.background);
    pending_ansi = entry.sequence;
    flush_out_text(text);
    if (has_background(colour)) reset_to_white();
}

void Door::print_cycle_colour(std::string_view text) {
    if (colour_cycle > 5) colour_cycle = 1;
    switch (round_even(colour_cycle)) {
        case 0: print_text(text); break;
        case 1: print_bright_white(text); break;
        case 2: print_bright_cyan(text); break;
        case 3: print_bright_magenta(text); break;
        case 4: print_yellow(text); break;
        case 5: print_bright_green(text); break;
        default: break;
    }
}

void Door::print_typed(std::string_view text) {
    colour_cycle = 0;
    for (const char character : text) {
        ++colour_cycle;
        print_cycle_colour(std::string_view(&character, 1));
    }
}

}  // namespace vorlund
