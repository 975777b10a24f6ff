#pragma once
// Start-up and hand-over of every game program.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "common/random.h"
#include "door/door.h"
#include "records/visit_state.h"

namespace vorlund {

// The month names of the news dates, 1 to 12; slot 0 is empty.
inline constexpr std::array<std::string_view, 13> month_names = {
    "",     "January", "February", "March",     "April",   "May",      "June",
    "July", "August",  "September", "October", "November", "December",
};

// The name of a month given as a number (rounded ties to even); empty for
// anything but 1 to 12.
std::string month_name(double month);
// "December 05, 2026" from "12-05-2026": the day as it stands, the year in
// full.
std::string long_date_text(std::string_view date);

// One game program's state: the visit, the door and the random numbers.
struct Program {
    Visit visit;
    Door door{visit};
    Random random;

    // _ZOLT.DAT's first line; its second is visit.state.last_day.
    std::string door_sysop_name;

    // Reseeds the random numbers from the time of day (seconds since
    // midnight, with hundredths).
    void reseed_from_clock();

    // Saves the own record, closes the line, writes the resume marker and
    // the visit state and starts data_path + file_name; a signal that ends
    // the visit is never lost on the way. Never returns.
    [[noreturn]] void chain_to_next(const std::string& file_name);

    // Ends the game for every nation: deletes the nation file, and the
    // visit holds no nation from then on.
    void delete_nation_file();
    // Closes the line and starts the launcher with the visit's start
    // parameter, so that the hub's fresh start, finding no nation file,
    // creates a new game. Nothing is saved; the visit keeps the game-wide
    // lock through the launcher. Never returns.
    [[noreturn]] void restart_with_new_game();

    // _ZOLT.DAT into door_sysop_name and visit.state.last_day, and back.
    void read_game_date_file();
    void write_game_date_file() const;
};

// The program's own part, entered after the start-up.
using OwnPart = std::function<void(Program&)>;

// What a program started without the resume arguments takes from the
// _ZOLT.POS of the current directory: the whole marker, or (the hub, which
// a BBS starts) only the start parameter, as a fresh visit with flag 0.
enum class WithoutArguments { resume_marker, fresh_visit };

// The whole life of a game program: stage_startup, then own_part, with the
// error trap around it. argv may carry the resume flag and the start
// parameter (a hand-over passes them); without them _ZOLT.POS is read from
// the current directory, as `rule` says. Returns the exit code.
int run_game_program(int argc, char** argv, const OwnPart& own_part,
                     WithoutArguments rule = WithoutArguments::resume_marker);

}  // namespace vorlund
