/*
 * Works out a zone's offset from UTC by parsing a TZif file itself, with a TZ rule as the second
 * source. LocalZone::named_by picks the name, file_text loads the bytes, and Table::read walks
 * them front to back through Fields, so the order of takes must match the file's layout. The
 * result is a list of change times, a kind index for each and an optional rule for later times,
 * which utc_offset consults. process_zone keeps one such zone for the life of the process.
 */
#include "platform/local_zone.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vorlund::platform {

namespace {

constexpr const char* default_zone_file = "/etc/localtime";
constexpr const char* default_zone_directory = "/usr/share/zoneinfo";
// The zone the C library reads for an empty TZ (UTC, when missing too).
constexpr const char* empty_zone_name = "Universal";
constexpr std::size_t largest_zone_file = 1 << 20;

// The whole file, or nothing when it cannot be read.
std::optional<std::string> file_text(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    std::string text;
    char block[4096];
    ssize_t got = 0;
    // Ends at end of file (0), at an error (-1) or once the size limit is reached; got keeps the
    // last result, so an error can be told from the end below.
    while (text.size() < largest_zone_file && (got = ::read(descriptor, block, sizeof block)) > 0) {
        text.append(block, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    if (got < 0) return std::nullopt;
    return text;
}

std::string zone_file_path(std::string_view name, const char* tz_directory) {
    // front() needs a name that is not empty, which named_by checks. An absolute name, such as the
    // default zone file, ignores tz_directory.
    if (name.front() == '/') return std::string(name);
    const std::string directory = tz_directory && *tz_directory ? tz_directory : default_zone_directory;
    return directory + "/" + std::string(name);
}

// Big-endian fields, read from the front of what is left of a zone file.
class Fields {
public:
    explicit Fields(std::string_view bytes) : rest_(bytes) {}

    bool has(std::size_t count) const { return rest_.size() >= count; }
    std::string_view take(std::size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }
    std::int64_t signed_field(std::size_t width) {
        std::uint64_t value = 0;
        for (const char byte : take(width)) value = value << 8 | static_cast<unsigned char>(byte);
        // Shifting up and back down copies the sign bit: four bytes FF give 0xFFFFFFFF, then -1.
        // The width must be 1 to 8, since 0 would shift by 64.
        const unsigned unused_bits = 64 - 8 * static_cast<unsigned>(width);
        return static_cast<std::int64_t>(value << unused_bits) >> unused_bits;
    }
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

// The counts a zone file's header gives for the data that follows it.
struct Counts {
    std::size_t standard_flags, universal_flags, leaps, changes, kinds, letters;

    // With 2 changes, 2 kinds and 8 letters, 4-byte times give 2*5 + 2*6 + 8 = 30 bytes and 8-byte
    // times 38.
    std::size_t data_size(std::size_t time_width) const {
        return changes * (time_width + 1) + kinds * 6 + letters + leaps * (time_width + 4) + standard_flags +
               universal_flags;
    }
};

constexpr std::size_t header_size = 44;

std::optional<Counts> take_header(Fields& fields, char& version) {
    if (!fields.has(header_size)) return std::nullopt;
    const std::string_view head = fields.take(20);
    if (head.substr(0, 4) != "TZif") return std::nullopt;
    version = head[4];
    Counts counts{};
    // This is the file's order of the counts, not the struct's. The mask undoes the sign
    // extension, so a count never turns negative before the cast.
    for (std::size_t* count : {&counts.universal_flags, &counts.standard_flags, &counts.leaps, &counts.changes,
                               &counts.kinds, &counts.letters}) {
        *count = static_cast<std::size_t>(fields.signed_field(4) & 0xffffffff);
    }
    return counts;
}

// The POSIX TZ string between the newlines that follow the 64-bit data.
std::optional<std::string_view> footer(std::string_view rest) {
    if (rest.empty() || rest.front() != '\n') return std::nullopt;
    rest.remove_prefix(1);
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos || end == 0) return std::nullopt;
    return rest.substr(0, end);
}

}  // namespace

struct LocalZone::Table {
    // The zone a zone file holds, preferring its 64-bit data; nothing when
    // it is not a zone file the C library would take.
    static std::optional<LocalZone> read(std::string_view bytes) {
        Fields fields(bytes);
        char version = 0;
        auto counts = take_header(fields, version);
        std::size_t time_width = 4;
        // A version byte other than zero means a second header and 64-bit data follow, so the
        // 32-bit block is only measured and skipped.
        if (counts && version != '\0') {
            if (!fields.has(counts->data_size(4))) return std::nullopt;
            fields.take(counts->data_size(4));
            counts = take_header(fields, version);
            time_width = 8;
        }
        // This one size check covers every take in take_data. Refusing zero kinds lets utc_offset
        // read an empty kinds_ as a zone made without a file.
        if (!counts || counts->kinds == 0 || !fields.has(counts->data_size(time_width))) return std::nullopt;
        LocalZone zone;
        if (!take_data(fields, *counts, time_width, zone)) return std::nullopt;
        if (time_width == 8) {
            if (const auto text = footer(fields.rest())) zone.rule_ = ZoneRule::parsed(*text);
        }
        return zone;
    }

    static bool take_data(Fields& fields, const Counts& counts, std::size_t time_width, LocalZone& zone) {
        for (std::size_t n = 0; n < counts.changes; ++n) zone.changes_.push_back(fields.signed_field(time_width));
        for (const char kind : fields.take(counts.changes)) {
            zone.kind_from_change_.push_back(static_cast<std::uint8_t>(kind));
            // Checked here because utc_offset indexes kinds_ with it unchecked.
            if (zone.kind_from_change_.back() >= counts.kinds) return false;
        }
        for (std::size_t n = 0; n < counts.kinds; ++n) {
            const auto offset = static_cast<std::int32_t>(fields.signed_field(4));
            const auto daylight = static_cast<unsigned char>(fields.take(1).front());
            const auto letter = static_cast<unsigned char>(fields.take(1).front());
            if (daylight > 1 || letter >= counts.letters) return false;
            zone.kinds_.push_back({offset, daylight == 1});
        }
        // Nothing here is kept, but it must be consumed so that rest() begins at the footer's
        // newline.
        fields.take(counts.letters + counts.leaps * (time_width + 4) + counts.standard_flags + counts.universal_flags);
        return true;
    }
};

LocalZone LocalZone::named_by(const char* tz, const char* tz_directory) {
    std::string_view name = tz ? tz : default_zone_file;
    if (name.empty()) name = empty_zone_name;
    if (name.front() == ':') name.remove_prefix(1);
    // A TZ of just ":" is empty by now and has no file to look up.
    if (!name.empty()) {
        if (const auto bytes = file_text(zone_file_path(name, tz_directory))) {
            if (auto zone = Table::read(*bytes)) return *zone;
        }
    }
    LocalZone zone;
    // Without its file, the system's default zone is UTC.
    zone.rule_ = tz ? ZoneRule::parsed(name) : ZoneRule{};
    return zone;
}

std::int64_t LocalZone::utc_offset(std::int64_t utc_second) const {
    if (changes_.empty() || utc_second < changes_.front()) {
        if (kinds_.empty()) return rule_ ? rule_->utc_offset(utc_second) : 0;
        return offset_before_changes();
    }
    // From the last change on the rule decides; without one, the last change's kind stays in
    // force.
    if (utc_second >= changes_.back() && rule_) return rule_->utc_offset(utc_second);
    // The binary search needs ascending times. With changes at 100 and 200, second 150 finds index
    // 1 and so uses change 0; second 100 does too, as a change counts from its own second.
    const auto after = std::upper_bound(changes_.begin(), changes_.end(), utc_second);
    return kinds_[kind_from_change_[static_cast<std::size_t>(after - changes_.begin()) - 1]].utc_offset;
}

// The first standard kind of time, as the C library takes it.
std::int64_t LocalZone::offset_before_changes() const {
    const auto standard = std::find_if(kinds_.begin(), kinds_.end(), [](const Kind& kind) { return !kind.daylight; });
    return (standard == kinds_.end() ? kinds_.front() : *standard).utc_offset;
}

CivilTime LocalZone::local_time(std::int64_t utc_second) const {
    return civil_time(utc_second + utc_offset(utc_second));
}

const LocalZone& process_zone() {
    static const LocalZone zone = LocalZone::named_by(std::getenv("TZ"), std::getenv("TZDIR"));
    return zone;
}

}  // namespace vorlund::platform
