#pragma once
// The node configuration record _ZOLT<n>.CFG: 302 bytes, written by the
// installer and read by the door start-up. Text fields are blank-padded to
// their widths, then the BBS type as a 16-bit little-endian integer.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vorlund {

struct NodeConfigRecord {
    static constexpr std::size_t size = 302;
    static constexpr std::size_t sysop_name_width = 20;
    static constexpr std::size_t drop_file_path_width = 75;
    std::string bbs_name;            // 25
    std::string sysop_first_name;    // 20
    std::string sysop_last_name;     // 20
    std::string drop_file_path;      // 75
    std::string locked_dte_rate;     // 10
    std::string option_field_1;      // 75
    std::string option_field_2;      // 75
    std::int16_t host_bbs_code = 0;

    // Text fields right-trimmed.
    static NodeConfigRecord from_bytes(std::span<const std::uint8_t> bytes);
    std::array<std::uint8_t, size> to_bytes() const;   // blank-padded, longer text cut
};

}  // namespace vorlund
