#pragma once
// The node configuration record _ZOLT<n>.CFG: written by the installer, read
// at every door start-up of a remote visit.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vorlund {

struct NodeConfigRecord {
    static constexpr std::size_t size = 302;
    // Widths of the text fields; a longer value is cut to its width.
    static constexpr std::size_t bbs_name_width = 25;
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
    std::array<std::uint8_t, size> to_bytes() const;   // blank-padded
};

}  // namespace vorlund
