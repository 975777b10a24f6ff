#pragma once
// The game's shared data files, each named by the data directory followed
// directly by the file name.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "records/player_record.h"
#include "platform/files.h"

namespace vorlund {

inline constexpr int country_count = 24;

// The country list, in record order (spelled as the game has always had it).
extern const std::array<const char*, 24> country_names;

// A nation number held as a real: rounded ties to even. Anything that is
// not a nation, 1 to 24, is failure 63: a number read back from a damaged
// file must neither grow the nation file nor address a record past it.
std::int64_t record_number(double number);

// _ZOLT.PLA, opened for one read or write (or a scan) and closed again. It
// holds the 24 nations and nothing after them: a write cuts off whatever a
// damaged file holds past record 24.
class NationFile {
public:
    explicit NationFile(const std::string& data_path);
    PlayerRecord read(double number);
    void write(double number, const PlayerRecord& record);
    // The nation records the file holds, at most 24.
    std::int64_t record_count() const;

private:
    platform::RecordFile file_;
};

// _ZOLT.PLA written whole, through a temporary file renamed into place: it
// holds either these records, the first 24 of them, or what it held before.
void write_nation_file(const std::string& data_path, const std::vector<PlayerRecord>& nations);

// _ZOLT.DAT.
struct GameDateFile {
    std::string door_sysop_name;
    std::string last_day;

    static GameDateFile read(const std::string& data_path);
    void write(const std::string& data_path) const;
};

// Appends one line to _ZOLT.NWS (created when missing). Date lines and
// headlines begin with a line feed; the caller builds the whole line.
void append_news_line(const std::string& data_path, const std::string& news_line);

// The three-digit nation number of a mailbox: "007" for nation 7.
std::string mailbox_suffix(double nation_number);
std::string mailbox_file_name(double nation_number);   // "_ZOLTMSG.007"

// The mailboxes and the game news file are made of blocks, each begun by a
// line that starts with the marker, the character 255.
bool begins_block(std::string_view line);
// Whether a mailbox's lines hold a message at all: bytes without a block
// are no mail, however many.
bool holds_mail_block(const std::vector<std::string>& mailbox_lines);

}  // namespace vorlund
