// A small deterministic game for the network tests: a few integers advanced
// by both sides' words, its own hash, a ring of saved states, and a player
// that holds pseudo-random buttons for a few frames at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "net/input_queue.h"

struct ToyGame {
    std::int32_t frame = 0;  // frames simulated: the frame a saved state was saved under
    std::uint32_t x = 0, y = 0;  // wrap freely
    std::uint32_t mix = 2166136261u;
};

void ToyStep(ToyGame& g, const std::uint32_t inputs[2]);
std::uint64_t ToyHash(const ToyGame& g);

// Buttons as a player presses them: a random 14-bit word held 1 to 12 frames.
struct ToyPlayer {
    std::uint64_t random = 1;
    std::uint32_t held = 0;
    int framesLeft = 0;
};
std::uint32_t ToyButtons(ToyPlayer& p);

// One end's game as the loop runs it: the plan applied to the bout and its
// saved states, and the hash after every frame as last simulated.
struct ToyEnd {
    ToyGame game;
    ToyGame saved[NET_SAVED_STATES + 7];
    std::vector<std::uint64_t> hashAfter;  // by frame, sized before the bout
    std::int32_t corruptFrame = -1;        // this end alone flips a bit on that frame: a desync
    bool restoredWrongFrame = false;
    int mostSteps = 0;
};

void ToyEndReset(ToyEnd& e, int frames);
// Applies a plan; `report(frame, hash)` gets the hashes the plan asks for.
template <class Report>
void ToyApplyPlan(ToyEnd& e, const NetFramePlan& plan, Report report) {
    constexpr int ring = NET_SAVED_STATES + 7;
    if (plan.restoreFrame != NET_NO_FRAME) {
        e.game = e.saved[plan.restoreFrame % ring];
        if (e.game.frame != plan.restoreFrame) e.restoredWrongFrame = true;
    }
    if (plan.stepCount > e.mostSteps) e.mostSteps = plan.stepCount;
    for (int i = 0; i < plan.stepCount; ++i) {
        const NetFrameStep& step = plan.steps[i];
        if (e.game.frame != step.frame) e.restoredWrongFrame = true;
        e.saved[step.frame % ring] = e.game;
        ToyStep(e.game, step.inputs);
        if (step.frame == e.corruptFrame) e.game.x ^= 1;
        const std::uint64_t hash = ToyHash(e.game);
        if (step.frame < static_cast<std::int32_t>(e.hashAfter.size())) e.hashAfter[step.frame] = hash;
        if (step.hashWanted) report(step.frame, hash);
    }
}
