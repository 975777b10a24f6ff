// The game-wide lock _ZOLT.XYZ: one caller at a time, across every node.
//
// The visit that takes it holds an advisory lock on the file for its whole
// life, through every hand-over: two nodes whose callers enter at the same
// moment cannot both take it, a holder that is alive turns every other start
// away (on the same node too), and one that died leaves nothing in the way.
#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "common/failure.h"
#include "hub/hub.h"
#include "platform/files.h"
#include "platform/held_lock.h"
#include "platform/serial.h"

namespace vorlund::hub {

LockJudgement judge_node_lock(std::string_view contents, std::string_view user_name,
                              std::string_view node) {
    if (contents.size() < 2) return {LockVerdict::Free, {}, {}};
    const auto lines = platform::split_lines(contents);
    if (lines.size() < 2) return {LockVerdict::Unreadable, {}, {}};
    LockJudgement judgement{LockVerdict::Own, lines[0], lines[1]};
    if (lines[1] != node) {
        judgement.verdict = LockVerdict::OtherNode;
    } else if (lines[0] != user_name) {
        judgement.verdict = LockVerdict::SameNode;
    }
    return judgement;
}

std::string node_lock_contents(std::string_view user_name, std::string_view node) {
    return std::string(user_name) + "\r\n" + std::string(node) + "\r\n";
}

namespace {

// The lines a live holder wrote into the file; none when it is gone.
std::vector<std::string> lock_lines(const std::string& path) {
    try {
        return platform::split_lines(platform::read_bytes(path));
    } catch (const ProgramFailure&) {
        return {};
    }
}

// Takes the hold on the lock file, or tells who has it. A holder writes its
// lines right after it takes the hold, and removes the file at its end: a
// start that comes in between looks again a moment later.
std::optional<LockJudgement> live_holder(const std::string& path) {
    constexpr int attempts = 50;
    std::vector<std::string> lines;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (platform::hold_lock_file(path)) return std::nullopt;
        lines = lock_lines(path);
        if (lines.size() >= 2) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    lines.resize(std::max<std::size_t>(lines.size(), 2));
    return LockJudgement{LockVerdict::OtherNode, lines[0], lines[1]};
}

}  // namespace

void hub_main(Program& program) {
    Hub hub(program);
    take_node_lock(hub);
}

void take_node_lock(Hub& hub) {
    Door& door = hub.door;
    // Only a lock this visit takes or finds to be its own may be removed by
    // the end of the visit.
    door.holds_lock = false;
    const std::string path = hub.data_file("_ZOLT.XYZ");
    if (const auto holder = live_holder(path)) show_in_use_and_exit(hub, *holder);
    // Held now: whoever wrote the file is gone unless it is this very visit
    // (handed over, or started again after a game end), so whatever else it
    // holds (another node's lock, the "ZZZZZ" of an end that died before it
    // could remove the file, junk) is taken over as if there were none.
    const std::string user_name = hub.user_name();
    const std::string node = door.drop_line(4);
    door.holds_lock = true;
    if (judge_node_lock(platform::held_lock_contents(), user_name, node).verdict != LockVerdict::Own) {
        platform::replace_held_lock(node_lock_contents(user_name, node));
    }
    // Only the holder may: no other visit is writing now. A hand-over back
    // to the hub comes within a visit whose start has swept already.
    if (hub.visit.resume_flag == 0) platform::remove_stale_temporaries(hub.visit.data_path);
    start_hub_visit(hub);
}

void show_in_use_and_exit(Hub& hub, const LockJudgement& lock) {
    Door& door = hub.door;
    door.clear_screen();
    door.print_text_blank();
    door.print_bright_red(Door::center_text(door.game_title + " is currently in use by " +
                                            lock.holder_name + " on Node #" + lock.holder_node));
    door.print_text_blank();
    door.pause(2);
    door.print_bright_green(Door::center_text("Please try back in a little while!"));
    door.pause(3);
    if (!door.local_mode) platform::serial_close();
    throw ProgramEnd{0};
}

}  // namespace vorlund::hub
