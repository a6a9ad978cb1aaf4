/*
 * Keeps one process-wide xorshift64* state: KitRandomSeed mixes a seed into the fixed start and
 * steps once, KitRandomNext draws from it, and KitRandomState with KitRandomRestore read and put
 * back the raw state so the draws after a restore repeat those after the read.
 */
#include "kit/common/kit_random.h"

#include <cstdint>

namespace {
// xorshift64*: small, fast and good enough for a game; never zero.
constexpr std::uint64_t kStartState = 0x9E3779B97F4A7C15ull;
std::uint64_t gKitRandomState = kStartState;

std::uint64_t NextBits() {
    gKitRandomState ^= gKitRandomState >> 12;
    gKitRandomState ^= gKitRandomState << 25;
    gKitRandomState ^= gKitRandomState >> 27;
    return gKitRandomState * 0x2545F4914F6CDD1Dull;
}
}  // namespace

void KitRandomSeed(unsigned int seed) {
    gKitRandomState = kStartState ^ (static_cast<std::uint64_t>(seed) << 1);
    if (gKitRandomState == 0) gKitRandomState = 1;
    NextBits();
}

int KitRandomNext(int n) {
    if (n <= 0) return 0;
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
    // The largest multiple of range not above UINT64_MAX, so every residue is equally common below
    // it; n = 2 gives range 3 and limit UINT64_MAX itself, rejecting only that one value.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t bits = NextBits();
    while (bits >= limit) bits = NextBits();
    return static_cast<int>(bits % range);
}

unsigned long long KitRandomState() { return gKitRandomState; }

void KitRandomRestore(unsigned long long state) { gKitRandomState = state != 0 ? state : kStartState; }
