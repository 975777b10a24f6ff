/*
 * Keeps a 24-bit state that each draw advances and scales to a fraction; reseeding keeps its low
 * byte, so the sequence that follows also depends on earlier draws.
 */
#include "common/random.h"

#include <bit>

namespace vorlund {

namespace {
constexpr std::uint32_t state_mask = (1u << 24) - 1;
constexpr std::uint64_t multiplier = 16598013;
constexpr std::uint64_t increment = 12820163;
}  // namespace

float Random::next() {
    state_ = static_cast<std::uint32_t>((state_ * multiplier + increment) & state_mask);
    // A float holds 24 bits exactly, so the largest state, 16777215, still gives less than 1.
    return static_cast<float>(state_) / static_cast<float>(1u << 24);
}

void Random::reseed(double seed) {
    const auto bits = std::bit_cast<std::uint64_t>(seed);
    const auto high_words = static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
    state_ = (state_ & 0xFF) | (high_words << 8);
}

}  // namespace vorlund
