// The input routine's modes, as the caller types and sees them.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/e2e/door_visit.h"

namespace vorlund::door_e2e {
namespace {

using harness::Line;

struct InputCase {
    const char* name;
    // Passed to the visit as a word and also printed as the prompt, which is how the test finds
    // where the echo starts.
    const char* mode;
    std::string keys;
    std::string echo;     // the caller's bytes after the prompt
    std::string answer;   // as the fixture shows it: "<input_line> length escape"
};

void PrintTo(const InputCase& one, std::ostream* out) { *out << one.name; }

class door_read_input : public ::testing::TestWithParam<InputCase> {};

TEST_P(door_read_input, echoes_and_returns_the_answer) {
    const InputCase& input = GetParam();
    DoorVisit visit;
    auto& session = visit.start({"input", input.mode});
    const std::string prompt = std::string(input.mode) + "> ";
    // The keys are sent after the prompt has come, so that the echo lies between it and the
    // answer.
    ASSERT_TRUE(session.wait_for_caller(prompt)) << session.caller().dump();
    session.type_caller(input.keys);
    ASSERT_TRUE(session.wait_for_caller_bytes(input.answer + "\r\n")) << session.caller().dump();
    // Compares the raw bytes, erasures included, because on the screen a character typed and
    // rubbed out leaves no trace. The echo includes the line end where the mode writes one.
    EXPECT_EQ(visit.caller_bytes_between(prompt, input.answer + "\r\n"), input.echo);
    EXPECT_EQ(session.wait_for_exit(), 0);
}

// The longest answer the line mode keeps; its case types 260 letters, five more.
const std::string a255 = std::string(255, 'A');

// Echo and answer can differ. The line mode echoes 260 letters but keeps 255; raw echoes the 79th
// key, x, and ends there with 78 kept. A blank ends a raw line once 71 characters stand before it
// and is then left out of the answer; after 70 it is kept. The 40 characters of the more prompt
// take 40 erasures after Enter and 41 after N, which was echoed. Some literals are split because
// the next character is a hexadecimal digit and would join the escape.
INSTANTIATE_TEST_SUITE_P(
    modes, door_read_input,
    ::testing::Values(
        InputCase{"line_upper_cases_and_backspaces", "line", "abc\bd\r", "ABC" + erase + "D\r\n", "<ABD> 3 0"},
        InputCase{"line_backspace_on_empty_line_does_nothing", "line", "\b\bx\a\ay\r", "X" + erase + "Y\r\n",
                  "<Y> 1 0"},
        InputCase{"line_drops_control_keys", "line", "a\x01\x1b" "b\t\r", "AB\r\n", "<AB> 2 0"},
        InputCase{"line_delete_is_backspace", "line", "15\x7f" "0\x7f\x7f\x7f" "20\r",
                  "15" + erase + "0" + erase + erase + "20\r\n", "<20> 2 0"},
        InputCase{"line_keeps_255_characters", "line", std::string(260, 'a') + "\r", std::string(260, 'A') + "\r\n",
                  "<" + a255 + "> 255 0"},
        InputCase{"single_ignores_enter_and_blank", "single", "\r y", "Y\r\n", "<Y> 1 0"},
        InputCase{"single_takes_a_control_key", "single", "\x1b", "\x1b\r\n", "<^[> 1 0"},
        InputCase{"more_takes_n_and_erases_it", "more", "qyn", "N" + repeated(erase, 41), "<N> 1 0"},
        InputCase{"more_takes_enter_without_echo", "more", "x\r", repeated(erase, 40), "<^M> 1 0"},
        InputCase{"enter_only_ignores_other_keys", "enter", "abc \x1b\r", "\r\n", "<> 0 0"},
        InputCase{"raw_keeps_case_and_backspaces", "raw", "Ab\bc\r", "Ab" + erase + "c\r\n", "<Ac> 2 0"},
        InputCase{"raw_blank_after_71_characters_ends_the_line", "raw", std::string(71, 'w') + " more",
                  std::string(71, 'w') + " \r\n", "<" + std::string(71, 'w') + "> 71 0"},
        InputCase{"raw_blank_after_70_characters_is_kept", "raw", std::string(70, 'w') + " \r",
                  std::string(70, 'w') + " \r\n", "<" + std::string(70, 'w') + " > 71 0"},
        InputCase{"raw_key_after_78_characters_ends_the_line", "raw", std::string(78, 'z') + "xy",
                  std::string(78, 'z') + "x\r\n", "<" + std::string(78, 'z') + "> 78 0"},
        InputCase{"raw_escape_ends_without_a_line_end", "raw", "Hello\x1b", "Hello", "<Hello> 5 1"},
        InputCase{"raw_cursor_key_is_one_ignored_key", "raw", "ab\x1b[Dc\r", "abc\r\n", "<abc> 3 0"},
        InputCase{"raw_application_cursor_key_is_ignored", "raw", "ab\x1bOAc\r", "abc\r\n", "<abc> 3 0"},
        InputCase{"raw_function_key_with_parameters_is_ignored", "raw", "a\x1b[1;5C\x1b[15~b\r", "ab\r\n",
                  "<ab> 2 0"},
        InputCase{"raw_escape_before_other_text_still_ends", "raw", "Hi\x1bthere", "Hi", "<Hi> 2 1"},
        InputCase{"raw_delete_is_backspace", "raw", "Ab\x7f\x7f\x7f" "cd\r", "Ab" + erase + erase + "cd\r\n",
                  "<cd> 2 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Keys of a message editor that are no text: typed on the sysop's keyboard
// and on the caller's line, they must neither end the message nor leak into
// it.

enum class Side { local, line };

struct EditorKeyCase {
    const char* name;
    // Where the keys are typed; echo and answer are read on the caller's line in both cases.
    Side side;
    std::string keys;
    std::string echo;     // the caller's bytes after the prompt
    std::string answer;
};

void PrintTo(const EditorKeyCase& one, std::ostream* out) { *out << one.name; }

class door_editor_keys : public ::testing::TestWithParam<EditorKeyCase> {};

TEST_P(door_editor_keys, are_one_ignored_key) {
    const EditorKeyCase& input = GetParam();
    DoorVisit visit;
    auto& session = visit.start({"input", "raw"});
    const std::string prompt = "raw> ";
    // Both prompts are awaited, since the keys may go to either side and the two screens need not
    // be ready together.
    ASSERT_TRUE(session.wait_for_local(prompt)) << session.local().dump();
    ASSERT_TRUE(session.wait_for_caller(prompt)) << session.caller().dump();
    if (input.side == Side::local) {
        session.type_local(input.keys);
    } else {
        session.type_caller(input.keys);
    }
    ASSERT_TRUE(session.wait_for_caller_bytes(input.answer + "\r\n")) << session.caller().dump();
    EXPECT_EQ(visit.caller_bytes_between(prompt, input.answer + "\r\n"), input.echo);
    EXPECT_EQ(session.wait_for_exit(), 0);
}

// ESC [ and 17 parameter bytes before the final byte: 20 bytes.
const std::string long_sequence = "\x1b[1;2;3;4;5;6;7;8;9~";
// Keys of three and five bytes in a row; a routine that dropped just the escape byte would leave
// letters, digits and tildes in the message.
const std::string function_keys = "\x1bOP\x1b[15~\x1b[24~";

// The sides differ in one point. On the sysop's keyboard an escape with a letter right behind it
// is an Alt key and is ignored, so "ab", Alt-x, "c", Alt-Y gives <abc>. On the line the same bytes
// are the escape key and then text, so "Hi" ends there with the escape flag at 1. A lone escape
// ends the message on both.
INSTANTIATE_TEST_SUITE_P(
    keys, door_editor_keys,
    ::testing::Values(
        EditorKeyCase{"local_shift_tab", Side::local, "ab\x1b[Zc\r", "abc\r\n", "<abc> 3 0"},
        EditorKeyCase{"local_alt_letter", Side::local, "ab\x1bxc\x1bY\r", "abc\r\n", "<abc> 3 0"},
        EditorKeyCase{"local_unknown_sequence", Side::local, "a\x1b[99~\x1b[[Zb\r", "ab\r\n", "<ab> 2 0"},
        EditorKeyCase{"local_function_keys", Side::local, "a" + function_keys + "b\r", "ab\r\n", "<ab> 2 0"},
        EditorKeyCase{"local_20_byte_sequence", Side::local, "a" + long_sequence + "b\r", "ab\r\n", "<ab> 2 0"},
        EditorKeyCase{"local_lone_escape_ends", Side::local, "Hello\x1b", "Hello", "<Hello> 5 1"},
        EditorKeyCase{"line_shift_tab", Side::line, "ab\x1b[Zc\r", "abc\r\n", "<abc> 3 0"},
        EditorKeyCase{"line_function_keys", Side::line, "a" + function_keys + "b\r", "ab\r\n", "<ab> 2 0"},
        EditorKeyCase{"line_20_byte_sequence", Side::line, "a" + long_sequence + "b\r", "ab\r\n", "<ab> 2 0"},
        EditorKeyCase{"line_lone_escape_ends", Side::line, "Hello\x1b", "Hello", "<Hello> 5 1"},
        EditorKeyCase{"line_escape_then_y_ends", Side::line, "Hi\x1bY", "Hi", "<Hi> 2 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(door_input, answers_in_turn_on_both_screens) {
    DoorVisit visit;
    // Two modes after "input" make two questions, one after the other in the same visit.
    auto& session = visit.start({"input", "single", "line"});
    ASSERT_TRUE(session.wait_for_caller("single> ")) << session.caller().dump();
    session.type_caller("y");
    ASSERT_TRUE(session.wait_for_caller("line> ")) << session.caller().dump();
    EXPECT_EQ(session.caller().row(1), "single> Y");
    EXPECT_EQ(session.caller().row(2), "<Y> 1 0");
    ASSERT_TRUE(session.wait_for_local("line> ")) << session.local().dump();
    EXPECT_EQ(session.local().row(1), "single> Y");
    EXPECT_EQ(session.local().row(2), "<Y> 1 0");
    session.type_caller("go");
    // The letters come from the caller and the Enter from the sysop, as both keyboards feed one
    // line. Waiting for GO here keeps the Enter from overtaking the letters.
    ASSERT_TRUE(session.wait_for_local("line> GO")) << session.local().dump();
    session.type_local("\r");
    ASSERT_TRUE(session.wait_for_caller("<GO> 2 0")) << session.caller().dump();
    EXPECT_EQ(session.wait_for_exit(), 0);
}

TEST(door_input, f8_on_the_local_keyboard_is_the_escape_key) {
    DoorVisit visit;
    auto& session = visit.start({"input", "raw"});
    ASSERT_TRUE(session.wait_for_local("raw> ")) << session.local().dump();
    session.type_local("hi");
    // Makes sure both letters have been taken before F8 ends the line; the answer then carries the
    // flag 1, as for an escape typed by the caller.
    ASSERT_TRUE(session.wait_for_caller("raw> hi")) << session.caller().dump();
    session.press_f8();
    ASSERT_TRUE(session.wait_for_caller("<hi> 2 1")) << session.caller().dump();
    EXPECT_EQ(session.wait_for_exit(), 0);
}

}  // namespace
}  // namespace vorlund::door_e2e
