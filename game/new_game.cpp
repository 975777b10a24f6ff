// A new game: 24 vacant nations, the game date, the world news restarted,
// no mailboxes, and the winners file started when there is none.
//
// Made all or nothing: each file is written whole under a temporary name and
// renamed into place, the nation file last. Until it is in place the next
// start finds no game and simply creates it again, so a full disk or a power
// loss part-way never leaves a game that nobody can play.
#include <vector>

#include "common/text.h"
#include "records/game_files.h"
#include "game/screens.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace vorlund {

namespace {

// Shorter than this, a nation file or a winners file holds nothing worth keeping.
constexpr std::int64_t least_kept_length = 11;

// Leaves other_record the blank nation 24.
std::vector<PlayerRecord> vacant_nations(Visit& visit) {
    std::vector<PlayerRecord> nations;
    for (int nation = 1; nation <= country_count; ++nation) {
        visit.other_record.make_blank();
        visit.other_record.country = country_names[static_cast<std::size_t>(nation - 1)];
        nations.push_back(visit.other_record);
    }
    return nations;
}

void start_world_news(Program& program) {
    const Visit& visit = program.visit;
    platform::write_lines_atomic(visit.data_file("_ZOLT.NWS"), {
        program.door.lf_text + visit.state.last_day,
        "THERE IS PEACE IN THE WORLD! - New Game Started",
    });
}

void ensure_winners_file(const Visit& visit) {
    const std::string path = visit.data_file("_ZOLT.WIN");
    if (platform::byte_access_length(path) >= least_kept_length) return;
    platform::write_lines_atomic(path, {"-"});
}

}  // namespace

void ensure_game_files(Program& program) {
    if (platform::byte_access_length(program.visit.data_file("_ZOLT.PLA")) >= least_kept_length) return;
    program.door.clear_screen();
    create_game_files(program);
}

void create_game_files(Program& program) {
    Visit& visit = program.visit;
    Door& door = program.door;
    program.door_sysop_name = "SYSOP";
    door.clear_screen();
    door.print_typed("Creating Data Files...");
    // Only the mailboxes: no record of the nation file is written before it
    // is written whole.
    for (int nation = 1; nation <= country_count; ++nation) door.remove_mailbox_file(nation);
    const std::vector<PlayerRecord> nations = vacant_nations(visit);
    visit.other_record_number = country_count + 1;
    visit.state.last_day = platform::date_text();
    program.write_game_date_file();
    start_world_news(program);
    ensure_winners_file(visit);
    write_nation_file(visit.data_path, nations);
}

}  // namespace vorlund
