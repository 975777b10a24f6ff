// The installer's keyboard and screen: the local console alone, drawn on
// the terminal the installer was started from.
#include <algorithm>

#include "common/failure.h"
#include "common/text.h"
#include "installer/installer.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/signals.h"
#include "platform/wait.h"

namespace vorlund::installer {
namespace {

namespace console = platform::console;

constexpr std::size_t longest_line = 255;
// Nothing but a key ends a wait; it still wakes now and then.
constexpr double key_wait_seconds = 60;
const std::string enter_key = "\r";
const std::string backspace_key = "\b";
const std::string quit_answer = "Q";

// The field after its text changed: drawn again from its start, blanks
// over what the last view showed beyond it. Returns the new view's width.
std::size_t show_field(int row, int column, const std::string& view, std::size_t shown) {
    console::goto_xy(row, column);
    console::write(view);
    if (shown <= view.size()) return view.size();
    console::write(repeat(' ', shown - view.size()));
    console::goto_xy(row, column + static_cast<int>(view.size()));
    return view.size();
}

// The next key. F10 means nothing here. A terminal that closes, or a
// signal to end, ends the installer where it is: nothing more is written.
std::string next_key() {
    for (;;) {
        console::clear_force_off();
        if (platform::signals::hangup_pending() || console::terminal_lost()) throw ProgramEnd{1};
        std::string key = console::read_key();
        if (!key.empty()) return key;
        platform::wait_for_input(key_wait_seconds);
    }
}

}  // namespace

void set_colour(Colour colour) {
    switch (colour) {
    case Colour::Answer:
        console::set_colour(15, 2);
        break;
    case Colour::Prompt:
        console::set_colour(14, 2);
        break;
    case Colour::Shadow:
        console::set_colour(2, 0);
        break;
    }
}

void write_at(int row, int column, std::string_view text, Colour colour) {
    set_colour(colour);
    console::goto_xy(row, column);
    console::write(text);
}

std::string read_installer_key() {
    set_colour(Colour::Answer);
    const std::string key = upper_case(next_key());
    if (key == quit_answer) quit_installer();
    console::write(key);
    console::new_line();
    return key;
}

TypedLine read_typed_line() {
    set_colour(Colour::Answer);
    const int row = console::cursor_row();
    const int column = console::cursor_column();
    const std::size_t room = static_cast<std::size_t>(std::max(1, box_inside_end - column + 1));
    TypedLine typed;
    std::string& line = typed.text;
    std::size_t shown = 0;
    for (std::string key = next_key(); key != enter_key; key = next_key()) {
        if (key == platform::not_in_code_page_key) {
            typed.outside_code_page = true;
            continue;
        }
        if (key == backspace_key) {
            if (line.empty()) continue;
            line.pop_back();
        } else if (key.size() != 1 || static_cast<unsigned char>(key[0]) < 32 || line.size() >= longest_line) {
            // Control keys and the extended keys (code 0 first) are not text.
            continue;
        } else {
            line += key;
        }
        shown = show_field(row, column, field_view(line, room), shown);
    }
    console::new_line();
    if (upper_case(line) == quit_answer) quit_installer();
    return typed;
}

std::string read_installer_line() { return read_typed_line().text; }

void clear_to_black() {
    console::clear_window();
    set_colour(Colour::Shadow);
    console::goto_xy(console::rows, 1);
    for (int line = 0; line < console::rows; ++line) console::write(repeat(' ', console::columns));
}

void quit_installer() {
    clear_to_black();
    throw ProgramEnd{0};
}

}  // namespace vorlund::installer
