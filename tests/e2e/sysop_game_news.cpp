// The game news editor: the block it appends to _ZOLT.MSG byte for byte,
// what becomes of the news already stored, the deletion, and the hub
// showing what was written.
#include <filesystem>
#include <fstream>

#include "tests/e2e/sysop_visit.h"

namespace vorlund::harness::sysop_test {
namespace {

using hub_test::game_news_block;

// Ends the typed text. Only lines closed with Enter are stored: what stands on the line where ESC
// comes is dropped.
const std::string escape = "\x1b";
const std::string today_title = "January 01, 2027";
// One block dated the day before the visits' date, 01-01-2027, so its title can be told from
// today's in the file and on the screen.
const std::string old_news = game_news_block("261231", "December 31, 2026", {"Old news."});

std::string typed_lines(int count) {
    std::string keys;
    for (int n = 1; n <= count; ++n) keys += "Line " + std::to_string(n) + "\r";
    return keys;
}

// The same lines as typed_lines(count) without their Enter keys, as game_news_block takes them.
// The two must number and spell the lines alike, or the expected blocks no longer match what was
// typed.
std::vector<std::string> line_texts(int count) {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) lines.push_back("Line " + std::to_string(n));
    return lines;
}

TEST(sysop_game_news, a_saved_text_is_one_block_that_the_hub_shows) {
    SysopVisit visit;
    visit.news_shown = 0;
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(at_menu(caller));
    caller.types("4");
    // The end of row 3 is awaited before the page is taken, so that both rows compared below are
    // already drawn.
    ASSERT_TRUE(caller.sees("]=Save File"));
    const auto page = caller_page(*session);
    EXPECT_EQ(page->row(1), std::string(27, ' ') + "Game News Message Editor");
    EXPECT_EQ(page->row(3), "News Date: 01-01-2027" + std::string(43, ' ') + "[ESC]=Save File");
    // Four lines, the third of them empty, then ESC on an untouched fifth that adds nothing. The
    // block's count is 6 because it takes in the title and the empty line below it as well.
    caller.types("The war is on.\rMind the Greeks, they bite.\r\rSigned, the Sysop\r" + escape);
    ASSERT_TRUE(caller.sees("Save News File? [Y/N]: "));
    caller.types("Y");
    ASSERT_TRUE(at_menu(caller));
    EXPECT_EQ(visit.dir.read_file("_ZOLT.MSG"),
              "\xFF\r\n270101\r\n 6 \r\nVorlund News for January 01, 2027\r\n\r\n"
              "The war is on.\r\nMind the Greeks, they bite.\r\n\r\nSigned, the Sysop\r\n");

    // Q leaves the sysop menu for the hub, which shows the news and waits for a key before its own
    // menu; the second Q, at that menu, ends the visit.
    caller.types("Q");
    ASSERT_TRUE(caller.sees("Vorlund Game News"));
    ASSERT_TRUE(caller.sees("Vorlund News for January 01, 2027"));
    ASSERT_TRUE(caller.sees("Mind the Greeks, they bite."));
    ASSERT_TRUE(caller.sees("] to continue "));
    caller.types("\r");
    ASSERT_TRUE(caller.sees(")ysop"));
    caller.types("Q");
    EXPECT_EQ(session->wait_for_exit(), 0);
}

// The news file on a full disk: the saved text fails with the disk full
// error and leaves the file as it was; saved again once there is space, it
// arrives whole, and the hub shows it.
TEST(sysop_game_news, a_full_disk_leaves_the_news_file_as_it_was) {
    SmallDisk disk;
    SysopVisit visit;
    std::string old = old_news;
    for (int block = 0; block < 3; ++block) {
        old += game_news_block("261231", "December 31, 2026", std::vector<std::string>(14, std::string(70, 'o')));
    }
    const std::vector<std::string> text(13, std::string(66, 'n'));
    const std::string saved = game_news_block("270101", today_title, text);
    // A full disk can still take bytes into the file's last, partly used 4096-byte block. In the
    // layout of the test above, old is 3254 bytes, which leaves 842, and the new block is 938. So
    // the write can begin but not finish, and a part of it left in the file would show. A shorter
    // text would fit and the save would not fail.
    ASSERT_LT(4096 - old.size() % 4096, saved.size()) << "the text would fit whole";
    std::ofstream(disk.file("news"), std::ios::binary) << old;
    // Only the news file lies on the small disk; the link lets the program open it under its usual
    // name while the rest of the visit has space. The old news must be written before fill() takes
    // what is left.
    std::filesystem::create_symlink(disk.file("news"), visit.dir.file("_ZOLT.MSG"));
    disk.fill();

    // Both runs share these steps up to the answer Y; what follows differs, so each run checks it
    // itself. ASSERT_TRUE cannot be used in a lambda that returns a value, hence the failed result
    // is handed back to the caller.
    const auto save = [&](Session& session) {
        CallerLine caller(session);
        if (auto shown = at_menu(caller); !shown) return shown;
        caller.types("4");
        if (auto shown = caller.sees("]elete OLD News file or ["); !shown) return shown;
        caller.types("A");
        if (auto shown = caller.sees("]=Save File"); !shown) return shown;
        std::string keys;
        for (const auto& line : text) keys += line + "\r";
        caller.types(keys + escape);
        if (auto shown = caller.sees("Save News File? [Y/N]: "); !shown) return shown;
        caller.types("Y");
        return ::testing::AssertionSuccess();
    };
    {
        // The failed session is gone at the end of this scope, before space is freed and the next
        // one starts in the same directory.
        auto session = visit.start();
        ASSERT_TRUE(save(*session));
        EXPECT_TRUE(ended_on_a_full_disk(*session));
        EXPECT_EQ(visit.dir.read_file("_ZOLT.MSG"), old);
    }
    disk.free_space();
    visit.news_shown = 0;
    auto session = visit.start();
    ASSERT_TRUE(save(*session));
    CallerLine caller(*session);
    // The menu was already on the screen before key 4. Passing the save prompt first makes at_menu
    // wait for the menu that follows the save, so the file is read only once it is written.
    ASSERT_TRUE(caller.sees("Save News File? [Y/N]: "));
    ASSERT_TRUE(at_menu(caller));
    EXPECT_EQ(visit.dir.read_file("_ZOLT.MSG"), old + saved);
    caller.types("Q");
    ASSERT_TRUE(caller.sees("Vorlund News for January 01, 2027"));
    ASSERT_TRUE(caller.sees(text.back() + "\r\n"));
    ASSERT_TRUE(caller.sees("] to continue "));
    EXPECT_FALSE(caller.saw_since(0, "December 31, 2026")) << "only the news since the last visit";
    caller.types("\r");
    ASSERT_TRUE(caller.sees(")ysop"));
    caller.types("Q");
    EXPECT_EQ(session->wait_for_exit(), 0);
}

// One run of key "4": the news file before, the answers, the file after.
struct EditorCase {
    const char* name;
    // No value means that there is no file at all, which differs from a file too short to hold a
    // block.
    std::optional<std::string> file_before;
    std::string old_news_answer;   // empty: no question is asked
    std::string keys;              // the typed text, ESC included when it ends early
    std::string save_answer;
    // No value means that the file must not exist afterwards; an empty one would fail.
    std::optional<std::string> file_after;
};

// Without this GoogleTest would print a failing case as raw bytes. It is found through the
// namespace of EditorCase and so must stay in it.
void PrintTo(const EditorCase& c, std::ostream* out) { *out << c.name; }

class sysop_news_editor : public ::testing::TestWithParam<EditorCase> {};

TEST_P(sysop_news_editor, keeps_or_replaces_the_old_news) {
    const EditorCase& c = GetParam();
    SysopVisit visit;
    auto session = visit.start();
    if (c.file_before) visit.dir.write_file("_ZOLT.MSG", *c.file_before);
    CallerLine caller(*session);
    ASSERT_TRUE(at_menu(caller));
    caller.types("4");
    if (!c.old_news_answer.empty()) {
        ASSERT_TRUE(caller.sees("]elete OLD News file or ["));
        caller.types(c.old_news_answer);
    }
    ASSERT_TRUE(caller.sees("]=Save File"));
    if (c.old_news_answer.empty()) {
        // Checked once the editor is open, as the question would have come before it; 0 searches
        // the output from its start.
        EXPECT_FALSE(caller.saw_since(0, "]elete OLD")) << "no old news to ask about";
    }
    caller.types(c.keys);
    ASSERT_TRUE(caller.sees("Save News File? [Y/N]: "));
    caller.types(c.save_answer);
    ASSERT_TRUE(at_menu(caller));
    if (c.file_after) {
        EXPECT_EQ(visit.dir.read_file("_ZOLT.MSG"), *c.file_after);
    } else {
        EXPECT_FALSE(visit.dir.exists("_ZOLT.MSG"));
    }
}

// Fourteen lines need no ESC: the save prompt follows the last Enter. D takes effect at once, so N
// at the save prompt does not bring the old news back, while A with N leaves the file untouched. A
// file of two bytes counts as no news: nothing is asked, and the new block replaces those bytes.
INSTANTIATE_TEST_SUITE_P(
    runs, sysop_news_editor,
    ::testing::Values(
        EditorCase{"escape_on_the_first_line", std::nullopt, "", "Not kept" + escape, "Y",
                   game_news_block("270101", today_title, {})},
        EditorCase{"fourteen_lines_end_the_text", std::nullopt, "", typed_lines(14), "Y",
                   game_news_block("270101", today_title, line_texts(14))},
        EditorCase{"added_after_the_old_news", old_news, "A", "New.\r" + escape, "y",
                   old_news + game_news_block("270101", today_title, {"New."})},
        EditorCase{"old_news_deleted", old_news, "D", "New.\r" + escape, "Y",
                   game_news_block("270101", today_title, {"New."})},
        EditorCase{"old_news_deleted_and_nothing_saved", old_news, "D", escape, "N", std::nullopt},
        EditorCase{"nothing_saved_keeps_the_old_news", old_news, "A", "New.\r" + escape, "N", old_news},
        EditorCase{"two_bytes_hold_no_block", std::string("\r\n"), "", escape, "Y",
                   game_news_block("270101", today_title, {})},
        EditorCase{"no_file_and_nothing_saved", std::nullopt, "", escape, "N", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(sysop_game_news, a_second_shorter_text_holds_only_its_own_lines) {
    SysopVisit visit;
    auto session = visit.start();
    CallerLine caller(*session);
    ASSERT_TRUE(at_menu(caller));
    for (const std::string& text : {typed_lines(3), std::string("Short.\r")}) {
        caller.types("4");
        // The file is there only from the second round on, since nothing is written before the
        // answer Y; the menu awaited at the end of each round shows that the save is over.
        if (visit.dir.exists("_ZOLT.MSG")) {
            ASSERT_TRUE(caller.sees("]dd to it? "));
            caller.types("A");
        }
        ASSERT_TRUE(caller.sees("]=Save File"));
        caller.types(text + escape);
        ASSERT_TRUE(caller.sees("Save News File? [Y/N]: "));
        caller.types("Y");
        ASSERT_TRUE(at_menu(caller));
    }
    EXPECT_EQ(visit.dir.read_file("_ZOLT.MSG"), game_news_block("270101", today_title, line_texts(3)) +
                                                    game_news_block("270101", today_title, {"Short."}));
}

TEST(sysop_game_news, deletion_asks_first_and_needs_no_file) {
    struct Case {
        const char* name;
        bool file_before;
        const char* answer;
        bool file_after;
    };
    // Each case gets its own visit and session, so no file carries over. A failed ASSERT leaves
    // the whole test, and the later cases do not run.
    for (const Case& c : {Case{"kept", true, "N", true}, Case{"deleted", true, "Y", false},
                          Case{"none_to_delete", false, "Y", false}}) {
        SCOPED_TRACE(c.name);
        SysopVisit visit;
        auto session = visit.start();
        if (c.file_before) visit.dir.write_file("_ZOLT.MSG", old_news);
        CallerLine caller(*session);
        ASSERT_TRUE(at_menu(caller));
        ASSERT_TRUE(command(caller, "5", " DELETE NEWS FILE ", " Delete News [Y/N]: "));
        caller.types(c.answer);
        ASSERT_TRUE(at_menu(caller));
        EXPECT_EQ(visit.dir.exists("_ZOLT.MSG"), c.file_after);
        // Matters most for none_to_delete, where Y is answered with no file present: the menu must
        // return with no error on the local screen either.
        EXPECT_FALSE(session->local().contains("PROGRAM FAILURE"));
    }
}

}  // namespace
}  // namespace vorlund::harness::sysop_test
