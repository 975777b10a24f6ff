// The life of every game program: the start-up, the error trap around the
// program's own part, and the hand-over to the next program of the visit.
#include "game/program.h"

#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "common/failure.h"
#include "common/numbers.h"
#include "common/text.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program.h"
#include "platform/serial.h"
#include "platform/signals.h"

namespace vorlund {

namespace {

namespace console = platform::console;

constexpr int separator_length = 79;
constexpr char double_rule = '\xCD';   // code page 437: a double horizontal line

// The first line of _ZOLT.PAT, whole. A sysop's editor may end it with a
// line feed alone, and a directory named without its closing "/" is still
// that directory: every data file name is this text and the file's name.
std::string read_data_path() {
    const auto lines = platform::read_lines("_ZOLT.PAT", true);
    if (lines.empty()) fail(Failure::InputPastEndOfFile, "_ZOLT.PAT is empty");
    std::string data_path = lines.front();
    if (!data_path.empty() && !data_path.ends_with('/')) data_path += '/';
    return data_path;
}

// A hand-over passes the resume flag and the start parameter as arguments,
// so that the marker another node's launcher leaves in the shared directory
// meanwhile cannot mix into this visit. Only a program started without them
// reads _ZOLT.POS; the hub, which only a BBS starts that way, then takes
// just its start parameter: a marker left by a hand-over that failed must
// not log the next caller into the previous caller's nation.
ResumeMarker read_resume_marker(int argc, char** argv, WithoutArguments rule) {
    if (argc >= 3) return ResumeMarker{numeric_value(argv[1]), input_field(argv[2])};
    ResumeMarker marker = ResumeMarker::read("_ZOLT.POS");
    if (rule == WithoutArguments::fresh_visit) marker.resume_flag = 0;
    return marker;
}

// Everything up to the door's first screen. `trap_armed` tells the caller
// from which point on a failure belongs to the error trap.
void stage_startup(Program& program, int argc, char** argv, WithoutArguments without_arguments, bool& trap_armed) {
    Visit& visit = program.visit;
    console::clear_window();
    visit.data_path = read_data_path();
    const ResumeMarker marker = read_resume_marker(argc, argv, without_arguments);
    visit.resume_flag = marker.resume_flag;
    visit.state.start_parameter = marker.start_parameter;
    program.reseed_from_clock();
    console::set_colour(13, 0);
    platform::serial_set_carrier_watch(2);

    trap_armed = true;
    // A program entered by a hand-over runs inside the visit that took the
    // game-wide lock, so its ends must remove it.
    program.door.holds_lock = visit.resume_flag > 0;
    if (visit.resume_flag > 0) visit.state = VisitState::read(visit.data_file("_ZOLT.TMP"));
    program.door.door_startup();
    const char rule = visit.state.graphics_mode == "GR" ? double_rule : '-';
    program.door.separator_line = repeat(rule, separator_length);
}

// The console's last changes go out with its reset, in one write.
void restore_terminals() {
    console::restore_terminal();
    platform::serial_close();
}

// The end of the process is the end of the visit, whose files no program
// replaces any more: the spares beside them go, the launcher's too.
void leave_visit(const Visit& visit) {
    restore_terminals();
    for (const char* name : {"_ZOLT.POS", "_ZOLT.TMP"}) platform::remove_spare(visit.data_file(name));
    if (!visit.data_path.empty()) platform::remove_spare("_ZOLT.POS");
}

std::string program_name(char** argv) {
    const std::string_view path = argv[0] != nullptr ? argv[0] : "game program";
    return std::string(path.substr(path.find_last_of('/') + 1));
}

// One line for the BBS's log: the failure number, the file and the
// system's reason.
void log_failure(char** argv, const ProgramFailure& failure) {
    std::fprintf(stderr, "%s: error %d: %s\n", program_name(argv).c_str(), failure.number(), failure.what());
}

int report_failure(char** argv, const ProgramFailure& failure) {
    log_failure(argv, failure);
    return 1;
}

ProgramFailure library_failure(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return {Failure::OutOfMemory, error.what()};
    if (dynamic_cast<const std::out_of_range*>(&error) != nullptr) return {Failure::IndexOutOfRange, error.what()};
    if (dynamic_cast<const std::length_error*>(&error) != nullptr) return {Failure::OutOfTextSpace, error.what()};
    return {Failure::IllegalArgument, error.what()};
}

}  // namespace

std::string month_name(double month) {
    const auto number = round_even(month);
    if (number < 1 || number > 12) return {};
    return std::string(month_names[static_cast<std::size_t>(number)]);
}

std::string long_date_text(std::string_view date) {
    return month_name(numeric_value(mid(date, 1, 2))) + " " + mid(date, 4, 2) + ", " + mid(date, 7, 4);
}

void Program::reseed_from_clock() { random.reseed(platform::seconds_since_midnight()); }

// The line is flushed and closed before the two files are written, while
// a hang-up can still cut a stalled send short. From then on an ending
// signal waits for the next program, which ends the visit; one that came
// before ends it here.
void Program::chain_to_next(const std::string& file_name) {
    visit.save_own_record();
    platform::serial_close();
    platform::signals::block_ends();
    try {
        door.check_events();
        ResumeMarker{1, visit.state.start_parameter}.write(visit.data_file("_ZOLT.POS"));
        visit.state.write(visit.data_file("_ZOLT.TMP"));
        platform::start_program(visit.data_file(file_name), {"1", visit.state.start_parameter});
    } catch (...) {
        platform::signals::unblock_ends();
        throw;
    }
}

void Program::delete_nation_file() {
    platform::delete_file(visit.data_file("_ZOLT.PLA"));
    visit.forget_nation();
}

void Program::restart_with_new_game() {
    platform::serial_close();
    platform::start_program(visit.data_file("ZOLT.EXE"), {visit.state.start_parameter});
}

int run_game_program(int argc, char** argv, const OwnPart& own_part, WithoutArguments rule) {
    Program program;
    bool trap_armed = false;
    // The failure the error trap ended the program for: the trap's message
    // names no file, so the log gets the name and the reason.
    std::optional<ProgramFailure> trapped;
    try {
        try {
            stage_startup(program, argc, argv, rule, trap_armed);
            own_part(program);
        } catch (const ProgramFailure& failure) {
            // Without the data directory and the resume marker there is no
            // visit to end: no message, and the lock file stays untouched.
            if (!trap_armed) return report_failure(argv, failure);
            trapped = failure;
            program.door.on_program_error(failure.number());
        } catch (const std::exception& error) {
            // A failure of the language's own library is a run-time failure
            // like any other: the trap ends the visit and frees the lock.
            const ProgramFailure failure = library_failure(error);
            if (!trap_armed) return report_failure(argv, failure);
            trapped = failure;
            program.door.on_program_error(failure.number());
        }
    } catch (const ProgramEnd& end) {
        leave_visit(program.visit);
        // Below the screen the sysop's terminal is given back with.
        if (trapped) log_failure(argv, *trapped);
        return end.exit_code;
    } catch (const ProgramFailure& failure) {
        // The error trap itself failed (its lock file could not be written).
        leave_visit(program.visit);
        return report_failure(argv, failure);
    }
    leave_visit(program.visit);
    return 0;
}

}  // namespace vorlund
