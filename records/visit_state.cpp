/*
 * Stores the state of a visit as plain text lines and moves whole nation records between
 * NationFile and the visit's two buffers. Each read first checks that the file has enough lines,
 * then converts them by position, so the order in a read and in its matching write must change
 * together. Visit ties the number in its state to own_record: loading uses that number and marks
 * the buffer as filled, while forgetting the nation clears both.
 */
#include "records/visit_state.h"

#include <vector>

#include "common/numbers.h"
#include "common/text.h"
#include "records/game_files.h"
#include "platform/files.h"

namespace vorlund {

namespace {

constexpr std::size_t visit_state_lines = 12;

// Lines of a file that must hold at least `count` of them.
std::vector<std::string> read_at_least(const std::string& path, std::size_t count) {
    auto lines = platform::read_lines(path);
    // Surplus lines pass; a file that is too short stops here, before the callers index into the
    // vector.
    if (lines.size() < count) fail(Failure::InputPastEndOfFile, "input past end of " + path);
    return lines;
}

// A 32-bit integer as number text: every digit, never an exponent.
std::string integer_text(std::int32_t value) {
    // A minus sign takes the place of the leading blank: 75 becomes " 75 " and -75 becomes "-75 ".
    return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

}  // namespace

ResumeMarker ResumeMarker::read(const std::string& path) {
    const auto lines = read_at_least(path, 2);
    return ResumeMarker{numeric_value(lines[0]), input_field(lines[1])};
}

void ResumeMarker::write(const std::string& path) const {
    platform::write_lines_atomic(path, {number_digits(resume_flag), start_parameter}, platform::Durability::renamed);
}

VisitState VisitState::read(const std::string& path) {
    const auto lines = read_at_least(path, visit_state_lines);
    VisitState state;
    state.start_parameter = lines[0];
    state.last_day = lines[1];
    state.logoff_time = round_even(numeric_value(lines[2]));
    state.own_record_number = numeric_value(lines[3]);
    state.turn_in_progress = numeric_value(lines[4]);
    state.war_news_posted = numeric_value(lines[5]);
    // Index 6 is skipped because write() puts a constant 0 there; closing the gap would shift the
    // five fields from here on.
    state.graphics_mode = input_field(lines[7]);
    state.propaganda_budget = numeric_value(lines[8]);
    state.mail_waiting = numeric_value(lines[9]);
    state.mailbox_read = numeric_value(lines[10]);
    state.news_shown = numeric_value(lines[11]);
    return state;
}

void VisitState::write(const std::string& path) const {
    platform::write_lines_atomic(path, {
        start_parameter,
        last_day,
        integer_text(logoff_time),
        number_text(own_record_number),
        number_text(turn_in_progress),
        number_text(war_news_posted),
        number_text(0),
        graphics_mode,
        number_text(propaganda_budget),
        number_text(mail_waiting),
        number_text(mailbox_read),
        number_text(news_shown),
    }, platform::Durability::renamed);
}

// The number is kept as a float, so it is rounded before it is compared with a whole nation
// number.
bool VisitState::is_own_nation(int nation) const { return nation == round_even(own_record_number); }

bool Visit::has_nation() const {
    const auto number = round_even(state.own_record_number);
    return number >= 1 && number <= country_count;
}

void Visit::load_own_record() {
    own_record = NationFile(data_path).read(state.own_record_number);
    // Set after the read, so a read that throws does not mark a buffer it did not fill.
    own_record_is_loaded_ = true;
}

void Visit::save_own_record() { NationFile(data_path).write(state.own_record_number, own_record); }

void Visit::forget_nation() {
    state.own_record_number = 0;
    own_record_is_loaded_ = false;
}

void Visit::load_other_record() { other_record = NationFile(data_path).read(other_record_number); }

void Visit::save_other_record() { NationFile(data_path).write(other_record_number, other_record); }

}  // namespace vorlund
