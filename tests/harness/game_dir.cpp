// A fresh game directory per test, and the files a BBS leaves for a visit.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "tests/harness/harness.h"

namespace vorlund::harness {
namespace fs = std::filesystem;

std::filesystem::path built_game_dir() { return VORLUND_GAME_DIR; }
std::filesystem::path bin_dir() { return VORLUND_BIN_DIR; }
std::filesystem::path bin_program(std::string_view name) { return bin_dir() / name; }

namespace {

constexpr std::size_t player_record_size = PlayerRecord::size;

// Cuts first, so that resize() can only lengthen: "JOHN" at width 20 gains 16 blanks. A constant
// width keeps the later fields of the record at their offsets.
std::string fixed_text(std::string_view text, std::size_t width) {
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    return field;
}

}  // namespace

GameDir::GameDir() {
    std::string pattern = "/tmp/vorlund-XXXXXX";
    // mkdtemp() creates the directory and overwrites the six X's in pattern itself, so path_ may
    // be set only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    // Only what ships: the programs and the help and display files. A game
    // played in the built directory leaves its _ZOLT files there, and those
    // must not leak into a test's fresh game.
    if (fs::is_directory(built_game_dir())) {
        for (const auto& entry : fs::directory_iterator(built_game_dir())) {
            const std::string name = entry.path().filename().string();
            // The prefix is tested with its underscore, so ZOLT-4.OVL is copied and _ZOLT.PLA is
            // not.
            if (entry.is_regular_file() && !name.starts_with("_ZOLT")) fs::copy_file(entry.path(), path_ / name);
        }
    }
    write_file("_ZOLT.PAT", data_path() + "\r\n");
}

GameDir::~GameDir() {
    // Covers EXPECT failures as well as ASSERT ones, as long as the object is destroyed while its
    // test is still current.
    if (::testing::Test::HasFailure()) {
        std::cerr << "game directory kept for a look: " << path_.string() << "\n";
        return;
    }
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string GameDir::data_path() const { return path_.string() + "/"; }

std::string GameDir::file(std::string_view name) const { return (path_ / name).string(); }

// Takes the length from the view, so NUL bytes are written too; the node configuration's default
// code 14 ends in one.
void GameDir::write_file(std::string_view name, std::string_view bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file(name));
}

std::string GameDir::read_file(std::string_view name) const {
    std::ifstream in(file(name), std::ios::binary);
    if (!in) throw std::runtime_error("missing file " + file(name));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool GameDir::exists(std::string_view name) const {
    std::error_code ignored;
    // symlink_status() looks at the link itself, so a link whose target is gone still counts as
    // existing. Errors give false.
    return fs::exists(fs::symlink_status(file(name), ignored));
}

std::vector<std::string> GameDir::temporaries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".new")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void GameDir::remove(std::string_view name) const {
    std::error_code ignored;
    fs::remove(file(name), ignored);
}

void GameDir::copy_program(std::string_view bin_name, std::string_view as_name) const {
    fs::copy_file(bin_program(bin_name), file(as_name), fs::copy_options::overwrite_existing);
    fs::permissions(file(as_name), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                    fs::perm_options::add);
}

void GameDir::write_node_config(std::string_view name, const NodeConfig& config) const {
    std::string record;
    record += fixed_text(config.bbs_name, 25);
    record += fixed_text(config.sysop_first_name, 20);
    record += fixed_text(config.sysop_last_name, 20);
    record += fixed_text(config.drop_file_path.value_or(file("DOOR.SYS")), 75);
    record += fixed_text(config.locked_dte_rate, 10);
    record += fixed_text(config.option_field_1, 75);
    record += fixed_text(config.option_field_2, 75);
    const auto code = static_cast<std::uint16_t>(config.host_bbs_code);
    // Low byte first: 14 becomes 0E 00. The text fields before it add up to 300 bytes, so the
    // record is 302 long.
    record += static_cast<char>(code & 0xFF);
    record += static_cast<char>(code >> 8);
    write_file(name, record);
}

void GameDir::write_door_sys(std::string_view name, const DoorSys& door_sys) const {
    const int last = std::max(52, door_sys.lines.empty() ? 0 : door_sys.lines.rbegin()->first);
    const char* line_end = door_sys.lf_only ? "\n" : "\r\n";
    std::string text;
    for (int number = 1; number <= last; ++number) {
        const auto line = door_sys.lines.find(number);
        if (line != door_sys.lines.end()) text += line->second;
        text += line_end;
    }
    write_file(name, text);
}

void GameDir::write_resume_marker(int flag, std::string_view start_parameter) const {
    write_file("_ZOLT.POS", std::to_string(flag) + "\r\n" + std::string(start_parameter) + "\r\n");
}

std::vector<std::string> GameDir::read_lines(std::string_view name) const {
    const std::string text = read_file(name);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    // Text that ends with CR LF has nothing left here, so no empty last line is added, and an
    // empty file gives no lines.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

int GameDir::record_count() const {
    std::error_code missing;
    const auto size = fs::file_size(file("_ZOLT.PLA"), missing);
    // A missing file counts as no records. The division drops a partial record: 400 bytes at 189
    // each are 2.
    return missing ? 0 : static_cast<int>(size / player_record_size);
}

std::vector<std::uint8_t> GameDir::read_record_bytes(int number) const {
    const std::string bytes = read_file("_ZOLT.PLA");
    const std::size_t offset = static_cast<std::size_t>(number - 1) * player_record_size;
    // number < 1 is tested first, since 0 would have wrapped to a huge offset. Record 5 starts at
    // 756 and needs a file of at least 945 bytes.
    if (number < 1 || offset + player_record_size > bytes.size()) {
        throw std::runtime_error("_ZOLT.PLA has no record " + std::to_string(number));
    }
    return {bytes.begin() + static_cast<std::ptrdiff_t>(offset),
            bytes.begin() + static_cast<std::ptrdiff_t>(offset + player_record_size)};
}

std::string field_text(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
    std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                     bytes.begin() + static_cast<std::ptrdiff_t>(offset + width));
    // For a field of blanks find_last_not_of() gives npos, and npos + 1 is 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::int16_t field_int16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Low byte first: 2C 01 reads as 300, and the cast makes FE FF read as -2.
    return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

}  // namespace vorlund::harness
