// Sending: the recipient picked from the list of nations, and the subject.
#include "common/numbers.h"
#include "common/text.h"
#include "game/screens.h"
#include "records/game_files.h"
#include "mail/mail.h"

namespace vorlund::mail {
namespace {

constexpr double refusal_pause_seconds = 2;

void refuse(Door& door, const std::string& reason) {
    door.print_bright_red(reason);
    door.pause(refusal_pause_seconds);
}

enum class Pick { quit, again, chosen };

// One pass of the recipient prompt under the list of nations. The number is
// rounded once, right after the range test, so that the nation tested, the
// nation read and the mailbox written are one and the same.
Pick pick_recipient(Mail& mail) {
    Door& door = mail.door;
    door.area_name = "Send Mail";
    door.draw_status_bar();
    list_opponents(mail.program);
    door.print_bright_green("Send Door Mail to Which Player ");
    door.print_bright_white("#");
    door.print_bright_green(" (");
    door.print_bright_white("Q");
    door.print_bright_green("=Quit): ");
    door.print_bright_white();
    const std::string answer = door.read_input(InputMode::Line);
    if (answer == "Q") return Pick::quit;
    const float value = numeric_value(answer);
    if (value < 1 || value > country_count) return Pick::again;
    const int recipient = round_even(value);
    mail.mailbox_suffix = mailbox_suffix(recipient);
    if (mail.state.is_own_nation(recipient)) {
        refuse(door, "Can't send mail to yourself!");
        return Pick::again;
    }
    mail.visit.other_record_number = static_cast<float>(recipient);
    mail.visit.load_other_record();
    if (!is_ruled(mail.visit.other_record)) {
        door.print_text();
        refuse(door, "Not an active player!");
        return Pick::again;
    }
    return Pick::chosen;
}

}  // namespace

void send_mail(Mail& mail) {
    Pick pick = Pick::again;
    while (pick == Pick::again) pick = pick_recipient(mail);
    if (pick == Pick::quit) return;
    Door& door = mail.door;
    mail.message.to = mail.visit.other_record.alias.trimmed();
    mail.message.from = mail.own_alias();
    door.print_text();
    door.print_bright_green("Subject of Message?: ");
    door.print_bright_white();
    const std::string subject = without_marker(door.read_input(InputMode::Line));
    mail.message.subject = subject.empty() ? "Comment" : subject;
    compose_mail(mail);
}

}  // namespace vorlund::mail
