// The installer's questions, each in the framed box.
#include <array>
#include <filesystem>
#include <unistd.h>

#include "common/numbers.h"
#include "common/text.h"
#include "installer/installer.h"
#include "platform/console.h"

namespace vorlund::installer {
namespace {

constexpr float most_nodes = 9;
// Two columns of the host list, codes 1 to 7 and 8 to 14.
constexpr std::array<std::string_view, 7> host_list = {
    "1) WILDCAT!           8) PCBOARD",   "2) VBBS               9) GAP",       "3) TAG               10) TELEGARD",
    "4) SYNCHRONET        11) TRI BBS",   "5) ULTRA             12) POWER BBS", "6) VBBS              13) RENEGADE",
    "7) SPITFIRE          14) ALL OTHERS"};
constexpr std::string_view name_too_long = "NAME MUST NOT EXCEED 20 CHARACTERS";
constexpr std::string_view path_too_long = "PATH MUST NOT EXCEED 75 CHARACTERS";

constexpr std::string_view path_not_ascii = "PATH MUST USE PLAIN ASCII CHARACTERS";
constexpr std::string_view directory_unusable = "DIRECTORY MUST EXIST AND BE WRITABLE";

// The question on its rows, the "> " below it, and the typed line.
TypedLine ask_typed_in_box(int column, std::initializer_list<std::string_view> question, int answer_row) {
    draw_installer_box();
    int row = 10;
    for (const std::string_view line : question) write_at(row++, column, line, Colour::Prompt);
    write_at(answer_row, column, "> ", Colour::Prompt);
    return read_typed_line();
}

std::string ask_in_box(int column, std::initializer_list<std::string_view> question, int answer_row) {
    return ask_typed_in_box(column, question, answer_row).text;
}

// A full path, asked until it is one. A character that cannot be kept, or
// one the shell or another system may read otherwise, would put the files
// somewhere else than the sysop meant.
std::string ask_path_in_box(int column, std::initializer_list<std::string_view> question) {
    for (;;) {
        const TypedLine typed = ask_typed_in_box(column, question, 13);
        if (!is_absolute_path(typed.text)) {
            show_path_error();
        } else if (typed.outside_code_page || !is_plain_ascii(typed.text)) {
            show_answer_error(path_not_ascii);
        } else {
            return typed.text;
        }
    }
}

// The files are written there at the end: better told now than after
// every question.
bool is_writable_directory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

// A sysop's name as the BBS has it: the hub compares it with the caller's
// user name case for case, and a longer one would not fit its field.
std::string ask_sysop_name_part(std::string_view part) {
    for (;;) {
        const std::string first_line = "Enter SysOp's " + std::string(part) + " Name as";
        std::string name = ask_in_box(23, {first_line, "it is entered in your BBS"}, 13);
        if (name.size() <= NodeConfigRecord::sysop_name_width) return name;
        show_answer_error(name_too_long);
    }
}

}  // namespace

float ask_node_count() {
    write_at(11, 24, "Multi-Line Installation? [Y/N]: ", Colour::Prompt);
    if (read_installer_key() != "Y") return 1;
    float node_count = 0;
    do {
        write_at(13, 24, "Install How Many Nodes [1-9]:     ", Colour::Answer);
        platform::console::goto_xy(13, 54);
        node_count = numeric_value(read_installer_line());
    } while (node_count < 1 || node_count > most_nodes);
    return node_count;
}

void ask_host_bbs_software(Answers& answers) {
    do {
        draw_installer_box();
        int row = 8;
        for (const std::string_view line : host_list) write_at(row++, 23, line, Colour::Answer);
        write_at(16, 26, "Enter Host BBS Software: ", Colour::Prompt);
        answers.host_bbs_code = host_bbs_code_of(read_installer_line());
    } while (answers.host_bbs_code == 0);
}

void ask_bbs_name(Answers& answers) {
    answers.bbs_name = upper_case(ask_in_box(23, {"Enter the Name of your BBS"}, 12));
}

void ask_sysop_name(Answers& answers) {
    answers.sysop_first_name = ask_sysop_name_part("FIRST");
    answers.sysop_last_name = ask_sysop_name_part("LAST");
}

void ask_game_path(Answers& answers) {
    for (;;) {
        const std::string typed =
            ask_path_in_box(23, {"Enter the FULL Path where the files", "for VORLUND will be located."});
        if (is_writable_directory(typed)) {
            answers.game_path = game_path_of(typed);
            return;
        }
        show_answer_error(directory_unusable);
    }
}

// The BBS may make the node's folder later: it is not looked at.
void ask_door_sys_path(Answers& answers) {
    const std::string node_line = "DOOR.SYS is located for Node #" + std::to_string(answers.node_number);
    for (;;) {
        answers.door_sys_path =
            door_sys_path_of(ask_path_in_box(21, {"Enter the FULL Path where the file", node_line}));
        if (answers.door_sys_path.size() <= NodeConfigRecord::drop_file_path_width) return;
        show_answer_error(path_too_long);
    }
}

void ask_max_baud_rate(Answers& answers) {
    const std::string node_line = "your BBS Node #" + std::to_string(answers.node_number) + " operates at.";
    std::string speed;
    do {
        answers.typed_speed = ask_in_box(23, {"Enter the Maximun Baud Rate that", node_line}, 13);
        speed = without_commas(answers.typed_speed);
    } while (numeric_value(speed) < 1);
    answers.locked_dte_rate = locked_rate_for_max_speed(speed);
    if (answers.locked_dte_rate != "NO") ask_locked_dte_rate(answers);
}

void ask_locked_dte_rate(Answers& answers) {
    const std::string node = std::to_string(answers.node_number);
    std::string rate;
    do {
        draw_installer_box();
        write_lines_at(8, 21,
                       {"The following question deals with DTE.", "Communications between your Computer & ",
                        "Modem can be Locked at a rate that is", "set in your BBS Configuration. You will",
                        "need to know this rate for Node #" + node + " to", "answer the following question."});
        write_at(15, 21, "Press [C]ontinue [Q]uit Installation: ", Colour::Prompt);
        if (read_installer_key() != "C") quit_installer();
        const std::string node_line = "locked at for Node #" + node + " from your";
        rate = without_commas(
            ask_in_box(21, {"Enter the Baud Rate at which DTE is", node_line, "BBS Configuration."}, 14));
    } while (numeric_value(rate) < 1);
    answers.locked_dte_rate = locked_rate_of(rate);
}

}  // namespace vorlund::installer
