/*
 * Reads and writes the game's shared files, whose paths all start with the data path. Nation
 * records go one at a time through NationFile, where record_number checks the number before the
 * file is touched, or all together through write_nation_file. The text files are handled as lines,
 * and the mailbox helpers build names and recognise blocks without opening a file.
 */
#include "records/game_files.h"

#include <algorithm>
#include <span>

#include "common/numbers.h"

namespace vorlund {

// Nation n is at index n - 1, since record numbers start at 1.
const std::array<const char*, 24> country_names = {
    "N.America", "S.America", "England",   "Germany", "Canada", "Greenland",
    "Russia",    "Turkey",    "Greece",    "Poland",  "Hungary", "Cuba",
    "Australia", "Sweden",    "Israel",    "Japan",   "China",   "S.Africa",
    "Iran",      "Egypt",     "Iraq",      "Libya",   "Lebennon", "Saudi Arabia",
};

std::int64_t record_number(double number) {
    const double rounded = nearest_even(number);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // test follows the rounding: 24.5 becomes 24 and passes, 0.5 becomes 0 and fails.
    if (!(rounded >= 1 && rounded <= country_count)) {
        fail(Failure::BadRecordNumber, "bad record number " + std::to_string(number));
    }
    return static_cast<std::int64_t>(rounded);
}

NationFile::NationFile(const std::string& data_path) : file_(data_path + "_ZOLT.PLA", PlayerRecord::size) {}

PlayerRecord NationFile::read(double number) {
    std::array<std::uint8_t, PlayerRecord::size> bytes{};
    file_.read(record_number(number), bytes);
    return PlayerRecord::from_bytes(bytes);
}

void NationFile::write(double number, const PlayerRecord& record) {
    file_.write(record_number(number), record.to_bytes());
    file_.cut_to(country_count);
}

std::int64_t NationFile::record_count() const { return std::min<std::int64_t>(file_.record_count(), country_count); }

GameDateFile GameDateFile::read(const std::string& data_path) {
    const std::string path = data_path + "_ZOLT.DAT";
    // The sysop may have written it with a Linux editor: line feeds alone.
    const auto lines = platform::read_lines(path, true);
    // The name and the day are found by position alone; lines after the second are ignored, and a
    // later write drops them.
    if (lines.size() < 2) fail(Failure::InputPastEndOfFile, "input past end of " + path);
    return GameDateFile{lines[0], lines[1]};
}

void GameDateFile::write(const std::string& data_path) const {
    platform::write_lines_atomic(data_path + "_ZOLT.DAT", {door_sysop_name, last_day});
}

void write_nation_file(const std::string& data_path, const std::vector<PlayerRecord>& nations) {
    std::string bytes;
    // first() must not be asked for more than the vector holds, so a shorter list gives a shorter
    // file, at 189 bytes a nation.
    const auto count = std::min<std::size_t>(nations.size(), country_count);
    for (const PlayerRecord& nation : std::span(nations).first(count)) {
        const auto record = nation.to_bytes();
        bytes.append(record.begin(), record.end());
    }
    platform::write_file_atomic(data_path + "_ZOLT.PLA", bytes);
}

void append_news_line(const std::string& data_path, const std::string& news_line) {
    platform::append_line(data_path + "_ZOLT.NWS", news_line);
}

std::string mailbox_suffix(double nation_number) {
    // Two zeros in front are enough for one digit, and the cut from the right drops the surplus:
    // 12 makes "0012", then "012".
    return right("00" + number_digits(static_cast<float>(round_even(nation_number))), 3);
}

std::string mailbox_file_name(double nation_number) { return "_ZOLTMSG." + mailbox_suffix(nation_number); }

// The empty test must come first, as front() on an empty view is undefined.
bool begins_block(std::string_view line) { return !line.empty() && line.front() == '\xFF'; }

bool holds_mail_block(const std::vector<std::string>& mailbox_lines) {
    return std::any_of(mailbox_lines.begin(), mailbox_lines.end(),
                       [](const std::string& line) { return begins_block(line); });
}

}  // namespace vorlund
