// An attack made to stand: its two nations written as one, then its
// mailbox removal and its news.
#include "attack/attack.h"
#include "records/game_files.h"

namespace vorlund::attack {

namespace {

// The slot of a nation in the 24 records.
std::size_t slot_of(double number) {
    const std::int64_t record = record_number(number);
    if (record > country_count) fail(Failure::BadRecordNumber, "bad nation number " + std::to_string(number));
    return static_cast<std::size_t>(record - 1);
}

// The nation file as it stands, with the attack's two nations in it.
std::vector<PlayerRecord> nations_after(const Attack& attack, const Aftermath& aftermath) {
    std::vector<PlayerRecord> nations;
    NationFile file(attack.visit.data_path);
    for (int number = 1; number <= country_count; ++number) nations.push_back(file.read(number));
    nations[slot_of(aftermath.target_number)] = aftermath.target;
    nations[slot_of(attack.state.own_record_number)] = aftermath.own;
    return nations;
}

}  // namespace

Draws program_draws(Attack& attack) {
    return [&random = attack.program.random] { return random.next(); };
}

void commit(Attack& attack, const Aftermath& aftermath) {
    write_nation_file(attack.visit.data_path, nations_after(attack, aftermath));
    if (aftermath.removes_mailbox) attack.door.remove_mailbox_file(aftermath.target_number);
    for (const std::string& line : aftermath.news) append_news_line(attack.visit.data_path, line);
    attack.own = aftermath.own;
    attack.other = aftermath.target;
    attack.visit.other_record_number = static_cast<float>(aftermath.target_number);
}

}  // namespace vorlund::attack
