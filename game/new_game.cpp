// A new game: 24 vacant nations, the game date, the world news restarted,
// no mailboxes, and the winners file started when there is none.
#include "common/text.h"
#include "records/game_files.h"
#include "game/screens.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace vorlund {

namespace {

// Shorter than this, a nation file or a winners file holds nothing worth keeping.
constexpr std::int64_t least_kept_length = 11;

void write_vacant_nations(Visit& visit) {
    NationFile nations(visit.data_path);
    for (int nation = 1; nation <= country_count; ++nation) {
        visit.other_record.make_blank();
        visit.other_record.country = country_names[static_cast<std::size_t>(nation - 1)];
        nations.write(nation, visit.other_record);
    }
}

void start_world_news(Program& program) {
    const Visit& visit = program.visit;
    platform::write_lines(visit.data_file("_ZOLT.NWS"), {
        program.door.lf_text + visit.state.last_day,
        "THERE IS PEACE IN THE WORLD! - New Game Started",
    });
}

void ensure_winners_file(const Visit& visit) {
    const std::string path = visit.data_file("_ZOLT.WIN");
    if (platform::byte_access_length(path) >= least_kept_length) return;
    platform::write_lines(path, {"-"});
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
    // Each removal writes other_record first, so the mailboxes go before
    // the vacant nations are written over those records.
    for (int nation = 1; nation <= country_count; ++nation) {
        visit.other_record_number = static_cast<float>(nation);
        door.delete_mailbox(nation);
    }
    visit.other_record_number = country_count + 1;
    write_vacant_nations(visit);
    visit.state.last_day = platform::date_text();
    program.write_game_date_file();
    start_world_news(program);
    ensure_winners_file(visit);
}

}  // namespace vorlund
