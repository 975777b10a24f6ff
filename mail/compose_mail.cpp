// The message editor, the header screen it shares with the reader, and the
// append of a message to a mailbox.
#include <algorithm>

#include "common/numbers.h"
#include "common/text.h"
#include "game/line_editor.h"
#include "platform/clock.h"
#include "mail/mail.h"

namespace vorlund::mail {
namespace {

constexpr std::size_t header_value_width = 54;

void print_header_value(Door& door, const std::string& value) {
    door.print_bright_white(value);
    door.print_bright_white(repeat(' ', header_value_width - std::min(value.size(), header_value_width)));
}

// No line may begin with the marker, or it would read as a block's start.
std::vector<std::string> edit_lines(Door& door) {
    std::vector<std::string> lines = edit_text_lines(door, editor_line_count);
    for (std::string& line : lines) line = without_marker(line);
    return lines;
}

}  // namespace

void compose_mail(Mail& mail) {
    Door& door = mail.door;
    door.area_name = "Send Mail";
    door.draw_status_bar();
    mail.editor_header = true;
    mail.message.time = make_time_text(platform::time_text());
    mail.message.date = platform::date_text();
    show_message_header(mail);
    mail.message.lines = edit_lines(door);
    door.print_text();
    door.print_yellow("Send Message? [Y/N]: ");
    if (door.read_input(InputMode::SingleKey) != "Y") return;
    append_or_begin_file(mail.mailbox_path(), mail.message.block_lines());
}

void show_message_header(Mail& mail) {
    Door& door = mail.door;
    const MailMessage& message = mail.message;
    door.clear_screen();
    door.print_title_bar(repeat(' ', 24) + "Door Mail Message Editor v1.00" + repeat(' ', 25));
    door.print_yellow("To     : ");
    print_header_value(door, message.to);
    door.print_yellow("Date: ");
    door.print_bright_white(message.date);
    door.print_text();
    door.print_yellow("From   : ");
    print_header_value(door, message.from);
    door.print_yellow("Time: ");
    door.print_bright_white(message.time);
    door.print_text();
    door.print_yellow("Subject: ");
    print_header_value(door, message.subject);
    if (mail.editor_header) {
        door.print_yellow("[");
        door.print_bright_white("ESC");
        door.print_yellow("]=Save Mail");
    } else {
        door.print_yellow("Msg#:");
        door.print_bright_white(number_string(mail.message_number));
    }
    door.print_text();
    door.print_separator();
}

}  // namespace vorlund::mail
