/*
 * Helpers that drive the real main loop for tests. ResetGame restores the fake kit and the
 * globals, loads every asset, then clears the recorded calls so a test sees only its own. Input
 * goes through the fake kit's sources.
 */
#include "test_support.h"

#include "kit/kit.h"
#include "services/assets.h"
#include "app/main_loop.h"

void ResetGame() {
    FakeKitReset();
    ResetGameState();
    LoadImages();
    LoadSounds();
    FakeClearCalls();
}

void RunFrames(int n) {
    for (int i = 0; i < n; ++i) RunFramePass();
}

void Hold(int source, int bits) { FakeSetInput(source, bits); }

void ReleaseAll() {
    FakeSetInput(DX_INPUT_KEY, 0);
    FakeSetInput(DX_INPUT_PAD1, 0);
    FakeSetInput(DX_INPUT_PAD2, 0);
}
