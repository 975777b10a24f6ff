// The mail menu with its message count, and leaving, which removes a
// mailbox that was read through.
#include "common/numbers.h"
#include "platform/files.h"
#include "platform/serial.h"
#include "records/game_files.h"
#include "mail/mail.h"

namespace vorlund::mail {
namespace {

constexpr double no_mail_pause_seconds = 2;

// The messages of the caller's mailbox. A mailbox gone since the login
// (removed by another road) holds none, and is not made again here.
float count_messages(const Mail& mail) {
    const std::string path = mail.mailbox_path();
    if (!platform::file_exists(path)) return 0;
    return static_cast<float>(read_mail_blocks(platform::read_lines(path)).size());
}

std::string show_menu(Mail& mail) {
    Door& door = mail.door;
    start_titled_page(door, "Mail Menu", " Door Mail ");
    mail.mailbox_suffix = mailbox_suffix(mail.state.own_record_number);
    if (mail.state.mail_waiting != 0) mail.state.mail_waiting = count_messages(mail);
    door.print_text();
    door.print_bright_white("1 - ");
    door.print_yellow("Read Door Mail [");
    door.print_bright_white(number_digits(mail.state.mail_waiting));
    door.print_yellow("]");
    door.print_text();
    door.print_bright_white("2 - ");
    door.print_yellow("Send Door Mail");
    door.print_text();
    door.print_bright_white("3 - ");
    door.print_yellow("Scan Door Mail");
    door.print_text_blank();
    door.print_bright_green("Enter Selection [Q=Quit]: ");
    const std::string answer = door.read_input(InputMode::SingleKey);
    door.print_text();
    return answer;
}

void tell_no_mail(Door& door) {
    door.print_bright_red("You have no Mail!");
    door.pause(no_mail_pause_seconds);
}

// The caller's own record goes back with the hand-over alone: the other
// record holds whichever nation was looked at last.
[[noreturn]] void leave_mail(Mail& mail) {
    if (mail.state.mailbox_read != 0) {
        mail.door.remove_mailbox_file(mail.state.own_record_number);
        mail.state.mail_waiting = 0;
    }
    mail.program.chain_to_next("ZOLT-P.OVL");
}

}  // namespace

void start_titled_page(Door& door, const std::string& area_name, const std::string& title) {
    door.area_name = area_name;
    door.draw_status_bar();
    door.clear_screen();
    door.print_title_bar(title);
}

void mail_main(Program& program) {
    Mail mail(program);
    if (!program.door.local_mode) platform::serial_flush_input();
    program.visit.load_own_record();
    program.read_game_date_file();
    for (;;) {
        const std::string choice = show_menu(mail);
        if (choice == "Q") leave_mail(mail);
        if (choice == "1") {
            if (mail.state.mail_waiting == 0) {
                tell_no_mail(mail.door);
                continue;
            }
            mail.message_number = 0;
            read_mail(mail);
        } else if (choice == "2") {
            send_mail(mail);
        } else if (choice == "3") {
            if (mail.state.mail_waiting == 0) {
                tell_no_mail(mail.door);
                continue;
            }
            scan_mail(mail);
        }
    }
}

}  // namespace vorlund::mail
