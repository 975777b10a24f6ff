#include "platform/screen_drawing.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/cp437.h"

namespace vorlund::platform::console {
namespace {

// PC colour number (0-7) to ANSI colour number: the PC counts blue, green,
// red as bits 0, 1, 2; ANSI counts red, green, blue.
constexpr std::array<int, 8> ansi_hue = {0, 4, 2, 6, 1, 5, 3, 7};

void append_number(std::string& out, int number) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

void append_move(std::string& out, int row, int column) {
    out += "\x1b[";
    append_number(out, row);
    out += ';';
    append_number(out, column);
    out += 'H';
}

std::string move_to(int row, int column) {
    std::string out;
    append_move(out, row, column);
    return out;
}

constexpr const char* hide_cursor_sequence = "\x1b[?25l";
constexpr const char* show_cursor_sequence = "\x1b[?25h";

// A short run of unchanged cells is sent again rather than jumped over,
// which is shorter than a cursor move and keeps words whole on the wire.
constexpr int longest_resent_gap = 4;

// A colour pair's sequence is always ESC "[0;" FF ";" BB "m", and every
// pair's is worked out by the compiler.
constexpr std::size_t colour_sequence_size = 10;
constexpr std::size_t longest_cell_bytes = colour_sequence_size + 3;
using ColourSequence = std::array<char, colour_sequence_size>;

constexpr std::array<std::array<ColourSequence, 8>, 16> colour_sequences = [] {
    std::array<std::array<ColourSequence, 8>, 16> made{};
    for (int fore = 0; fore < 16; ++fore) {
        for (int back = 0; back < 8; ++back) {
            const int ansi_fore = fore < 8 ? 30 + ansi_hue[fore] : 90 + ansi_hue[fore - 8];
            const int ansi_back = 40 + ansi_hue[back];
            made[fore][back] = {'\x1b', '[', '0', ';', static_cast<char>('0' + ansi_fore / 10),
                                static_cast<char>('0' + ansi_fore % 10), ';', static_cast<char>('0' + ansi_back / 10),
                                static_cast<char>('0' + ansi_back % 10), 'm'};
        }
    }
    return made;
}();

// Most cells hold text, whose glyph is the code itself.
constexpr bool is_plain_ascii(std::uint8_t code) { return code >= 0x20 && code < 0x7F; }

struct Painter {
    std::string out;
    int at_row = 0;   // where the terminal's cursor stands; 0 = not known
    int at_column = 0;
    int foreground = -1;
    int background = -1;

    // Cells first to last of a row, in one go.
    void paint(const Screen& screen, int row, int first, int last) {
        if (row != at_row || first != at_column) append_move(out, row, first);
        const std::size_t start = out.size();
        out.resize(start + static_cast<std::size_t>(last - first + 1) * longest_cell_bytes);
        char* put = out.data() + start;
        for (const Cell* cell = &screen.cells[row - 1][first - 1]; cell <= &screen.cells[row - 1][last - 1]; ++cell) {
            if (cell->foreground != foreground || cell->background != background) {
                foreground = cell->foreground;
                background = cell->background;
                put = std::copy_n(colour_sequences[foreground & 15][background & 7].data(), colour_sequence_size, put);
            }
            if (is_plain_ascii(cell->character)) {
                *put++ = static_cast<char>(cell->character);
            } else {
                for (const char byte : cp437::to_utf8(cell->character)) *put++ = byte;
            }
        }
        out.resize(static_cast<std::size_t>(put - out.data()));
        // After the last column terminals differ in where the cursor is, so
        // the next cell is placed explicitly.
        at_row = last < columns ? row : 0;
        at_column = last + 1;
    }
};

// Most draws change a few rows: a row's cells compared as bytes at once are
// far cheaper than cell by cell.
static_assert(std::has_unique_object_representations_v<Cell>);
bool rows_equal(const Screen& one, int one_row, const Screen& other, int other_row) {
    const auto& cells = one.cells[one_row - 1];
    return std::memcmp(cells.data(), other.cells[other_row - 1].data(), sizeof cells) == 0;
}

bool row_unchanged(const Screen& wanted, const Screen& shown, int row) { return rows_equal(wanted, row, shown, row); }

// What the terminal shows on each row before the cells are drawn: the rows
// of `shown` (none at the first draw), those of its text window moved up by
// a scroll; the rows a scroll brings in hold nothing known, since terminals
// differ in the colour they blank them with, and are drawn whole.
struct ShownRows {
    const Screen* shown = nullptr;
    int top = 1;
    int bottom = rows;
    int lines = 0;

    const std::array<Cell, columns>* row(int row) const {
        if (!shown) return nullptr;
        if (row < top || row > bottom) return &shown->cells[row - 1];
        if (row > bottom - lines) return nullptr;
        return &shown->cells[row - 1 + lines];
    }
};

// The columns of the first and the last cell that differ between two rows
// of which some do: a row's cells are compared eight bytes at a time up to
// the first difference from either end, since lines of text mostly share
// their indent and their trailing blanks with the row shown before.
std::pair<int, int> changed_columns(const std::array<Cell, columns>& one, const std::array<Cell, columns>& other) {
    constexpr std::size_t size = sizeof one;
    static_assert(size % 8 == 0);
    const auto* const a = reinterpret_cast<const unsigned char*>(one.data());
    const auto* const b = reinterpret_cast<const unsigned char*>(other.data());
    const auto differing_bits = [&](std::size_t at) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + at, 8);
        std::memcpy(&y, b + at, 8);
        return x ^ y;
    };
    std::size_t front = 0;
    while (differing_bits(front) == 0) front += 8;
    std::size_t back = size - 8;
    while (differing_bits(back) == 0) back -= 8;
    const std::size_t first_byte = front + static_cast<std::size_t>(std::countr_zero(differing_bits(front))) / 8;
    const std::size_t last_byte = back + 7 - static_cast<std::size_t>(std::countl_zero(differing_bits(back))) / 8;
    return {static_cast<int>(first_byte / sizeof(Cell)) + 1, static_cast<int>(last_byte / sizeof(Cell)) + 1};
}

std::string draw_cells(const Screen& wanted, const ShownRows& shown_rows) {
    Painter painter;
    // A page of text, colours and all, without growing on the way.
    painter.out.reserve(4096);
    for (int row = 1; row <= rows; ++row) {
        const auto* shown = shown_rows.row(row);
        if (!shown) {
            painter.paint(wanted, row, 1, columns);
            continue;
        }
        const auto& cells = wanted.cells[row - 1];
        if (std::memcmp(cells.data(), shown->data(), sizeof cells) == 0) continue;
        // Runs of changed cells, a short gap between two taken into the run.
        const auto [first_changed, last_changed] = changed_columns(cells, *shown);
        int first = 0;
        int last = 0;
        for (int column = first_changed; column <= last_changed; ++column) {
            if (cells[column - 1] == (*shown)[column - 1]) continue;
            if (first != 0 && column - last - 1 <= longest_resent_gap) {
                last = column;
                continue;
            }
            if (first != 0) painter.paint(wanted, row, first, last);
            first = last = column;
        }
        if (first != 0) painter.paint(wanted, row, first, last);
    }
    return painter.out;
}

// A scroll of the terminal's text window by `lines` rows.
struct Scroll {
    int lines = 0;
    int rows_left_to_draw = 0;
};

// The scroll of the text window that leaves the fewest rows to draw, the
// rows it brings in counted whole; none (0 lines) when no scroll leaves
// fewer than drawing the changes in place.
Scroll best_scroll(const Screen& wanted, const Screen& shown) {
    const int top = wanted.window_top;
    const int bottom = wanted.window_bottom;
    Scroll in_place;
    for (int row = top; row <= bottom; ++row) in_place.rows_left_to_draw += !row_unchanged(wanted, shown, row);
    // Setting the scroll region, scrolling and resetting it take about
    // as many bytes as a short row; a scroll brings in at least one row.
    constexpr int scroll_cost_in_rows = 1;
    if (in_place.rows_left_to_draw <= scroll_cost_in_rows + 1) return in_place;
    Scroll best = in_place;
    // A distance is given up as soon as it cannot beat the best so far, so
    // that mostly only the right one is compared row by row.
    for (int lines = 1; lines <= bottom - top && lines + scroll_cost_in_rows < best.rows_left_to_draw; ++lines) {
        Scroll scroll{lines, lines + scroll_cost_in_rows};
        for (int row = top; row <= bottom - lines && scroll.rows_left_to_draw < best.rows_left_to_draw; ++row) {
            scroll.rows_left_to_draw += !rows_equal(wanted, row, shown, row + lines);
        }
        if (scroll.rows_left_to_draw < best.rows_left_to_draw) best = scroll;
    }
    return best;
}

// Scrolls rows top to bottom up by `lines`: line feeds at the bottom of a
// scroll region, which every ANSI terminal knows. Setting and resetting the
// region leaves the cursor at home.
std::string scroll_sequence(int top, int bottom, int lines) {
    return "\x1b[" + std::to_string(top) + ";" + std::to_string(bottom) + "r" + move_to(bottom, 1) +
           std::string(static_cast<std::size_t>(lines), '\n') + "\x1b[r";
}

// The cells to draw, after a scroll of the text window where that is
// cheaper.
std::string draw_cells_scrolling(const Screen& wanted, const Screen* shown) {
    if (!shown) return draw_cells(wanted, ShownRows{});
    const Scroll scroll = best_scroll(wanted, *shown);
    if (scroll.lines == 0) return draw_cells(wanted, ShownRows{shown});
    const int top = wanted.window_top;
    const int bottom = wanted.window_bottom;
    return scroll_sequence(top, bottom, scroll.lines) + draw_cells(wanted, ShownRows{shown, top, bottom, scroll.lines});
}

}  // namespace

std::string colour_sequence(int foreground, int background) {
    const ColourSequence& sequence = colour_sequences[foreground & 15][background & 7];
    return {sequence.data(), sequence.size()};
}

std::string draw_changes(const Screen& wanted, const Screen* shown) {
    const std::string cells = draw_cells_scrolling(wanted, shown);
    const bool cursor_moved = !shown || shown->cursor_row != wanted.cursor_row ||
                              shown->cursor_column != wanted.cursor_column;
    const bool visibility_changed = !shown || shown->cursor_visible != wanted.cursor_visible;
    std::string out;
    if (!shown) out += "\x1b[0m\x1b[2J";
    if (!cells.empty()) {
        // The cursor hops along as cells are drawn; hidden, it does not flicker.
        out += hide_cursor_sequence;
        out += cells;
    }
    if (!cells.empty() || cursor_moved) out += move_to(wanted.cursor_row, wanted.cursor_column);
    if (wanted.cursor_visible && (!cells.empty() || visibility_changed)) out += show_cursor_sequence;
    if (!wanted.cursor_visible && visibility_changed && cells.empty()) out += hide_cursor_sequence;
    return out;
}

}  // namespace vorlund::platform::console
