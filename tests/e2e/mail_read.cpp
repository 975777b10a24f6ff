// Reading the caller's mailbox with a reply after each message, scanning
// it, and what leaving does with it.
#include <ostream>

#include "tests/e2e/mail_visit.h"

namespace vorlund::harness::mail_test {
namespace {

// Plays a caller through the mail room's read and scan choices and checks both the screens and the
// files left behind. Each test sets up a game directory through `MailVisit`, writes the caller's
// mailbox as raw text where it needs one, starts a session, and then alternates between waiting
// for a prompt and typing the answer to it. Removal of the mailbox is checked after the hand-back,
// because reading alone leaves it in place until the caller quits. The reply test also follows a
// second mailbox, the one the answer is written to.
constexpr const char* menu_prompt = "Enter Selection [Q=Quit]: ";
constexpr const char* reply_prompt = "Reply to this Message? [Y/N]: ";
constexpr const char* own_mailbox = "_ZOLTMSG.005";

// The second message is the awkward one: a subject of 30 characters and a body without lines, so
// its header is followed at once by the prompt.
const std::string two_messages =
    mail_block("GENERAL X", "THE GREEK", "PEACE TALKS", "9:30 am", {"Hello there,", "Let us talk."}) +
    mail_block("GENERAL X", "El Jefe", "A SUBJECT OF THIRTY CHARACTERS", "12:15 pm", {});

TEST(mail_read, reading_everything_and_leaving_removes_the_mailbox) {
    MailVisit visit;
    visit.dir.write_file(own_mailbox, two_messages);
    auto session = visit.start(1);
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    EXPECT_EQ(caller_page(*session)->row(4), "1 - Read Door Mail [2]");
    caller.types("1");

    ASSERT_TRUE(caller.sees(reply_prompt));
    auto page = caller_page(*session);
    // The right-hand field starts at column 64 whatever stands on the left: 9 characters of label,
    // 9 of alias and 45 spaces make 63. The two subjects keep to it with 11 + 43 and 30 + 24
    // characters after the label.
    EXPECT_EQ(page->row(3), "To     : GENERAL X" + std::string(45, ' ') + "Date: 01-01-2027");
    EXPECT_EQ(page->row(4), "From   : THE GREEK" + std::string(45, ' ') + "Time: 9:30 am");
    EXPECT_EQ(page->row(5), "Subject: PEACE TALKS" + std::string(43, ' ') + "Msg#: 1");
    EXPECT_EQ(page->row(7), "Hello there,");
    EXPECT_EQ(page->row(8), "Let us talk.");
    EXPECT_EQ(page->row(9), "Reply to this Message? [Y/N]:");
    caller.types("n");

    ASSERT_TRUE(caller.sees(reply_prompt));
    page = caller_page(*session);
    EXPECT_EQ(page->row(5), "Subject: A SUBJECT OF THIRTY CHARACTERS" + std::string(24, ' ') + "Msg#: 2");
    caller.types("N");
    ASSERT_TRUE(caller.sees(menu_prompt));
    EXPECT_TRUE(visit.dir.exists(own_mailbox)) << "removed only on leaving";

    caller.types("Q");
    ASSERT_TRUE(visit.handed_back(*session));
    EXPECT_FALSE(visit.dir.exists(own_mailbox));
    // The first value is the number of messages left, here none; the second is 1 after this visit,
    // which removed the mailbox. The scan below hands back 2 and 0 instead.
    EXPECT_EQ(visit.mail_values(), std::make_pair(std::string(" 0 "), std::string(" 1 ")));
    // The nation's record on disk must still match the game's copy byte for byte, so reading mail
    // may not alter it.
    const auto saved = visit.game.nation(own_nation).to_bytes();
    EXPECT_EQ(visit.dir.read_record_bytes(own_nation), std::vector<std::uint8_t>(saved.begin(), saved.end()));
}

TEST(mail_read, scanning_alone_keeps_the_mailbox) {
    MailVisit visit;
    visit.dir.write_file(own_mailbox, two_messages);
    auto session = visit.start(1);
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    caller.types("3");
    ASSERT_TRUE(caller.sees("] to continue "));
    const auto page = caller_page(*session);
    EXPECT_EQ(page->row(1), " Scan Mail");
    EXPECT_EQ(page->row(3), "From" + std::string(23, ' ') + "Subject" + std::string(14, ' ') + "Date" +
                                std::string(13, ' ') + "Time");
    EXPECT_EQ(page->row(5), "THE GREEK" + std::string(18, ' ') + "PEACE TALKS" + std::string(10, ' ') +
                                "01-01-2027       9:30 am");
    // The scan gives a subject 21 columns. This one is cut from 30 characters to 21, ending in the
    // C of CHARACTERS, and so runs straight into the date with no space between.
    EXPECT_EQ(page->row(6), "El Jefe" + std::string(20, ' ') + "A SUBJECT OF THIRTY C01-01-2027       12:15 pm");
    caller.types("\r");
    ASSERT_TRUE(caller.sees(menu_prompt));
    caller.types("q");
    ASSERT_TRUE(visit.handed_back(*session));
    EXPECT_EQ(visit.dir.read_file(own_mailbox), two_messages);
    EXPECT_EQ(visit.mail_values(), std::make_pair(std::string(" 2 "), std::string(" 0 ")));
}

TEST(mail_read, no_mail_is_told_and_the_mailbox_is_not_made) {
    MailVisit visit;
    auto session = visit.start(0);
    CallerLine caller(*session);
    // Both reading and scanning must refuse an empty mailbox and return to the menu, which the
    // next round, or the wait after the loop, confirms.
    for (const char* key : {"1", "3"}) {
        ASSERT_TRUE(caller.sees(menu_prompt));
        caller.types(key);
        ASSERT_TRUE(caller.sees("You have no Mail!"));
    }
    ASSERT_TRUE(caller.sees(menu_prompt));
    caller.types("Q");
    ASSERT_TRUE(visit.handed_back(*session));
    EXPECT_FALSE(visit.dir.exists(own_mailbox));
    EXPECT_EQ(visit.mail_values(), std::make_pair(std::string(" 0 "), std::string(" 0 ")));
}

// Bytes without a message block, handed over as mail waiting (by a hub that
// counted bytes): the menu counts 0 and tells there is no mail.
TEST(mail_read, a_mailbox_without_a_message_block_counts_none) {
    MailVisit visit;
    visit.dir.write_file(own_mailbox, "NO MESSAGE HERE\r\nNOR HERE\r\n");
    auto session = visit.start(1);
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    EXPECT_EQ(caller_page(*session)->row(4), "1 - Read Door Mail [0]");
    caller.types("1");
    ASSERT_TRUE(caller.sees("You have no Mail!"));
    ASSERT_TRUE(caller.sees(menu_prompt));
    caller.types("Q");
    ASSERT_TRUE(visit.handed_back(*session));
    EXPECT_EQ(visit.mail_values().first, " 0 ");
}

// A mailbox with a body line that reads like a marker and a last block cut
// short: it is read through to its end and can be cleared.
TEST(mail_read, a_damaged_mailbox_is_read_to_its_end_and_removed) {
    MailVisit visit;
    // The first block's body line begins with the marker byte but is still body text. The second
    // block announces 5 lines and holds one, so a reader that trusts the count would run past the
    // end of the file.
    const std::string damaged = mail_block("GENERAL X", "THE GREEK", "ONE", "9:30 am", {"\xFF" "looks like a marker"}) +
                                "\xFF\r\nGENERAL X\r\nEl Jefe\r\nCUT\r\n" + today + "\r\n1:00 pm\r\n 5 \r\nonly line\r\n";
    visit.dir.write_file(own_mailbox, damaged);
    auto session = visit.start(1);
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    // Two blocks, not three: the marker-like body line does not add to the count.
    EXPECT_EQ(caller_page(*session)->row(4), "1 - Read Door Mail [2]");
    caller.types("1");
    ASSERT_TRUE(caller.sees(reply_prompt));
    caller.types("N");
    ASSERT_TRUE(caller.sees("only line"));
    ASSERT_TRUE(caller.sees(reply_prompt));
    EXPECT_EQ(caller_page(*session)->row(5), "Subject: CUT" + std::string(51, ' ') + "Msg#: 2");
    caller.types("N");
    ASSERT_TRUE(caller.sees(menu_prompt));
    caller.types("Q");
    ASSERT_TRUE(visit.handed_back(*session));
    EXPECT_EQ(session->caller_bytes().find("PROGRAM FAILURE"), std::string::npos);
    EXPECT_FALSE(visit.dir.exists(own_mailbox));
}

// ---------------------------------------------------------------------------
// Replies.

struct ReplyCase {
    const char* name;
    const char* sender;
    // Must be an empty string and not null where there is no refusal, since the test looks at its
    // first character. The same holds for the mailbox below.
    const char* refusal;       // shown instead of the editor; empty when the editor opens
    const char* reply_mailbox; // where the reply lands, when it is written
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const ReplyCase& one, std::ostream* out) { *out << one.name; }

class mail_reply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(mail_reply, goes_to_the_nation_that_bears_the_senders_alias) {
    const ReplyCase& expected = GetParam();
    MailVisit visit;
    // Two nations share an alias: the lower number gets the reply.
    visit.game.rule(20, "FOURTH RULER", "THE GREEK");
    // A ruler whose user name happens to be UNKNOWN is still a ruler, and must not be mistaken for
    // a vacant nation.
    visit.game.rule(15, "UNKNOWN", "MYSTERY MAN");
    const std::string mailbox =
        mail_block("GENERAL X", expected.sender, "PEACE TALKS", "9:30 am", {"Hello."}) +
        mail_block("GENERAL X", "El Jefe", "LATER", "9:31 am", {});
    visit.dir.write_file(own_mailbox, mailbox);
    // Without a rate the clock stays within 12:15 pm long enough for the reply's time to be
    // compared exactly.
    auto session = visit.start(1, FakeTime("@2027-01-01 12:15:00"));
    CallerLine caller(*session);
    ASSERT_TRUE(caller.sees(menu_prompt));
    caller.types("1");
    ASSERT_TRUE(caller.sees(reply_prompt));
    caller.types("y");
    if (*expected.refusal != '\0') {
        ASSERT_TRUE(caller.sees(expected.refusal));
    } else {
        ASSERT_TRUE(caller.sees("]=Save Mail"));
        const auto page = caller_page(*session);
        EXPECT_EQ(page->row(3), "To     : " + std::string(expected.sender) +
                                    std::string(54 - std::string(expected.sender).size(), ' ') + "Date: 01-01-2027");
        EXPECT_EQ(page->row(4), "From   : GENERAL X" + std::string(45, ' ') + "Time: 12:15 pm");
        // Enter closes the line and escape on the next, empty one ends the message. A reply asks
        // for neither recipient nor subject.
        caller.types("Yes, let us.\r\x1b");
        ASSERT_TRUE(caller.sees("Send Message? [Y/N]: "));
        caller.types("Y");
    }
    // The reading goes on with the next message.
    ASSERT_TRUE(caller.sees("LATER"));
    ASSERT_TRUE(caller.sees(reply_prompt));
    caller.types("N");
    ASSERT_TRUE(caller.sees(menu_prompt));
    // Neither the reply nor the refusal touches the mailbox being read; it is still whole after
    // the last message.
    EXPECT_EQ(visit.dir.read_file(own_mailbox), mailbox);
    caller.types("Q");
    ASSERT_TRUE(visit.handed_back(*session));
    EXPECT_FALSE(visit.dir.exists(own_mailbox));
    if (*expected.reply_mailbox != '\0') {
        // The two aliases change places and the subject is carried over unchanged.
        EXPECT_EQ(visit.dir.read_file(expected.reply_mailbox),
                  mail_block(expected.sender, "GENERAL X", "PEACE TALKS", "12:15 pm", {"Yes, let us."}));
    }
    // Nation 20 bears the same alias as nation 9, so a search that took the last match would leave
    // its mailbox here.
    EXPECT_FALSE(visit.dir.exists("_ZOLTMSG.020"));
}

// Aliases are compared with case, so "the greek" finds nobody although THE GREEK rules nation 9.
// The names become part of the test names, where GoogleTest wants only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    senders, mail_reply,
    ::testing::Values(ReplyCase{"sender_found", "THE GREEK", "", "_ZOLTMSG.009"},
                      ReplyCase{"sender_is_oneself", "GENERAL X", "Can't send mail to yourself!", ""},
                      ReplyCase{"sender_no_longer_in_the_game", "The Gone",
                                "The Gone is no longer in the game!!", ""},
                      ReplyCase{"alias_differs_in_case", "the greek", "the greek is no longer in the game!!", ""},
                      ReplyCase{"ruler_named_unknown", "MYSTERY MAN", "", "_ZOLTMSG.015"},
                      // A vacant nation bears "UNKNOWN" but has no ruler to answer.
                      ReplyCase{"alias_of_a_vacant_nation", "UNKNOWN", "UNKNOWN is no longer in the game!!", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlund::harness::mail_test
