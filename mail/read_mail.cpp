// Reading the caller's mailbox message by message with a reply after each,
// and the scan list of one line per message.
#include "common/numbers.h"
#include "common/text.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "records/game_files.h"
#include "mail/mail.h"

namespace vorlund::mail {
namespace {

constexpr double refusal_pause_seconds = 2;

std::vector<MailMessage> read_own_mailbox(const Mail& mail) {
    return read_mail_blocks(platform::read_lines(mail.mailbox_path()));
}

// The first nation whose ruler bears the alias, case included; 0 for none.
int find_nation_by_alias(Visit& visit, const std::string& alias) {
    // Each nation read overwrites visit.other_record: a match leaves the found nation's record
    // there, a miss the last nation's.
    NationFile nations(visit.data_path);
    for (int nation = 1; nation <= country_count; ++nation) {
        visit.other_record = nations.read(nation);
        if (is_ruled(visit.other_record) && visit.other_record.alias.trimmed() == alias) return nation;
    }
    return 0;
}

void reply_to_message(Mail& mail) {
    Door& door = mail.door;
    MailMessage& message = mail.message;
    // The old sender is taken before from is overwritten, or the reply would be addressed to its
    // own writer. The subject carries over.
    message.to = message.from;
    message.from = mail.own_alias();
    message.date = platform::date_text();
    const int recipient = find_nation_by_alias(mail.visit, message.to);
    if (recipient == 0) {
        door.clear_screen();
        door.print_bright_red(message.to + " is no longer in the game!!");
        door.pause(refusal_pause_seconds);
        return;
    }
    if (mail.state.is_own_nation(recipient)) {
        door.print_bright_red("Can't send mail to yourself!");
        door.pause(refusal_pause_seconds);
        return;
    }
    mail.mailbox_suffix = mailbox_suffix(recipient);
    compose_mail(mail);
}

void read_next_message(Mail& mail, const MailMessage& next) {
    Door& door = mail.door;
    mail.editor_header = false;
    // A copy, since a reply rewrites the header in mail.message; the list that read_mail walks
    // stays as it was read.
    mail.message = next;
    ++mail.message_number;
    show_message_header(mail);
    for (const std::string& line : next.lines) {
        door.print_bright_white(line);
        door.print_text();
    }
    door.print_yellow("Reply to this Message? [Y/N]: ");
    if (door.read_input(InputMode::SingleKey) == "Y") reply_to_message(mail);
}

void show_scan_line(Door& door, const MailMessage& message) {
    // Padded, then cut to the width of the heading: "From" and 23 spaces make 27, so a
    // 10-character sender grows to 35 and is cut to 27.
    door.print_yellow(left(message.from + repeat(' ', 25), 27));
    door.print_bright_green(left(message.subject + repeat(' ', 20), 21));
    door.print_bright_white(message.date + repeat(' ', 7) + message.time);
    door.print_text();
}

}  // namespace

// Every message is shown before the reading ends; a mailbox that holds
// fewer blocks than were counted ends the reading at its end.
void read_mail(Mail& mail) {
    Door& door = mail.door;
    // Read once, before the loop: mail that arrives during the reading is not in this list.
    const std::vector<MailMessage> messages = read_own_mailbox(mail);
    for (;;) {
        door.page_mode = 1;
        door.area_name = "Read Mail";
        door.draw_status_bar();
        // The count of messages shown is also the index of the next one: after 2, messages[2] is
        // the third. read_next_message raises the count, which moves the loop on.
        const auto shown = static_cast<std::size_t>(round_even(mail.message_number));
        if (mail.message_number >= mail.state.mail_waiting || shown >= messages.size()) break;
        read_next_message(mail, messages[shown]);
    }
    // Set even when there was no message to show, since the loop's one exit leads here.
    mail.state.mailbox_read = 1;
}

void scan_mail(Mail& mail) {
    Door& door = mail.door;
    start_titled_page(door, "Scan Mail", " Scan Mail ");
    door.print_bright_white("From" + repeat(' ', 23) + "Subject" + repeat(' ', 14));
    door.print_bright_white("Date" + repeat(' ', 13) + "Time");
    door.print_text();
    door.print_separator();
    // Lists every block in the file, whatever mail_waiting says, and leaves message_number alone.
    for (const MailMessage& message : read_own_mailbox(mail)) show_scan_line(door, message);
    door.press_enter_pause();
}

}  // namespace vorlund::mail
