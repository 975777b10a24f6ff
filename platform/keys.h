#pragma once
// Turns the bytes a terminal sends for its keys into the keys of a PC
// keyboard: a character, or an extended key as two characters (code 0 and
// the scan code). Function and cursor keys arrive as escape sequences; the
// sequence of F10 is taken as the sysop's force-off instead of a key. A
// sequence of any other key the PC lacks, and Alt with a key, are no key.
#include <deque>
#include <string>
#include <string_view>

namespace vorlund::platform {

// The bytes of a control sequence after "ESC [": parameter and intermediate
// bytes, then the final byte that ends it.
constexpr bool is_parameter_byte(int byte) { return byte >= 0x20 && byte <= 0x3F; }
constexpr bool is_final_byte(int byte) { return byte >= 0x40 && byte <= 0x7E; }

// A character typed that code page 437 lacks: an extended key that no PC
// key gives, so that what reads a path can tell a character was there.
inline const std::string not_in_code_page_key{'\0', '\0'};

class KeyDecoder {
public:
    void feed(std::string_view bytes);
    // True while the bytes end inside an escape or UTF-8 sequence that more
    // bytes may complete.
    bool has_partial() const { return !pending_.empty(); }
    // No more bytes came in time: a lone escape byte is the escape key.
    void resolve_partial();

    std::deque<std::string> keys;
    bool force_off = false;

private:
    void decode(bool final);
    // Each returns the bytes it used from the front of pending_, 0 when the
    // front is a sequence not yet complete.
    std::size_t decode_escape(bool final);
    std::size_t decode_utf8(bool final);
    void decode_plain(unsigned char byte);

    std::string pending_;
    bool after_carriage_return_ = false;
};

}  // namespace vorlund::platform
