// The confirmation of a node's answers and the files written for it.
#include "installer/installer.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/wait.h"

namespace vorlund::installer {
namespace {

constexpr double installing_pause_seconds = 2;

void wait_for_enter(int row, int column) {
    write_at(row, column, "Press ENTER to continue", Colour::Prompt);
    read_installer_line();
}

// Text from `column` to the box's edge: a longer text shows its end.
void write_in_box(int row, int column, std::string_view text) {
    write_at(row, column, field_view(text, static_cast<std::size_t>(box_inside_end - column + 1)), Colour::Answer);
}

// Label in yellow, value in white.
void write_labelled(int row, int column, std::string_view label, std::string_view value) {
    write_at(row, column, label, Colour::Prompt);
    write_in_box(row, column + static_cast<int>(label.size()), value);
}

}  // namespace

bool confirm_and_write_node_config(const Answers& answers) {
    draw_installer_box();
    write_labelled(9, 21, "BBS  : ", answers.bbs_name);
    write_labelled(10, 21, "Type : ", host_type_name(answers.host_bbs_code));
    write_labelled(11, 21, "Sysop: ", answers.sysop_first_name + " " + answers.sysop_last_name);
    write_labelled(12, 21, "Path : ", answers.door_sys_path);
    write_labelled(13, 21, "Baud : ", answers.typed_speed);
    if (answers.locked_dte_rate != "NO") write_labelled(13, 37, "DTE Locked at: ", answers.locked_dte_rate);
    write_at(14, 21, "Is this correct for Node #" + std::to_string(answers.node_number) + "? [Y/N] ", Colour::Prompt);
    if (read_installer_key() != "Y") return false;

    draw_installer_box();
    write_at(11, 25, "Installing Configuration File", Colour::Prompt);
    platform::pause_seconds(installing_pause_seconds);
    const auto record = node_config_record(answers).to_bytes();
    platform::write_file_atomic(answers.game_directory() + node_config_name(answers.node_number),
                                std::string_view(reinterpret_cast<const char*>(record.data()), record.size()));
    return true;
}

void write_sample_script(const Answers& answers) {
    const std::string name = script_name(answers.node_number);
    draw_installer_box();
    write_lines_at(8, 21,
                   {"The following is a Sample Shell Script", "file that will be created as " + name,
                    "and will need to be renamed and moved", "to the directory that you specified for",
                    "DOORS in your BBS Configuration. The", "name of this file depends on which BBS",
                    "Software you are curently running on."});
    wait_for_enter(15, 28);

    const std::vector<std::string> lines = script_lines(answers);
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    platform::write_file_atomic(answers.game_directory() + name, script, true);

    draw_installer_box();
    int row = 9;
    for (const std::string& line : lines) write_in_box(row++, 25, line);
    wait_for_enter(15, 28);
}

void write_data_path_file(const Answers& answers) {
    platform::write_lines_atomic(answers.game_directory() + "_ZOLT.PAT", {answers.game_directory()});
}

}  // namespace vorlund::installer
