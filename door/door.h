#pragma once
// The door terminal layer: what a caller and the sysop see of every screen.
//
// One Door per program run. Everything written goes to the local console
// and, in a remote visit, to the caller's line; input comes from both. The
// routines keep their traditional names; text is passed as an argument
// where the routine writes it.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "door/visit_clock.h"
#include "records/node_config.h"
#include "records/visit_state.h"

namespace vorlund {

enum class Colour {
    WhiteOnBlue, WhiteOnGreen, YellowOnGreen, RedOnWhite, Cyan, Red, BrightBlue, BrightGreen,
    BrightCyan, Grey, BrightRed, BrightMagenta, Yellow, BrightWhite, ResetToWhite,
};

enum class InputMode {
    Line,        // a line, upper-cased, at most 255 characters
    LineAsTyped, // a line as typed: a name that must match case for case
    SingleKey,   // one key, upper-cased; Enter and the blank are ignored
    MoreKeys,    // the More prompt: Enter, N or S, erased afterwards
    EnterOnly,   // waits for Enter
    Raw,         // a message editor line: as typed, escape ends, word wrap
};

class Door {
public:
    explicit Door(Visit& visit);

    Visit& visit;

    // --- start-up -------------------------------------------------------
    void door_startup();

    // Set by the door start-up.
    bool local_mode = false;
    std::string user_name;
    std::string bbs_sysop_name;
    std::string bbs_name;
    std::string speed_text;
    NodeConfigRecord node_config;
    std::vector<std::string> drop_lines = std::vector<std::string>(81);   // 1 to 80
    std::string drop_line(int n) const;   // empty past the end

    // --- shared texts -----------------------------------------------------
    const std::string game_title = "VORLUND";
    const std::string version_text = "v7.00";
    std::string separator_line;            // built by the program start-up
    std::string area_name;                 // shown on the status bar and by the error trap
    const std::string cr_text = "\r";
    const std::string lf_text = "\n";
    const std::string crlf_text = "\r\n";
    const std::string bell_text = "\a";
    // One character erased: cursor left, blank, cursor left.
    const std::string local_erase_text = "\x1d \x1d";
    const std::string remote_erase_text = "\b \b";

    // --- ends of a visit ----------------------------------------------------
    [[noreturn]] void exit_to_bbs(std::string_view text = {});
    [[noreturn]] void abort_to_dos();
    [[noreturn]] void carrier_lost();
    [[noreturn]] void sysop_force_off();
    [[noreturn]] void on_program_error(int failure_number);
    void check_time_limit();
    void release_node_lock();
    // Writes other_record as record `nation`, then removes its mailbox.
    void delete_mailbox(double nation);
    // The removal alone; a mailbox already gone is no failure.
    void remove_mailbox_file(double nation);
    // Whether this visit holds the game-wide lock (the hub's take, or any
    // program started by a hand-over). Only then does an end remove it.
    bool holds_lock = false;
    // Statement boundary: runs the carrier-loss or F10 handler when due.
    void check_events();

    // --- status bar -----------------------------------------------------------
    void draw_status_bar();
    // The same bar on the local screen alone: the caller's screen is left
    // as it is, not a byte is sent.
    void draw_local_status_bar();
    void show_time_left();
    int minutes_left() const;

    // --- output ---------------------------------------------------------------
    void print_text(std::string_view text = {});          // a counted line
    void print_text_inline(std::string_view text);        // inline_flag 1: no line end, not counted
    void flush_out_text(std::string_view text);           // inline, pending colour first
    void print_text_blank(std::string_view text = {});    // the line and an empty line
    // A screen's title bar in white on green, then the separator in blue.
    void print_title_bar(std::string_view title);
    // The separator line as a line of its own.
    void print_separator(Colour colour = Colour::BrightBlue);
    static std::string center_text(std::string_view text);
    void clear_screen();
    void press_enter_pause();
    void remote_goto_xy(int row, int column);
    void goto_xy(int row, int column);                     // both screens
    void home_text_area();
    void pause(double seconds);                            // ends early on a key, F10, carrier

    float page_mode = 0;          // 0 page, 1 nonstop, or stopped
    static constexpr float page_mode_stopped = 0.1f;   // the caller chose Stop
    float line_count = 0;
    float pause_indent = 0;
    float pause_skip_blank = 0;
    std::string pending_ansi;

    // --- colours ----------------------------------------------------------------
    void set_ansi_colours();
    void set_plain_colours();
    void print_colour(Colour colour, std::string_view text = {});
    void print_white_on_blue(std::string_view t = {}) { print_colour(Colour::WhiteOnBlue, t); }
    void print_white_on_green(std::string_view t = {}) { print_colour(Colour::WhiteOnGreen, t); }
    void print_yellow_on_green(std::string_view t = {}) { print_colour(Colour::YellowOnGreen, t); }
    void print_red_on_white(std::string_view t = {}) { print_colour(Colour::RedOnWhite, t); }
    void print_cyan(std::string_view t = {}) { print_colour(Colour::Cyan, t); }
    void print_red(std::string_view t = {}) { print_colour(Colour::Red, t); }
    void print_bright_blue(std::string_view t = {}) { print_colour(Colour::BrightBlue, t); }
    void print_bright_green(std::string_view t = {}) { print_colour(Colour::BrightGreen, t); }
    void print_bright_cyan(std::string_view t = {}) { print_colour(Colour::BrightCyan, t); }
    void print_grey(std::string_view t = {}) { print_colour(Colour::Grey, t); }
    void print_bright_red(std::string_view t = {}) { print_colour(Colour::BrightRed, t); }
    void print_bright_magenta(std::string_view t = {}) { print_colour(Colour::BrightMagenta, t); }
    void print_yellow(std::string_view t = {}) { print_colour(Colour::Yellow, t); }
    void print_bright_white(std::string_view t = {}) { print_colour(Colour::BrightWhite, t); }
    void reset_to_white() { print_colour(Colour::ResetToWhite); }
    void print_cycle_colour(std::string_view text);
    void print_typed(std::string_view text);
    float colour_cycle = 0;
    std::string esc_text;

    // --- input ----------------------------------------------------------------------
    // Writes the prompt inline, then reads by the mode. Returns input_line.
    std::string read_input(InputMode mode = InputMode::Line, std::string_view prompt = {});
    std::string input_line;
    bool escape_pressed = false;
    int erase_count = 41;        // MoreKeys: erase sequences after the echoed key

    // --- display files ------------------------------------------------------------
    void clear_and_show_file(const std::string& display_file_name);
    void show_file(const std::string& display_file_name);

    // --- help -----------------------------------------------------------------------
    // Reads the help file whole, so that a missing or unreadable one fails at
    // the program's start; most visits never open the help, so its lines are
    // split and formatted only when its pages are first shown.
    void load_text_file(const std::string& file_name);
    void format_text_pages();
    void list_help();
    void page_help();
    // The help by the graphics mode: the pager in "GR", otherwise the
    // listing and the Enter pause. Leaves page_mode 1.
    void show_help();
    std::vector<std::string> text_lines;   // slot 0 unused
    int text_line_count = 0;
    std::string help_topic;

private:
    // Colour table, filled by set_ansi_colours / set_plain_colours.
    struct ColourEntry {
        int foreground = 7;
        int background = 0;
        std::string sequence;
    };
    std::array<ColourEntry, 15> colours_{};
    // An end of the visit is under way: no event handler, time-limit test
    // or More prompt may start another end inside it.
    bool in_exit_ = false;
    // The caller's line is the program's standard input and output, so the
    // local screen must never be drawn there.
    bool line_on_stdio_ = false;

    // start-up
    void read_node_config();
    void read_drop_file();
    void read_chain_file();
    void open_caller_line();
    void set_time_limit();
    visit_clock::DeadlineWatch time_limit_watch_;
    // output
    void write_text(std::string_view text, bool line_end);
    void send_remote(std::string_view bytes);
    double page_limit() const;
    mutable std::string page_length_text_;   // drop-file line 21 as last parsed
    mutable double page_length_ = 0;
    std::string line_text_;   // a counted line as sent to the caller
    void more_prompt();
    // input
    enum class KeyResult { Next, Done };
    std::string next_key(InputMode mode);
    KeyResult take_single_key(InputMode mode, const std::string& key);
    KeyResult take_line_key(InputMode mode, const std::string& key);
    const std::string& remote_erases(int count);
    std::string remote_erases_;   // remote_erase_text as often as last asked
    [[noreturn]] void input_timed_out();
    // display files
    void print_colour_line(std::string_view line);
    void print_plain_line(std::string_view line);
    void apply_colour_code(std::string_view code);
    // help
    std::optional<std::string> unsplit_help_;   // as load_text_file read it
    void split_loaded_help();
    void show_help_window(int top_line);
    void show_help_numbers(int top_line, int page_count);
    void draw_pager_footer();
    // ends
    void begin_exit();
    [[noreturn]] void end_program();
};

}  // namespace vorlund
