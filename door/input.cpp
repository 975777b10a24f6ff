// The one input routine: keys from the local keyboard and the caller's line,
// echoed on both screens, with the inactivity time-out of remote visits.
#include <algorithm>

#include "common/text.h"
#include "door/door.h"
#include "door/visit_clock.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/serial.h"
#include "platform/wait.h"

namespace vorlund {
namespace {

constexpr int no_input_minutes = 3;
constexpr std::size_t longest_line = 255;
constexpr std::size_t raw_wrap_at_blank = 70;
constexpr std::size_t raw_longest_line = 77;
// A local visit has no time-out; the wait still wakes now and then.
constexpr double local_wait_seconds = 60;
const std::string enter_key = "\r";
const std::string escape_key = "\x1b";

bool is_one_key(InputMode mode) { return mode == InputMode::SingleKey || mode == InputMode::MoreKeys; }

// A terminal sends a cursor or function key as one burst: escape, "[" or
// "O", parameter bytes and a final byte. A caller's escape key comes alone.
constexpr double sequence_byte_wait_seconds = 0.25;

// The visit is ending: a caller's endless sequence must not hold it.
bool visit_ending() { return platform::carrier_loss_pending() || platform::console::force_off_pending(); }

// Called after an escape from the caller's line: takes the rest of a
// terminal sequence off the line, however long, and tells whether there was
// one. A byte that cannot belong to the sequence stays for the next pass.
bool skip_line_escape_sequence() {
    const int introducer = platform::serial_peek_char(sequence_byte_wait_seconds);
    if (introducer != '[' && introducer != 'O') return false;
    platform::serial_read_char();
    if (introducer == 'O') {
        const int final_byte = platform::serial_peek_char(sequence_byte_wait_seconds);
        if (platform::is_final_byte(final_byte)) platform::serial_read_char();
        return true;
    }
    while (!visit_ending()) {
        const int byte = platform::serial_peek_char(sequence_byte_wait_seconds);
        if (!platform::is_parameter_byte(byte) && !platform::is_final_byte(byte)) break;
        platform::serial_read_char();
        if (platform::is_final_byte(byte)) break;
    }
    return true;
}

}  // namespace

std::string Door::read_input(InputMode mode, std::string_view prompt) {
    show_time_left();
    print_text_inline(prompt);
    input_line.clear();
    line_count = 0;
    const double deadline = platform::seconds_since_midnight() + no_input_minutes * 60;
    for (;;) {
        check_events();
        const double seconds_left = local_mode ? local_wait_seconds : visit_clock::seconds_until(deadline);
        if (seconds_left < 0) input_timed_out();
        // Returns at once when a key has come, taken in or not: a pass that
        // has to wait blocks in one poll and then reads what woke it.
        platform::wait_for_input(std::max(0.0, seconds_left) + (local_mode ? 0 : 0.01));
        const std::string key = next_key(mode);
        if (key.empty()) continue;
        if (mode == InputMode::Raw && key == escape_key) {
            // The editor's escape key ends the line; a cursor key must not.
            if (!local_mode && skip_line_escape_sequence()) continue;
            escape_pressed = true;
            break;
        }
        if (mode == InputMode::EnterOnly && key != enter_key) continue;
        const KeyResult result = is_one_key(mode) ? take_single_key(mode, key) : take_line_key(mode, key);
        if (result == KeyResult::Done) break;
    }
    pending_ansi.clear();
    return input_line;
}

// A key from the local keyboard comes first; the caller's waits a pass.
std::string Door::next_key(InputMode mode) {
    std::string key = platform::console::read_key();
    // Characters that code page 437 lacks cannot be typed on a PC.
    while (key == platform::not_in_code_page_key) key = platform::console::read_key();
    // A key typed ahead is read without looking at the line again.
    if (key.empty() && !local_mode && (platform::serial_char_taken() || platform::serial_char_waiting())) {
        const int code = platform::serial_read_char();
        if (code >= 0) key = std::string(1, static_cast<char>(code));
    }
    return mode == InputMode::Raw || mode == InputMode::LineAsTyped ? key : upper_case(key);
}

Door::KeyResult Door::take_single_key(InputMode mode, const std::string& key) {
    const bool more_keys = mode == InputMode::MoreKeys;
    const bool refused = more_keys ? key != enter_key && key != "N" && key != "S" : key == enter_key;
    if (refused || key == " ") return KeyResult::Next;
    input_line = key;
    if (more_keys && erase_count > 0) {
        int erases = erase_count;
        if (key == enter_key) {
            --erases;
        } else {
            platform::console::write(key);
            send_remote(key);
        }
        platform::console::erase_left(erases);
        send_remote(remote_erases(erases));
        platform::console::new_line();
        return KeyResult::Done;
    }
    send_remote(key + crlf_text);
    platform::console::write(key);
    platform::console::new_line();
    return KeyResult::Done;
}

// The prompt is erased at every page of a listing: its text is made once.
const std::string& Door::remote_erases(int count) {
    const std::size_t size = static_cast<std::size_t>(count) * remote_erase_text.size();
    if (remote_erases_.size() != size) {
        remote_erases_.clear();
        for (int i = 0; i < count; ++i) remote_erases_ += remote_erase_text;
    }
    return remote_erases_;
}

Door::KeyResult Door::take_line_key(InputMode mode, const std::string& key) {
    if (key == enter_key) {
        print_text();
        return KeyResult::Done;
    }
    const auto code = static_cast<unsigned char>(key[0]);
    // Most Linux, telnet and SSH clients send their backspace key as DEL.
    if (key.size() == 1 && (code == 8 || code == 7 || code == 127)) {
        if (!input_line.empty()) {
            input_line.pop_back();
            platform::console::write(local_erase_text);
            send_remote(remote_erase_text);
        }
        return KeyResult::Next;
    }
    // Control keys and the local keyboard's extended keys.
    if (code < 32) return KeyResult::Next;
    platform::console::write(key);
    send_remote(key);
    if (mode != InputMode::Raw) {
        if (input_line.size() < longest_line) input_line += key;
        return KeyResult::Next;
    }
    // A message line wraps at a blank near its end, and never runs past 78.
    if ((input_line.size() > raw_wrap_at_blank && key == " ") || input_line.size() > raw_longest_line) {
        platform::console::new_line();
        send_remote(crlf_text);
        return KeyResult::Done;
    }
    input_line += key;
    return KeyResult::Next;
}

void Door::input_timed_out() {
    print_text_blank();
    print_text("No input in " + std::to_string(no_input_minutes) + " minutes!  Returning to BBS.");
    pause(3);
    exit_to_bbs();
}

}  // namespace vorlund
