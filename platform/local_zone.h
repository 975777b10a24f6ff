#pragma once
// The local time zone, found from TZ and read the way the C library reads
// it, but without the C library's zone code: loading a zone there faults
// in its buffered files and formatted printing, a good part of a small
// program's memory.
#include "platform/civil_time.h"
#include "platform/zone_rule.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vorlund::platform {

class LocalZone {
public:
    // The zone a TZ of this value names (null: TZ unset), its zone files
    // looked up under tz_directory (null or empty: the system's).
    static LocalZone named_by(const char* tz, const char* tz_directory);

    // Seconds east of UTC at the given second since the epoch.
    std::int64_t utc_offset(std::int64_t utc_second) const;
    CivilTime local_time(std::int64_t utc_second) const;

private:
    struct Kind {
        std::int32_t utc_offset;
        bool daylight;
    };
    struct Table;   // reads a zone file

    // From a zone file: the seconds at which the zone changed, the kind of
    // time each began, and the rule for times after the last change.
    std::vector<std::int64_t> changes_;
    std::vector<std::uint8_t> kind_from_change_;
    std::vector<Kind> kinds_;
    std::optional<ZoneRule> rule_;   // all there is without a file

    std::int64_t offset_before_changes() const;
};

// The zone of this process's TZ, loaded at the first use.
const LocalZone& process_zone();

}  // namespace vorlund::platform
