/*
 * Converts a nation between its 189 stored bytes and a PlayerRecord, and judges from the alias who
 * holds it. visit_fields is the single description of the layout: to_bytes walks it with Store and
 * from_bytes with Load, and the type of each field selects the counter or the text overload. A
 * field left out there would be neither saved nor loaded.
 */
#include "records/player_record.h"

#include <algorithm>

namespace vorlund {

namespace {

// The byte layout of one record: every field at its offset, in file order.
template <typename Record, typename Visitor>
void visit_fields(Record& record, Visitor&& visit) {
    // Offsets follow from the widths: text takes its width, a counter two bytes, and the last
    // counter at 187 ends the record at 189. Moving one would misread files already written.
    visit(0, record.real_name);
    visit(25, record.alias);
    visit(50, record.country);
    visit(65, record.last_played);
    visit(75, record.population);
    visit(77, record.turns_left);
    visit(79, record.money);
    visit(81, record.tax_level);
    visit(83, record.missiles);
    visit(85, record.plutonium);
    visit(87, record.control_circuits);
    visit(89, record.delivery_systems);
    visit(91, record.spies);
    visit(93, record.saboteurs);
    visit(95, record.technicians);
    visit(97, record.reactors);
    visit(99, record.bio_agent_turns);
    visit(101, record.patriots);
    visit(103, record.state_of_the_nation);
    visit(105, record.sabotaged_missiles);
    visit(107, record.kills);
    visit(109, record.scuds);
    visit(111, record.smart_paks);
    visit(113, record.smart_bombs);
    visit(115, record.viper_paks);
    visit(117, record.bio_suits);
    visit(119, record.vipers);
    visit(121, record.thieves);
    visit(123, record.war_declared_flags);
    visit(153, record.propaganda_sent_flags);
    visit(183, record.intercircuits);
    visit(185, record.scientists);
    visit(187, record.diplomats);
}

using Bytes = std::array<std::uint8_t, PlayerRecord::size>;

// Counters are little-endian two's complement.
struct Store {
    Bytes& bytes;
    void operator()(std::size_t offset, std::int16_t counter) const {
        const auto bits = static_cast<std::uint16_t>(counter);
        bytes[offset] = static_cast<std::uint8_t>(bits & 0xFF);
        bytes[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
    }
    template <std::size_t Width>
    void operator()(std::size_t offset, const FixedText<Width>& text) const {
        // stored() is kept padded to Width characters, so exactly the field's own bytes are
        // written.
        std::copy_n(text.stored().begin(), Width, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    }
};

struct Load {
    const Bytes& bytes;
    void operator()(std::size_t offset, std::int16_t& counter) const {
        // The cast restores the sign: 0x4B, 0x00 reads as 75, and 0xFF, 0xFF as -1.
        counter = static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    }
    template <std::size_t Width>
    void operator()(std::size_t offset, FixedText<Width>& text) const {
        // The view has an explicit length, so a zero byte does not end the text. It points into
        // the buffer only until the assignment has built its own string.
        text = std::string_view(reinterpret_cast<const char*>(bytes.data() + offset), Width);
    }
};

}  // namespace

// Only the first 7 characters count, with case: "UNKNOWN SOLDIER" also reads as vacant.
Holding holding_of(const PlayerRecord& nation) {
    const std::string mark = left(nation.alias.stored(), 7);
    if (mark == "UNKNOWN") return Holding::vacant;
    if (mark == "GLOWING") return Holding::destroyed;
    return Holding::ruled;
}

// Must test the same marks as holding_of; otherwise a ruler could take an alias that makes the
// nation read as vacant or destroyed.
bool is_reserved_alias(std::string_view alias) {
    const std::string start = left(alias, 7);
    return start == "UNKNOWN" || start == "GLOWING";
}

void PlayerRecord::make_blank() {
    real_name = "UNKNOWN";
    alias = "UNKNOWN";
    last_played = "01-01-1992";
    population = 75;
    turns_left = 6;
    money = 25;
    tax_level = 2;
    missiles = plutonium = control_circuits = delivery_systems = spies = 0;
    saboteurs = technicians = reactors = bio_agent_turns = patriots = 0;
    state_of_the_nation = 10;
    sabotaged_missiles = kills = scuds = smart_paks = smart_bombs = 0;
    viper_paks = bio_suits = vipers = thieves = 0;
    // Thirty characters fill the field exactly, so no position is left as a padding blank.
    war_declared_flags = repeat('N', 30);
    propaganda_sent_flags = repeat('N', 30);
    intercircuits = scientists = diplomats = 0;
}

std::array<std::uint8_t, PlayerRecord::size> PlayerRecord::to_bytes() const {
    Bytes bytes{};
    // The record is const here and not in from_bytes; visit_fields takes its type as a template
    // parameter to serve both.
    visit_fields(*this, Store{bytes});
    return bytes;
}

PlayerRecord PlayerRecord::from_bytes(std::span<const std::uint8_t> bytes) {
    Bytes full{};
    // Input beyond 189 bytes is ignored; the zeroed buffer lets Load read each offset without
    // checking the length.
    std::copy_n(bytes.begin(), std::min(bytes.size(), full.size()), full.begin());
    PlayerRecord record;
    visit_fields(record, Load{full});
    return record;
}

}  // namespace vorlund
