// The game directory as a build lays it out for a BBS: what every other
// end-to-end test copies and runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/harness/harness.h"

namespace vorlund::harness {
namespace {

TEST(game_dir_layout, holds_the_programs_without_debug_information) {
    for (const char* program : {"ZOLT.EXE", "ZOLT-P.OVL", "ZOLT-1.OVL", "ZOLT-2.OVL", "ZOLT-3.OVL", "ZOLT-4.OVL",
                                "ZOLT-M.OVL", "ZOLT-S.OVL", "ZOLTSU"}) {
        SCOPED_TRACE(program);
        std::ifstream file(built_game_dir() / program, std::ios::binary);
        ASSERT_TRUE(file) << "missing";
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // The name of the section that carries it, in the section names.
        EXPECT_EQ(bytes.find(".debug_info"), std::string::npos);
        EXPECT_EQ(bytes.find(".symtab"), std::string::npos);
    }
}

}  // namespace
}  // namespace vorlund::harness
