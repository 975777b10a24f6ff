// The installer's background, its framed box and its error boxes.
#include "common/text.h"
#include "installer/installer.h"
#include "platform/console.h"

namespace vorlund::installer {
namespace {

namespace console = platform::console;

// Code page 437.
constexpr char light_shade = '\xB0';
constexpr char vertical = '\xB3';
constexpr char double_horizontal = '\xCD';
constexpr char top_left = '\xD5';
constexpr char top_right = '\xB8';
constexpr char bottom_left = '\xD4';
constexpr char bottom_right = '\xBE';

constexpr int box_top = 7;
constexpr int box_bottom = 17;
constexpr int box_left = 18;
constexpr int box_inside = 42;
static_assert(box_left + box_inside == box_inside_end);

// The column that centres the text inside the box.
int centred_column(std::string_view text) {
    const int room = box_inside - static_cast<int>(text.size());
    return box_left + 1 + (room + 1) / 2;
}

}  // namespace

void draw_background() {
    set_colour(Colour::Answer);
    console::clear_window();
    write_at(1, 1, " >>>         ", Colour::Answer);
    write_at(1, 14, "Vorlund", Colour::Prompt);
    write_at(1, 21, " - Single/Multi Node Installation Program           <<< ", Colour::Answer);
    for (int row = 2; row <= 24; ++row) write_at(row, 1, repeat(light_shade, console::columns), Colour::Answer);
    write_at(25, 1, " [Q]=Quit", Colour::Prompt);
}

void write_lines_at(int row, int column, std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) write_at(row++, column, line, Colour::Answer);
}

void draw_installer_box() {
    const std::string rule = repeat(double_horizontal, box_inside);
    const std::string shadow = "  ";
    write_at(box_top, box_left, top_left + rule + top_right, Colour::Prompt);
    for (int row = box_top + 1; row < box_bottom; ++row) {
        write_at(row, box_left, vertical + repeat(' ', box_inside) + vertical, Colour::Prompt);
        set_colour(Colour::Shadow);
        console::write(shadow);
    }
    write_at(box_bottom, box_left, bottom_left + rule + bottom_right, Colour::Prompt);
    set_colour(Colour::Shadow);
    console::write(shadow);
    write_at(box_bottom + 1, box_left + 2, repeat(' ', box_inside + 2), Colour::Shadow);
    set_colour(Colour::Answer);
    console::goto_xy(box_top + 1, box_left + 2);
}

// Linux paths have no drive: a full path begins at the root.
void show_path_error() { show_answer_error("FULL PATH MUST BEGIN WITH A SLASH (/)"); }

void show_answer_error(std::string_view message) {
    draw_installer_box();
    write_at(11, centred_column(message), message, Colour::Answer);
    write_at(13, 28, "Press ENTER to continue", Colour::Prompt);
    read_installer_line();
}

}  // namespace vorlund::installer
