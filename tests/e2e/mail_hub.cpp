// The mail room through the real hand-over from the hub and back: a message
// written in one visit is announced, read and cleared in the recipient's.
#include "tests/e2e/mail_visit.h"

namespace vorlund::harness::mail_test {
namespace {

constexpr const char* menu_prompt = "Enter Selection [Q=Quit]: ";
constexpr const char* hub_menu = ")elp";
constexpr const char* notice = "You have International Mail!";

// From the hub's main menu into the mail room.
::testing::AssertionResult enters_mail_room(CallerLine& caller) {
    caller.types("M");
    return caller.sees(menu_prompt);
}

// Back from the mail room: the hub's menu, with or without the notice.
::testing::AssertionResult back_at_hub(Session& session, CallerLine& caller, bool announced) {
    const std::size_t from = caller.mark();
    caller.types("Q");
    if (auto shown = caller.sees(hub_menu); !shown) return shown;
    if (caller.saw_since(from, notice) != announced) {
        return ::testing::AssertionFailure() << "the notice " << (announced ? "is missing" : "is shown") << "\n"
                                             << session.caller().dump();
    }
    return ::testing::AssertionSuccess();
}

TEST(mail_hub, a_message_sent_in_one_visit_is_announced_read_and_cleared_in_the_next) {
    GameDir dir;
    three_rulers().write(dir);
    {
        Session visit(dir, hub_test::remote_visit(dir));
        CallerLine caller(visit);
        ASSERT_TRUE(caller.logs_in());
        ASSERT_TRUE(caller.sees(hub_menu));
        EXPECT_FALSE(caller.saw_since(0, notice));
        ASSERT_TRUE(enters_mail_room(caller));
        caller.types("2");
        ASSERT_TRUE(caller.sees("=Quit): "));
        caller.types("9\r");
        ASSERT_TRUE(caller.sees("Subject of Message?: "));
        caller.types("terms\r");
        ASSERT_TRUE(caller.sees("]=Save Mail"));
        caller.types("Surrender now.\r\x1b");
        ASSERT_TRUE(caller.sees("Send Message? [Y/N]: "));
        caller.types("Y");
        ASSERT_TRUE(caller.sees(menu_prompt));
        ASSERT_TRUE(back_at_hub(visit, caller, false));
        caller.types("Q");
        EXPECT_EQ(visit.wait_for_exit(), 0);
    }
    ASSERT_TRUE(dir.exists("_ZOLTMSG.009"));
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));

    Session visit(dir, hub_test::remote_visit(dir, DoorSys{}.set(10, "ANOTHER RULER")));
    CallerLine caller(visit);
    ASSERT_TRUE(caller.logs_in());
    ASSERT_TRUE(caller.sees(notice));
    ASSERT_TRUE(caller.sees(hub_menu));

    // A scan leaves the mail waiting, and the hub goes on announcing it.
    ASSERT_TRUE(enters_mail_room(caller));
    EXPECT_EQ(caller_page(visit)->row(4), "1 - Read Door Mail [1]");
    caller.types("3");
    ASSERT_TRUE(caller.sees("GENERAL X"));
    ASSERT_TRUE(caller.sees("] to continue "));
    caller.types("\r");
    ASSERT_TRUE(caller.sees(menu_prompt));
    ASSERT_TRUE(back_at_hub(visit, caller, true));

    ASSERT_TRUE(enters_mail_room(caller));
    caller.types("1");
    ASSERT_TRUE(caller.sees("Surrender now."));
    ASSERT_TRUE(caller.sees("Reply to this Message? [Y/N]: "));
    caller.types("N");
    ASSERT_TRUE(caller.sees(menu_prompt));
    ASSERT_TRUE(back_at_hub(visit, caller, false));
    EXPECT_FALSE(dir.exists("_ZOLTMSG.009"));
    EXPECT_EQ(dir.read_file("_ZOLT.XYZ"), "ANOTHER RULER\r\n1\r\n") << "the lock stays with the visit";
    caller.types("Q");
    EXPECT_EQ(visit.wait_for_exit(), 0);
    EXPECT_FALSE(dir.exists("_ZOLT.XYZ"));
}

}  // namespace
}  // namespace vorlund::harness::mail_test
