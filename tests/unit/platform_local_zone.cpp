/*
 * Compares the program's own time zone conversion with localtime_r over three centuries. Each case
 * puts a zone into TZ, and in the first suite TZDIR, calls tzset so that the C library takes it
 * up, and hands the same values to LocalZone::named_by. A shared walk then compares the two and
 * returns the first difference as text, or an empty string. The first suite takes zone names and
 * zone strings, the second writes small zone files byte by byte to reach rare forms. The
 * environment belongs to the whole process, so both suites set it back to UTC after each case.
 */
#include "platform/local_zone.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vorlund::platform {
namespace {

// The C library's conversion is the measure: every zone must read the
// same here as there, instant by instant.
struct ZoneCase {
    const char* tz;             // null: TZ unset
    const char* tz_directory;   // null: TZDIR unset
    const char* needed_file;    // skipped when missing; null: none needed
};

constexpr const char* zoneinfo = "/usr/share/zoneinfo/";

// Zone names come first, then odd values of TZ and TZDIR, then zone strings, and last, texts that
// break the rules for either. In a zone string the offset counts westward, so JST-9 is nine hours
// ahead of UTC and EST5EDT five behind. Unreadable zones belong here too, since the fallback has
// to match as well.
const ZoneCase zone_cases[] = {
    {"UTC", nullptr, nullptr},
    {"Etc/UTC", nullptr, "Etc/UTC"},
    {"Europe/Berlin", nullptr, "Europe/Berlin"},
    {"America/New_York", nullptr, "America/New_York"},
    {"Australia/Lord_Howe", nullptr, "Australia/Lord_Howe"},
    {"Asia/Kolkata", nullptr, "Asia/Kolkata"},
    {"Pacific/Chatham", nullptr, "Pacific/Chatham"},
    {"America/Sao_Paulo", nullptr, "America/Sao_Paulo"},
    {"Africa/Casablanca", nullptr, "Africa/Casablanca"},
    {"Europe/Dublin", nullptr, "Europe/Dublin"},
    {"America/St_Johns", nullptr, "America/St_Johns"},
    {":Europe/Paris", nullptr, "Europe/Paris"},
    {"/usr/share/zoneinfo/Asia/Tokyo", nullptr, "Asia/Tokyo"},
    {"New_York", "/usr/share/zoneinfo/America", "America/New_York"},
    {"Europe/Berlin", "", "Europe/Berlin"},
    {"../zoneinfo/Europe/Berlin", nullptr, "Europe/Berlin"},
    {nullptr, nullptr, nullptr},
    {"", nullptr, nullptr},
    {":", nullptr, nullptr},
    {"UTC", "/nonexistent", nullptr},
    {"Europe/Berlin", "/nonexistent", nullptr},
    {"EST5EDT,M3.2.0,M11.1.0", nullptr, nullptr},
    {"CET-1CEST,M3.5.0,M10.5.0/3", nullptr, nullptr},
    {"NZST-12NZDT,M9.5.0,M4.1.0/3", nullptr, nullptr},
    {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", nullptr, nullptr},
    {"<+0330>-3:30", nullptr, nullptr},
    {"<+03>-3", nullptr, nullptr},
    {"UTC0", nullptr, nullptr},
    {"JST-9", nullptr, nullptr},
    {"AAA3BBB,J60/1:30,J300/-1", nullptr, nullptr},
    {"XXX-10:30YYY-11:45:30,100/3,280/25:10:05", nullptr, nullptr},
    {"MMM-5NNN-6,0,J365/23:59:59", nullptr, nullptr},
    {"PPP+2:15QQQ+1,M4.5.6/0,M10.1.0", nullptr, nullptr},
    {"junk", nullptr, nullptr},
    {"Not/A/Zone", nullptr, nullptr},
    {"ab", nullptr, nullptr},
    {"<+3>", nullptr, nullptr},
    {"1234", nullptr, nullptr},
    {"EST5!", nullptr, nullptr},
    {"EST5EDT,J0,M11.1.0", nullptr, nullptr},
};

// Null and "" are different cases: the first removes the variable, the second sets it to nothing.
void set_variable(const char* name, const char* value) {
    if (value) {
        ::setenv(name, value, 1);
    } else {
        ::unsetenv(name);
    }
}

struct Oracle {
    std::tm fields{};
    std::int64_t offset = 0;
};

// localtime_r need not look at TZ again by itself, so tzset must have been called since the last
// change of the environment.
Oracle oracle_at(std::int64_t second) {
    Oracle oracle;
    const auto time = static_cast<std::time_t>(second);
    localtime_r(&time, &oracle.fields);
    oracle.offset = oracle.fields.tm_gmtoff;
    return oracle;
}

// Empty when both agree. struct tm counts years from 1900 and months from 0, hence the additions.
std::string mismatch(const LocalZone& zone, std::int64_t second) {
    const Oracle oracle = oracle_at(second);
    const CivilTime ours = zone.local_time(second);
    const std::tm& want = oracle.fields;
    if (ours.year == want.tm_year + 1900 && ours.month == want.tm_mon + 1 && ours.day == want.tm_mday &&
        ours.hour == want.tm_hour && ours.minute == want.tm_min && ours.second == want.tm_sec &&
        zone.utc_offset(second) == oracle.offset) {
        return {};
    }
    std::ostringstream text;
    text << "at " << second << ": " << ours.year << '-' << ours.month << '-' << ours.day << ' ' << ours.hour << ':'
         << ours.minute << ':' << ours.second << " offset " << zone.utc_offset(second) << ", the C library "
         << want.tm_year + 1900 << '-' << want.tm_mon + 1 << '-' << want.tm_mday << ' ' << want.tm_hour << ':'
         << want.tm_min << ':' << want.tm_sec << " offset " << oracle.offset;
    return text.str();
}

// The first second in (after, before] with the offset of before.
std::int64_t change_between(std::int64_t after, std::int64_t before) {
    // Halves the span while before keeps the new offset and after lies ahead of the change. With a
    // change at 5 in (0, 8], the middles 4, 6 and 5 move after to 4, then before to 6 and 5, and 5
    // is returned. This relies on the span holding a single change.
    const std::int64_t offset = oracle_at(before).offset;
    while (before - after > 1) {
        const std::int64_t middle = after + (before - after) / 2;
        (oracle_at(middle).offset == offset ? before : after) = middle;
    }
    return before;
}

// Every few hours (at a time of day that drifts) from 1901 to 2200, and
// the seconds around each change of offset the C library shows.
std::string first_mismatch(const LocalZone& zone) {
    constexpr std::int64_t first = -(std::int64_t{1} << 31);
    constexpr std::int64_t last = 7'258'118'400;
    // This is 14833 seconds. Six steps are a day and 2598 seconds, so the time of day moves on by
    // about 43 minutes a day and the samples do not keep hitting the same hours.
    constexpr std::int64_t step = 4 * 3600 + 7 * 60 + 13;
    std::int64_t previous_offset = oracle_at(first).offset;
    for (std::int64_t second = first; second <= last; second += step) {
        if (auto found = mismatch(zone, second); !found.empty()) return found;
        const std::int64_t offset = oracle_at(second).offset;
        if (offset == previous_offset) continue;
        previous_offset = offset;
        // The previous sample still had the old offset, so the change lies after it and no later
        // than this one.
        const std::int64_t change = change_between(second - step, second);
        // Takes the last two seconds before the change and the first two from it on, where an
        // error of one second would show.
        for (std::int64_t near = change - 2; near <= change + 1; ++near) {
            if (auto found = mismatch(zone, near); !found.empty()) return found;
        }
    }
    return {};
}

class LocalZoneMatchesTheCLibrary : public ::testing::TestWithParam<ZoneCase> {
protected:
    // Sets both variables back, so that a later test does not run in the zone of this case.
    void TearDown() override {
        ::unsetenv("TZDIR");
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
};

TEST_P(LocalZoneMatchesTheCLibrary, AtEveryInstant) {
    const ZoneCase& zone_case = GetParam();
    // Without its file the case would only compare the fallback for unknown zones, so it is
    // skipped and not passed.
    if (zone_case.needed_file && ::access((std::string(zoneinfo) + zone_case.needed_file).c_str(), R_OK) != 0) {
        GTEST_SKIP() << "no zone file " << zone_case.needed_file;
    }
    set_variable("TZ", zone_case.tz);
    set_variable("TZDIR", zone_case.tz_directory);
    ::tzset();
    const LocalZone zone = LocalZone::named_by(zone_case.tz, zone_case.tz_directory);
    // Comparing with an empty string makes googletest print the text of the mismatch, with its
    // second and both readings.
    EXPECT_EQ(first_mismatch(zone), "") << "TZ=" << (zone_case.tz ? zone_case.tz : "(unset)")
                                        << " TZDIR=" << (zone_case.tz_directory ? zone_case.tz_directory : "(unset)");
}

INSTANTIATE_TEST_SUITE_P(Zones, LocalZoneMatchesTheCLibrary, ::testing::ValuesIn(zone_cases));

// Zone files the system need not hold: the odd corners of the format.
struct Kind {
    std::int32_t utc_offset;
    bool daylight;
};

// The content of a zone file before it is put into bytes. changes must ascend, and
// kind_from_change holds for each change the index in kinds of what applies from then on.
struct ZoneFile {
    char version;   // '\0' for the first, 32-bit only, format
    std::vector<std::int64_t> changes;
    std::vector<std::uint8_t> kind_from_change;
    std::vector<Kind> kinds;
    std::string footer;
};

// Writes the highest byte first, as the format asks. With width 4, 3600 becomes 00 00 0E 10 and
// -1800 becomes FF FF F8 F8.
void put_field(std::string& bytes, std::int64_t value, int width) {
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xff);
}

std::string data_block(const ZoneFile& file, int time_width) {
    std::string bytes = "TZif";
    bytes += file.version;
    bytes.append(15, '\0');
    // The six counts end the 44-byte header in a fixed order: the first three tables are left out,
    // then come the changes, the kinds and the bytes of abbreviation text.
    for (const std::size_t count : {std::size_t{0}, std::size_t{0}, std::size_t{0}, file.changes.size(),
                                    file.kinds.size(), std::size_t{4}}) {
        put_field(bytes, static_cast<std::int64_t>(count), 4);
    }
    // In the 4-byte block a change such as 4'000'000'000 loses its upper bits. That does no harm,
    // because readers of version 2 and later take the 8-byte block.
    for (const auto change : file.changes) put_field(bytes, change, time_width);
    for (const auto kind : file.kind_from_change) bytes += static_cast<char>(kind);
    for (const auto& kind : file.kinds) {
        put_field(bytes, kind.utc_offset, 4);
        bytes += static_cast<char>(kind.daylight ? 1 : 0);
        bytes += '\0';
    }
    // The length is given so that the closing zero byte is kept; it belongs to the 4 bytes counted
    // in the header. Every kind points at this one abbreviation, which is not compared.
    return bytes + std::string("ZZZ\0", 4);
}

// The first format is a single block. Later ones repeat the data with 8-byte times and add the
// footer between two line feeds, which are there even when the footer is empty.
std::string zone_file_bytes(const ZoneFile& file) {
    if (file.version == '\0') return data_block(file, 4);
    return data_block(file, 4) + data_block(file, 8) + "\n" + file.footer + "\n";
}

// The last row is broken on purpose: its change points at kind 5 where only kind 0 exists.
const ZoneFile zone_files[] = {
    // Starts in daylight time: before the first change, the first
    // standard kind holds.
    {'\0', {-1'000'000'000, 0, 500'000'000}, {0, 1, 2}, {{7200, true}, {3600, false}, {-1800, false}}, ""},
    {'2', {-1'000'000'000, 0, 500'000'000}, {0, 1, 2}, {{7200, true}, {3600, true}, {-1800, false}}, ""},
    // Only daylight kinds: the first of them.
    {'2', {0}, {1}, {{7200, true}, {3600, true}}, ""},
    // No changes at all: the footer goes unused.
    {'2', {}, {}, {{19800, false}}, "EST5EDT,M3.2.0,M11.1.0"},
    // Past the last change, the footer rules, from that very second.
    {'3', {-500'000'000, 1'000'000'000}, {0, 1}, {{3600, false}, {-36000, false}}, "<-05>5<-04>,M3.2.0,M11.1.0"},
    {'4', {-500'000'000, 4'000'000'000}, {1, 0}, {{3600, false}, {-36000, false}}, "AAA-2BBB,J60,300/26"},
    // A footer the C library cannot read: UTC.
    {'2', {0, 100'000'000}, {0, 1}, {{3600, false}, {7200, true}}, "junk"},
    // Not a zone file: TZ is read as a zone string.
    {'\0', {0}, {5}, {{3600, false}}, ""},
};

class ZoneFileMatchesTheCLibrary : public ::testing::TestWithParam<ZoneFile> {
protected:
    // All cases use the same path, and the C library may keep a zone while TZ stays the same.
    // Going back to UTC in between makes it load the next file.
    void TearDown() override {
        std::filesystem::remove(path_);
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // The process number keeps test programs that run side by side from overwriting each other's
    // file.
    const std::string path_ = ::testing::TempDir() + "zone_file_" + std::to_string(::getpid());
};

TEST_P(ZoneFileMatchesTheCLibrary, AtEveryInstant) {
    // The stream closes at the end of this statement, so the file is complete before tzset and
    // named_by read it.
    std::ofstream(path_, std::ios::binary) << zone_file_bytes(GetParam());
    ::setenv("TZ", path_.c_str(), 1);
    ::tzset();
    const LocalZone zone = LocalZone::named_by(path_.c_str(), nullptr);
    EXPECT_EQ(first_mismatch(zone), "");
}

INSTANTIATE_TEST_SUITE_P(Files, ZoneFileMatchesTheCLibrary, ::testing::ValuesIn(zone_files));

}  // namespace
}  // namespace vorlund::platform
