// The block format of a mailbox, the typed-line guard and the time text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mail/mail_message.h"

namespace vorlund::mail {
namespace {

// The marker character as a string, so that it can stand as a line of its own or be joined to
// other text.
const std::string marker(1, block_marker);

MailMessage sample() {
    MailMessage message;
    message.to = "THE GREEK";
    message.from = "GENERAL X";
    message.subject = "PEACE";
    message.date = "01-01-2027";
    message.time = "1:05 pm";
    // The last body line begins with the marker on purpose: a reader that looked for markers and
    // did not go by the count would split the message there.
    message.lines = {"First line", "", marker + " not a marker"};
    return message;
}

std::vector<std::string> block_of(const MailMessage& message) { return message.block_lines(); }

TEST(mail_message, block_lines_are_the_marker_the_header_the_count_and_the_body) {
    // The header is five lines known by their position alone, without labels, so their order is
    // the format. The count between blanks follows and covers empty body lines too.
    EXPECT_EQ(block_of(sample()),
              (std::vector<std::string>{marker, "THE GREEK", "GENERAL X", "PEACE", "01-01-2027", "1:05 pm", " 3 ",
                                        "First line", "", marker + " not a marker"}));
}

struct MailboxCase {
    const char* name;
    std::vector<std::string> file;
    std::vector<std::vector<std::string>> blocks;   // To, then the body lines, of each block read
};

void PrintTo(const MailboxCase& one, std::ostream* out) { *out << one.name; }

class mail_mailbox : public ::testing::TestWithParam<MailboxCase> {};

TEST_P(mail_mailbox, reads_every_block_and_stops_at_the_end) {
    const auto messages = read_mail_blocks(GetParam().file);
    std::vector<std::vector<std::string>> read;
    for (const auto& message : messages) {
        // Each message is reduced to its To line and its body. The other header fields are not
        // compared here.
        std::vector<std::string> block = {message.to};
        block.insert(block.end(), message.lines.begin(), message.lines.end());
        read.push_back(block);
    }
    EXPECT_EQ(read, GetParam().blocks);
}

// The second message has no body, so its count is 0 and the file ends right after it. Its marker
// follows directly on a body line that also begins with the marker.
std::vector<std::string> two_blocks() {
    auto file = block_of(sample());
    MailMessage second = sample();
    second.to = "EL JEFE";
    second.lines.clear();
    const auto more = block_of(second);
    file.insert(file.end(), more.begin(), more.end());
    return file;
}

// After a marker the header lines are taken by position, so an alias may begin with the marker. A
// file that ends early still gives a message with what was read, down to an empty To for a marker
// alone. A count that is no number or is negative means no body, and "next" is then passed over. A
// count of 9 with one line left gives that line.
INSTANTIATE_TEST_SUITE_P(
    files, mail_mailbox,
    ::testing::Values(
        MailboxCase{"empty", {}, {}},
        MailboxCase{"two_blocks_and_a_body_line_like_a_marker",
                    two_blocks(),
                    {{"THE GREEK", "First line", "", marker + " not a marker"}, {"EL JEFE"}}},
        MailboxCase{"alias_beginning_with_the_marker",
                    {marker, marker + "ODD", "B", "S", "D", "T", " 1 ", "body"},
                    {{marker + "ODD", "body"}}},
        MailboxCase{"lines_before_the_first_marker_are_passed_over",
                    {"junk", marker, "A", "B", "S", "D", "T", " 0 "},
                    {{"A"}}},
        MailboxCase{"count_beyond_the_end", {marker, "A", "B", "S", "D", "T", " 9 ", "only"}, {{"A", "only"}}},
        MailboxCase{"header_cut_short", {marker, "A", "B"}, {{"A"}}},
        MailboxCase{"count_not_a_number", {marker, "A", "B", "S", "D", "T", "x", "next"}, {{"A"}}},
        MailboxCase{"negative_count", {marker, "A", "B", "S", "D", "T", "-2 ", "next"}, {{"A"}}},
        MailboxCase{"marker_alone", {marker}, {{""}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TypedCase {
    const char* name;
    std::string typed;
    std::string stored;
};

void PrintTo(const TypedCase& one, std::ostream* out) { *out << one.name; }

class mail_typed_line : public ::testing::TestWithParam<TypedCase> {};

// A stored line that began with the marker could be taken for the start of a block, so every
// marker at the front goes, not just the first one. Markers further in are kept, and a line of
// nothing but the marker becomes empty.
TEST_P(mail_typed_line, never_begins_with_the_marker) {
    EXPECT_EQ(without_marker(GetParam().typed), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    lines, mail_typed_line,
    ::testing::Values(TypedCase{"plain", "Hello", "Hello"},
                      TypedCase{"marker_first", marker + "Hello", "Hello"},
                      TypedCase{"two_markers_first", marker + marker + "Hi", "Hi"},
                      TypedCase{"marker_inside", "a" + marker + "b", "a" + marker + "b"},
                      TypedCase{"marker_alone", marker, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimeCase {
    const char* name;
    const char* time_of_day;
    const char* text;
};

void PrintTo(const TimeCase& one, std::ostream* out) { *out << one.name; }

class mail_time_text : public ::testing::TestWithParam<TimeCase> {};

TEST_P(mail_time_text, is_twelve_hour_time) {
    EXPECT_EQ(make_time_text(GetParam().time_of_day), GetParam().text);
}

// Hour 0 and hour 12 are both written as 12, with am and pm telling them apart, and from 13 on 12
// is taken off. The hour loses its leading zero but the minutes keep theirs. Seconds are dropped,
// not rounded: 12:59:59 stays 12:59.
INSTANTIATE_TEST_SUITE_P(
    times, mail_time_text,
    ::testing::Values(TimeCase{"just_after_midnight", "00:07:59", "12:07 am"},
                      TimeCase{"morning", "09:30:00", "9:30 am"},
                      TimeCase{"noon", "12:00:00", "12:00 pm"},
                      TimeCase{"noon_hour", "12:59:59", "12:59 pm"},
                      TimeCase{"afternoon", "13:05:00", "1:05 pm"},
                      TimeCase{"last_minute", "23:59:00", "11:59 pm"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorlund::mail
