// Convert Missiles: a missile and a kit make a Patriot, a Smart Bomb or a
// Viper; the three conversions differ only by the table below.
#include <algorithm>
#include <array>

#include "common/numbers.h"
#include "game/screens.h"
#include "implementation/implementation.h"
#include "records/game_files.h"

namespace vorlund::implementation {

namespace {

// One row of the table. Kit and product point to members of PlayerRecord, so convert_once can read
// and change the right counters through own.* without knowing which conversion it runs.
struct Conversion {
    const char* key;
    const char* area;
    const char* banner;
    Counter kit;
    Counter product;
    bool one_batch_held;   // refused while any of the product is held
    const char* offer_first;
    const char* offer_second;
    Colour number_colour;
    const char* prompt;
    const char* progress_word;
    const char* progress_text;
    Colour done_colour;
    const char* news;   // nullptr: no world news
};

// The values are matched to the fields by position, so a new field must be added at the same place
// in each row. The keys must agree with those printed by show_conversion_menu.
const std::array<Conversion, 3> conversions = {{
    {"1", "Convert Patriot", " CONVERT PATRIOT ", &PlayerRecord::intercircuits, &PlayerRecord::patriots, false,
     "You have (", ") Missiles to Convert to Patriots", Colour::BrightGreen, "Convert how many (0=None): ",
     "Converting", " Missiles to Patriot Interceptors...", Colour::BrightGreen, nullptr},
    {"2", "Install Smart-Pak", " INSTALL SMART-PAK ", &PlayerRecord::smart_paks, &PlayerRecord::smart_bombs, false,
     "You can install (", ") Smart-Paks", Colour::BrightCyan, "Install how many (0=None): ", "Installing",
     " Smart-Paks...", Colour::Yellow, nullptr},
    {"3", "Install Warhead", " INSTALL VIPER WARHEAD ", &PlayerRecord::viper_paks, &PlayerRecord::vipers, true,
     "You can install (", ") Viper Warheads", Colour::BrightCyan, "Install how many (0=None): ", "Installing",
     " Viper Warheads...", Colour::Yellow, "You better be wearing your Bio-Suits!"},
}};

// TooMany is kept apart from Refused because it alone makes convert offer the same conversion
// again.
enum class ConversionEnd { Refused, TooMany, Done };

// Every check comes before the first change to the record, so a refused or mistyped conversion
// leaves all counters as they were.
ConversionEnd convert_once(Implementation& phase, const Conversion& conversion) {
    Door& door = phase.door;
    PlayerRecord& own = phase.own;
    open_separated_phase_screen(phase.program, conversion.area, conversion.banner);
    if (own.missiles < 1) {
        refuse(phase.program, "NO MISSILES TO CONVERT!", 1, Colour::Red);
        return ConversionEnd::Refused;
    }
    // One technician is enough for a batch of any size; technicians neither limit the maximum
    // below nor are used up.
    if (own.technicians < 1) {
        refuse(phase.program, "YOU HAVE NO TECHNICIANS!", 1, Colour::Red);
        return ConversionEnd::Refused;
    }
    // The refusal text names Vipers, so another row with this flag set would show it too.
    if (conversion.one_batch_held && own.*conversion.product > 0) {
        refuse(phase.program, "YOU ALREADY HAVE YOUR VIPER LIMIT!", 1);
        return ConversionEnd::Refused;
    }
    // No more is converted than the product's counter can hold.
    const auto most = static_cast<float>(
        std::min<std::int32_t>({own.*conversion.kit, own.missiles, counter_room(own.*conversion.product)}));
    // With 4 kits, 7 missiles and ample room for the product, the offer is 4. With no kits the
    // offer is still shown, as 0, and a count of 1 or more is then too many.
    door.print_bright_white(conversion.offer_first);
    door.print_colour(conversion.number_colour, number_digits(most));
    door.print_bright_white(conversion.offer_second);
    door.print_text_blank();
    door.print_bright_green(conversion.prompt);
    door.print_bright_white();
    const float count = numeric_value(door.read_input(InputMode::Line));
    // Tested before the upper limit, so that "none" is accepted even when the maximum is 0.
    if (count < 1) return ConversionEnd::Refused;
    if (count > most) {
        door.print_text();
        refuse(phase.program, "TOO MANY!", 1);
        return ConversionEnd::TooMany;
    }
    door.print_text();
    door.print_bright_cyan(conversion.progress_word + number_string(count) + conversion.progress_text);
    door.pause(1);
    door.print_colour(conversion.done_colour, "Done!");
    door.pause(1);
    // The count is at most the missiles and the kits held, so neither goes below zero. Converting
    // 3 with 7 missiles, 4 kits and 1 product leaves 4, 1 and 4.
    own.missiles = counter_plus(own.missiles, -count);
    own.*conversion.kit = counter_plus(own.*conversion.kit, -count);
    own.*conversion.product = counter_plus(own.*conversion.product, count);
    if (conversion.news != nullptr) append_news_line(phase.program.visit.data_path, conversion.news);
    return ConversionEnd::Done;
}

// One conversion, shown again after "TOO MANY!". True when it was done.
bool convert(Implementation& phase, const Conversion& conversion) {
    // Each pass works out the maximum afresh from the record. Refused and Done both end the loop,
    // and only Done is reported as true.
    for (;;) {
        const ConversionEnd end = convert_once(phase, conversion);
        if (end != ConversionEnd::TooMany) return end == ConversionEnd::Done;
    }
}

std::string show_conversion_menu(Implementation& phase) {
    Door& door = phase.door;
    open_separated_phase_screen(phase.program, "Convert Missile", " MISSILE CONVERSION ");
    door.print_bright_white("1) ");
    door.print_bright_red("Convert to Patriots    ");
    door.print_bright_white("2) ");
    door.print_bright_red("Convert Smart Bombs    ");
    door.print_bright_white("3) ");
    door.print_bright_red("Convert to Vipers      ");
    door.print_text();
    door.print_separator();
    door.print_bright_green("Convert Which # (0=None): ");
    door.print_bright_white();
    return door.read_input(InputMode::SingleKey);
}

}  // namespace

ActionEnd missile_conversion_menu(Implementation& phase) {
    for (;;) {
        const std::string choice = show_conversion_menu(phase);
        if (choice == "0") return ActionEnd::NotCounted;
        const auto found = std::find_if(conversions.begin(), conversions.end(),
                                        [&choice](const Conversion& conversion) { return choice == conversion.key; });
        // An unknown key or a refused conversion shows this menu again, not the phase's. Only a
        // finished conversion costs an action, and only "0" leaves without one.
        if (found != conversions.end() && convert(phase, *found)) return ActionEnd::Counted;
    }
}

}  // namespace vorlund::implementation
