// Sending mail: the recipient prompt, the subject, the editor and the
// append to the recipient's mailbox.
#include <filesystem>
#include <fstream>
#include <ostream>

#include "tests/e2e/mail_visit.h"

namespace vorlund::harness::mail_test {
namespace {

// Drives the sending side of the mail room, from the recipient prompt through subject and editor
// to the confirmation, and compares the resulting mailbox with the expected bytes. Most tests
// reach the editor through `opens_editor`, which relies on the menu being on screen already, and
// end by quitting so that the hand-back is checked as well. The full-disk test runs three visits
// over one directory: a failed send, a repeated send and the recipient's reading. The
// parameterised test at the end stays with the recipient prompt and checks which answers get past
// it.
constexpr const char* menu_prompt = "Enter Selection [Q=Quit]: ";
constexpr const char* recipient_prompt = "=Quit): ";
constexpr const char* subject_prompt = "Subject of Message?: ";
constexpr const char* send_prompt = "Send Message? [Y/N]: ";

// From the menu to the editor of a message to `nation`.
::testing::AssertionResult opens_editor(CallerLine& caller, std::string_view nation, std::string_view subject) {
    caller.types("2");
    // Each step returns the first wait that failed, so the caller's assertion reports the prompt
    // that never came.
    if (auto shown = caller.sees(recipient_prompt); !shown) return shown;
    caller.types(std::string(nation) + "\r");
    if (auto shown = caller.sees(subject_prompt); !shown) return shown;
    caller.types(std::string(subject) + "\r");
    return caller.sees("]=Save Mail");
}

TEST(mail_send, messages_append_to_the_recipients_mailbox_byte_for_byte) {
    MailVisit visit;
    // The clock stands still enough for the minute: no rate.
    auto session = visit.start(0, FakeTime("@2027-01-01 12:15:00"));
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    EXPECT_EQ(caller_page(*session)->row(4), "1 - Read Door Mail [0]");
    ASSERT_TRUE(opens_editor(caller, "9", "peace talks"));

    const auto header = caller_page(*session);
    EXPECT_EQ(header->row(1), std::string(24, ' ') + "Door Mail Message Editor v1.00");
    // The header already carries the sender's alias and the time that will be stored, and the
    // subject typed in small letters appears in capitals.
    EXPECT_EQ(header->row(3), "To     : THE GREEK" + std::string(45, ' ') + "Date: 01-01-2027");
    EXPECT_EQ(header->row(4), "From   : GENERAL X" + std::string(45, ' ') + "Time: 12:15 pm");
    EXPECT_EQ(header->row(5), "Subject: PEACE TALKS" + std::string(43, ' ') + "[ESC]=Save Mail");

    caller.types("Hello there,\rLet us talk.\r\x1b");
    ASSERT_TRUE(caller.sees(send_prompt));
    caller.types("y");
    ASSERT_TRUE(caller.sees(menu_prompt));
    // The block names the recipient first and the sender second, and holds exactly the two lines
    // that were closed with enter.
    const std::string first =
        mail_block("THE GREEK", "GENERAL X", "PEACE TALKS", "12:15 pm", {"Hello there,", "Let us talk."});
    EXPECT_EQ(visit.dir.read_file("_ZOLTMSG.009"), first);

    // An empty subject is the default one; escape on the first line sends
    // no body, and none of the earlier message's lines.
    ASSERT_TRUE(opens_editor(caller, "9", ""));
    caller.types("\x1b");
    ASSERT_TRUE(caller.sees(send_prompt));
    caller.types("Y");
    ASSERT_TRUE(caller.sees(menu_prompt));
    // The second block follows the first without touching it. The default subject keeps its small
    // letters, unlike a typed one.
    EXPECT_EQ(visit.dir.read_file("_ZOLTMSG.009"),
              first + mail_block("THE GREEK", "GENERAL X", "Comment", "12:15 pm", {}));

    caller.types("q");
    ASSERT_TRUE(visit.handed_back(*session));
    EXPECT_EQ(visit.mail_values(), std::make_pair(std::string(" 0 "), std::string(" 0 ")));
    EXPECT_FALSE(visit.dir.exists("_ZOLTMSG.005")) << "the sender's own mailbox is not made";
}

// Fourteen lines are as many as the editor takes, so a body made here fills it.
std::vector<std::string> lines_of(char letter, std::size_t width) {
    std::vector<std::string> lines;
    for (int n = 0; n < 14; ++n) lines.push_back(std::string(width, letter));
    return lines;
}

// No escape is added: after the fourteenth enter the editor goes to the confirmation by itself. A
// shorter list would leave it waiting for more.
std::string typed(const std::vector<std::string>& lines) {
    std::string keys;
    for (const auto& line : lines) keys += line + "\r";
    return keys;
}

// The recipient's mailbox on a full disk: the message fails with the disk
// full error and leaves the mailbox as it was; sent again once there is
// space, it arrives whole, and the recipient reads it.
TEST(mail_send, a_full_disk_leaves_the_mailbox_as_it_was) {
    SmallDisk disk;
    MailVisit visit;
    std::string old_mail;
    for (const char* subject : {"ONE", "TWO", "THREE"}) {
        old_mail += mail_block("THE GREEK", "El Jefe", subject, "9:30 am", lines_of('o', 70));
    }
    const std::vector<std::string> body = lines_of('n', 60);
    const std::string sent = mail_block("THE GREEK", "GENERAL X", "NEW ORDERS", "12:15 pm", body);
    // Bytes still free in the last 4096-byte page of the old mail. They can be written even when
    // the disk is full, so the append must need more than that to fail, and it then fails partway
    // through. The new body alone takes 14 lines of 62 bytes, 868 in all, before its header.
    const std::size_t room_in_last_page = 4096 - old_mail.size() % 4096;
    ASSERT_LT(room_in_last_page, sent.size()) << "the message would fit whole";
    // The temporary stream is closed at the end of this statement, so the old mail is on the disk
    // before the rest of it is filled.
    std::ofstream(disk.file("mailbox"), std::ios::binary) << old_mail;
    // Only this mailbox lies on the small disk. The rest of the game directory keeps its space, so
    // no other write can be the one that fails.
    std::filesystem::create_symlink(disk.file("mailbox"), visit.dir.file("_ZOLTMSG.009"));
    disk.fill();

    // Stops right after the confirmation, because the two visits go on differently from there: one
    // ends with the error, the other returns to the menu.
    const auto send = [&](Session& session) {
        CallerLine caller(session);
        if (auto shown = caller.sees(menu_prompt); !shown) return shown;
        if (auto shown = opens_editor(caller, "9", "new orders"); !shown) return shown;
        caller.types(typed(body));
        if (auto shown = caller.sees(send_prompt); !shown) return shown;
        caller.types("Y");
        return ::testing::AssertionSuccess();
    };
    {
        // Each sending visit has a block of its own, so its session is gone before the next one
        // starts in the same directory.
        auto session = visit.start(0, FakeTime("@2027-01-01 12:15:00"));
        ASSERT_TRUE(send(*session));
        EXPECT_TRUE(ended_on_a_full_disk(*session));
        // Whatever part of the message fitted into the last page must be gone again, or the
        // recipient would find a broken block.
        EXPECT_EQ(visit.dir.read_file("_ZOLTMSG.009"), old_mail);
    }
    disk.free_space();
    {
        auto session = visit.start(0, FakeTime("@2027-01-01 12:15:00"));
        ASSERT_TRUE(send(*session));
        CallerLine caller(*session);
        // The menu prompt was already shown once before the message was written. Passing the
        // confirmation first makes sure that the next wait finds the menu that follows the
        // sending.
        ASSERT_TRUE(caller.sees(send_prompt));
        ASSERT_TRUE(caller.sees(menu_prompt));
        caller.types("Q");
        ASSERT_TRUE(visit.handed_back(*session));
        EXPECT_EQ(visit.dir.read_file("_ZOLTMSG.009"), old_mail + sent);
    }
    // The same directory is now visited by the recipient, so the mailbox just written is the
    // caller's own.
    visit.caller_nation = greek_nation;
    auto session = visit.start(1);
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    EXPECT_EQ(caller_page(*session)->row(4), "1 - Read Door Mail [4]");
    caller.types("1");
    // The three old messages come first; the new one was appended and is the fourth.
    for (int earlier = 1; earlier <= 3; ++earlier) {
        ASSERT_TRUE(caller.sees("Reply to this Message? [Y/N]: "));
        caller.types("N");
    }
    ASSERT_TRUE(caller.sees("Reply to this Message? [Y/N]: "));
    const auto page = caller_page(*session);
    EXPECT_EQ(page->row(4), "From   : GENERAL X" + std::string(45, ' ') + "Time: 12:15 pm");
    EXPECT_EQ(page->row(5), "Subject: NEW ORDERS" + std::string(44, ' ') + "Msg#: 4");
    EXPECT_EQ(page->row(7), body.front());
    // Fourteen body lines starting at row 7 end at row 20, so the last one shows that none was
    // lost.
    EXPECT_EQ(page->row(20), body.back());
    caller.types("N");
    ASSERT_TRUE(caller.sees(menu_prompt));
    caller.types("Q");
    ASSERT_TRUE(visit.handed_back(*session));
}

TEST(mail_send, a_message_given_up_at_the_confirmation_leaves_no_trace) {
    MailVisit visit;
    auto session = visit.start(0);
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    ASSERT_TRUE(opens_editor(caller, "12", "nothing"));
    caller.types("A line.\r\x1b");
    ASSERT_TRUE(caller.sees(send_prompt));
    caller.types("n");
    ASSERT_TRUE(caller.sees(menu_prompt));
    // Checked before the caller leaves: the mailbox is not even created when the message is
    // refused.
    EXPECT_FALSE(visit.dir.exists("_ZOLTMSG.012"));
    caller.types("Q");
    ASSERT_TRUE(visit.handed_back(*session));
}

TEST(mail_send, fourteen_lines_end_the_editor_by_themselves) {
    MailVisit visit;
    visit.dir.write_file("_ZOLTMSG.012", "\xFF");   // a one-byte mailbox is begun anew
    auto session = visit.start(0);
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    ASSERT_TRUE(opens_editor(caller, "12", "long"));
    std::vector<std::string> lines;
    std::string keys;
    for (int line = 1; line <= 14; ++line) {
        lines.push_back("line " + std::to_string(line));
        keys += lines.back() + "\r";
    }
    // There is no escape among these keys, so the confirmation can only come from the fourteenth
    // line.
    caller.types(keys);
    ASSERT_TRUE(caller.sees(send_prompt));
    caller.types("Y");
    ASSERT_TRUE(caller.sees(menu_prompt));
    const auto mailbox = visit.dir.read_file("_ZOLTMSG.012");
    // The comparison starts at the line count, since the visit's clock is not fixed here and the
    // time above it may vary. Everything from there to the end of the file must be the 14 lines,
    // so nothing may follow them.
    EXPECT_EQ(mailbox.substr(mailbox.find(" 14 \r\n")), " 14 \r\n" + [&] {
        std::string body;
        for (const auto& line : lines) body += line + "\r\n";
        return body;
    }());
    // The search runs from the end, so position 0 means the last marker byte is also the first
    // byte of the file. Had the old byte been kept, the block's own marker would be found at 1.
    EXPECT_EQ(mailbox.rfind('\xFF'), 0u) << "one block, the old byte gone";
    caller.types("Q");
    ASSERT_TRUE(visit.handed_back(*session));
}

TEST(mail_send, typed_marker_characters_and_cursor_keys_stay_out_of_the_mailbox) {
    MailVisit visit;
    auto session = visit.start(0);
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    ASSERT_TRUE(opens_editor(caller, "12", "\xFFsecret"));
    // The literal is split because b and e are hexadecimal digits and would otherwise be read as
    // part of the escape.
    caller.types("\xFF" "begins with the marker\r");
    // Cursor left, an application-mode arrow and a function key.
    caller.types("ab\x1b[Dcd\x1bOA\x1b[15~!\r");
    caller.types("\x1b");
    ASSERT_TRUE(caller.sees(send_prompt));
    caller.types("Y");
    ASSERT_TRUE(caller.sees(menu_prompt));
    const auto lines = visit.dir.read_lines("_ZOLTMSG.012");
    // Seven header lines, from the marker to the line count, and two of body. The size is asserted
    // first because the lines are then indexed directly.
    ASSERT_EQ(lines.size(), 9u) << visit.dir.read_file("_ZOLTMSG.012");
    EXPECT_EQ(lines[3], "SECRET");
    EXPECT_EQ(lines[6], " 2 ");
    EXPECT_EQ(lines[7], "begins with the marker");
    EXPECT_EQ(lines[8], "abcd!");
    caller.types("Q");
    ASSERT_TRUE(visit.handed_back(*session));
}

// The backspace key of most terminals and clients sends DEL.
TEST(mail_send, delete_erases_at_the_recipient_and_in_the_message) {
    MailVisit visit;
    auto session = visit.start(0);
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    // 13, one erasure and 2 make 12, so the message must land in that nation's mailbox. The
    // literal is split to keep the 2 out of the escape.
    ASSERT_TRUE(opens_editor(caller, "13\x7f" "2", "trade"));
    // Two erasures take back x and y, leaving Hel to be completed to Hello there.
    caller.types("Helxy\x7f\x7f" "lo there\r\x1b");
    ASSERT_TRUE(caller.sees(send_prompt));
    caller.types("Y");
    ASSERT_TRUE(caller.sees(menu_prompt));
    const auto lines = visit.dir.read_lines("_ZOLTMSG.012");
    ASSERT_EQ(lines.size(), 8u) << visit.dir.read_file("_ZOLTMSG.012");
    EXPECT_EQ(lines[7], "Hello there");
    caller.types("Q");
    ASSERT_TRUE(visit.handed_back(*session));
}

// ---------------------------------------------------------------------------
// The recipient prompt.

enum class Outcome { menu, asked_again, subject };

struct RecipientCase {
    const char* name;
    const char* answer;
    // Empty and never null, like the mailbox below, since the test reads the first character of
    // both.
    const char* message;    // shown before the list comes back; empty for none
    Outcome outcome;
    const char* mailbox;    // written by the message that follows, when any
};

void PrintTo(const RecipientCase& one, std::ostream* out) { *out << one.name; }

class mail_send_recipient : public ::testing::TestWithParam<RecipientCase> {};

TEST_P(mail_send_recipient, is_tested_before_the_subject) {
    const RecipientCase& expected = GetParam();
    MailVisit visit;
    visit.game.rule(15, "UNKNOWN", "MYSTERY MAN");
    auto session = visit.start(0);
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    caller.types("2");
    ASSERT_TRUE(caller.sees(recipient_prompt));
    ASSERT_TRUE(caller.sees("\x1b[1;37;40m"));   // the answer is typed in bright white
    caller.types(std::string(expected.answer) + "\r");
    if (*expected.message != '\0') {
        ASSERT_TRUE(caller.sees(expected.message));
    }
    switch (expected.outcome) {
    case Outcome::menu:
        ASSERT_TRUE(caller.sees(menu_prompt));
        break;
    case Outcome::asked_again:
        // The list of nations is shown again before the prompt, and Q then leaves it, so a refused
        // answer never reaches the subject.
        ASSERT_TRUE(caller.sees(" OTHER NATIONS "));
        ASSERT_TRUE(caller.sees(recipient_prompt));
        caller.types("Q\r");
        ASSERT_TRUE(caller.sees(menu_prompt));
        break;
    case Outcome::subject:
        ASSERT_TRUE(caller.sees(subject_prompt));
        // Enter takes the default subject and escape ends the editor on its first line, which
        // gives the shortest message that can be sent.
        caller.types("\r\x1b");
        ASSERT_TRUE(caller.sees(send_prompt));
        caller.types("Y");
        ASSERT_TRUE(caller.sees(menu_prompt));
        break;
    }
    caller.types("Q");
    ASSERT_TRUE(visit.handed_back(*session));
    // Every mailbox in the directory is gathered, not just the expected one, so a message
    // delivered to a wrong nation fails too. At most one is expected, so the order of the
    // directory listing does not matter.
    std::vector<std::string> mailboxes;
    for (const auto& entry : std::filesystem::directory_iterator(visit.dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("_ZOLTMSG")) mailboxes.push_back(name);
    }
    const std::vector<std::string> written =
        *expected.mailbox == '\0' ? std::vector<std::string>{} : std::vector<std::string>{expected.mailbox};
    EXPECT_EQ(mailboxes, written);
}

// Fractions are rounded before the tests: 4.6 becomes 5 and is refused as the caller's own number,
// while 8.6 becomes 9 and is accepted. Zero, 25 and a word are asked again without a message.
// Nation 15 is accepted although its ruler's user name is UNKNOWN.
INSTANTIATE_TEST_SUITE_P(
    answers, mail_send_recipient,
    ::testing::Values(
        RecipientCase{"quit", "q", "", Outcome::menu, ""},
        RecipientCase{"zero", "0", "", Outcome::asked_again, ""},
        RecipientCase{"above_the_last_nation", "25", "", Outcome::asked_again, ""},
        RecipientCase{"a_word", "Greece", "", Outcome::asked_again, ""},
        RecipientCase{"own_number", "5", "Can't send mail to yourself!", Outcome::asked_again, ""},
        RecipientCase{"own_number_with_a_fraction", "4.6", "Can't send mail to yourself!", Outcome::asked_again,
                      ""},
        RecipientCase{"vacant_nation", "2", "Not an active player!", Outcome::asked_again, ""},
        RecipientCase{"destroyed_nation", "7", "Not an active player!", Outcome::asked_again, ""},
        RecipientCase{"fraction_rounds_to_a_ruler", "8.6", "", Outcome::subject, "_ZOLTMSG.009"},
        RecipientCase{"ruled_nation", " 12", "", Outcome::subject, "_ZOLTMSG.012"},
        RecipientCase{"ruled_by_a_user_named_unknown", "15", "", Outcome::subject, "_ZOLTMSG.015"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlund::harness::mail_test
