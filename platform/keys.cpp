#include "platform/keys.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/cp437.h"

namespace vorlund::platform {
namespace {

constexpr char escape = 27;

// What a recognised sequence stands for: a PC scan code, or one of these.
constexpr int escape_key = -1;      // F8, which the door reads as the escape key
constexpr int force_off_key = -2;   // F10
constexpr int not_a_key = 0;

// ESC [ n ~ (VT220 style), by n.
constexpr std::array<std::pair<int, int>, 20> numbered_keys = {{
    {1, 71},  {2, 82},  {3, 83},  {4, 79},  {5, 73},  {6, 81},  {7, 71},  {8, 79},
    {11, 59}, {12, 60}, {13, 61}, {14, 62}, {15, 63}, {17, 64}, {18, 65},
    {19, escape_key}, {20, 67}, {21, force_off_key}, {23, 133}, {24, 134},
}};

// ESC [ x and ESC O x, by the final letter.
constexpr std::array<std::pair<char, int>, 10> lettered_keys = {{
    {'A', 72}, {'B', 80}, {'C', 77}, {'D', 75}, {'H', 71}, {'F', 79},
    {'P', 59}, {'Q', 60}, {'R', 61}, {'S', 62},
}};

int lettered_key(char letter) {
    for (const auto& [name, key] : lettered_keys) {
        if (name == letter) return key;
    }
    return not_a_key;
}

// The parameters of ESC [ ... ~: the key number comes first; modifiers after
// a semicolon are not told apart (a PC key is the same key shifted or not).
int numbered_key(std::string_view parameters) {
    int number = 0;
    std::size_t digits = 0;
    while (digits < parameters.size() && parameters[digits] >= '0' && parameters[digits] <= '9') {
        number = number * 10 + (parameters[digits] - '0');
        ++digits;
    }
    if (digits == 0 || digits > 3) return not_a_key;
    if (digits < parameters.size() && parameters[digits] != ';') return not_a_key;
    for (const auto& [name, key] : numbered_keys) {
        if (name == number) return key;
    }
    return not_a_key;
}

int control_sequence_key(std::string_view parameters, char final_byte) {
    if (final_byte == '~') return numbered_key(parameters);
    return lettered_key(final_byte);
}

// The Linux console's F1 to F5: ESC [ [ A to E.
int linux_console_key(char letter) {
    if (letter >= 'A' && letter <= 'E') return 59 + (letter - 'A');
    return not_a_key;
}

// The bytes of a UTF-8 character by its first byte; 0 when it cannot start one.
std::size_t utf8_length(unsigned char lead) {
    return lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : lead < 0x80 ? 1 : 0;
}

// A terminal sends Alt and a key as an escape byte before the key's own
// bytes. The PC keyboard's Alt keys mean nothing to the door, so the pair is
// dropped whole; the key's bytes may still be on their way.
std::size_t alt_key_length(std::string_view bytes, bool final) {
    const std::size_t length = 1 + std::max<std::size_t>(1, utf8_length(static_cast<unsigned char>(bytes[1])));
    if (bytes.size() >= length) return length;
    return final ? bytes.size() : 0;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    pending_.append(bytes);
    decode(false);
}

void KeyDecoder::resolve_partial() { decode(true); }

void KeyDecoder::decode(bool final) {
    while (!pending_.empty()) {
        const auto front = static_cast<unsigned char>(pending_.front());
        const bool follows_carriage_return = after_carriage_return_;
        after_carriage_return_ = false;
        std::size_t used = 1;
        if (front == escape) {
            used = decode_escape(final);
        } else if (front >= 0x80) {
            used = decode_utf8(final);
        } else if (front == '\n') {
            // A lone line feed is the Enter key too; after a carriage return
            // it is the second half of one line end.
            if (!follows_carriage_return) keys.emplace_back("\r");
        } else {
            decode_plain(front);
        }
        if (used == 0) return;
        pending_.erase(0, used);
    }
}

void KeyDecoder::decode_plain(unsigned char byte) {
    switch (byte) {
    case 0:
        // A lone code 0 would read as the start of an extended key.
        return;
    case '\r':
        after_carriage_return_ = true;
        keys.emplace_back("\r");
        return;
    case 127:
        // The terminal's backspace key; a PC's gives code 8.
        keys.emplace_back("\b");
        return;
    default:
        keys.emplace_back(1, static_cast<char>(byte));
    }
}

std::size_t KeyDecoder::decode_escape(bool final) {
    const std::string_view bytes = pending_;
    // A key the door has no use for (Shift-Tab, a key this table lacks) is
    // dropped whole: read as the escape key it would end a message.
    auto take = [this](int key) {
        if (key == force_off_key) {
            force_off = true;
        } else if (key == escape_key) {
            keys.emplace_back(1, escape);
        } else if (key != not_a_key) {
            keys.push_back(std::string{'\0', static_cast<char>(key)});
        }
    };
    // An unfinished sequence waits for its rest; once none can come, the
    // escape byte is the escape key and the beginning is dropped.
    auto unfinished = [&](std::size_t length) -> std::size_t {
        if (!final) return 0;
        take(escape_key);
        return length;
    };

    if (bytes.size() < 2) return unfinished(bytes.size());
    if (bytes[1] == 'O') {
        if (bytes.size() < 3) return unfinished(bytes.size());
        take(lettered_key(bytes[2]));
        return 3;
    }
    if (bytes[1] == escape) {
        take(escape_key);
        return 1;
    }
    if (bytes[1] != '[') return alt_key_length(bytes, final);
    if (bytes.size() >= 3 && bytes[2] == '[') {
        if (bytes.size() < 4) return unfinished(bytes.size());
        take(linux_console_key(bytes[3]));
        return 4;
    }
    std::size_t end = 2;
    while (end < bytes.size() && is_parameter_byte(bytes[end])) ++end;
    if (end == bytes.size()) return unfinished(bytes.size());
    if (!is_final_byte(bytes[end])) {
        // Broken off by another key, which is read on its own.
        take(escape_key);
        return end;
    }
    take(control_sequence_key(bytes.substr(2, end - 2), bytes[end]));
    return end + 1;
}

std::size_t KeyDecoder::decode_utf8(bool final) {
    const std::string_view bytes = pending_;
    const auto lead = static_cast<unsigned char>(bytes.front());
    const std::size_t length = utf8_length(lead);
    if (length == 0) return 1;
    char32_t code_point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) return final ? bytes.size() : 0;
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) return i;
        code_point = (code_point << 6) | (next & 0x3F);
    }
    const int code = cp437::from_code_point(code_point);
    keys.push_back(code >= 0 ? std::string(1, static_cast<char>(code)) : not_in_code_page_key);
    return length;
}

}  // namespace vorlund::platform
