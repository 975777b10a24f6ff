#pragma once
// The hub: the first program of every visit and the one every road returns
// to. It takes the game-wide lock, shows the title, logs the caller in (or
// enrols a new ruler) and runs the main menu.
#include <string>
#include <string_view>

#include "game/program.h"

namespace vorlund::hub {

// The hub's own state, beside the visit's.
struct Hub {
    explicit Hub(Program& program)
        : program(program), door(program.door), visit(program.visit), state(program.visit.state) {}

    Program& program;
    Door& door;
    Visit& visit;
    VisitState& state;

    bool new_ruler = false;   // the ruler enrolled in this visit

    // Drop-file line 10, exactly as the BBS passed it.
    std::string user_name() const { return door.drop_line(10); }
    std::string data_file(const std::string& name) const { return visit.data_file(name); }
};

// The program's own part: the lock, then the rest of the visit.
void hub_main(Program& program);

// --- the lock ----------------------------------------------------------------
enum class LockVerdict {
    Free,        // missing or shorter than 2 bytes
    Own,         // this caller on this node
    SameNode,    // an earlier caller of this node left it
    OtherNode,   // another node's lines: once the hold is ours, left by a holder that is gone
    Unreadable,  // 2 bytes or more, but not two lines
};
struct LockJudgement {
    LockVerdict verdict = LockVerdict::Free;
    std::string holder_name;   // the lock's two lines, for the in-use message
    std::string holder_node;
};
// The lines of the lock file this visit holds, whose writer, unless it is
// this very visit, is gone.
LockJudgement judge_node_lock(std::string_view contents, std::string_view user_name,
                              std::string_view node);
// The lock file's contents for this caller: two CR LF lines.
std::string node_lock_contents(std::string_view user_name, std::string_view node);

[[noreturn]] void take_node_lock(Hub& hub);
[[noreturn]] void show_in_use_and_exit(Hub& hub, const LockJudgement& lock);

// --- start and title --------------------------------------------------------
[[noreturn]] void start_hub_visit(Hub& hub);
void write_version_marker(Hub& hub);
std::string version_digits(std::string_view version_text);   // "v7.00" -> "700"
void show_title(Hub& hub);

// --- login ------------------------------------------------------------------
// Runs until the caller is logged in to a nation (or the visit ends).
void login_ruler(Hub& hub);
void check_mail_waiting(Hub& hub);
// A user name or an alias as a 25-character record field holds it,
// right-trimmed.
std::string stored_name(std::string_view user_name);

// --- enrolment ----------------------------------------------------------------
void enrol_new_ruler(Hub& hub);
// "#", the nation number right-aligned in 3 characters and a blank.
std::string availability_number(int nation);

// --- main menu and game end ---------------------------------------------------
[[noreturn]] void main_menu(Hub& hub);
bool is_sysop(const Hub& hub);
[[noreturn]] void end_game(Hub& hub);
std::string winner_line(const PlayerRecord& winner, std::string_view date);

// --- viewers -------------------------------------------------------------------
void show_winners(Hub& hub);

void show_game_news(Hub& hub);

}  // namespace vorlund::hub
