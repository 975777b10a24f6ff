// One pass of the installer: node 1 with every question, the further nodes
// with their own two; an answer set refused at its confirmation starts again
// at node 1 with every question.
#include "installer/installer.h"

namespace vorlund::installer {
namespace {

// Every question, for node 1.
Answers ask_installation_details(float node_count) {
    Answers answers;
    answers.node_count = node_count;
    ask_host_bbs_software(answers);
    ask_bbs_name(answers);
    ask_sysop_name(answers);
    ask_game_path(answers);
    ask_door_sys_path(answers);
    ask_max_baud_rate(answers);
    return answers;
}

// The nodes from 1 on; false when a confirmation was refused.
bool install_nodes(Answers& answers) {
    for (;;) {
        if (!confirm_and_write_node_config(answers)) return false;
        write_sample_script(answers);
        ++answers.node_number;
        if (answers.node_number > answers.node_count) return true;
        ask_door_sys_path(answers);
        ask_max_baud_rate(answers);
    }
}

}  // namespace

void installer_main() {
    draw_background();
    draw_installer_box();
    const float node_count = ask_node_count();
    for (;;) {
        Answers answers = ask_installation_details(node_count);
        if (install_nodes(answers)) {
            write_data_path_file(answers);
            quit_installer();
        }
    }
}

}  // namespace vorlund::installer
