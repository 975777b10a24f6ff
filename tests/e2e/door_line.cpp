// The caller's line and the sysop's terminal as they really behave: a telnet
// client's Enter, a line held with XOFF, a sysop's terminal that freezes or
// closes, the signals that end a door, and a port that does not open.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <optional>
#include <ostream>

#include "tests/e2e/door_visit.h"

namespace vorlund::door_e2e {
namespace {

using namespace std::chrono_literals;
using harness::FakeTime;
using harness::Line;

const std::string force_off_line = "Sysop has requested that you return to VORLUND TEST BBS";
const std::string xoff = "\x13";

// ---------------------------------------------------------------------------
// Enter from a telnet client.

struct EnterCase {
    const char* name;
    std::string line_answer;        // typed at the line prompt
    std::string before_the_key;     // typed at the one-key prompt, before "y"
};

void PrintTo(const EnterCase& one, std::ostream* out) { *out << one.name; }

class door_telnet_enter : public ::testing::TestWithParam<EnterCase> {};

TEST_P(door_telnet_enter, leaves_nothing_for_the_next_one_key_prompt) {
    DoorVisit visit;
    auto& session = visit.start({"input", "line", "single"});
    ASSERT_TRUE(session.wait_for_caller("line> ")) << session.caller().dump();
    session.type_caller(GetParam().line_answer);
    ASSERT_TRUE(session.wait_for_caller("single> ")) << session.caller().dump();
    session.type_caller(GetParam().before_the_key + "y");
    ASSERT_TRUE(session.wait_for_caller_bytes("<Y> 1 0\r\n")) << session.caller().dump();
    EXPECT_EQ(visit.caller_bytes_between("single> ", "<Y>"), "Y\r\n");
    EXPECT_TRUE(session.caller().contains("<ABC> 3 0")) << session.caller().dump();
    EXPECT_EQ(session.wait_for_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    line_ends, door_telnet_enter,
    ::testing::Values(EnterCase{"cr_lf", "abc\r\n", ""}, EnterCase{"cr_nul", std::string("abc\r\0", 5), ""},
                      EnterCase{"lf_in_a_later_packet", "abc\r", "\n"},
                      EnterCase{"nul_in_a_later_packet", "abc\r", std::string(1, '\0')}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A caller who holds XOFF, or whose client stops reading, while the door
// has output for them.

enum class HeldLineEnd { f10, sigterm, nothing };

struct HeldLineCase {
    const char* name;
    Line line;   // com1: held with XOFF; stdio: no longer read
    HeldLineEnd end;
    std::optional<FakeTime> clock;
    NationAfter nation;
    bool force_off_message;
};

void PrintTo(const HeldLineCase& one, std::ostream* out) { *out << one.name; }

class door_held_line : public ::testing::TestWithParam<HeldLineCase> {};

TEST_P(door_held_line, still_ends_the_visit) {
    const HeldLineCase& held = GetParam();
    DoorVisit visit(harness::DoorSys{}.set(21, "0"));
    visit.place_lock();
    visit.place_nation();
    auto& session = visit.start({"flood", "2000", "lock", "nation", "turn"}, node_config, held.line, held.clock);
    ASSERT_TRUE(session.wait_for_caller("Go: ")) << session.caller().dump();
    if (held.line == Line::com1) {
        session.type_caller(xoff + "g");
    } else {
        session.freeze_line();
        session.type_caller("g");
    }
    session.pump_for(300ms);
    ASSERT_TRUE(session.running());
    ASSERT_EQ(session.caller_bytes().find("Command: "), std::string::npos);
    if (held.end == HeldLineEnd::f10) session.press_f10();
    if (held.end == HeldLineEnd::sigterm) session.terminate();
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_FALSE(visit.dir.exists(lock_file));
    expect_nation(visit, held.nation);
    EXPECT_EQ(session.local().contains(force_off_line), held.force_off_message) << session.local().dump();
    EXPECT_EQ(session.caller_bytes().find("Command: "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    ends, door_held_line,
    ::testing::Values(
        HeldLineCase{"f10_forces_the_caller_off", Line::com1, HeldLineEnd::f10, std::nullopt, {3, 100}, true},
        HeldLineCase{"sigterm_is_a_carrier_loss", Line::com1, HeldLineEnd::sigterm, std::nullopt, {0, 555}, false},
        // Three minutes pass in three seconds.
        HeldLineCase{"three_minutes_without_a_byte_taken_are_a_carrier_loss", Line::com1, HeldLineEnd::nothing,
                     FakeTime("+0", "x60"), {0, 555}, false},
        HeldLineCase{"stdio_client_that_stops_reading_is_a_carrier_loss", Line::stdio, HeldLineEnd::nothing,
                     FakeTime("+0", "x60"), {0, 555}, false},
        HeldLineCase{"stdio_client_that_stops_reading_still_takes_sigterm", Line::stdio, HeldLineEnd::sigterm,
                     std::nullopt, {0, 555}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The sysop's terminal during a caller's visit.

enum class ConsoleFault { freezes, closes };

struct ConsoleCase {
    const char* name;
    ConsoleFault fault;
};

void PrintTo(const ConsoleCase& one, std::ostream* out) { *out << one.name; }

class door_sysop_terminal : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(door_sysop_terminal, that_fails_leaves_the_caller_playing) {
    DoorVisit visit(harness::DoorSys{}.set(21, "0"));
    visit.place_lock();
    visit.place_nation();
    // Faster time, so that the frozen terminal is given up in half a second.
    auto& session = visit.start({"flood", "300", "lock", "nation", "turn"}, node_config, Line::com1,
                                FakeTime("+0", "x10"));
    ASSERT_TRUE(session.wait_for_caller("Go: ")) << session.caller().dump();
    if (GetParam().fault == ConsoleFault::freezes) {
        session.freeze_console();
    } else {
        session.close_console();
    }
    // The screen scrolls at every line: far more than a terminal buffers.
    session.type_caller("g");
    ASSERT_TRUE(session.wait_for_caller("Command: ")) << session.caller().dump();
    session.type_caller("done\r");
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_TRUE(session.caller().contains(closing_line)) << session.caller().dump();
    EXPECT_FALSE(visit.dir.exists(lock_file));
    // The normal exit saved the nation; a carrier loss would have taken the turn.
    expect_nation(visit, {3, 555});
}

INSTANTIATE_TEST_SUITE_P(faults, door_sysop_terminal,
                         ::testing::Values(ConsoleCase{"stops_reading", ConsoleFault::freezes},
                                           ConsoleCase{"closes", ConsoleFault::closes}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(door_sysop_terminal, that_closes_ends_a_local_visit_as_a_carrier_loss) {
    DoorVisit visit;
    visit.place_lock();
    visit.place_nation();
    auto& session = visit.start({"wait", "lock", "nation", "turn"}, "/L", Line::none);
    ASSERT_TRUE(session.wait_for_local("Command: ")) << session.local().dump();
    session.close_console();
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_FALSE(visit.dir.exists(lock_file));
    expect_nation(visit, {0, 555});
}

// ---------------------------------------------------------------------------
// Signals.

struct SignalCase {
    const char* name;
    int signal_number;
};

void PrintTo(const SignalCase& one, std::ostream* out) { *out << one.name; }

class door_end_signal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(door_end_signal, ends_as_a_carrier_loss_and_restores_the_terminal) {
    DoorVisit visit;
    visit.place_lock();
    visit.place_nation();
    auto& session = visit.start({"wait", "lock", "nation", "turn"});
    ASSERT_TRUE(session.wait_for_caller("Command: ")) << session.caller().dump();
    session.send_signal(GetParam().signal_number);
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_FALSE(visit.dir.exists(lock_file));
    expect_nation(visit, {0, 555});
    // Colours reset and the cursor shown again: the terminal was given back.
    EXPECT_TRUE(session.local_bytes().ends_with("\x1b[0m\x1b[?25h"));
}

INSTANTIATE_TEST_SUITE_P(signals, door_end_signal,
                         ::testing::Values(SignalCase{"sigint", SIGINT}, SignalCase{"sigquit", SIGQUIT},
                                           SignalCase{"sigterm", SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A port that cannot be opened.

struct PortCase {
    const char* name;
    std::string device;   // where COM1 points
    std::string reason;
};

void PrintTo(const PortCase& one, std::ostream* out) { *out << one.name; }

class door_port : public ::testing::TestWithParam<PortCase> {};

TEST_P(door_port, that_does_not_open_is_named_and_ends_as_a_carrier_loss) {
    const PortCase& port = GetParam();
    DoorVisit visit;
    visit.place_lock();
    visit.place_nation();
    std::filesystem::create_symlink(port.device, visit.dir.file("COM1"));
    auto& session = visit.start({"wait", "lock", "nation", "turn"}, node_config, Line::none);
    ASSERT_EQ(session.wait_for_exit(), 0);
    const std::string message = "Cannot open " + visit.dir.file("COM1") + " (" + port.device + "): " + port.reason;
    // Standard error, which is the console's terminal here, before the local
    // screen is drawn; and the local screen, which keeps it.
    EXPECT_LT(session.local_bytes().find(message), session.local_bytes().find("\x1b")) << session.local_bytes();
    // The device's full name may take the message past the first row.
    EXPECT_TRUE((session.local().row(1) + session.local().row(2)).starts_with(message)) << session.local().dump();
    EXPECT_FALSE(session.local().contains("Command: ")) << session.local().dump();
    EXPECT_FALSE(visit.dir.exists(lock_file));
    expect_nation(visit, {0, 555});
}

INSTANTIATE_TEST_SUITE_P(
    devices, door_port,
    ::testing::Values(PortCase{"missing_device", "/nonexistent/ttyS9", "No such file or directory"},
                      PortCase{"a_directory", "/tmp", "Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Nodes whose DOOR.SYS all name COM1, as most Linux BBSes write it.

// Node n: its DOOR.SYS in the folder "node<n>" and "_ZOLT<n>.CFG" naming it.
std::filesystem::path place_node(const harness::GameDir& dir, int node) {
    const std::filesystem::path folder = dir.path() / ("node" + std::to_string(node));
    std::filesystem::create_directory(folder);
    harness::NodeConfig config;
    config.drop_file_path = (folder / "DOOR.SYS").string();
    dir.write_node_config("_ZOLT" + std::to_string(node) + ".CFG", config);
    dir.write_door_sys(*config.drop_file_path,
                       harness::DoorSys{}.set(4, std::to_string(node)).set(10, "CALLER " + std::to_string(node)));
    return folder;
}

harness::SessionOptions node_visit(int node, Line line) {
    harness::SessionOptions options;
    options.program = harness::bin_program("door_fixture").string();
    options.arguments = {"input", "_ZOLT" + std::to_string(node) + ".CFG", "line"};
    options.line = line;
    return options;
}

TEST(door_nodes, each_take_the_device_beside_their_own_door_sys) {
    harness::GameDir dir;
    place_node(dir, 1);
    const std::filesystem::path node2 = place_node(dir, 2);
    // Left from an older installation: it would serve both nodes at once.
    std::filesystem::create_symlink("/nonexistent/ttyS9", dir.file("COM1"));
    const std::string stray_line = dir.file("COM1") + " is not used: this node's line is ";

    harness::Session on_stdio(dir, node_visit(1, Line::stdio));
    harness::SessionOptions device = node_visit(2, Line::com1);
    device.com1_folder = node2;
    harness::Session on_device(dir, device);

    ASSERT_TRUE(on_stdio.wait_for_caller("line> ")) << on_stdio.caller().dump();
    ASSERT_TRUE(on_device.wait_for_caller("line> ")) << on_device.caller().dump();
    on_stdio.type_caller("one\r");
    on_device.type_caller("two");
    // The device's console is the sysop's screen of node 2 alone.
    ASSERT_TRUE(on_device.wait_for_local("line> TWO")) << on_device.local().dump();
    on_device.type_caller("\r");
    ASSERT_TRUE(on_stdio.wait_for_caller("<ONE> 3 0")) << on_stdio.caller().dump();
    ASSERT_TRUE(on_device.wait_for_caller("<TWO> 3 0")) << on_device.caller().dump();
    EXPECT_EQ(on_stdio.wait_for_exit(), 0);
    EXPECT_EQ(on_device.wait_for_exit(), 0);
    EXPECT_FALSE(on_device.caller().contains("ONE")) << on_device.caller().dump();
    EXPECT_FALSE(on_stdio.caller().contains("TWO")) << on_stdio.caller().dump();

    // One line on standard error each: the caller's line for the node on
    // stdio, the console's terminal for the other.
    EXPECT_NE(on_stdio.caller_bytes().find(stray_line + (dir.path() / "node1" / "COM1").string() +
                                           ", beside its DOOR.SYS"),
              std::string::npos)
        << on_stdio.caller_bytes();
    EXPECT_NE(on_device.local_bytes().find(stray_line + (node2 / "COM1").string() + ", beside its DOOR.SYS"),
              std::string::npos)
        << on_device.local_bytes();
}

TEST(door_nodes, a_device_in_the_game_directory_beside_door_sys_is_the_line) {
    DoorVisit visit;
    auto& session = visit.start({"input", "line"});
    ASSERT_TRUE(session.wait_for_caller("line> ")) << session.caller().dump();
    session.type_caller("x\r");
    ASSERT_TRUE(session.wait_for_caller("<X> 1 0")) << session.caller().dump();
    EXPECT_EQ(session.wait_for_exit(), 0);
    EXPECT_EQ(session.local_bytes().find("is not used"), std::string::npos) << session.local_bytes();
}

}  // namespace
}  // namespace vorlund::door_e2e
