// The node configuration record, as the installer writes it: text fields
// blank-padded to their widths, then the BBS type as a 16-bit integer.
#include <algorithm>

#include "common/text.h"
#include "records/node_config.h"

namespace vorlund {
namespace {

// Ties a text member to its place in the record, so that reading and writing share one table and
// cannot disagree on the layout.
struct Field {
    std::string NodeConfigRecord::*text;
    std::size_t offset;
    std::size_t width;
};

// The end of the last text field, 225 + 75; the two bytes of the code bring the record to its size
// of 302.
constexpr std::size_t host_code_offset = 300;

// The fields lie end to end: each offset is the one before plus its width, so changing a width
// moves everything after it, including the code.
const std::array<Field, 7> fields = {{
    {&NodeConfigRecord::bbs_name, 0, NodeConfigRecord::bbs_name_width},
    {&NodeConfigRecord::sysop_first_name, 25, NodeConfigRecord::sysop_name_width},
    {&NodeConfigRecord::sysop_last_name, 45, NodeConfigRecord::sysop_name_width},
    {&NodeConfigRecord::drop_file_path, 65, NodeConfigRecord::drop_file_path_width},
    {&NodeConfigRecord::locked_dte_rate, 140, 10},
    {&NodeConfigRecord::option_field_1, 150, 75},
    {&NodeConfigRecord::option_field_2, 225, 75},
}};

}  // namespace

NodeConfigRecord NodeConfigRecord::from_bytes(std::span<const std::uint8_t> bytes) {
    // A short record (past the end of the file) reads as zero bytes.
    std::array<std::uint8_t, size> record{};
    // The smaller size bounds the copy both ways; bytes beyond 302 are ignored.
    std::copy_n(bytes.begin(), std::min(bytes.size(), size), record.begin());
    NodeConfigRecord config;
    for (const Field& field : fields) {
        const std::string stored(record.begin() + static_cast<std::ptrdiff_t>(field.offset),
                                 record.begin() + static_cast<std::ptrdiff_t>(field.offset + field.width));
        config.*field.text = trim_right(stored);
    }
    // Low byte first: 0x2C, 0x01 reads as 300, and two 0xFF bytes as -1.
    config.host_bbs_code =
        static_cast<std::int16_t>(record[host_code_offset] | (record[host_code_offset + 1] << 8));
    return config;
}

std::array<std::uint8_t, NodeConfigRecord::size> NodeConfigRecord::to_bytes() const {
    std::array<std::uint8_t, size> record{};
    for (const Field& field : fields) {
        // Padded or cut to exactly the field's width, so the copy below cannot run into the next
        // field.
        const std::string stored = pad_right(this->*field.text, field.width);
        std::copy(stored.begin(), stored.end(), record.begin() + static_cast<std::ptrdiff_t>(field.offset));
    }
    const auto code = static_cast<std::uint16_t>(host_bbs_code);
    record[host_code_offset] = static_cast<std::uint8_t>(code & 0xFF);
    record[host_code_offset + 1] = static_cast<std::uint8_t>(code >> 8);
    return record;
}

}  // namespace vorlund
