// An 80 x 25 terminal screen kept by libvterm.
#include <vterm.h>

#include <sstream>

#include "tests/harness/harness.h"
#include "tests/harness/utf8.h"

namespace vorlund::harness {

// libvterm's answers to queries in the fed bytes, such as a cursor position request, gather in
// replies until take_replies() hands them to the session, which writes them back to the program.
struct Screen::Impl {
    VTerm* terminal = nullptr;
    VTermScreen* screen = nullptr;
    std::string replies;

    static void collect_reply(const char* bytes, std::size_t length, void* user) {
        static_cast<Impl*>(user)->replies.append(bytes, length);
    }
};

namespace {

// A PC palette number for a cell's colour (see Cell in harness.h).
int palette_number(const VTermColor& colour, bool is_foreground, bool bold) {
    int number = 0;
    if (is_foreground && VTERM_COLOR_IS_DEFAULT_FG(&colour)) {
        number = 7;
    } else if (!is_foreground && VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        number = 0;
    } else if (VTERM_COLOR_IS_INDEXED(&colour)) {
        // Indexed colours can exceed 15; they pass through unchanged.
        number = colour.indexed.idx;
    } else {
        // A direct RGB colour has no palette number, so -1 stands for it.
        return -1;
    }
    // Bold brightens only foregrounds 0 to 7: the default 7 becomes 15, while 12 stays 12.
    if (is_foreground && bold && number < 8) number += 8;
    return number;
}

}  // namespace

// Numbers outside 0 to 15, including the -1 of an RGB colour, come back unchanged.
int pc_colour(int ansi_number) {
    if (ansi_number < 0 || ansi_number > 15) return ansi_number;
    // Red and blue, and yellow and cyan, trade places (bits 0 and 2 swap).
    const int base = ansi_number & 7;
    // 3 (011) becomes 6 (110), and 2 stays 2. The bright bit is put back afterwards, so 9 becomes
    // 12. Applying the swap twice restores the number.
    const int swapped = ((base & 1) << 2) | (base & 2) | ((base & 4) >> 2);
    return (ansi_number & 8) | swapped;
}

Screen::Screen() : impl_(std::make_unique<Impl>()) {
    impl_->terminal = vterm_new(rows, columns);
    vterm_set_utf8(impl_->terminal, 1);
    // The callback keeps a raw pointer to Impl, which stays valid because Impl lives on the heap
    // for as long as the terminal does.
    vterm_output_set_callback(impl_->terminal, &Impl::collect_reply, impl_.get());
    // The screen belongs to the terminal, so the destructor frees only the terminal.
    impl_->screen = vterm_obtain_screen(impl_->terminal);
    vterm_screen_reset(impl_->screen, 1);
}

Screen::~Screen() { vterm_free(impl_->terminal); }

void Screen::feed(std::string_view utf8) {
    vterm_input_write(impl_->terminal, utf8.data(), utf8.size());
}

// Rows and columns count from 1 here and from 0 in libvterm. A cell never written to has empty
// text.
Cell Screen::cell(int row, int column) const {
    VTermScreenCell raw{};
    vterm_screen_get_cell(impl_->screen, VTermPos{row - 1, column - 1}, &raw);
    Cell cell;
    // One cell may hold a base character and its combining marks: text gets them all, code_point
    // only the first.
    for (int index = 0; index < VTERM_MAX_CHARS_PER_CELL && raw.chars[index] != 0; ++index) {
        if (raw.chars[index] == static_cast<uint32_t>(-1)) break;   // right half of a wide glyph
        append_utf8(cell.text, raw.chars[index]);
        if (index == 0) cell.code_point = raw.chars[index];
    }
    cell.bold = raw.attrs.bold != 0;
    cell.foreground = palette_number(raw.fg, true, cell.bold);
    cell.background = palette_number(raw.bg, false, false);
    return cell;
}

std::string Screen::row_untrimmed(int row) const {
    std::string text;
    for (int column = 1; column <= columns; ++column) {
        const Cell one = cell(row, column);
        // Empty cells become spaces to keep the columns aligned. The right half of a wide glyph is
        // empty too, so a space follows each wide glyph in the text.
        text += one.text.empty() ? std::string(" ") : one.text;
    }
    return text;
}

std::string Screen::row(int row) const {
    std::string text = row_untrimmed(row);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Searches row by row, so text that wraps onto the next row is not found. Rows stay untrimmed so
// that trailing spaces in the wanted text can match.
bool Screen::contains(std::string_view utf8) const {
    for (int row_number = 1; row_number <= rows; ++row_number) {
        if (row_untrimmed(row_number).find(utf8) != std::string::npos) return true;
    }
    return false;
}

int Screen::cursor_row() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(impl_->terminal), &position);
    return position.row + 1;
}

int Screen::cursor_column() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(impl_->terminal), &position);
    return position.col + 1;
}

std::string Screen::dump() const {
    std::ostringstream out;
    out << "screen (cursor at row " << cursor_row() << ", column " << cursor_column() << "):\n";
    for (int row_number = 1; row_number <= rows; ++row_number) {
        out << (row_number < 10 ? " " : "") << row_number << " |" << row(row_number) << "\n";
    }
    return out.str();
}

// Emptying the store as it is read makes sure each reply is sent to the program only once.
std::string Screen::take_replies() { return std::exchange(impl_->replies, {}); }

}  // namespace vorlund::harness
