// The game-wide lock _ZOLT.XYZ: one caller at a time, across every node.
//
// The lock's test and its take happen under an advisory lock on the file
// itself, so that two nodes whose callers enter at the same moment cannot
// both find it free.
#include "common/failure.h"
#include "hub/hub.h"
#include "platform/files.h"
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

void hub_main(Program& program) {
    Hub hub(program);
    take_node_lock(hub);
}

void take_node_lock(Hub& hub) {
    Door& door = hub.door;
    // Only a lock this visit takes or finds to be its own may be removed by
    // the end of the visit.
    door.holds_lock = false;
    const std::string user_name = hub.user_name();
    const std::string node = door.drop_line(4);
    LockJudgement lock;
    {
        platform::LockedFile file(hub.data_file("_ZOLT.XYZ"));
        lock = judge_node_lock(file.contents(), user_name, node);
        switch (lock.verdict) {
            case LockVerdict::Free:
            case LockVerdict::SameNode:
                file.replace(node_lock_contents(user_name, node));
                door.holds_lock = true;
                break;
            case LockVerdict::Own:
                door.holds_lock = true;
                break;
            case LockVerdict::Unreadable:
                // Nobody's lock: the error trap clears it for the next caller.
                door.holds_lock = true;
                fail(Failure::InputPastEndOfFile, "input past end of _ZOLT.XYZ");
            case LockVerdict::OtherNode:
                break;
        }
    }
    if (lock.verdict == LockVerdict::OtherNode) show_in_use_and_exit(hub, lock);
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
