// The installer's rules for what it cannot show on a test's own machine:
// a game directory at the root, and names the shell must not read.
#include <gtest/gtest.h>

#include "installer/installer.h"

namespace vorlund::installer {
namespace {

struct PathCase {
    const char* typed;
    const char* game_path;
    const char* game_directory;
};

TEST(InstallerGamePath, EndsWithExactlyOneSlash) {
    for (const PathCase& path :
         {PathCase{"/", "/", "/"}, PathCase{"///", "/", "/"}, PathCase{"/Games/War", "/Games/War", "/Games/War/"},
          PathCase{"/Games/War//", "/Games/War", "/Games/War/"}}) {
        EXPECT_EQ(game_path_of(path.typed), path.game_path) << path.typed;
        EXPECT_EQ(game_directory_of(game_path_of(path.typed)), path.game_directory) << path.typed;
    }
}

TEST(InstallerScript, QuotesTheDirectoryForTheShell) {
    Answers answers;
    answers.node_number = 3;
    answers.game_path = "/";
    EXPECT_EQ(script_lines(answers), (std::vector<std::string>{"#!/bin/sh", "cd '/'", "exec ./ZOLT.EXE _ZOLT3.CFG"}));
    answers.game_path = "/doors/$(rm -rf ~) `x` \"it's\"";
    EXPECT_EQ(script_lines(answers)[1], "cd '/doors/$(rm -rf ~) `x` \"it'\\''s\"'");
}

}  // namespace
}  // namespace vorlund::installer
