#pragma once
// One nation: a 189-byte record of _ZOLT.PLA. Text fields are held exactly
// as stored (blank-padded to their width); counters are 16-bit.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/text.h"

namespace vorlund {

template <std::size_t Width>
class FixedText {
public:
    FixedText() : stored_(Width, ' ') {}
    FixedText& operator=(std::string_view text) {
        stored_ = pad_right(text, Width);
        return *this;
    }
    // As stored, blank-padded to the width.
    const std::string& stored() const { return stored_; }
    // Right-trimmed, as readers use it.
    std::string trimmed() const { return trim_right(stored_); }
    char& operator[](std::size_t index) { return stored_[index]; }
    char operator[](std::size_t index) const { return stored_[index]; }
    static constexpr std::size_t width = Width;

private:
    std::string stored_;
};

struct PlayerRecord {
    static constexpr std::size_t size = 189;

    FixedText<25> real_name;
    FixedText<25> alias;
    FixedText<15> country;
    FixedText<10> last_played;
    std::int16_t population = 0;
    std::int16_t turns_left = 0;
    std::int16_t money = 0;
    std::int16_t tax_level = 0;
    std::int16_t missiles = 0;
    std::int16_t plutonium = 0;
    std::int16_t control_circuits = 0;
    std::int16_t delivery_systems = 0;
    std::int16_t spies = 0;
    std::int16_t saboteurs = 0;
    std::int16_t technicians = 0;
    std::int16_t reactors = 0;
    std::int16_t bio_agent_turns = 0;
    std::int16_t patriots = 0;
    std::int16_t state_of_the_nation = 0;
    std::int16_t sabotaged_missiles = 0;
    std::int16_t kills = 0;
    std::int16_t scuds = 0;
    std::int16_t smart_paks = 0;
    std::int16_t smart_bombs = 0;
    std::int16_t viper_paks = 0;
    std::int16_t bio_suits = 0;
    std::int16_t vipers = 0;
    std::int16_t thieves = 0;
    FixedText<30> war_declared_flags;
    FixedText<30> propaganda_sent_flags;
    std::int16_t intercircuits = 0;
    std::int16_t scientists = 0;
    std::int16_t diplomats = 0;

    // The blank nation: every field but `country` set to its blank value.
    void make_blank();

    std::array<std::uint8_t, size> to_bytes() const;
    // A short span (a record past the end of the file) reads as zero bytes.
    static PlayerRecord from_bytes(std::span<const std::uint8_t> bytes);
};

// Who holds a nation, as its alias tells: "UNKNOWN" marks it vacant and
// "GLOWING" destroyed (each as the alias's first 7 characters); any other
// alias is its ruler's. The user name tells nothing: a BBS user may be
// named "UNKNOWN" or "GLOWING", and rules a nation like anyone else.
enum class Holding { vacant, destroyed, ruled };
Holding holding_of(const PlayerRecord& nation);
inline bool is_ruled(const PlayerRecord& nation) { return holding_of(nation) == Holding::ruled; }
inline bool is_vacant(const PlayerRecord& nation) { return holding_of(nation) == Holding::vacant; }

// An alias that would mark a nation vacant or destroyed: no ruler may bear it.
bool is_reserved_alias(std::string_view alias);

// One of a record's counters, for the tables that name them.
using Counter = std::int16_t PlayerRecord::*;

}  // namespace vorlund
