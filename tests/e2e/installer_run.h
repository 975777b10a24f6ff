#pragma once
// What the installer's end-to-end tests share: ZOLTSU started on the local
// console of a fresh game directory, answered question by question.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/harness/harness.h"

namespace vorlund::harness::installer_test {

// One answer: wait until the screen shows `wait_for` (when it is not empty),
// then type `keys`.
struct Step {
    std::string wait_for;
    std::string keys;
};
using Steps = std::vector<Step>;

// The installer's own clock runs fast, so that its pause passes quickly.
inline SessionOptions installer_options() {
    SessionOptions options;
    options.program = "ZOLTSU";
    options.line = Line::none;
    options.fake_time = FakeTime("@2027-01-01 10:00:00", "x10");
    return options;
}

inline const std::string node_count_question = "Multi-Line Installation? [Y/N]: ";
inline const std::string game_question = "for VORLUND will be located.";
inline const std::string door_sys_question = "DOOR.SYS is located for Node #1";
inline const std::string speed_question = "your BBS Node #1 operates at.";
inline const std::string dte_question = "Press [C]ontinue [Q]uit Installation: ";
inline const std::string locked_question = "locked at for Node #1 from your";
inline const std::string confirm_question = "Is this correct for Node #1? [Y/N] ";

// The questions put once per installation before the game directory's,
// each answered with a line.
inline Steps first_questions(std::string_view host, std::string_view bbs, std::string_view first,
                             std::string_view last) {
    auto line = [](std::string_view answer) { return std::string(answer) + "\r"; };
    return {{"Enter Host BBS Software: ", line(host)},
            {"Enter the Name of your BBS", line(bbs)},
            {"Enter SysOp's FIRST Name as", line(first)},
            {"Enter SysOp's LAST Name as", line(last)}};
}

// The screens of one node after its confirmation: the explanation of the
// script and the script itself.
inline Steps script_screens(int node) {
    return {{"file that will be created as SAMPLE" + std::to_string(node) + ".SH", "\r"}, {"#!/bin/sh", "\r"}};
}

inline Steps operator+(Steps first, const Steps& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The installer on a game directory that has no _ZOLT.PAT yet.
class InstallerRun {
public:
    explicit InstallerRun(const GameDir& dir) : session_(without_data_path_file(dir), installer_options()) {}

    Session& session() { return session_; }
    Screen& screen() { return session_.local(); }

    ::testing::AssertionResult answer(const Steps& steps) {
        for (const Step& step : steps) {
            if (!step.wait_for.empty() && !session_.wait_for_local(step.wait_for)) {
                return ::testing::AssertionFailure() << "never shown: \"" << step.wait_for << "\"\n"
                                                     << session_.local().dump();
            }
            session_.type_local(step.keys);
        }
        return ::testing::AssertionSuccess();
    }

    // Ended with exit code 0 on a black screen.
    ::testing::AssertionResult quits() {
        const auto exit_code = session_.wait_for_exit();
        if (exit_code != 0) return ::testing::AssertionFailure() << "exit code " << exit_code.value_or(-999);
        for (int row = 1; row <= Screen::rows; ++row) {
            for (int column = 1; column <= Screen::columns; column += 13) {
                const Cell cell = session_.local().cell(row, column);
                if (pc_colour(cell.background) != 0 || (!cell.text.empty() && cell.text != " ")) {
                    return ::testing::AssertionFailure()
                           << "not cleared to black at row " << row << ", column " << column << "\n"
                           << session_.local().dump();
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

private:
    static const GameDir& without_data_path_file(const GameDir& dir) {
        dir.remove("_ZOLT.PAT");
        return dir;
    }

    Session session_;
};

// The 302 bytes of a node record, built field by field.
inline std::string node_record(std::string_view bbs, std::string_view first, std::string_view last,
                               std::string_view drop_file, std::string_view locked, int host) {
    auto field = [](std::string_view text, std::size_t width) {
        std::string padded(text);
        padded.resize(width, ' ');
        return padded;
    };
    return field(bbs, 25) + field(first, 20) + field(last, 20) + field(drop_file, 75) + field(locked, 10) +
           std::string(150, ' ') + static_cast<char>(host & 0xFF) + static_cast<char>(host >> 8);
}

}  // namespace vorlund::harness::installer_test
