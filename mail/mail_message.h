#pragma once
// One message of a mailbox _ZOLTMSG.<nnn>, as a block of CR LF lines: the
// marker (the single character 255), To, From, Subject, date, time, the line
// count as a number and that many body lines.
#include <string>
#include <string_view>
#include <vector>

namespace vorlund::mail {

inline constexpr char block_marker = '\xFF';

struct MailMessage {
    std::string to;
    std::string from;
    std::string subject;
    std::string date;   // mm-dd-yyyy
    std::string time;   // "1:05 pm"
    std::vector<std::string> lines;

    // The block as it is written, line by line.
    std::vector<std::string> block_lines() const;
};

// Every block of a mailbox in file order. A block is found by its marker
// line; its count line is read as a number and that many lines follow
// whatever they hold. A block cut short by the end of the file keeps what
// is there (missing header lines read as empty), so that a damaged mailbox
// can still be read through and removed.
std::vector<MailMessage> read_mail_blocks(const std::vector<std::string>& file_lines);

// A typed line that began with the marker character would read as the
// start of a block: the marker characters it begins with are dropped.
std::string without_marker(std::string_view typed);

// The 12-hour time of a time of day "hh:mm:ss": "12:07 am", "9:30 am",
// "12:15 pm", "1:05 pm".
std::string make_time_text(std::string_view time_of_day);

}  // namespace vorlund::mail
