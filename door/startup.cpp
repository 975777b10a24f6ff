// Turning the start parameter into a running door: local or remote visit,
// node configuration, drop file, the caller's line, time limit and colours.
#include <sys/stat.h>

#include <cstdio>

#include "common/numbers.h"
#include "common/text.h"
#include "door/door.h"
#include "door/visit_clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/serial.h"

namespace vorlund {
namespace {

constexpr std::size_t drop_file_lines = 80;
constexpr double longest_visit_seconds = 2400;

// Each node's caller has a device of its own: COM<n> lives beside the
// node's DOOR.SYS, since most BBSes name the same port on every node.
std::string drop_file_folder(const std::string& drop_file_path) {
    const std::string folder = platform::parent_folder(drop_file_path);
    return folder.empty() ? "." : folder;
}

// A device left in the game directory would serve every node at once; it is
// not used, and the BBS's log is told where it belongs.
void warn_of_shared_device(const std::string& data_path, const std::string& node_folder, int port) {
    const std::string game_folder = data_path.empty() ? "." : data_path;
    const std::string stray = platform::serial_device(game_folder, port);
    struct stat status {};
    if (::lstat(stray.c_str(), &status) != 0) return;
    if (platform::same_file_or_folder(game_folder, node_folder)) return;
    std::fprintf(stderr, "%s is not used: this node's line is %s, beside its DOOR.SYS\n", stray.c_str(),
                 platform::serial_device(node_folder, port).c_str());
}

}  // namespace

Door::Door(Visit& visit) : visit(visit) { text_lines.resize(1); }

std::string Door::drop_line(int n) const {
    if (n < 1 || static_cast<std::size_t>(n) >= drop_lines.size()) return {};
    return drop_lines[static_cast<std::size_t>(n)];
}

void Door::door_startup() {
    const std::string& start = visit.state.start_parameter;
    const bool sysop_visit = start == "/L";
    const bool named_visit = !sysop_visit && start.starts_with('*');
    if (sysop_visit) {
        drop_lines[10] = "SYSOP";
        user_name = "SYSOP";
        bbs_sysop_name = "SYSOP";
    }
    if (named_visit) {
        drop_lines[10] = start.substr(1);
        user_name = drop_lines[10];
    }
    if (sysop_visit || named_visit) {
        local_mode = true;
        platform::serial_set_carrier_watch(0);
        drop_lines[3] = "8";
        speed_text = "Local";
        drop_lines[18] = "9999";
        bbs_name = "DOS";
        drop_lines[20] = "GR";
        if (visit.resume_flag == 0) visit.state.graphics_mode = "GR";
    } else {
        read_node_config();
        // A sysop known by one name leaves the last name empty.
        bbs_sysop_name = node_config.sysop_last_name.empty()
                             ? node_config.sysop_first_name
                             : node_config.sysop_first_name + " " + node_config.sysop_last_name;
        read_drop_file();
        if (node_config.host_bbs_code == 2) read_chain_file();
        user_name = drop_line(10);
        if (drop_line(1) == "COM0:") {
            local_mode = true;
            speed_text = "Local";
        } else {
            open_caller_line();
        }
    }
    // A line on standard input and output leaves the console no terminal.
    line_on_stdio_ = platform::serial_uses_stdio();
    if (!line_on_stdio_) platform::console::attach_terminal();
    if (!local_mode) platform::serial_set_carrier_watch(2);
    // No caller can be reached on a port that does not open.
    if (!platform::serial_open_error().empty()) carrier_lost();
    if (visit.resume_flag == 0) {
        set_time_limit();
        visit.state.graphics_mode = drop_line(20);
    }
    if (drop_line(20) != "NG") visit.state.graphics_mode = "GR";
    if (visit.state.graphics_mode == "GR") {
        set_ansi_colours();
    } else {
        set_plain_colours();
    }
}

void Door::read_node_config() {
    // Only read: the sysop may well have made it read-only.
    platform::RecordFile file(visit.data_file(visit.state.start_parameter), NodeConfigRecord::size,
                              platform::Access::read_only);
    std::array<std::uint8_t, NodeConfigRecord::size> record{};
    file.read(1, record);
    node_config = NodeConfigRecord::from_bytes(record);
    bbs_name = node_config.bbs_name;
}

void Door::read_drop_file() {
    // Linux BBSes end the lines with a line feed alone.
    const auto lines = platform::read_lines(node_config.drop_file_path, true);
    for (std::size_t n = 1; n <= lines.size() && n <= drop_file_lines; ++n) drop_lines[n] = lines[n - 1];
}

void Door::read_chain_file() {
    const std::string& drop_path = node_config.drop_file_path;
    const std::string drop_name = "DOOR.SYS";
    if (drop_path.size() < drop_name.size()) {
        fail(Failure::IllegalArgument, "drop file path too short for CHAIN.TXT: " + drop_path);
    }
    const std::string path = drop_path.substr(0, drop_path.size() - drop_name.size()) + "CHAIN.TXT";
    const auto lines = platform::read_lines(path, true);
    if (lines.size() < 3) fail(Failure::InputPastEndOfFile, "input past end of " + path);
    drop_lines[36] = lines[1];
    drop_lines[10] = lines[2];
}

void Door::open_caller_line() {
    const float port = numeric_value(mid(drop_line(1), 4, 1));
    float speed = numeric_value(drop_line(2));
    speed_text = drop_line(2);
    node_config.locked_dte_rate = upper_case(node_config.locked_dte_rate);
    if (node_config.locked_dte_rate != "NO") speed = numeric_value(node_config.locked_dte_rate);
    const float data_bits = numeric_value(left(drop_line(3), 1));
    const int parity = data_bits == 7 ? 1 : 0;
    constexpr int both_flow_controls = 3;
    constexpr int uart_driver = 0;
    std::int16_t interrupt_line = 0;
    const std::string node_folder = drop_file_folder(node_config.drop_file_path);
    if (visit.resume_flag == 0) warn_of_shared_device(visit.data_path, node_folder, round_even(port));
    if (platform::serial_open(round_even(port), interrupt_line, round_even(data_bits), parity, round_even(speed),
                              both_flow_controls, uart_driver, node_folder) != 0) {
        // The BBS's log is told before the local screen takes the terminal.
        std::fprintf(stderr, "%s\n", platform::serial_open_error().c_str());
    }
}

void Door::set_time_limit() {
    const float seconds_left = numeric_value(drop_line(18));
    visit.state.logoff_time =
        visit_clock::time_of_day_in(seconds_left > longest_visit_seconds ? longest_visit_seconds : seconds_left - 1);
}

}  // namespace vorlund
