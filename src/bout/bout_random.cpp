#include "bout/bout_random.h"

namespace {

// xorshift64*, as the kit's generator: a bout seeded with the kit's state
// draws what the kit would have drawn. A state of 0 (never reached) stands
// for the unseeded start.
constexpr std::uint64_t kStartState = 0x9E3779B97F4A7C15ull;

std::uint64_t NextBits(std::uint64_t& state) {
    if (state == 0) state = kStartState;
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
}

}  // namespace

int NextRandom(std::uint64_t& state, int n) {
    if (n <= 0) return 0;
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t bits = NextBits(state);
    while (bits >= limit) bits = NextBits(state);
    return static_cast<int>(bits % range);
}
