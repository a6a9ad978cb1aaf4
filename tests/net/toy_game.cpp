/*
 * Implements the toy game's step, hash and button player declared in its header. ToyStep advances
 * the integers from both sides' words and counts the frame, ToyHash folds the frame and state into
 * one 64-bit value, and ToyButtons draws a word and holds it for a few frames. ToyEndReset clears
 * an end's game, its ring of saved states and its per-frame hashes before a bout.
 */
#include "toy_game.h"

namespace {

// A 64-bit xorshift step: three shift-and-xor passes update the state in place and return it. A
// state of zero stays zero, so ToyPlayer starts its state at 1.
std::uint64_t NextRandom(std::uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

}  // namespace

void ToyStep(ToyGame& g, const std::uint32_t inputs[2]) {
    // Every bit of both words moves the state, and the order of frames matters.
    g.x += (inputs[0] & 0xF) - (inputs[1] & 0xF);
    g.y = g.y * 5 + ((inputs[0] >> 4) ^ (inputs[1] >> 3));
    g.mix = (g.mix ^ inputs[0]) * 16777619u;
    g.mix = (g.mix ^ (inputs[1] + 0x9E37u)) * 16777619u;
    ++g.frame;
}

std::uint64_t ToyHash(const ToyGame& g) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint64_t v : {static_cast<std::uint64_t>(g.frame), std::uint64_t{g.x}, std::uint64_t{g.y}, std::uint64_t{g.mix}})
        h = (h ^ v) * 1099511628211ull;
    return h;
}

std::uint32_t ToyButtons(ToyPlayer& p) {
    if (p.framesLeft <= 0) {
        // Once the held frames run out, a new word keeps the low 14 bits of one draw. A second
        // draw picks the hold as 1 + (r % 12), which gives 1 to 12 frames.
        p.held = static_cast<std::uint32_t>(NextRandom(p.random) & 0x3FFF);
        p.framesLeft = 1 + static_cast<int>(NextRandom(p.random) % 12);
    }
    --p.framesLeft;
    return p.held;
}

void ToyEndReset(ToyEnd& e, int frames) {
    e.game = ToyGame{};
    for (ToyGame& s : e.saved) s = ToyGame{};
    // Each frame's slot starts at 0, so a frame never simulated compares as hash 0.
    e.hashAfter.assign(static_cast<std::size_t>(frames), 0);
    e.corruptFrame = -1;
    e.restoredWrongFrame = false;
    e.mostSteps = 0;
}
