// Paging: the More prompt on both screens and its answers.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/e2e/door_visit.h"

namespace vorlund::door_e2e {
namespace {

using harness::DoorSys;
using harness::Line;

// Runs the fixture's "more" scenario in whole visits and checks where output stops for the prompt,
// which bytes an answer sends back and what both screens then show. A test starts a DoorVisit,
// waits for the prompt before it sends a key, and ends the visit with "x" at "Done:". Screen
// checks see only what is still displayed, while the caller's raw bytes also keep prompts that
// were erased since. Colour codes can split the prompt in those bytes, so searches there use
// "More: [" or "]? " instead of the whole text.
const std::string more_prompt = "More: [N]onstop, [S]top, [ENTER]? ";

struct MoreAnswer {
    // Becomes part of the test's name, so only letters, digits and underscores will do.
    const char* name;
    const char* keys;
    std::string echo;   // what the caller receives after the prompt
    // Compared as text, exactly as the fixture prints it: 0 after Enter, 1 after N, .1 after S.
    const char* page_mode;
};

// GoogleTest finds this by argument type; without it a failure would show the case as raw bytes.
void PrintTo(const MoreAnswer& answer, std::ostream* out) { *out << answer.name; }

class door_more_prompt : public ::testing::TestWithParam<MoreAnswer> {};

// The row of the screen that begins with the text; 0 when none does.
int row_starting(const harness::Screen& screen, const std::string& text) {
    // Rows count from 1, which leaves 0 free to mean "not found"; the topmost match wins.
    for (int row = 1; row <= harness::Screen::rows; ++row) {
        if (screen.row(row).starts_with(text)) return row;
    }
    return 0;
}

// The status bar's empty first line is the first of the 22 counted lines.
TEST_P(door_more_prompt, pages_after_22_lines_and_takes_the_answer) {
    const MoreAnswer& answer = GetParam();
    DoorVisit visit;
    auto& session = visit.start({"more", "22"});
    ASSERT_TRUE(session.wait_for_caller(more_prompt)) << session.caller().dump();
    ASSERT_TRUE(session.wait_for_local(more_prompt)) << session.local().dump();

    EXPECT_EQ(visit.caller_bytes_between("\r\n", "More: ["),
              [] {
                  std::string lines;
                  for (int n = 1; n <= 21; ++n) lines += "Line " + std::to_string(n) + "\r\n";
                  return lines + "\r\n\x1b[1;37;40m";
              }());
    const int prompt_row = row_starting(session.caller(), "More:");
    // Also catches the 0 of a prompt that was not found, before the two rows above it are read.
    ASSERT_GT(prompt_row, 2) << session.caller().dump();
    EXPECT_EQ(session.caller().row(prompt_row), "More: [N]onstop, [S]top, [ENTER]?");
    EXPECT_EQ(session.caller().row(prompt_row - 1), "");
    EXPECT_EQ(session.caller().row(prompt_row - 2), "Line 21");
    EXPECT_FALSE(session.caller().contains("Line 22"));
    // Column 8 is the N inside the first brackets, column 1 the M of "More".
    EXPECT_EQ(harness::pc_colour(session.caller().cell(prompt_row, 8).foreground), 14);
    EXPECT_EQ(harness::pc_colour(session.caller().cell(prompt_row, 1).foreground), 15);
    // The local text window is rows 1 to 23, above the status bar.
    EXPECT_EQ(session.local().row(1), "Line 1");
    EXPECT_EQ(session.local().row(21), "Line 21");
    EXPECT_EQ(session.local().row(22), "");
    EXPECT_EQ(session.local().row(23), "More: [N]onstop, [S]top, [ENTER]?");

    session.type_caller(answer.keys);
    ASSERT_TRUE(session.wait_for_caller("Done:")) << session.caller().dump();
    // Only the accepted key may be echoed: for "qY \x1bN" the first four keys leave no byte, and
    // the echo begins with "N".
    EXPECT_EQ(visit.caller_bytes_between("]? ", "Page mode"), answer.echo + "Line 22\r\n");
    // The next line takes the row of the empty line, on both screens.
    EXPECT_EQ(session.caller().row(prompt_row - 1), "Line 22");
    EXPECT_EQ(session.caller().row(prompt_row), std::string(answer.page_mode) + " Done:");
    ASSERT_TRUE(session.wait_for_local("Done:")) << session.local().dump();
    EXPECT_EQ(session.local().row(21), "Line 21");
    EXPECT_EQ(session.local().row(22), "Line 22");
    EXPECT_EQ(session.local().row(23), std::string(answer.page_mode) + " Done:");

    session.type_caller("x");
    EXPECT_EQ(session.wait_for_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    answers, door_more_prompt,
    ::testing::Values(MoreAnswer{"enter", "\r", repeated(erase, 40) + "\x1b[A", "Page mode 0"},
                      MoreAnswer{"nonstop", "n", "N" + repeated(erase, 41) + "\x1b[A", "Page mode 1"},
                      MoreAnswer{"stop", "S", "S" + repeated(erase, 41) + "\x1b[A", "Page mode .1"},
                      MoreAnswer{"other_keys_ignored", "qY \x1bN", "N" + repeated(erase, 41) + "\x1b[A",
                                 "Page mode 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(door_paging, plain_visit_erases_the_prompt_without_moving_up) {
    DoorVisit visit(DoorSys{}.set(20, "NG"));
    auto& session = visit.start({"more", "22"});
    ASSERT_TRUE(session.wait_for_caller(more_prompt)) << session.caller().dump();
    // Taken before the answer, because the erased prompt can no longer be found on the screen.
    const int prompt_row = row_starting(session.caller(), "More:");
    session.type_caller("\r");
    ASSERT_TRUE(session.wait_for_caller("Done:")) << session.caller().dump();
    EXPECT_EQ(visit.caller_bytes_between("]? ", "Page mode"), repeated(erase, 40) + "Line 22\r\n");
    EXPECT_EQ(session.caller_bytes().find('\x1b'), std::string::npos);
    // The line stands in the erased prompt's row, one below the local one.
    ASSERT_EQ(prompt_row, 25) << session.caller().dump();
    EXPECT_EQ(session.caller().row(24), "Line 22");
    EXPECT_EQ(session.caller().row(23), "");
    ASSERT_TRUE(session.wait_for_local("Done:")) << session.local().dump();
    EXPECT_EQ(session.local().row(22), "Line 22");
    session.type_caller("x");
    EXPECT_EQ(session.wait_for_exit(), 0);
}

TEST(door_paging, later_pages_count_from_the_last_answer) {
    DoorVisit visit;
    auto& session = visit.start({"more", "50"});
    ASSERT_TRUE(session.wait_for_caller(more_prompt)) << session.caller().dump();
    const std::size_t first_prompt = session.caller_bytes().rfind("More: [");
    session.type_caller("\r");
    // Searching from one byte past the first prompt keeps that prompt from matching again.
    ASSERT_TRUE(session.wait_for_caller_bytes("More: [", first_prompt + 1)) << session.caller().dump();
    // Lines 22 to 43 make the second page.
    EXPECT_TRUE(session.caller().contains("Line 43"));
    EXPECT_FALSE(session.caller().contains("Line 44"));
    session.type_caller("s");
    ASSERT_TRUE(session.wait_for_caller("Page mode .1 Done:")) << session.caller().dump();
    session.type_caller("x");
    EXPECT_EQ(session.wait_for_exit(), 0);
}

TEST(door_paging, local_visit_pages_after_21_lines) {
    DoorVisit visit;
    auto& session = visit.start({"more", "21"}, "/L", Line::none);
    ASSERT_TRUE(session.wait_for_local(more_prompt)) << session.local().dump();
    EXPECT_EQ(session.local().row(1), "Line 1");
    EXPECT_EQ(session.local().row(20), "Line 20");
    EXPECT_EQ(session.local().row(21), "");
    EXPECT_EQ(session.local().row(22), "More: [N]onstop, [S]top, [ENTER]?");
    EXPECT_FALSE(session.local().contains("Line 21"));
    session.type_local("n");
    ASSERT_TRUE(session.wait_for_local("Done:")) << session.local().dump();
    EXPECT_EQ(session.local().row(21), "Line 21");
    EXPECT_EQ(session.local().row(22), "Page mode 1 Done:");
    session.type_local("x");
    EXPECT_EQ(session.wait_for_exit(), 0);
}

TEST(door_paging, page_lengths_of_two_or_less_never_page) {
    for (const char* length : {"2", "0", "", "X"}) {
        DoorVisit visit(DoorSys{}.set(21, length));
        // Thirty lines would overrun the usual 22-line page, so falling back to that length would
        // show a prompt.
        auto& session = visit.start({"more", "30"});
        ASSERT_TRUE(session.wait_for_caller("Done:")) << length << "\n" << session.caller().dump();
        EXPECT_EQ(session.caller_bytes().find("More: ["), std::string::npos) << length;
        session.type_caller("x");
        EXPECT_EQ(session.wait_for_exit(), 0) << length;
    }
}

TEST(door_paging, page_length_three_pages_after_every_line) {
    DoorVisit visit(DoorSys{}.set(21, "3"));
    auto& session = visit.start({"more", "3"});
    auto prompts = [&] {
        int count = 0;
        // Counts in the raw bytes, since each answer erases its prompt from the screen.
        for (auto at = session.caller_bytes().find("More: ["); at != std::string::npos;
             at = session.caller_bytes().find("More: [", at + 1)) {
            ++count;
        }
        return count;
    };
    // The status bar's empty first line is the first page.
    for (int prompt = 1; prompt <= 4; ++prompt) {
        ASSERT_TRUE(session.wait_until([&] { return prompts() == prompt; })) << prompt << "\n"
                                                                              << session.caller().dump();
        if (prompt > 1) {
            EXPECT_TRUE(session.caller().contains("Line " + std::to_string(prompt - 1))) << prompt;
        }
        EXPECT_FALSE(session.caller().contains("Line " + std::to_string(prompt))) << prompt;
        session.type_caller("\r");
    }
    ASSERT_TRUE(session.wait_for_caller("Done:")) << session.caller().dump();
    // Still four once "Done:" is there: three lines and the empty one, with no prompt added at the
    // end.
    EXPECT_EQ(prompts(), 4);
    session.type_caller("x");
    EXPECT_EQ(session.wait_for_exit(), 0);
}

}  // namespace
}  // namespace vorlund::door_e2e
