// A caller who hangs up in a phase of the turn, or a signal that ends the
// visit, forfeits the turn, and the visit ends there.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "tests/e2e/phase_visit.h"

namespace vorlund::harness::phase_test {
namespace {

struct HangUpCase {
    const char* name;
    const char* program;
    const char* prompt;   // the phase's first
    const char* next;     // the program it would hand over to
};

void PrintTo(const HangUpCase& one, std::ostream* out) { *out << one.name; }

class phase_hang_up : public ::testing::TestWithParam<HangUpCase> {};

TEST_P(phase_hang_up, spends_the_turn_and_keeps_nothing_else) {
    const HangUpCase& c = GetParam();
    PhaseVisit visit;
    visit.stand_in(c.next);
    auto session = visit.start(c.program);
    const std::string visit_state = visit.dir.read_file("_ZOLT.TMP");
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(c.prompt));
    session->hang_up();
    EXPECT_EQ(session->wait_for_exit(), 0);

    PlayerRecord expected = visit.own();
    expected.turns_left = 0;
    EXPECT_EQ(visit.saved().to_bytes(), expected.to_bytes());
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
    EXPECT_EQ(visit.dir.read_file("_ZOLT.TMP"), visit_state);
    EXPECT_EQ(visit.dir.read_lines("_ZOLT.NWS"), visit.game.news);
    EXPECT_FALSE(visit.dir.exists("handed.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    phases, phase_hang_up,
    ::testing::Values(HangUpCase{"budget", "ZOLT-1.OVL", "Enter NEW Rate (1-4) or (0=Done): ", "ZOLT-2.OVL"},
                      HangUpCase{"implementation", "ZOLT-2.OVL", "Implement Which # (0=None, ?=Help): ",
                                 "ZOLT-3.OVL"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A signal that comes while a hand-over writes its files and starts the next
// program. strace holds the rename that puts _ZOLT.TMP in place, so that
// the signal is sure to come in that moment.

std::optional<std::string> strace_program() {
    for (const char* path : {"/usr/bin/strace", "/bin/strace"}) {
        if (std::filesystem::exists(path)) return path;
    }
    return std::nullopt;
}

// The program strace started, once it runs.
pid_t traced_child(pid_t strace) {
    std::ifstream children("/proc/" + std::to_string(strace) + "/task/" + std::to_string(strace) + "/children");
    pid_t child = -1;
    children >> child;
    return child;
}

// The hand-over's temporary _ZOLT.TMP, written and waiting to be renamed.
bool visit_state_waits_for_its_rename(const GameDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().filename().string().starts_with("_ZOLT.TMP.")) return true;
    }
    return false;
}

struct SignalCase {
    const char* name;
    int number;
};

void PrintTo(const SignalCase& one, std::ostream* out) { *out << one.name; }

class phase_hand_over_signal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(phase_hand_over_signal, that_comes_while_the_files_are_written_ends_the_visit) {
    const auto strace = strace_program();
    if (!strace) GTEST_SKIP() << "strace is needed to hold the hand-over";
    PhaseVisit visit;
    visit.stand_in("ZOLT-4.OVL");
    SessionOptions options = visit.options("ZOLT-2.OVL");
    // Every rename is held, whichever of them the programs make before the
    // one of _ZOLT.TMP; the test waits for that one.
    const std::string renames = "rename,renameat,renameat2";
    options.arguments = {"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + renames,
                         "-e", "inject=" + renames + ":delay_enter=1500000:when=1+", "--", "./ZOLT-2.OVL", "1",
                         "_ZOLT1.CFG"};
    options.program = *strace;
    // strace's delay needs the real clock (libfaketime would be preloaded
    // into strace too); the visit's time limit is then an hour from now.
    options.fake_time.reset();
    hub_test::HandedState state;
    state.logoff_time = static_cast<float>(std::min(86399L, std::time(nullptr) % 86400 + 3600));
    visit.dir.write_file("_ZOLT.TMP", state.text());
    Session session(visit.dir, options);
    CallerLine caller(session);
    ASSERT_TRUE(caller.sees("Implement Which # (0=None, ?=Help): "));
    caller.types("0");
    ASSERT_TRUE(session.wait_until([&] { return visit_state_waits_for_its_rename(visit.dir); }));
    const pid_t program = traced_child(session.pid());
    ASSERT_GT(program, 0);
    ASSERT_EQ(::kill(program, GetParam().number), 0);

    // The attack phase took the signal over and ended the visit there.
    EXPECT_EQ(session.wait_for_exit(), 0) << session.caller().dump();
    EXPECT_FALSE(visit.dir.exists("handed.txt")) << "the world news phase never started";
    EXPECT_FALSE(visit.dir.exists("_ZOLT.XYZ"));
    EXPECT_EQ(visit.saved().turns_left, 0) << "the visit ended in a turn";
}

INSTANTIATE_TEST_SUITE_P(signals, phase_hand_over_signal,
                         ::testing::Values(SignalCase{"terminate", SIGTERM}, SignalCase{"hang_up", SIGHUP},
                                           SignalCase{"interrupt", SIGINT}, SignalCase{"quit", SIGQUIT}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sysop's terminal is no hang-up of a caller on a port of his own, also
// not once the hand-over has closed that port.
TEST(phase_hand_over, goes_on_for_a_caller_whose_sysop_closed_his_terminal) {
    PhaseVisit visit;
    visit.stand_in("ZOLT-4.OVL");
    auto session = visit.start("ZOLT-2.OVL");
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees("Implement Which # (0=None, ?=Help): "));
    session->close_console();
    caller.types("0");
    EXPECT_EQ(session->wait_for_exit(), 0);
    EXPECT_EQ(visit.dir.read_file("handed.txt"), "1\n_ZOLT1.CFG\n") << "the attack phase handed over in turn";
    EXPECT_EQ(visit.saved().turns_left, 4);
}

}  // namespace
}  // namespace vorlund::harness::phase_test
