#pragma once
// The game's random numbers: a 24-bit linear congruential generator.
#include <cstdint>

namespace vorlund {

class Random {
public:
    // Uniform in [0, 1): state = (state * 16598013 + 12820163) mod 2^24.
    float next();
    // Bits 8 to 23 of the state become the exclusive-or of the seed's two
    // high-order 16-bit words (the seed as a double); bits 0 to 7 stay.
    void reseed(double seed);
    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = 327680;
};

}  // namespace vorlund
