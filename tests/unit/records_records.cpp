/*
 * Pins down the byte layout of the game's data files and the rules for reading and writing them.
 * Records are built in memory, turned into bytes or written to a temporary directory, then
 * compared with literal bytes and read back through the same classes. Tests that touch the disk
 * share the DataDirectory fixture, whose put and get bypass the record classes, so that a mistake
 * made alike in writing and reading cannot hide. Failures are compared by kind through failure_of.
 * The last tests join both sides in Visit, which moves records between memory and the nation file
 * by their numbers.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "records/game_files.h"
#include "records/player_record.h"
#include "records/visit_state.h"

namespace vorlund {
namespace {

namespace fs = std::filesystem;

// Runs the action and hands back the kind of failure it threw. Other exception types pass through
// to the test framework. An action that throws nothing marks the test as failed and yields
// IllegalArgument as a filler, so the caller can carry on.
template <typename Action>
Failure failure_of(Action action) {
    try {
        action();
    } catch (const ProgramFailure& failure) {
        return failure.failure();
    }
    ADD_FAILURE() << "no failure";
    return Failure::IllegalArgument;
}

// A data directory of its own; data_path ends with the separator, as every
// file name is the data path followed directly by the name.
class DataDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/vorlund-records-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir_ = name;
        data_path_ = dir_ + "/";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return data_path_ + name; }
    void put(const std::string& name, const std::string& bytes) const {
        // Replaces any earlier content. The unnamed stream closes at the end of the statement, so
        // the bytes are in the file before the next call reads it. Binary mode keeps the CR LF
        // pairs under test as they are.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string get(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        // A file that cannot be opened gives an empty string, not a failure.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::string dir_;
    std::string data_path_;
};

using Counter = std::int16_t PlayerRecord::*;

// Pairs the offset of a counter's low byte with a pointer to its member, so one loop can fill or
// check the counters.
struct CounterAt {
    std::size_t offset;
    Counter field;
};

// The counters follow each other in steps of two bytes. The jump from 121 to 183 leaves room for
// the two 30-byte flag fields at 123 and 153, and the last counter ends at 187 + 2 = 189, the
// record size.
const CounterAt counters[] = {
    {75, &PlayerRecord::population},        {77, &PlayerRecord::turns_left},
    {79, &PlayerRecord::money},             {81, &PlayerRecord::tax_level},
    {83, &PlayerRecord::missiles},          {85, &PlayerRecord::plutonium},
    {87, &PlayerRecord::control_circuits},  {89, &PlayerRecord::delivery_systems},
    {91, &PlayerRecord::spies},             {93, &PlayerRecord::saboteurs},
    {95, &PlayerRecord::technicians},       {97, &PlayerRecord::reactors},
    {99, &PlayerRecord::bio_agent_turns},   {101, &PlayerRecord::patriots},
    {103, &PlayerRecord::state_of_the_nation}, {105, &PlayerRecord::sabotaged_missiles},
    {107, &PlayerRecord::kills},            {109, &PlayerRecord::scuds},
    {111, &PlayerRecord::smart_paks},       {113, &PlayerRecord::smart_bombs},
    {115, &PlayerRecord::viper_paks},       {117, &PlayerRecord::bio_suits},
    {119, &PlayerRecord::vipers},           {121, &PlayerRecord::thieves},
    {183, &PlayerRecord::intercircuits},    {185, &PlayerRecord::scientists},
    {187, &PlayerRecord::diplomats},
};

// Returns the raw field with its padding, and checks no bounds: offset + width must stay within
// the record.
std::string text_at(const std::array<std::uint8_t, PlayerRecord::size>& bytes, std::size_t offset,
                    std::size_t width) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset), width);
}

std::int16_t counter_at(const std::array<std::uint8_t, PlayerRecord::size>& bytes, std::size_t offset) {
    // Puts the low byte first whatever the byte order of the host. The cast restores the sign: FE
    // FF becomes 0xFFFE, which is -2.
    return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

PlayerRecord sample_record() {
    PlayerRecord record;
    // Has to come first, since it would overwrite the names, date and counters set below. It also
    // fills the flags with 'N', on which the expected flag strings rely.
    record.make_blank();
    record.real_name = "Jane Q Ruler";
    record.alias = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";   // 30 characters
    record.country = "Saudi Arabia";
    record.last_played = "12-25-1994";
    // Steps of 0x0203 give each counter its own value, so two swapped fields are noticed, and from
    // the second one (0x0304) the two bytes differ, so swapped bytes are too. The 27th value is
    // 13647, still within 16 bits.
    std::int16_t value = 0x0101;
    for (const auto& c : counters) {
        record.*c.field = value;
        value = static_cast<std::int16_t>(value + 0x0203);
    }
    // Replaces the generated value to bring a negative number into the layout tests.
    record.kills = -2;
    // Flag indexes count from 0, so these two land at bytes 123 + 2 = 125 and 153 + 23 = 176.
    record.war_declared_flags[2] = 'Y';
    record.propaganda_sent_flags[23] = 'Y';
    return record;
}

TEST(PlayerRecord, FieldsLieAtTheirOffsets) {
    const auto bytes = sample_record().to_bytes();
    EXPECT_EQ(text_at(bytes, 0, 25), "Jane Q Ruler             ");
    // Text longer than its field is cut at the right: of the 30 characters the first 25 are kept,
    // up to Y.
    EXPECT_EQ(text_at(bytes, 25, 25), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(text_at(bytes, 50, 15), "Saudi Arabia   ");
    EXPECT_EQ(text_at(bytes, 65, 10), "12-25-1994");
    EXPECT_EQ(text_at(bytes, 123, 30), "NNYNNNNNNNNNNNNNNNNNNNNNNNNNNN");
    EXPECT_EQ(text_at(bytes, 153, 30), "NNNNNNNNNNNNNNNNNNNNNNNYNNNNNN");
    const PlayerRecord record = sample_record();
    for (const auto& c : counters) {
        EXPECT_EQ(counter_at(bytes, c.offset), record.*c.field) << "offset " << c.offset;
    }
    // Little-endian two's complement.
    EXPECT_EQ(bytes[75], 0x01);
    EXPECT_EQ(bytes[76], 0x01);
    // turns_left is the second counter and holds 0x0101 + 0x0203 = 0x0304, stored as 04 03.
    EXPECT_EQ(bytes[77], 0x04);
    EXPECT_EQ(bytes[78], 0x03);
    EXPECT_EQ(bytes[107], 0xFE);
    EXPECT_EQ(bytes[108], 0xFF);
}

TEST(PlayerRecord, BytesReadBackIntoTheSameRecord) {
    const auto bytes = sample_record().to_bytes();
    const PlayerRecord back = PlayerRecord::from_bytes(bytes);
    // Comparing bytes covers the whole record, including fields not named below. The record itself
    // would differ from the sample in the alias, which lost five characters on the way out.
    EXPECT_EQ(back.to_bytes(), bytes);
    EXPECT_EQ(back.alias.trimmed(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(back.kills, -2);
    EXPECT_EQ(back.propaganda_sent_flags[23], 'Y');
}

TEST(PlayerRecord, ShortTextIsPaddedAndTrimmedBack) {
    PlayerRecord record;
    record.alias = "Bob";
    const auto bytes = record.to_bytes();
    EXPECT_EQ(text_at(bytes, 25, 25), "Bob" + std::string(22, ' '));
    EXPECT_EQ(PlayerRecord::from_bytes(bytes).alias.trimmed(), "Bob");
}

TEST(PlayerRecord, BlankNationLeavesTheCountry) {
    PlayerRecord record = sample_record();
    // Set before the blanking, because the test is that make_blank resets the other fields and
    // keeps this one.
    record.country = "Cuba";
    record.make_blank();
    const auto bytes = record.to_bytes();

    // The text fields take 25 + 25 + 15 + 10 = 75 bytes, which is where the counters begin.
    std::string expected = "UNKNOWN" + std::string(18, ' ') + "UNKNOWN" + std::string(18, ' ') + "Cuba" +
                           std::string(11, ' ') + "01-01-1992";
    // Appends a value as two bytes, low byte first, without going through the code under test.
    auto counter = [&](int value) {
        expected += static_cast<char>(value & 0xFF);
        expected += static_cast<char>((value >> 8) & 0xFF);
    };
    // A blank nation starts with population 75, 6 turns left, 25 money and tax level 2.
    for (int value : {75, 6, 25, 2}) counter(value);
    for (int i = 0; i < 10; ++i) counter(0);
    // The fifteenth counter lies at 75 + 14 * 2 = 103, state_of_the_nation. The 24 counters so far
    // end at byte 123, the 60 flags at 183 and the last three counters at 189.
    counter(10);
    for (int i = 0; i < 9; ++i) counter(0);
    expected += std::string(60, 'N');
    for (int i = 0; i < 3; ++i) counter(0);
    ASSERT_EQ(expected.size(), PlayerRecord::size);
    EXPECT_EQ(text_at(bytes, 0, PlayerRecord::size), expected);
}

TEST(PlayerRecord, TheAliasAloneTellsWhoHoldsANation) {
    struct Case {
        const char* real_name;
        const char* alias;
        Holding holding;
    };
    // The real name has no say: GLOWING with the alias THE BURNT is still ruled. For a destroyed
    // nation it is enough that the alias starts with GLOWING, as GLOWING EMBERS shows.
    for (const Case& c : {Case{"UNKNOWN", "UNKNOWN", Holding::vacant},
                          Case{"UNKNOWN", "MYSTERY MAN", Holding::ruled},
                          Case{"GLOWING", "THE BURNT", Holding::ruled},
                          Case{"TEST CALLER", "UNKNOWN", Holding::vacant},   // claimed, no alias yet
                          Case{"GLOWING", "GLOWING", Holding::destroyed},
                          Case{"TEST CALLER", "GLOWING EMBERS", Holding::destroyed},
                          Case{"TEST CALLER", "GENERAL X", Holding::ruled}}) {
        SCOPED_TRACE(std::string(c.real_name) + " / " + c.alias);
        PlayerRecord record;
        record.real_name = c.real_name;
        record.alias = c.alias;
        EXPECT_EQ(holding_of(record), c.holding);
        // Both questions must be answered with no for a destroyed nation, so neither is the
        // opposite of the other.
        EXPECT_EQ(is_ruled(record), c.holding == Holding::ruled);
        EXPECT_EQ(is_vacant(record), c.holding == Holding::vacant);
    }
}

TEST(PlayerRecord, MissingBytesReadAsZero) {
    const auto full = sample_record().to_bytes();
    // Cut inside `money`: its low byte is there, its high byte is not.
    const PlayerRecord cut = PlayerRecord::from_bytes(std::span(full).first(80));
    EXPECT_EQ(cut.real_name.trimmed(), "Jane Q Ruler");
    EXPECT_EQ(cut.turns_left, sample_record().turns_left);
    // money lies at bytes 79 and 80 and the cut keeps bytes 0 to 79. The sample holds 0x0507, so 7
    // is left.
    EXPECT_EQ(cut.money, sample_record().money & 0xFF);
    EXPECT_EQ(cut.tax_level, 0);
    EXPECT_EQ(cut.diplomats, 0);
    // Missing flags come back as zero bytes, neither 'N' nor spaces.
    EXPECT_EQ(cut.war_declared_flags.stored(), std::string(30, '\0'));

    const PlayerRecord empty = PlayerRecord::from_bytes({});
    EXPECT_EQ(empty.to_bytes(), (std::array<std::uint8_t, PlayerRecord::size>{}));
}

// The number is rounded first and checked against 1 to 24 afterwards. So 24.5 goes to the even 24
// and is accepted while 24.6 becomes 25 and is refused; likewise 0.6 gives record 1, but 0.5 gives
// 0 and fails.
TEST(RecordNumber, RoundsTiesToEvenAndRefusesAllButTheNations) {
    struct Case {
        double number;
        std::int64_t record;
    };
    const Case cases[] = {{1, 1}, {2.5, 2}, {3.5, 4}, {24, 24}, {24.4, 24}, {24.5, 24}, {0.6, 1}, {1.5, 2}};
    for (const auto& c : cases) EXPECT_EQ(record_number(c.number), c.record) << c.number;

    // NaN must be refused too, and 3e9 does not even fit a signed 32-bit integer.
    for (double number : {0.4, 0.5, 0.0, -1.0, std::nan(""), 24.6, 25.0, 30.0, 1e9, 3e9}) {
        EXPECT_EQ(failure_of([&] { record_number(number); }), Failure::BadRecordNumber) << number;
    }
}

TEST(CountryNames, TheListInRecordOrder) {
    EXPECT_STREQ(country_names[0], "N.America");
    EXPECT_STREQ(country_names[11], "Cuba");
    EXPECT_STREQ(country_names[22], "Lebennon");
    EXPECT_STREQ(country_names[23], "Saudi Arabia");
}

TEST(Mailbox, ThreeDigitNationNumber) {
    struct Case {
        double nation;
        const char* suffix;
    };
    // The suffix follows the same rounding as the record numbers, so 2.5 and 3.5 name the
    // mailboxes of nations 2 and 4.
    const Case cases[] = {{1, "001"}, {7, "007"}, {12, "012"}, {24, "024"}, {2.5, "002"}, {3.5, "004"}};
    for (const auto& c : cases) EXPECT_EQ(mailbox_suffix(c.nation), c.suffix) << c.nation;
    EXPECT_EQ(mailbox_file_name(7), "_ZOLTMSG.007");
}

TEST_F(DataDirectory, NationFileAddressesRecordsByRoundedNumber) {
    PlayerRecord second = sample_record();
    second.real_name = "SECOND";
    PlayerRecord fourth = sample_record();
    fourth.real_name = "FOURTH";
    {
        // The inner block ends this object's life before the raw bytes are read.
        NationFile file(data_path_);
        // 2.5 addresses record 2 and 3.5 record 4. Records start at (number - 1) * 189, here bytes
        // 189 and 567, and the last write makes the file four records long.
        file.write(2.5, second);
        file.write(3.5, fourth);
        EXPECT_EQ(file.record_count(), 4);
    }
    const std::string bytes = get("_ZOLT.PLA");
    ASSERT_EQ(bytes.size(), 4u * 189u);
    EXPECT_EQ(bytes.substr(189, 6), "SECOND");
    EXPECT_EQ(bytes.substr(3 * 189, 6), "FOURTH");
    // Record 1 was skipped over and reads as zero bytes, not as a blank nation.
    EXPECT_EQ(bytes.substr(0, 189), std::string(189, '\0'));

    NationFile file(data_path_);
    EXPECT_EQ(file.read(2).real_name.trimmed(), "SECOND");
    EXPECT_EQ(file.read(4).to_bytes(), fourth.to_bytes());
    // Reading beyond the end is no failure: it gives a zeroed record and leaves the file at four
    // records, as the count at the end confirms.
    EXPECT_EQ(file.read(24).to_bytes(), (std::array<std::uint8_t, PlayerRecord::size>{}));
    EXPECT_EQ(failure_of([&] { file.write(0.4, second); }), Failure::BadRecordNumber);
    EXPECT_EQ(file.record_count(), 4);
}

TEST_F(DataDirectory, GameDateFileHoldsTwoWholeLines) {
    // The name contains a comma on purpose: each line is taken whole and not split into fields.
    GameDateFile{"Doe, John", "12-25-1994"}.write(data_path_);
    EXPECT_EQ(get("_ZOLT.DAT"), "Doe, John\r\n12-25-1994\r\n");
    const auto back = GameDateFile::read(data_path_);
    EXPECT_EQ(back.door_sysop_name, "Doe, John");
    EXPECT_EQ(back.last_day, "12-25-1994");

    // Spaces around the name belong to it and must survive the reading.
    put("_ZOLT.DAT", "  SYSOP \r\n01-02-1995\r\n");
    EXPECT_EQ(GameDateFile::read(data_path_).door_sysop_name, "  SYSOP ");
}

TEST_F(DataDirectory, GameDateFileTakesLineFeedsAlone) {
    put("_ZOLT.DAT", "Doe, John\n12-25-1994\n");
    const auto back = GameDateFile::read(data_path_);
    EXPECT_EQ(back.door_sysop_name, "Doe, John");
    EXPECT_EQ(back.last_day, "12-25-1994");
}

// A disk that fills up while the file is rewritten: no file may grow past a
// few bytes (the write then fails instead of the process being killed).
TEST_F(DataDirectory, GameFilesRewrittenWholeSurviveAFailedWrite) {
    put("_ZOLT.DAT", "BOSS\r\n12-01-2026\r\n");
    put("_ZOLT.PLA", "OLD NATIONS");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. When it is ignored,
    // the write returns an error instead.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. Keeping the hard limit lets an ordinary user put the old
    // value back.
    const rlimit few_bytes{8, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &few_bytes), 0);
    // The results are kept in variables and judged after the limit is restored, as the limit holds
    // for the whole process, including test output sent to a file.
    const Failure date_file = failure_of([&] { GameDateFile{"SYSOP", "12-24-2026"}.write(data_path_); });
    const Failure nation_file = failure_of([&] { write_nation_file(data_path_, std::vector<PlayerRecord>(24)); });
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);

    // IllegalArgument is what failure_of returns when nothing was thrown, so this asks for a real
    // failure without fixing its kind.
    EXPECT_NE(date_file, Failure::IllegalArgument);
    EXPECT_NE(nation_file, Failure::IllegalArgument);
    EXPECT_EQ(get("_ZOLT.DAT"), "BOSS\r\n12-01-2026\r\n");
    EXPECT_EQ(get("_ZOLT.PLA"), "OLD NATIONS");
    // The two files put there at the start must be the only entries in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(data_path_), fs::directory_iterator()), 2)
        << "a temporary file was left behind";
}

TEST_F(DataDirectory, NationFileWrittenWhole) {
    std::vector<PlayerRecord> nations(24, sample_record());
    nations[23].real_name = "LAST";
    write_nation_file(data_path_, nations);
    ASSERT_EQ(get("_ZOLT.PLA").size(), 24u * 189u);
    // Each check opens the file afresh, so the values come from the disk. Vector index 23 is
    // record 24.
    EXPECT_EQ(NationFile(data_path_).read(24).real_name.trimmed(), "LAST");
    EXPECT_EQ(NationFile(data_path_).read(1).to_bytes(), sample_record().to_bytes());
}

// A file that grew past the 24 nations (a damaged visit state once named
// records 25 to 30): read as its 24 nations, and back to them at the next
// write, whether of one record or of the whole file.
TEST_F(DataDirectory, NationFileBeyondTwentyFourRecordsIsCutBackAtTheNextWrite) {
    std::string thirty;
    for (int number = 1; number <= 30; ++number) {
        PlayerRecord record = sample_record();
        record.real_name = "NATION " + std::to_string(number);
        const auto bytes = record.to_bytes();
        thirty.append(bytes.begin(), bytes.end());
    }
    put("_ZOLT.PLA", thirty);
    // The file holds 30 * 189 = 5670 bytes at this point, but records beyond the 24th are not
    // counted.
    EXPECT_EQ(NationFile(data_path_).record_count(), 24);

    PlayerRecord third = sample_record();
    third.real_name = "THIRD";
    NationFile(data_path_).write(3, third);
    std::string expected = thirty.substr(0, 24 * 189);
    const auto third_bytes = third.to_bytes();
    // Record 3 starts at byte 2 * 189 = 378. The other 23 records must keep their bytes while the
    // file shrinks to 4536.
    expected.replace(2 * 189, 189, std::string(third_bytes.begin(), third_bytes.end()));
    EXPECT_EQ(get("_ZOLT.PLA"), expected);

    put("_ZOLT.PLA", thirty);
    // Here the list handed over is too long as well: of its 30 records, 24 reach the file.
    write_nation_file(data_path_, std::vector<PlayerRecord>(30, third));
    EXPECT_EQ(get("_ZOLT.PLA").size(), 24u * 189u);
}

TEST_F(DataDirectory, GameDateFileMissingOrShort) {
    EXPECT_EQ(failure_of([&] { GameDateFile::read(data_path_); }), Failure::FileNotFound);
    // One line where two are needed is a different failure from a file that is not there.
    put("_ZOLT.DAT", "SYSOP\r\n");
    EXPECT_EQ(failure_of([&] { GameDateFile::read(data_path_); }), Failure::InputPastEndOfFile);
}

TEST_F(DataDirectory, NewsLinesAreAppended) {
    // The first call creates the file. The line feed inside the text is stored as it is, without a
    // CR, while the end added to each line is CR LF.
    append_news_line(data_path_, "\n12-25-1994");
    append_news_line(data_path_, "THERE IS PEACE IN THE WORLD! - New Game Started");
    EXPECT_EQ(get("_ZOLT.NWS"), "\n12-25-1994\r\nTHERE IS PEACE IN THE WORLD! - New Game Started\r\n");
    EXPECT_EQ(static_cast<unsigned char>(get("_ZOLT.NWS")[0]), 10);
}

VisitState sample_state() {
    VisitState state;
    state.start_parameter = "_ZOLT1.CFG";
    state.last_day = "12-25-1994";
    state.logoff_time = 45230;
    state.own_record_number = 7;
    state.turn_in_progress = 1;
    state.war_news_posted = 0;
    state.graphics_mode = "GR";
    state.propaganda_budget = 2.5f;
    state.mail_waiting = 3;
    state.mailbox_read = 0;
    state.news_shown = 1;
    return state;
}

// Compares member by member and without tolerance, so a written number must read back to the very
// same float. A member added to VisitState is checked only once it is listed here.
void expect_same(const VisitState& a, const VisitState& b) {
    EXPECT_EQ(a.start_parameter, b.start_parameter);
    EXPECT_EQ(a.last_day, b.last_day);
    EXPECT_EQ(a.logoff_time, b.logoff_time);
    EXPECT_EQ(a.own_record_number, b.own_record_number);
    EXPECT_EQ(a.turn_in_progress, b.turn_in_progress);
    EXPECT_EQ(a.war_news_posted, b.war_news_posted);
    EXPECT_EQ(a.graphics_mode, b.graphics_mode);
    EXPECT_EQ(a.propaganda_budget, b.propaganda_budget);
    EXPECT_EQ(a.mail_waiting, b.mail_waiting);
    EXPECT_EQ(a.mailbox_read, b.mailbox_read);
    EXPECT_EQ(a.news_shown, b.news_shown);
}

TEST_F(DataDirectory, VisitStateIsTwelveLinesOfTextAndNumberText) {
    sample_state().write(path("_ZOLT.TMP"));
    // A number is written with a space in front, in the place of the sign, and one behind. The
    // seventh line is a 0 that matches none of the members set in sample_state.
    EXPECT_EQ(get("_ZOLT.TMP"),
              "_ZOLT1.CFG\r\n12-25-1994\r\n 45230 \r\n 7 \r\n 1 \r\n 0 \r\n 0 \r\nGR\r\n"
              " 2.5 \r\n 3 \r\n 0 \r\n 1 \r\n");
    expect_same(VisitState::read(path("_ZOLT.TMP")), sample_state());
}

TEST_F(DataDirectory, VisitStateRoundTripsOddValues) {
    // The leading space and the comma must come back, so this line is read whole, unlike the
    // graphics mode.
    VisitState state = sample_state();
    state.start_parameter = " * John, Doe";
    // An empty text still takes up a line. Without it the lines after it would be read into the
    // wrong members.
    state.last_day = "";
    state.logoff_time = -5;
    state.own_record_number = 24.5f;
    state.propaganda_budget = -1.25f;
    state.mail_waiting = 1.5e10f;
    state.graphics_mode = "NG";
    state.write(path("_ZOLT.TMP"));
    expect_same(VisitState::read(path("_ZOLT.TMP")), state);
    // A minus sign takes the place of the leading space, and the large value below is written with
    // an exponent.
    EXPECT_NE(get("_ZOLT.TMP").find("\r\n-5 \r\n 24.5 \r\n"), std::string::npos);
    EXPECT_NE(get("_ZOLT.TMP").find("\r\n-1.25 \r\n 1.5E+10 \r\n"), std::string::npos);
}

TEST_F(DataDirectory, VisitStateReadsFieldsAsTheyWereWritten) {
    // Numbers are read leniently: the surrounding spaces may be missing, and "abc" and the empty
    // tenth line count as 0. The 9 on the seventh line shows up in no member checked below, and
    // the thirteenth line is ignored.
    put("_ZOLT.TMP",
        "  /L, x\r\n12-25-1994\r\n 86640 \r\n 3.5\r\n1\r\nabc\r\n 9 \r\n  NG,GR\r\n"
        " 1E+02 \r\n\r\n-1\r\n .5 \r\nextra line\r\n");
    const VisitState state = VisitState::read(path("_ZOLT.TMP"));
    EXPECT_EQ(state.start_parameter, "  /L, x");
    EXPECT_EQ(state.last_day, "12-25-1994");
    EXPECT_EQ(state.logoff_time, 86640);
    EXPECT_EQ(state.own_record_number, 3.5f);
    EXPECT_EQ(state.turn_in_progress, 1.0f);
    EXPECT_EQ(state.war_news_posted, 0.0f);
    // This field loses its leading spaces and ends at the comma, so "  NG,GR" gives NG, whereas
    // the first line keeps both its spaces and its comma.
    EXPECT_EQ(state.graphics_mode, "NG");
    EXPECT_EQ(state.propaganda_budget, 100.0f);
    EXPECT_EQ(state.mail_waiting, 0.0f);
    EXPECT_EQ(state.mailbox_read, -1.0f);
    EXPECT_EQ(state.news_shown, 0.5f);
}

TEST_F(DataDirectory, VisitStateMissingOrShort) {
    EXPECT_EQ(failure_of([&] { VisitState::read(path("_ZOLT.TMP")); }), Failure::FileNotFound);
    // Eleven lines, one short of the twelve needed.
    put("_ZOLT.TMP", "a\r\nb\r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 0 \r\nGR\r\n 0 \r\n 0 \r\n 0 \r\n");
    EXPECT_EQ(failure_of([&] { VisitState::read(path("_ZOLT.TMP")); }), Failure::InputPastEndOfFile);
}

TEST_F(DataDirectory, ResumeMarkerReadsTheFlagAndOneField) {
    struct Case {
        std::string content;
        float flag;
        std::string start_parameter;
    };
    // The flag is read as a number, so "x" gives 0. The second line gives one field, without
    // leading spaces and ended by a comma: a lone comma yields an empty text, and so does an empty
    // line.
    const Case cases[] = {
        {"0\r\n_ZOLT1.CFG\r\n", 0, "_ZOLT1.CFG"},
        {" 1 \r\n/L\r\n", 1, "/L"},
        {"2\r\n   * John Doe\r\n", 2, "* John Doe"},
        {"1\r\n_ZOLT1.CFG,extra\r\n", 1, "_ZOLT1.CFG"},
        {"x\r\n,\r\n", 0, ""},
        {"-1\r\n\r\n", -1, ""},
    };
    for (const auto& c : cases) {
        put("_ZOLT.POS", c.content);
        const auto marker = ResumeMarker::read(path("_ZOLT.POS"));
        EXPECT_EQ(marker.resume_flag, c.flag) << c.content;
        EXPECT_EQ(marker.start_parameter, c.start_parameter) << c.content;
    }
}

TEST_F(DataDirectory, ResumeMarkerWritesTheFlagDigits) {
    ResumeMarker{1, "* John Doe"}.write(path("_ZOLT.POS"));
    // The flag is written as bare digits, without the spaces that VisitState puts around its
    // numbers.
    EXPECT_EQ(get("_ZOLT.POS"), "1\r\n* John Doe\r\n");
}

TEST_F(DataDirectory, ResumeMarkerMissingOrShort) {
    EXPECT_EQ(failure_of([&] { ResumeMarker::read(path("_ZOLT.POS")); }), Failure::FileNotFound);
    // A file with the flag alone is too short, while an empty second line, as in the last case of
    // the reading test, is accepted.
    for (const char* content : {"", "1\r\n"}) {
        put("_ZOLT.POS", content);
        EXPECT_EQ(failure_of([&] { ResumeMarker::read(path("_ZOLT.POS")); }), Failure::InputPastEndOfFile)
            << content;
    }
}

TEST(Visit, HasNationForRoundedNumbersOneTo24) {
    struct Case {
        float number;
        bool has_nation;
    };
    // The limits match those of record_number: 0.5 rounds to 0 and 24.5 to 24. A number outside
    // them gives false here instead of a failure.
    const Case cases[] = {{0, false},   {0.5f, false}, {0.6f, true}, {1, true},      {24, true},
                          {24.5f, true}, {24.6f, false}, {25, false}, {-1, false}};
    for (const auto& c : cases) {
        Visit visit;
        visit.state.own_record_number = c.number;
        EXPECT_EQ(visit.has_nation(), c.has_nation) << c.number;
    }
}

// Only a nation the program loaded may be written back by an end.
TEST_F(DataDirectory, VisitOwnRecordCountsAsLoadedOnlyOnceLoaded) {
    Visit visit;
    visit.data_path = data_path_;
    visit.state.own_record_number = 3;
    EXPECT_FALSE(visit.own_record_loaded());
    // The directory is empty so far, so this also creates the nation file with the record that is
    // loaded next.
    visit.save_own_record();
    EXPECT_FALSE(visit.own_record_loaded()) << "saving is no loading";
    visit.load_own_record();
    EXPECT_TRUE(visit.own_record_loaded());
    // Changing the number is enough to turn the answer to false, with no further call.
    visit.state.own_record_number = 0;
    EXPECT_FALSE(visit.own_record_loaded()) << "no nation";
}

TEST_F(DataDirectory, VisitLoadsAndSavesBothRecordsByTheirNumbers) {
    Visit visit;
    visit.data_path = data_path_;
    visit.state.own_record_number = 3;
    visit.own_record = sample_record();
    visit.own_record.real_name = "OWN";
    visit.save_own_record();

    visit.other_record_number = 3;
    // Both slots now name nation 3, but this one is filled from the file. Finding OWN in it shows
    // that the save reached the disk.
    visit.load_other_record();
    EXPECT_EQ(visit.other_record.real_name.trimmed(), "OWN");
    visit.other_record.money = 99;
    // Saving goes by the number held at that moment, not by the one the record was loaded under,
    // so the contents of record 3 with the new money are written as record 5.
    visit.other_record_number = 5;
    visit.save_other_record();

    visit.state.own_record_number = 5;
    visit.load_own_record();
    EXPECT_EQ(visit.own_record.money, 99);
    // The file reaches just to the highest record written, 5 * 189 = 945 bytes.
    EXPECT_EQ(get("_ZOLT.PLA").size(), 5u * 189u);
}

}  // namespace
}  // namespace vorlund
