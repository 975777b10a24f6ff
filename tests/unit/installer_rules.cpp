// The installer's rules for what it cannot show on a test's own machine:
// a game directory at the root, and names the shell must not read.
#include <gtest/gtest.h>

#include "installer/installer.h"

namespace vorlund::installer {
namespace {

// The path as typed, then the same without trailing slashes, then the form to which a file name
// can be appended. The root is the exception, being a slash in both forms.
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
        // game_directory_of is given the trimmed path. For "///" that is "/", which must not grow
        // to "//".
        EXPECT_EQ(game_directory_of(game_path_of(path.typed)), path.game_directory) << path.typed;
    }
}

TEST(InstallerScript, QuotesTheDirectoryForTheShell) {
    Answers answers;
    answers.node_number = 3;
    answers.game_path = "/";
    EXPECT_EQ(script_lines(answers),
              (std::vector<std::string>{
                  "#!/bin/sh", "cd '/' || {",
                  "    printf '%s\\n' 'Vorlund: cannot change to the game directory /; run ZOLTSU again where it is now' >&2",
                  "    exit 1", "}", "exec ./ZOLT.EXE _ZOLT3.CFG"}));
    // Inside single quotes the shell expands nothing, so $( ) and backquotes stay text. An
    // apostrophe would end the quoting, so it is written as '\'' : close, an escaped quote, open
    // again. In the message the path is an argument to printf and not part of its format.
    answers.game_path = "/doors/$(rm -rf ~) `x` \"it's\"";
    EXPECT_EQ(script_lines(answers)[1], "cd '/doors/$(rm -rf ~) `x` \"it'\\''s\"' || {");
    EXPECT_EQ(script_lines(answers)[2], "    printf '%s\\n' 'Vorlund: cannot change to the game directory "
                                        "/doors/$(rm -rf ~) `x` \"it'\\''s\"; run ZOLTSU again where it is now' >&2");
}

TEST(InstallerField, ShowsTheEndOfWhatDoesNotFit) {
    EXPECT_EQ(field_view("/bbs", 4), "/bbs");
    // One of the six columns goes to the "<" that marks the cut, which leaves the last five
    // characters, "node1".
    EXPECT_EQ(field_view("/bbs/node1", 6), "<node1");
    EXPECT_EQ(field_view("", 3), "");
}

TEST(InstallerPath, IsPlainAscii) {
    // Blanks, apostrophes and tildes pass. A byte above 127, the delete code 127 and control codes
    // such as the tab are refused.
    EXPECT_TRUE(is_plain_ascii("/doors/it's ~x"));
    EXPECT_FALSE(is_plain_ascii("/doors/caf\x82"));
    EXPECT_FALSE(is_plain_ascii("/doors/\x7f"));
    EXPECT_FALSE(is_plain_ascii("/doors/\t"));
}

}  // namespace
}  // namespace vorlund::installer
