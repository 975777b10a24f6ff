// Login: the caller's user name looked up among the nations, the day's
// turns of a ruler's first login of a day, and the mail notice.
#include "common/text.h"
#include "records/game_files.h"
#include "hub/hub.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace vorlund::hub {

namespace {

struct LoginScan {
    int own_record_number = 0;
    int vacant_record = 0;
};

// Every record is read into the own record; the highest ruled record that
// carries the name wins, the lowest vacant one is noted. Ruled and vacant
// are what the alias says, whatever name a record holds: a user named
// "UNKNOWN" enrols like anyone else, and once he rules, his nation counts
// as taken.
LoginScan scan_nations(Hub& hub) {
    const std::string name = stored_name(hub.user_name());
    LoginScan scan;
    NationFile nations(hub.visit.data_path);
    const auto count = nations.record_count();
    for (std::int64_t number = 1; number <= count; ++number) {
        hub.visit.own_record = nations.read(static_cast<double>(number));
        const PlayerRecord& record = hub.visit.own_record;
        if (is_ruled(record) && record.real_name.trimmed() == name) scan.own_record_number = static_cast<int>(number);
        if (is_vacant(record) && scan.vacant_record == 0) {
            scan.vacant_record = static_cast<int>(number);
        }
    }
    return scan;
}

void confirm_known_ruler(Hub& hub) {
    Door& door = hub.door;
    Visit& visit = hub.visit;
    visit.load_own_record();
    door.print_bright_green("Access Confirmed");
    door.pause(1);
    const std::string today = platform::date_text();
    PlayerRecord& record = visit.own_record;
    if (record.last_played.stored() != today) {
        record.turns_left = 5;
        record.war_declared_flags = repeat('N', 30);
        record.propaganda_sent_flags = repeat('N', 30);
    }
    record.last_played = today;
    visit.save_own_record();
    check_mail_waiting(hub);
}

}  // namespace

std::string stored_name(std::string_view user_name) {
    FixedText<25> field;
    field = user_name;
    return field.trimmed();
}

void login_ruler(Hub& hub) {
    Door& door = hub.door;
    for (;;) {
        door.clear_screen();
        door.area_name = "Login";
        door.draw_status_bar();
        door.print_typed(door.lf_text + "Checking The Intelligence Bureau...");
        door.print_text_blank();
        door.print_bright_white("SECURITY STATUS: ");
        door.pause(1);

        hub.state.own_record_number = 0;
        const LoginScan scan = scan_nations(hub);
        hub.state.own_record_number = static_cast<float>(scan.own_record_number);
        if (scan.own_record_number == 0 && scan.vacant_record == 0) {
            door.print_text_blank();
            door.print_bright_red("All Countries are Taken!...Check back tomorrow!");
            door.pause(2);
            door.abort_to_dos();
        }
        if (scan.own_record_number > 0) {
            confirm_known_ruler(hub);
            return;
        }
        enrol_new_ruler(hub);
    }
}

// Bytes that hold no message block are no mail: announced, they would read
// as none in the mail program and so never be read through and removed.
void check_mail_waiting(Hub& hub) {
    hub.state.mail_waiting = 0;
    const std::string mailbox = hub.data_file(mailbox_file_name(hub.state.own_record_number));
    if (platform::delete_when_shorter(mailbox, 2) && holds_mail_block(platform::read_lines(mailbox))) {
        hub.state.mail_waiting = 1;
    }
}

}  // namespace vorlund::hub
