// The list of nations, two 40-character entries to an 80-column line.
#include "common/numbers.h"
#include "common/text.h"
#include "records/game_files.h"
#include "game/screens.h"

namespace vorlund {

namespace {

constexpr std::size_t entry_text_width = 37;

// " 7 " for nation 7, "12 " for nation 12.
std::string entry_number(int nation) {
    const std::string digits = number_digits(static_cast<float>(nation));
    return (nation < 10 ? " " : "") + digits + " ";
}

void print_entry(Door& door, int nation, const PlayerRecord& record) {
    const std::string country = record.country.trimmed();
    door.print_yellow(entry_number(nation));
    switch (holding_of(record)) {
        case Holding::destroyed:
            door.print_bright_green(pad_right(country + " is Radioactive!", entry_text_width));
            break;
        case Holding::vacant:
            door.print_bright_magenta(pad_right(country + " has No Known Ruler", entry_text_width));
            break;
        case Holding::ruled:
            door.print_bright_white(pad_right(record.alias.trimmed() + ", Ruler of " + country, entry_text_width));
            break;
    }
}

}  // namespace

void list_opponents(Program& program) {
    open_separated_phase_screen(program, "Opponents", " OTHER NATIONS ", Colour::BrightGreen);
    list_opponents_rows(program);
}

// No line end between the entries: the caller's terminal wraps them, so the
// list adds nothing to the page count and never stops at a More prompt.
void list_opponents_rows(Program& program) {
    Door& door = program.door;
    Visit& visit = program.visit;
    {
        NationFile nations(visit.data_path);
        for (int nation = 1; nation <= country_count; ++nation) {
            visit.other_record = nations.read(nation);
            print_entry(door, nation, visit.other_record);
        }
    }
    door.print_text();
    door.print_separator(Colour::BrightGreen);
}

}  // namespace vorlund
