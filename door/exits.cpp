// Every way a program ends other than a hand-over, the time limit, the
// game-wide lock and the removal of a mailbox.
#include "common/numbers.h"
#include "door/door.h"
#include "door/visit_clock.h"
#include "records/game_files.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/held_lock.h"
#include "platform/serial.h"

namespace vorlund {
namespace {

constexpr double time_limit_grace_seconds = 240;
constexpr double time_limit_pause_seconds = 4;
const std::string left_guillemet = "\xAE";
const std::string right_guillemet = "\xAF";

}  // namespace

void Door::begin_exit() { in_exit_ = true; }

void Door::end_program() {
    platform::console::flush();
    throw ProgramEnd{0};
}

void Door::check_events() {
    if (in_exit_) return;
    if (platform::carrier_loss_pending()) carrier_lost();
    if (platform::console::force_off_pending()) sysop_force_off();
}

void Door::exit_to_bbs(std::string_view text) {
    begin_exit();
    // Only a nation this program loaded is written back: before the login
    // of a fresh visit, in the in-use exit and during an enrolment, the own
    // record is not the caller's nation as it stands.
    if (visit.own_record_loaded()) visit.save_own_record();
    platform::console::set_window(1, platform::console::rows);
    clear_screen();
    line_count = 1;
    print_text(text);
    print_bright_white(left_guillemet + " ");
    print_bright_blue("Closing Door and Returning you to ");
    print_bright_red(bbs_name);
    print_bright_white(" " + right_guillemet);
    print_text();
    platform::serial_close();
    release_node_lock();
    end_program();
}

void Door::abort_to_dos() {
    begin_exit();
    if (!local_mode) platform::serial_close();
    release_node_lock();
    platform::console::set_window(1, platform::console::rows);
    clear_screen();
    end_program();
}

void Door::carrier_lost() {
    begin_exit();
    platform::serial_close();
    // A hang-up forfeits the turn under way; otherwise nothing is written.
    if (visit.state.turn_in_progress != 0 && visit.own_record_loaded()) {
        visit.own_record.turns_left = 0;
        visit.save_own_record();
    }
    platform::console::clear_window();
    // Left on the sysop's screen: why the caller was never reached.
    if (const std::string& failure = platform::serial_open_error(); !failure.empty()) {
        platform::console::write(failure);
        platform::console::new_line();
    }
    release_node_lock();
    end_program();
}

void Door::sysop_force_off() {
    begin_exit();
    platform::console::set_window(1, platform::console::rows);
    clear_screen();
    platform::console::clear_window();
    print_bright_red("Sysop has requested that you return to ");
    print_yellow(bbs_name);
    print_text_blank();
    line_count = 1;
    print_text();
    print_bright_white(left_guillemet + "Closing " + game_title + " Door and Returning to BBS -- Please Wait " +
                       right_guillemet);
    print_text();
    platform::serial_close();
    release_node_lock();
    end_program();
}

void Door::on_program_error(int failure_number) {
    begin_exit();
    // The report must be seen: a start-up that failed before it chose the
    // caller's line has not put the local screen on the terminal yet, and a
    // failed hand-over has already given the terminal back.
    if (!line_on_stdio_) platform::console::attach_terminal();
    print_text("PROGRAM FAILURE! in " + game_title + " - Please notify SYSOP ");
    print_text("Error " + number_string(static_cast<float>(failure_number)) + " at Location " + area_name);
    if (platform::serial_is_open()) platform::serial_close();
    release_node_lock();
    end_program();
}

void Door::check_time_limit() {
    if (in_exit_ || !time_limit_watch_.has_passed(visit.state.logoff_time)) return;
    // The exit's own lines must pass this test.
    visit.state.logoff_time = visit_clock::time_of_day_in(time_limit_grace_seconds);
    print_bright_red("TIME LIMIT EXCEEDED!");
    print_text();
    pause(time_limit_pause_seconds);
    exit_to_bbs();
}

void Door::release_node_lock() {
    // Before the hub has taken the lock it may belong to another node.
    if (!holds_lock) return;
    holds_lock = false;
    // Written and removed under the hold, so that a hub starting on another
    // node never reads it half rewritten. A live holder elsewhere is another
    // visit, whose lock this is not.
    if (!platform::hold_lock_file(visit.data_file("_ZOLT.XYZ"))) return;
    platform::replace_held_lock("ZZZZZ\r\n");
    platform::remove_held_lock();
}

void Door::delete_mailbox(double nation) {
    visit.other_record_number = static_cast<float>(nation);
    visit.save_other_record();
    remove_mailbox_file(nation);
}

void Door::remove_mailbox_file(double nation) {
    // Needs no free space, so that a full disk cannot stop it.
    platform::delete_file_if_present(visit.data_file(mailbox_file_name(nation)));
}

}  // namespace vorlund
