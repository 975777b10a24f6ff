#pragma once
// ZOLTSU, the sysop's installer. It asks once for the host BBS software, the
// BBS name, the sysop's names and the game directory, and for each node the
// place of the node's DOOR.SYS and its modem speed; for each node confirmed
// it writes the node configuration record _ZOLT<n>.CFG and the start-up
// script SAMPLE<n>.SH into the game directory, and after the last node the
// data directory file _ZOLT.PAT. It runs on the local console alone.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "records/node_config.h"

namespace vorlund::installer {

// The answers, shared by the routines while the installer runs.
struct Answers {
    int node_number = 1;
    float node_count = 1;  // a fraction passes: 2.5 installs nodes 1 and 2
    int host_bbs_code = 0;
    std::string bbs_name;
    std::string sysop_first_name;
    std::string sysop_last_name;
    std::string game_path;       // as typed, trailing "/" taken off ("/" for the root)
    std::string door_sys_path;
    std::string typed_speed;      // as typed, commas included: what the confirmation shows
    std::string locked_dte_rate;  // "NO" or a speed

    std::string game_directory() const;   // game_path ending with exactly one "/"
};

// --- rules of the answers (answer_rules.cpp) -------------------------------
inline constexpr int lowest_host_bbs_code = 1;
inline constexpr int highest_host_bbs_code = 14;
inline constexpr float lowest_locked_speed = 9600;

bool is_absolute_path(std::string_view typed);
// Printable ASCII alone: a path is refused when it holds anything else.
bool is_plain_ascii(std::string_view typed);
// Text in a field of `room` columns: all of it when it fits, else its end
// behind a "<" that tells there is more to the left.
std::string field_view(std::string_view text, std::size_t room);
std::string game_path_of(std::string_view typed);
std::string game_directory_of(std::string_view game_path);
// The full name of the node's drop file: a directory gets "/DOOR.SYS".
std::string door_sys_path_of(std::string_view typed);
std::string without_commas(std::string_view typed);
// The host code an answer gives: a whole number in range, else 0.
int host_bbs_code_of(std::string_view typed);
// The host's name on the confirmation screen.
std::string host_type_name(int host_bbs_code);
// The locked rate after the maximum speed: "NO" below 9600, else "19200"
// (which leads to the DTE question).
std::string locked_rate_for_max_speed(std::string_view speed);
// The locked rate answered: "NO" below 9600, else the answer.
std::string locked_rate_of(std::string_view answer);

std::string node_config_name(int node_number);
std::string script_name(int node_number);
std::string shell_quoted(std::string_view text);
// The node's start-up script, line by line.
std::vector<std::string> script_lines(const Answers& answers);
NodeConfigRecord node_config_record(const Answers& answers);

// --- the console (console_io.cpp) -------------------------------------------
enum class Colour { Answer, Prompt, Shadow };

void set_colour(Colour colour);
void write_at(int row, int column, std::string_view text, Colour colour);
// One key, upper-cased; "Q" quits. The key is shown, then a line end.
std::string read_installer_key();
// The last column inside the framed box: an answer scrolls within it.
inline constexpr int box_inside_end = 60;
struct TypedLine {
    std::string text;
    bool outside_code_page = false;   // a character was typed that cannot be kept
};
// One line as typed, shown while typed in a field that ends with the box;
// "Q" or "q" alone quits.
TypedLine read_typed_line();
std::string read_installer_line();
// The screen scrolled to black, the cursor at the bottom row.
void clear_to_black();
[[noreturn]] void quit_installer();

// --- screens (screens.cpp) ---------------------------------------------------
void draw_background();
// Lines of text in the answers' white, one below the other.
void write_lines_at(int row, int column, std::initializer_list<std::string_view> lines);
void draw_installer_box();
void show_path_error();
// A refused answer: the message in the box, then Enter.
void show_answer_error(std::string_view message);

// --- the questions (questions.cpp) -------------------------------------------
float ask_node_count();
void ask_host_bbs_software(Answers& answers);
void ask_bbs_name(Answers& answers);
void ask_sysop_name(Answers& answers);
void ask_game_path(Answers& answers);
void ask_door_sys_path(Answers& answers);
void ask_max_baud_rate(Answers& answers);
void ask_locked_dte_rate(Answers& answers);

// --- the node's files (node_files.cpp) ----------------------------------------
// Shows the answers; false when the sysop does not confirm them.
bool confirm_and_write_node_config(const Answers& answers);
void write_sample_script(const Answers& answers);
void write_data_path_file(const Answers& answers);

// The whole run (installer.cpp).
void installer_main();

}  // namespace vorlund::installer
