// The one random step behind every seeded picture and sound.
#pragma once

#include <cstdint>

// One step of xorshift32: tiny and the same on every platform, so every
// generated file comes out byte for byte the same on every run.
inline std::uint32_t XorShift32(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
