// Helpers shared by the tests of the screens outside battle.
#pragma once

#include <string>
#include <vector>

#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "screens/scene_machine.h"
#include "test_support.h"

inline bool Drawn(int handle) { return !FakeDrawsOf(handle).empty(); }

// Holds the bits for one frame, then releases them for one more, so both a
// menu read (this frame) and a side's fresh-press counter (next frame) see them.
inline void Tap(int source, int bits) {
    Hold(source, bits);
    RunFrames(1);
    Hold(source, 0);
    RunFrames(1);
}

// Runs frames until done() holds; the number of frames run, or -1 after max.
template <typename Done>
int RunUntil(Done done, int max = 600) {
    for (int n = 0; n < max; ++n) {
        if (done()) return n;
        RunFrames(1);
    }
    return done() ? max : -1;
}

// Frames until a requested fade-out has ended in its transition.
inline int FinishFadeOut() { return RunUntil([] { return gFadingOut == 0; }); }
inline int SettleFade() { return RunUntil([] { return gFadeAlpha == 0 && gFadingOut == 0; }); }

inline std::vector<FakeCall> TextsAt(int x, int y) {
    std::vector<FakeCall> out;
    for (const FakeCall& c : FakeCallsOf(FakeOp::DrawString))
        if (c.x == x && c.y == y) out.push_back(c);
    return out;
}
