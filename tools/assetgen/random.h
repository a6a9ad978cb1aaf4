// The one random generator behind every seeded picture and sound: xorshift32,
// tiny and the same on every platform, so every generated file comes out byte
// for byte the same on every run.
#pragma once

#include <cstdint>

// How a generator turns its seed into its first state and its state into a
// fraction. Each kind of picture or sound keeps the way it was first drawn
// with, so that none of the files changes.
struct RngStyle {
    bool spreadSeed;  // the first state is seed * 2654435761 + 12345, so that seeds 1, 2, 3 ... look unrelated
    bool lowBits;     // fractions from the low 24 bits of a step rather than the high ones
};
inline constexpr RngStyle kSoundRng = {false, false};
inline constexpr RngStyle kBattleRng = {true, false};   // battle pictures and effects
inline constexpr RngStyle kFigureRng = {true, true};    // fighters, their flourishes and the boss
inline constexpr RngStyle kScreenRng = {false, true};   // the screens outside battle

class Rng {
public:
    Rng(std::uint32_t seed, RngStyle style)
        : state_(style.spreadSeed ? seed * 2654435761u + 12345u : seed), lowBits_(style.lowBits) {
        if (state_ == 0) state_ = 0x9E3779B9u;  // xorshift would stay at 0
    }

    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // 0..1, 1 excluded.
    double Uniform() {
        const std::uint32_t step = Next();
        return (lowBits_ ? step & 0xFFFFFF : step >> 8) / 16777216.0;
    }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    // -1..1, for sound.
    float Noise() { return static_cast<float>(Uniform()) * 2.0f - 1.0f; }

private:
    std::uint32_t state_;
    bool lowBits_;
};
