// Display files with colour tokens, the help pager and the plain help listing.
#include <gtest/gtest.h>

#include "tests/e2e/door_visit.h"

namespace vorlund::door_e2e {
namespace {

using harness::DoorSys;
using harness::Line;

// A colour token: "@", the attribute digit, four colours coded as value + 169, "@".
std::string token(char attribute, int foreground, int background, int ansi_foreground, int ansi_background) {
    // Moves each colour up by 169 into the upper half of the byte: 4, 0, 31 and 40 become 173,
    // 169, 200 and 209. In code page 437 these are the four characters expected on the screens
    // where a token is left as text.
    auto coded = [](int value) { return static_cast<char>(value + 169); };
    return std::string("@") + attribute + coded(foreground) + coded(background) + coded(ansi_foreground) +
           coded(ansi_background) + "@";
}

// Searches from the top and counts rows from 1, so 0 can stand for "not found".
int row_starting(const harness::Screen& screen, const std::string& text) {
    for (int row = 1; row <= harness::Screen::rows; ++row) {
        if (screen.row(row).starts_with(text)) return row;
    }
    return 0;
}

std::string numbered_rows(const std::string& label, int count) {
    std::string rows;
    for (int n = 1; n <= count; ++n) rows += label + (n < 10 ? " 0" : " ") + std::to_string(n) + "\r\n";
    return rows;
}

// The first pair of colours is in PC numbers, the second in ANSI numbers for the caller: 14 on 1
// and 33 on 44 are both yellow on blue. Attribute digit 2 comes out as 1, bold, in the ANSI
// sequence, and digit 1 as 0.
const std::string yellow_on_blue = token('2', 14, 1, 33, 44);
const std::string bright_white = token('2', 15, 0, 37, 40);
const std::string red = token('1', 4, 0, 31, 40);

TEST(door_display_file, colour_tokens_reach_both_screens) {
    DoorVisit visit;
    // The lines after the rows hold the edge cases: two tokens in a row, of which the second stays
    // text; seven characters with the shape of a token but no colours in them, which vanish and
    // leave "xy"; and a token at the end of a line. The 30 rows are more than a screen holds, so a
    // pager would have to stop.
    visit.dir.write_file("TEST.GR", numbered_rows("Row", 30) + "A" + yellow_on_blue + "B\r\n" + bright_white + red +
                                        "C\r\n" + "x@^^^^^@y\r\n" + "end" + red + "\r\n");
    auto& session = visit.start({"display", "TEST.GR"});
    ASSERT_TRUE(session.wait_for_caller("Page mode 1 Key: ")) << session.caller().dump();
    // A token right behind another is text; a "GR" file never pages.
    EXPECT_EQ(visit.caller_bytes_between("Row 30\r\n", "Page mode"),
              "A\x1b[1;33;44mB\r\n\x1b[1;37;40m" + red + "C\r\nxy\r\nend\x1b[0;31;40m\r\n");
    EXPECT_EQ(session.caller_bytes().find("More: ["), std::string::npos);

    ASSERT_TRUE(session.wait_for_local("Page mode 1 Key: ")) << session.local().dump();
    for (harness::Screen* screen : {&session.caller(), &session.local()}) {
        const int row = row_starting(*screen, "AB");
        ASSERT_GT(row, 0) << screen->dump();
        EXPECT_EQ(harness::pc_colour(screen->cell(row, 1).foreground), 7);
        EXPECT_EQ(harness::pc_colour(screen->cell(row, 2).foreground), 14);
        EXPECT_EQ(harness::pc_colour(screen->cell(row, 2).background), 1);
        EXPECT_EQ(screen->row(row + 1), "@1\u00A1\u2310\u255A\u2564@C") << screen->dump();
        EXPECT_EQ(harness::pc_colour(screen->cell(row + 1, 1).foreground), 15);
        EXPECT_EQ(screen->row(row + 2), "xy");
    }
    // The last token's colours stay in force for the caller; the local
    // screen is bright white again once the input routine has shown the time.
    const int prompt_row = row_starting(session.caller(), "Page mode");
    EXPECT_EQ(harness::pc_colour(session.caller().cell(prompt_row, 1).foreground), 4);
    EXPECT_EQ(harness::pc_colour(session.local().cell(row_starting(session.local(), "Page mode"), 1).foreground), 15);
    session.type_caller("x");
    EXPECT_EQ(session.wait_for_exit(), 0);
}

TEST(door_display_file, plain_file_is_shown_as_it_is_and_pages) {
    DoorVisit visit(DoorSys{}.set(20, "NG"));
    visit.dir.write_file("TEST.NG", yellow_on_blue + "plain\r\n" + numbered_rows("Row", 30));
    auto& session = visit.start({"display", "TEST.NG"});
    ASSERT_TRUE(session.wait_for_caller("More: [N]onstop")) << session.caller().dump();
    EXPECT_TRUE(session.caller().contains("Row 21")) << session.caller().dump();
    EXPECT_FALSE(session.caller().contains("Row 22")) << session.caller().dump();
    EXPECT_NE(session.caller_bytes().find(yellow_on_blue + "plain\r\n"), std::string::npos);
    session.type_caller("\r");
    ASSERT_TRUE(session.wait_for_caller("Page mode 0 Key: ")) << session.caller().dump();
    // Searches the whole visit so far: a caller without colour must not get an escape byte, not
    // even from the pager or the input routine.
    EXPECT_EQ(session.caller_bytes().find('\x1b'), std::string::npos);
    session.type_caller("x");
    EXPECT_EQ(session.wait_for_exit(), 0);
}

TEST(door_display_file, missing_file_is_file_not_found) {
    DoorVisit visit;
    auto& session = visit.start({"display", "NOFILE.GR"});
    ASSERT_EQ(session.wait_for_exit(), 0);
    EXPECT_TRUE(session.caller().contains("Error  53 at Location")) << session.caller().dump();
}

// 48 lines: a heading and "Help line 02" to "Help line 48", three pages.
std::string help_file() {
    std::string text = ".Contents\r\n";
    for (int n = 2; n <= 48; ++n) text += "Help line " + std::string(n < 10 ? "0" : "") + std::to_string(n) + "\r\n";
    return text;
}

std::string help_line(int n) { return "Help line " + std::string(n < 10 ? "0" : "") + std::to_string(n); }

int count_of(const std::string& bytes, const std::string& part) {
    int count = 0;
    for (auto at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1)) ++count;
    return count;
}

// The pager's numbers and window; the rest of the header row only where it
// was drawn on a screen cleared to its top (the local one).
void expect_pager(const harness::Screen& screen, int top_line, const std::string& page, bool whole_header) {
    const std::string top = "000" + std::to_string(top_line);
    const std::string header = screen.row_untrimmed(1);
    if (whole_header) {
        EXPECT_EQ(header.substr(0, 10), " Page " + page) << screen.dump();
        EXPECT_EQ(header.substr(69, 9), "Line " + top.substr(top.size() - 4)) << screen.dump();
    } else {
        EXPECT_EQ(header.substr(6, 4), page) << screen.dump();
        EXPECT_EQ(header.substr(74, 4), top.substr(top.size() - 4)) << screen.dump();
    }
    if (top_line == 1) {
        EXPECT_EQ(screen.row(3), std::string(36, ' ') + "Contents") << screen.dump();
    } else {
        EXPECT_EQ(screen.row(3), help_line(top_line)) << screen.dump();
    }
    EXPECT_EQ(screen.row(18), help_line(top_line + 15)) << screen.dump();
}

TEST(door_help_pager, pages_and_scrolls_a_48_line_file) {
    DoorVisit visit;
    visit.dir.write_file("HELP.TXT", help_file());
    auto& session = visit.start({"help", "HELP.TXT"});
    ASSERT_TRUE(session.wait_for_caller("[Q]uit")) << session.caller().dump();
    ASSERT_TRUE(session.wait_for_local("Line 0001")) << session.local().dump();
    EXPECT_EQ(session.local().row(1).substr(19, 40), "         Vorlund Help File              ");
    // The header goes out with the places for the numbers blank; they are filled in afterwards by
    // cursor moves, such as the one to column 75 counted below.
    EXPECT_NE(session.caller_bytes().find("\x1b[1;37;42m Page              \x1b[1;37;40m\x1b[1;33;42m         "
                                          "Vorlund Help File              \x1b[1;37;40m\x1b[1;37;42m          "
                                          "Line      \x1b[1;37;40m\r\n"),
              std::string::npos);
    for (harness::Screen* screen : {&session.caller(), &session.local()}) {
        expect_pager(*screen, 1, " 1/3", screen == &session.local());
        EXPECT_EQ(screen->row(19), repeated("\u2550", 79));
        EXPECT_EQ(screen->row(20), " [N]ext   [P]revious   [F]irst   [L]ast   Scroll [U]p   Scroll [D]own   [Q]uit");
        EXPECT_EQ(harness::pc_colour(screen->cell(1, 7).background), 2);
        EXPECT_EQ(harness::pc_colour(screen->cell(3, 40).foreground), 14);   // a heading
        EXPECT_EQ(harness::pc_colour(screen->cell(4, 1).foreground), 15);
    }
    EXPECT_EQ(session.local().row(25).substr(59), "Area: View Help");

    struct Step {
        const char* key;
        int top_line;
        const char* page;
    };
    const std::vector<Step> steps = {
        {"L", 33, " 3/3"}, {"D", 33, " 3/3"}, {"U", 32, " 2/3"}, {"N", 33, " 3/3"}, {"N", 33, " 3/3"},
        {"P", 17, " 2/3"}, {"F", 1, " 1/3"},  {"D", 2, " 1/3"},  {"d", 3, " 1/3"},  {"D", 4, " 1/3"},
        {"D", 5, " 1/3"},  {"P", 1, " 1/3"},  {"U", 1, " 1/3"},  {"X", 1, " 1/3"},  {"D", 2, " 1/3"},
    };
    int shown = count_of(session.caller_bytes(), "\x1b[1;75H");
    for (const Step& step : steps) {
        session.type_caller(step.key);
        ++shown;
        // Counting cursor moves tells when a redraw is complete, which the text cannot do when the
        // page stays the same. Each page shown brings two of these moves, so the third page is
        // done at the sixth.
        ASSERT_TRUE(session.wait_until([&] { return count_of(session.caller_bytes(), "\x1b[20;79H") == 2 * shown; }))
            << step.key << "\n" << session.caller().dump();
        SCOPED_TRACE(std::string("after ") + step.key);
        expect_pager(session.caller(), step.top_line, step.page, false);
    }
    ASSERT_TRUE(session.wait_for_local("Line 0002")) << session.local().dump();
    expect_pager(session.local(), 2, " 1/3", true);

    session.type_caller("q");
    ASSERT_TRUE(session.wait_for_caller("Help done")) << session.caller().dump();
    session.type_caller("x");
    EXPECT_EQ(session.wait_for_exit(), 0);
}

TEST(door_help_listing, stop_shows_no_further_line) {
    DoorVisit visit(DoorSys{}.set(20, "NG"));
    std::string help = ".Heading One\r\n";
    for (int n = 2; n <= 30; ++n) help += "Help text " + std::to_string(n) + "\r\n";
    // No file name goes with the word "list", so the listing has to find its help under this name.
    visit.dir.write_file("ZOLT.HLP", help);
    auto& session = visit.start({"list"});
    ASSERT_TRUE(session.wait_for_caller("More: [N]onstop")) << session.caller().dump();
    EXPECT_NE(session.caller_bytes().find("\fVorlund - Help File\r\nHeading One\r\nHelp text 2\r\n"), std::string::npos);
    // The title counts with the page: 20 help lines fill it.
    EXPECT_TRUE(session.caller().contains("Help text 20")) << session.caller().dump();
    EXPECT_FALSE(session.caller().contains("Help text 21")) << session.caller().dump();
    session.type_caller("s");
    ASSERT_TRUE(session.wait_for_caller("* Press [ENTER] to continue *")) << session.caller().dump();
    // The prompt takes 40 characters and the echoed S one more, hence 41 erasures. Just line ends
    // and blanks may follow them, so a help line sent after the stop would show up here.
    EXPECT_EQ(visit.caller_bytes_between("S" + repeated(erase, 41), "* Press"), "\r\n\r\n" + std::string(26, ' '));
    EXPECT_FALSE(session.caller().contains("Help text 21")) << session.caller().dump();
    session.type_caller("x\r");
    ASSERT_TRUE(session.wait_for_caller("Key: ")) << session.caller().dump();
    // The x left no echo: this prompt takes nothing but Enter.
    EXPECT_EQ(visit.caller_bytes_between("continue *", "Key: "), "\r\n");
    EXPECT_EQ(session.caller_bytes().find('\x1b'), std::string::npos);
    session.type_caller("x");
    EXPECT_EQ(session.wait_for_exit(), 0);
}

}  // namespace
}  // namespace vorlund::door_e2e
