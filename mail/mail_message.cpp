/*
 * Turns the lines of a mailbox into messages and messages back into lines. Reading runs one
 * LineReader over the whole file: the outer loop looks for a marker line, then read_block takes
 * the header and the counted body from the same reader, so the search goes on right after them.
 * The header lines must be taken in the order in which block_lines writes them.
 */
#include "mail/mail_message.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/text.h"
#include "records/game_files.h"

namespace vorlund::mail {
namespace {

// Reads the file's lines in turn; past the end every line is empty.
class LineReader {
public:
    // Keeps a reference only: the lines must outlive the reader.
    explicit LineReader(const std::vector<std::string>& lines) : lines_(lines) {}
    bool at_end() const { return next_ >= lines_.size(); }
    std::size_t left() const { return at_end() ? 0 : lines_.size() - next_; }
    std::string take() { return at_end() ? std::string() : lines_[next_++]; }

private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
};

MailMessage read_block(LineReader& reader) {
    MailMessage message;
    message.to = reader.take();
    message.from = reader.take();
    message.subject = reader.take();
    message.date = reader.take();
    message.time = reader.take();
    // A negative count becomes 0; cast to std::size_t it would turn huge. A count of 500 with 3
    // lines left gives a body of 3.
    const int count = std::max(0, round_even(numeric_value(reader.take())));
    const auto body_lines = std::min(static_cast<std::size_t>(count), reader.left());
    for (std::size_t i = 0; i < body_lines; ++i) message.lines.push_back(reader.take());
    return message;
}

}  // namespace

std::vector<std::string> MailMessage::block_lines() const {
    std::vector<std::string> block = {std::string(1, block_marker), to, from, subject, date, time,
                                      number_text(static_cast<float>(lines.size()))};
    block.insert(block.end(), lines.begin(), lines.end());
    return block;
}

std::vector<MailMessage> read_mail_blocks(const std::vector<std::string>& file_lines) {
    std::vector<MailMessage> messages;
    LineReader reader(file_lines);
    while (!reader.at_end()) {
        // Lines before a marker belong to no block.
        if (!begins_block(reader.take())) continue;
        messages.push_back(read_block(reader));
    }
    return messages;
}

std::string without_marker(std::string_view typed) {
    while (begins_block(typed)) typed.remove_prefix(1);
    return std::string(typed);
}

std::string make_time_text(std::string_view time_of_day) {
    int hour = round_even(numeric_value(left(time_of_day, 2)));
    const std::string minutes = mid(time_of_day, 4, 2);
    std::string suffix = " am";
    // Chosen before 12 is taken off, or hour 13 would become 1 and read as am. "13:05:00" gives
    // "1:05 pm"; hour 0 stays am and becomes 12.
    if (hour >= 12) suffix = " pm";
    if (hour > 12) hour -= 12;
    if (hour == 0) hour = 12;
    return number_digits(static_cast<float>(hour)) + ":" + minutes + suffix;
}

}  // namespace vorlund::mail
