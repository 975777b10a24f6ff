#pragma once
// The local screen as cells, and the ANSI output that brings a terminal from
// what it shows to what the model holds.
#include <array>
#include <string>

#include "platform/console.h"

namespace vorlund::platform::console {

struct Screen {
    std::array<std::array<Cell, columns>, rows> cells{};
    int cursor_row = 1;
    int cursor_column = 1;
    bool cursor_visible = true;
    // The text window: the rows that scroll when text runs past its bottom.
    int window_top = 1;
    int window_bottom = rows;
};

// PC colours on an ANSI terminal: the dark eight as 30-37 on 40-47, the
// bright eight (8-15) as 90-97, so that no bold font is involved.
std::string colour_sequence(int foreground, int background);

// The output that turns a terminal showing `shown` into one showing
// `wanted`: the cells that differ (code page 437 as UTF-8), then the cursor.
// Where `wanted` holds `shown` with its text window scrolled, the terminal
// scrolls that window first when that leaves fewer rows to draw. Without
// `shown` the terminal is cleared and everything is drawn.
std::string draw_changes(const Screen& wanted, const Screen* shown);

}  // namespace vorlund::platform::console
