// The winners list: one ended game per line in cycling colours, under a
// banner drawn again at every page, and the caller's answer at the More
// prompt deciding how much of the rest is shown.
#include <ostream>

#include "tests/e2e/hub_game.h"

namespace vorlund::harness::hub_test {
namespace {

constexpr int winner_count = 45;

std::string winner(int n) {
    const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
    return "06-0" + std::to_string(n % 10) + "-2026   " + "VICTOR " + number + std::string(16, ' ') + " " +
           "CALLER " + number + std::string(16, ' ') + "Cuba";
}

std::string winners_file() {
    std::string bytes = "-\r\n";
    for (int n = 1; n <= winner_count; ++n) bytes += winner(n) + "\r\n";
    return bytes;
}

// The colour of the n-th line: bright white, bright cyan, bright magenta,
// yellow, bright green, and round again.
std::string colour_of(int n) {
    static const std::array<const char*, 5> colours = {"\x1b[1;37;40m", "\x1b[1;36;40m", "\x1b[1;35;40m",
                                                       "\x1b[1;33;40m", "\x1b[1;32;40m"};
    return colours[static_cast<std::size_t>((n - 1) % 5)];
}

std::size_t count_of(std::string_view bytes, std::string_view what) {
    std::size_t count = 0;
    for (auto at = bytes.find(what); at != std::string_view::npos; at = bytes.find(what, at + 1)) ++count;
    return count;
}

struct PagingCase {
    const char* name;
    std::string answers;    // at the More prompts, in order
    int last_shown;         // the last winner the caller sees
    std::size_t headers;    // banners drawn in all
    std::size_t prompts;    // More prompts
};

void PrintTo(const PagingCase& one, std::ostream* out) { *out << one.name; }

class hub_winners : public ::testing::TestWithParam<PagingCase> {};

// Page length 24: the banner and 19 winners fill a page of 22 counted lines.
TEST_P(hub_winners, pages_under_a_fresh_banner_until_the_caller_stops) {
    GameDir dir;
    Game game;
    game.rule(5, "TEST CALLER", "GENERAL X");
    game.write(dir);
    dir.write_file("_ZOLT.WIN", winners_file());
    Session visit(dir, remote_visit(dir));
    CallerLine caller(visit);
    ASSERT_TRUE(caller.sees("Version v7.00"));
    caller.types("\r");
    ASSERT_TRUE(caller.sees(")elp"));
    caller.types("W");
    const std::size_t from = caller.mark();
    for (char answer : GetParam().answers) {
        ASSERT_TRUE(caller.sees("]? "));
        caller.types(std::string(1, answer));
    }
    ASSERT_TRUE(caller.sees("] to continue "));
    const std::string seen = visit.caller_bytes().substr(from);
    caller.types("\r");
    ASSERT_TRUE(caller.sees(")elp"));
    caller.types("Q");
    EXPECT_EQ(visit.wait_for_exit(), 0);

    EXPECT_EQ(count_of(seen, "  >>>>>>>>>>>>>>>>>>>>>    VORLUND WORLD LEADERS   <<<<<<<<<<<<<<<<<<<<<  "),
              GetParam().headers);
    EXPECT_EQ(count_of(seen, " Date        President                 Real Name                Country       "),
              GetParam().headers);
    EXPECT_EQ(count_of(seen, "More: ["), GetParam().prompts);
    EXPECT_EQ(count_of(seen, "-2026   VICTOR "), static_cast<std::size_t>(GetParam().last_shown));
    for (int n = 1; n <= GetParam().last_shown; ++n) {
        EXPECT_NE(seen.find(colour_of(n) + winner(n) + "\r\n"), std::string::npos) << "winner " << n;
    }
    EXPECT_EQ(seen.find("-\r\n"), std::string::npos) << "the placeholder line is not shown";
}

INSTANTIATE_TEST_SUITE_P(
    answers, hub_winners,
    ::testing::Values(PagingCase{"stop_at_the_first_page", "S", 19, 1, 1},
                      PagingCase{"next_page_then_stop", "\rS", 38, 2, 2},
                      PagingCase{"nonstop_keeps_the_banner_at_every_page", "N", 45, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlund::harness::hub_test
