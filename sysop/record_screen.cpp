// One nation's record on a full screen, for the viewer and the editor.
#include <cstdlib>

#include "common/numbers.h"
#include "common/text.h"
#include "sysop/sysop.h"

namespace vorlund::sysop {

namespace {

// Together with the 13 characters of each left label, this puts the right labels in column 44.
constexpr std::size_t left_value_width = 30;

std::string number(int value) { return number_string(static_cast<float>(value)); }

// Zero means no virus. A negative count is shown by its size, so both 3 and -3 give " YES (3)".
std::string virus_text(int bio_agent_turns) {
    if (bio_agent_turns == 0) return " NO";
    return " YES (" + number_digits(static_cast<float>(std::abs(bio_agent_turns))) + ")";
}

RecordLine line(std::string left_label, std::string left_value, std::string right_label, std::string right_value) {
    // The left value alone is padded, because the right one ends the row.
    return {std::move(left_label), pad_right(left_value, left_value_width), std::move(right_label),
            std::move(right_value)};
}

}  // namespace

// The default takes 1 and also values outside 2 to 4, so 0 or 9 reads as LOW.
std::string tax_level_name(int tax_level) {
    switch (tax_level) {
    case 2:
        return "AVERAGE";
    case 3:
        return "HIGH";
    case 4:
        return "SHAKE DOWN";
    default:
        return "LOW";
    }
}

// Money is shown with its sign, so that a debt does not read as wealth.
std::array<RecordLine, 14> record_lines(const PlayerRecord& r) {
    // The 27 values leave the last right cell empty, and its blank label keeps the row's shape. A
    // further row needs the 14 raised here and in the header.
    return {{
        line(" Real Name  :", " " + r.real_name.trimmed(), " Last Played:", " " + r.last_played.stored()),
        line(" Population :", number(r.population) + " Million", " Money      :", number(r.money) + " Million"),
        line(" Turns      :", number(r.turns_left), " Tax Status :", " " + tax_level_name(r.tax_level)),
        line(" Missiles   :", number(r.missiles), " Scuds      :", number(r.scuds)),
        line(" Smart Bombs:", number(r.smart_bombs), " Smart-Paks :", number(r.smart_paks)),
        line(" Control Ckt:", number(r.control_circuits), " Del. System:", number(r.delivery_systems)),
        line(" Spies      :", number(r.spies), " Saboteurs  :", number(r.saboteurs)),
        line(" Technicians:", number(r.technicians), " Reactors   :", number(r.reactors)),
        line(" Patriots   :", number(r.patriots), " Viper-Paks :", number(r.viper_paks)),
        line(" Viper WarHd:", number(r.vipers), " Bio-Suit   :", number(r.bio_suits)),
        line(" Thieves    :", number(r.thieves), " Health     :", number(r.state_of_the_nation)),
        line(" # of Kills :", number(r.kills), " Virus      :", virus_text(r.bio_agent_turns)),
        line(" Intercrkts :", number(r.intercircuits), " Scientists :", number(r.scientists)),
        line(" Diplomats  :", number(r.diplomats), "            :", ""),
    }};
}

// The viewer passes a float it has checked to lie from 1 to 24, the editor a whole number; both
// hold the nation file open during the call.
void show_player_record(Sysop& sysop, NationFile& nations, double record_index) {
    Door& door = sysop.door;
    door.clear_screen();
    door.page_mode = 1;
    // The reference is bound to the visit's other_record, not to a copy, so the read replaces
    // whatever that buffer held. The editor's change of turns then works on this same buffer and
    // writes it back under its own index; other_record_number is not set here.
    const PlayerRecord& record = sysop.visit.other_record = nations.read(record_index);
    door.print_bright_white(" " + record.alias.trimmed());
    door.print_bright_red(" - ");
    door.print_bright_white(record.country.trimmed());
    door.print_bright_red(" - ");
    door.print_yellow("#" + number_digits(static_cast<float>(record_index)));
    door.print_text();
    door.print_bright_red(door.separator_line);
    door.print_text();
    for (const RecordLine& cells : record_lines(record)) {
        door.print_white_on_green(cells.left_label);
        door.print_bright_white(cells.left_value);
        door.print_white_on_green(cells.right_label);
        door.print_bright_white(cells.right_value);
        door.print_text();
    }
    door.print_bright_red(door.separator_line);
    // The cursor is left below the rule for what the caller prints next: the editor's key line or
    // the viewer's pause.
    door.print_text_blank();
}

}  // namespace vorlund::sysop
