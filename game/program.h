#pragma once
// Start-up and hand-over of every game program.
#include <functional>
#include <string>

#include "common/random.h"
#include "door/door.h"
#include "game/records/visit_state.h"

namespace vorlund {

// One game program's state: the visit, the door and the random numbers.
struct Program {
    Visit visit;
    Door door{visit};
    Random random;

    // Reseeds the random numbers from the time of day (seconds since
    // midnight, with hundredths).
    void reseed_from_clock();

    // Saves the own record, writes the resume marker and the visit state,
    // closes the line and starts data_path + file_name. Never returns.
    [[noreturn]] void chain_to_next(const std::string& file_name);
};

// The program's own part, entered after the start-up.
using OwnPart = std::function<void(Program&)>;

// The whole life of a game program: stage_startup, then own_part, with the
// error trap around it. argv may carry the resume flag and the start
// parameter (a hand-over passes them); without them _ZOLT.POS is read from
// the current directory. Returns the exit code.
int run_game_program(int argc, char** argv, const OwnPart& own_part);

}  // namespace vorlund
