// The status block of the caller's own nation: header, resource table and
// the State of the Nation gauge.
#include <algorithm>
#include <array>
#include <cstdint>

#include "common/numbers.h"
#include "common/text.h"
#include "game/screens.h"

namespace vorlund {

namespace {


// Prints the caller's own nation from top to bottom: the ruler's line, a table of counters driven
// by table_rows, then a coloured gauge. Each stage calls the next, and the table and the gauge can
// also be entered on their own. They work on the visit's own record and may correct it while
// printing: surplus bio-suits are cut down, and a state below 1 becomes 0.
struct TableCell {
    const char* label;
    Counter counter;   // nullptr: an empty cell
};

constexpr std::size_t value_width = 5;
// As wide as the third column's labels, so that an empty cell takes the same 20 columns as a
// filled one and the fourth column stays in line.
constexpr std::size_t empty_label_width = 15;

// Labels in columns one and three have 15 characters, the others 14. With the five-column values
// the fourth cell starts at column 60 in every row. Only the first three cells of a row may be
// empty, as the last is printed without a test for nullptr.
constexpr std::array<std::array<TableCell, 4>, 6> table_rows = {{
    {{{" Diplomats    :", &PlayerRecord::diplomats},
      {"Plutonium    :", &PlayerRecord::plutonium},
      {" Smart Bombs  :", &PlayerRecord::smart_bombs},
      {"Bio-Suits    :", &PlayerRecord::bio_suits}}},
    {{{" Technicians  :", &PlayerRecord::technicians},
      {"Control Crkts:", &PlayerRecord::control_circuits},
      {" Missiles     :", &PlayerRecord::missiles},
      {"Money        :", &PlayerRecord::money}}},
    {{{" Saboteurs    :", &PlayerRecord::saboteurs},
      {"Delivery Sys :", &PlayerRecord::delivery_systems},
      {" Scuds        :", &PlayerRecord::scuds},
      {"Reactors     :", &PlayerRecord::reactors}}},
    {{{" Spies        :", &PlayerRecord::spies},
      {"Smart-Paks   :", &PlayerRecord::smart_paks},
      {" Vipers       :", &PlayerRecord::vipers},
      {"# of Kills   :", &PlayerRecord::kills}}},
    {{{" Thieves      :", &PlayerRecord::thieves},
      {"Viper-Paks   :", &PlayerRecord::viper_paks},
      {" Patriots     :", &PlayerRecord::patriots},
      {"Turns Left   :", &PlayerRecord::turns_left}}},
    {{{" Scientists   :", &PlayerRecord::scientists},
      {"Intercircuits:", &PlayerRecord::intercircuits},
      {nullptr, nullptr},
      {"Population   :", &PlayerRecord::population}}},
}};

// Cells 1 to 3 hold their value in five columns, so a long number is cut.
void print_short_cell(Door& door, const PlayerRecord& record, const TableCell& cell) {
    if (cell.counter == nullptr) {
        door.print_bright_white(repeat(' ', empty_label_width));
        door.print_bright_green(repeat(' ', value_width));
        return;
    }
    door.print_bright_white(cell.label);
    door.print_bright_green(pad_right(number_string(record.*cell.counter), value_width));
}

void print_table_row(Door& door, const PlayerRecord& record, const std::array<TableCell, 4>& row) {
    for (std::size_t cell = 0; cell < 3; ++cell) print_short_cell(door, record, row[cell]);
    door.print_bright_white(row[3].label);
    // The last value is not padded or cut, since nothing follows it on the line.
    door.print_bright_green(number_string(record.*row[3].counter));
    door.print_text();
}

}  // namespace

void show_nation_status(Program& program) {
    Door& door = program.door;
    const PlayerRecord& record = program.visit.own_record;
    door.print_bright_green("President ");
    door.print_bright_white(record.alias.trimmed());
    door.print_bright_green(" Of ");
    door.print_bright_white(record.country.trimmed());
    if (record.bio_agent_turns > 0) {
        door.print_bright_white("    Millions Plagued with ");
        door.print_bright_red("BIO-AGENTS");
    }
    door.print_text();
    show_nation_table(program);
}

void show_nation_table(Program& program) {
    Door& door = program.door;
    PlayerRecord& record = program.visit.own_record;
    // Changes the record itself, before the rows are read from it: 500 suits for a population of
    // 300 become 300, and the table shows 300.
    record.bio_suits = std::min(record.bio_suits, record.population);
    door.print_separator();
    for (const auto& row : table_rows) print_table_row(door, record, row);
    door.print_bright_blue(door.separator_line);
    draw_nation_gauge(program);
    door.print_text();
}

// The bar grows by two cells per point of state (four at 11), band by band, each band
// taking its cells from the start of the same bar.
void draw_nation_gauge(Program& program) {
    Door& door = program.door;
    PlayerRecord& record = program.visit.own_record;
    const std::string bar = repeat('\xDF', 30);   // code page 437: upper half block
    // Each band asks for its own length from the first cell on. The longest request is 18, within
    // the 30 cells held.
    const auto cells = [&bar](int count) { return left(bar, static_cast<std::size_t>(count)); };

    door.print_text();
    door.print_red_on_white("State of the Nation:");
    door.print_bright_white("    Panic!               Fair               Prosperous");
    door.print_text();
    door.print_bright_white(repeat(' ', 27));

    const int v = record.state_of_the_nation;
    // Nothing is drawn for an empty gauge, and a negative state is stored as 0. This path ends the
    // line itself; the others leave it open for the calling method to end.
    if (v < 1) {
        record.state_of_the_nation = 0;
        door.print_text();
        return;
    }
    if (v < 3) {
        door.print_bright_magenta(cells(2 * v));
        return;
    }
    door.print_bright_magenta(cells(4));
    // From here on the full bands below are already printed, and only the rest is worked out:
    // state 5 gives 4 magenta and 6 red cells, 10 in all.
    if (v < 7) {
        door.print_bright_red(cells(2 * v - 4));
        return;
    }
    door.print_bright_red(cells(8));
    if (v < 11) {
        door.print_yellow(cells(2 * v - 12));
        return;
    }
    door.print_yellow(cells(8));
    // State 10 fills 4 + 8 + 8 = 20 cells; state 11 adds 4 green ones, which makes 24.
    if (v < 19) {
        door.print_bright_green(cells(2 * v - 18));
        return;
    }
    door.print_bright_green(cells(18));
    // Blue starts with 2 cells at state 19 and stops at 6 from state 21 on, so the whole bar is
    // never longer than 44 cells, however high the state.
    door.print_bright_blue(cells(2 * std::min(v, 21) - 36));
}

}  // namespace vorlund
