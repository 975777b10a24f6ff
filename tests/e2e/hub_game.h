#pragma once
// What the hub's end-to-end tests share: a game in progress written straight
// into the game directory, a remote caller on node 1, a program started as
// another hands over to it, and reading the caller's line in order.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers.h"
#include "records/game_files.h"
#include "tests/harness/harness.h"

namespace vorlund::harness::hub_test {

inline const std::string today = "01-01-2027";
inline const std::string yesterday = "12-31-2026";

// The clock of every hub test: New Year's Day 2027, running ten times as
// fast so that the pauses pass quickly.
inline FakeTime game_clock() { return FakeTime("@2027-01-01 10:00:00", "x10"); }

// A game as the files hold it: 24 nations, the date file, the world news
// and the winners' placeholder.
struct Game {
    Game() {
        for (int number = 1; number <= 24; ++number) nation(number) = vacant_nation(number);
    }

    std::array<PlayerRecord, 24> nations;
    std::string door_sysop_name = "SYSOP";
    std::string last_day = today;
    std::vector<std::string> news = {"\n" + today, "THERE IS PEACE IN THE WORLD! - New Game Started"};

    PlayerRecord& nation(int number) { return nations[static_cast<std::size_t>(number - 1)]; }

    PlayerRecord& rule(int number, std::string_view real_name, std::string_view alias) {
        PlayerRecord& record = nation(number);
        record.real_name = real_name;
        record.alias = alias;
        record.population = 75;
        record.state_of_the_nation = 17;
        record.last_played = today;
        record.turns_left = 5;
        return record;
    }

    void write(const GameDir& dir) const {
        std::string bytes;
        for (const auto& record : nations) {
            const auto raw = record.to_bytes();
            bytes.append(raw.begin(), raw.end());
        }
        dir.write_file("_ZOLT.PLA", bytes);
        dir.write_file("_ZOLT.DAT", door_sysop_name + "\r\n" + last_day + "\r\n");
        std::string news_bytes;
        for (const auto& line : news) news_bytes += line + "\r\n";
        dir.write_file("_ZOLT.NWS", news_bytes);
        dir.write_file("_ZOLT.WIN", "-\r\n");
    }

    // The news lines added on disk since the game was written.
    std::vector<std::string> news_added(const GameDir& dir) const {
        const auto lines = dir.read_lines("_ZOLT.NWS");
        return {lines.begin() + static_cast<std::ptrdiff_t>(news.size()), lines.end()};
    }
};

// One block of the sysop's game news.
inline std::string game_news_block(std::string_view date_key, std::string_view title,
                                   const std::vector<std::string>& text) {
    std::string block = "\xFF\r\n" + std::string(date_key) + "\r\n " + std::to_string(text.size() + 2) +
                        " \r\nVorlund News for " + std::string(title) + "\r\n\r\n";
    for (const auto& line : text) block += line + "\r\n";
    return block;
}

// A caller on node 1 over the COM1 link, started as the launcher starts the
// hub of a fresh visit.
inline SessionOptions remote_visit(const GameDir& dir, const DoorSys& door_sys = {}) {
    dir.write_node_config("_ZOLT1.CFG", {});
    dir.write_door_sys("DOOR.SYS", door_sys);
    dir.write_resume_marker(0, "_ZOLT1.CFG");
    SessionOptions options;
    options.program = "ZOLT-P.OVL";
    options.arguments = {"0", "_ZOLT1.CFG"};
    options.line = Line::com1;
    options.fake_time = game_clock();
    return options;
}

// A fresh visit on node `node`, the caller's line on standard input and
// output, with that node's configuration and drop file.
inline SessionOptions node_visit(const GameDir& dir, int node, const std::string& user_name) {
    const std::string n = std::to_string(node);
    NodeConfig config;
    config.drop_file_path = dir.file("DOOR" + n + ".SYS");
    dir.write_node_config("_ZOLT" + n + ".CFG", config);
    dir.write_door_sys("DOOR" + n + ".SYS", DoorSys{}.set(4, n).set(10, user_name));
    SessionOptions options;
    options.program = "ZOLT-P.OVL";
    options.arguments = {"0", "_ZOLT" + n + ".CFG"};
    options.line = Line::stdio;
    options.fake_time = game_clock();
    return options;
}

inline const std::string remote_lock = "TEST CALLER\r\n1\r\n";

// The visit state (_ZOLT.TMP) a program hands over with, as the programs
// write it: number text, the seventh line the reserved 0. The defaults are
// nation 5 in the middle of a turn, its game news shown, the time limit noon.
struct HandedState {
    std::string last_day = today;
    float logoff_time = 43200;
    float own_nation = 5;
    float turn_in_progress = 1;
    float war_news_posted = 1;
    std::string graphics_mode = "GR";
    float propaganda_budget = 0;
    float mail_waiting = 0;
    float mailbox_read = 0;
    float news_shown = 1;

    std::string text() const {
        std::string bytes;
        for (const std::string& line :
             {std::string("_ZOLT1.CFG"), last_day, number_text(logoff_time), number_text(own_nation),
              number_text(turn_in_progress), number_text(war_news_posted), number_text(0), graphics_mode,
              number_text(propaganda_budget), number_text(mail_waiting), number_text(mailbox_read),
              number_text(news_shown)}) {
            bytes += line + "\r\n";
        }
        return bytes;
    }
};

// A program of node 1's visit started as a hand-over starts it: the node's
// configuration and drop file, the visit's lock, the resume marker and the
// visit state left behind, then the resume flag and the start parameter as
// arguments on the caller's COM1 line.
inline SessionOptions handed_over(const GameDir& dir, std::string_view program, const HandedState& state,
                                  const DoorSys& door_sys = {}, const std::string& lock = remote_lock) {
    dir.write_node_config("_ZOLT1.CFG", {});
    dir.write_door_sys("DOOR.SYS", door_sys);
    dir.write_file("_ZOLT.XYZ", lock);
    dir.write_resume_marker(1, "_ZOLT1.CFG");
    dir.write_file("_ZOLT.TMP", state.text());
    SessionOptions options;
    options.program = std::string(program);
    options.arguments = {"1", "_ZOLT1.CFG"};
    options.line = Line::com1;
    options.fake_time = game_clock();
    return options;
}

// A stand-in for another game program: it notes its arguments and the lock
// it finds, and ends.
inline void write_stand_in(const GameDir& dir, std::string_view name) {
    dir.write_file(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > handed.txt\ncat _ZOLT.XYZ > lock_seen.txt\n");
    std::filesystem::permissions(dir.file(name), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

// Another visit that is alive: it holds the game-wide lock file the way a
// running visit does, under an advisory lock (closed on exec, so that the
// program a test starts does not inherit it).
class LiveHolder {
public:
    LiveHolder(const GameDir& dir, const std::string& lock) {
        dir.write_file("_ZOLT.XYZ", lock);
        fd_ = ::open(dir.file("_ZOLT.XYZ").c_str(), O_RDWR | O_CLOEXEC);
        if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) ADD_FAILURE() << "cannot hold the lock file";
    }
    ~LiveHolder() { ::close(fd_); }
    LiveHolder(const LiveHolder&) = delete;
    LiveHolder& operator=(const LiveHolder&) = delete;

private:
    int fd_ = -1;
};

// The caller's line read in order: each expectation looks only at what came
// after the last one, so a prompt shown again is told from the first one.
class CallerLine {
public:
    explicit CallerLine(Session& session) : session_(session) {}

    ::testing::AssertionResult sees(std::string_view bytes, Duration timeout = default_timeout) {
        if (!session_.wait_for_caller_bytes(bytes, mark_, timeout)) {
            return ::testing::AssertionFailure()
                   << "the caller never saw \"" << cp437_to_utf8(bytes) << "\" after byte " << mark_ << "\n"
                   << session_.caller().dump();
        }
        mark_ = session_.caller_bytes().find(bytes, mark_) + bytes.size();
        return ::testing::AssertionSuccess();
    }

    // Past the title screen to the login's verdict for a known ruler.
    ::testing::AssertionResult logs_in() {
        if (auto title = sees("Version v7.00"); !title) return title;
        types("\r");
        return sees("Access Confirmed");
    }

    // Past the title screen to the question put to a caller without a nation.
    ::testing::AssertionResult asked_to_enrol() {
        if (auto title = sees("Version v7.00"); !title) return title;
        types("\r");
        if (auto verdict = sees("Name Not Located"); !verdict) return verdict;
        return sees("Login [Y/N]: ");
    }

    // Whether the bytes came since `from` (a mark taken earlier).
    bool saw_since(std::size_t from, std::string_view bytes) const {
        return session_.caller_bytes().find(bytes, from) != std::string::npos;
    }

    void types(std::string_view keys) { session_.type_caller(keys); }
    std::size_t mark() const { return mark_; }

private:
    Session& session_;
    std::size_t mark_ = 0;
};

}  // namespace vorlund::harness::hub_test
