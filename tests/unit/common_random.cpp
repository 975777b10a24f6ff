/*
 * Fixes the exact number sequence of the generator and the effect of a new seed on its state. Each
 * draw steps a 24-bit state and returns it divided by 2 to the 24th, so values lie from 0 up to
 * but not including 1.
 */
#include "common/random.h"

#include <gtest/gtest.h>

namespace vorlund {
namespace {

constexpr float two_to_24 = 16777216.0f;

TEST(Random, FirstValuesFromTheInitialState) {
    // state = (state * 16598013 + 12820163) mod 2^24, from 327680.
    const std::uint32_t states[] = {11837123, 8949370, 9722709};
    Random random;
    EXPECT_EQ(random.state(), 327680u);
    for (std::uint32_t state : states) {
        // The comparison can be exact, as a float holds each 24-bit whole number and dividing by a
        // power of two loses nothing.
        EXPECT_EQ(random.next(), static_cast<float>(state) / two_to_24);
        EXPECT_EQ(random.state(), state);
    }
}

// The low byte survives: 11837123 ends in 0xC3, so seed 0.0 leaves 0x0000C3. The same seed
// therefore gives different sequences after different numbers of draws.
TEST(Random, ReseedReplacesBitsEightTo23) {
    struct Case {
        std::uint32_t state_before;   // reached by drawing from the initial state
        int draws;
        double seed;
        std::uint32_t state_after;
        std::uint32_t next_state;
    };
    // 45230.25 is 0x40E615C800000000: 0x40E6 ^ 0x15C8 = 0x552E.
    // -1.5 is 0xBFF8000000000000: 0xBFF8 ^ 0x0000 = 0xBFF8.
    const Case cases[] = {
        {327680, 0, 45230.25, 0x552E00, 16520387},
        {11837123, 1, 45230.25, 0x552EC3, 15130234},
        {11837123, 1, -1.5, 0xBFF8C3, 5144698},
        {11837123, 1, 0.0, 0x0000C3, (0xC3u * 16598013u + 12820163u) % (1u << 24)},
    };
    for (const auto& c : cases) {
        Random random;
        for (int i = 0; i < c.draws; ++i) random.next();
        ASSERT_EQ(random.state(), c.state_before);
        random.reseed(c.seed);
        EXPECT_EQ(random.state(), c.state_after) << "seed " << c.seed;
        EXPECT_EQ(random.next(), static_cast<float>(c.next_state) / two_to_24) << "seed " << c.seed;
    }
}

}  // namespace
}  // namespace vorlund
