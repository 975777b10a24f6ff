// The game date file as the programs hold it: the door sysop's name in the
// program, the last day in the visit state.
#include "game/program.h"
#include "records/game_files.h"

namespace vorlund {

void Program::read_game_date_file() {
    const GameDateFile file = GameDateFile::read(visit.data_path);
    door_sysop_name = file.door_sysop_name;
    visit.state.last_day = file.last_day;
}

void Program::write_game_date_file() const {
    GameDateFile{door_sysop_name, visit.state.last_day}.write(visit.data_path);
}

}  // namespace vorlund
