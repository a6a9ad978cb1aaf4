/*
 * Drives bouts in tests by button masks. StepBout maps each side's mask to device bits for its
 * control type, steps one frame and plays its events; SetButtons instead writes a fighter's held
 * state directly.
 */
#include "bout_driver.h"

#include "bout/battle_state.h"
#include "bout/bout_step.h"
#include "bout/buttons.h"
#include "bout_view/bout_view.h"

namespace {

// Pairs a button bit with pointers to the fighter's held flag and frame count, letting one loop
// handle all eight buttons.
struct ButtonFields {
    int bit;
    int Fighter::*held;
    int Fighter::*frames;
};
const ButtonFields kButtons[] = {
    {BTN_UP, &Fighter::heldUp, &Fighter::framesUp},       {BTN_DOWN, &Fighter::heldDown, &Fighter::framesDown},
    {BTN_LEFT, &Fighter::heldLeft, &Fighter::framesLeft}, {BTN_RIGHT, &Fighter::heldRight, &Fighter::framesRight},
    {BTN_A, &Fighter::heldA, &Fighter::framesA},          {BTN_B, &Fighter::heldB, &Fighter::framesB},
    {BTN_C, &Fighter::heldC, &Fighter::framesC},          {BTN_D, &Fighter::heldD, &Fighter::framesD},
};

}  // namespace

void SetButtons(Fighter& f, int buttons) {
    for (const ButtonFields& b : kButtons) {
        if (buttons & b.bit) {
            // A held button counts up one frame per call; a released one resets to zero.
            f.*b.frames += 1;
            f.*b.held = 1;
        } else {
            f.*b.frames = 0;
            f.*b.held = 0;
        }
    }
}

std::uint32_t DeviceBits(const Fighter& f, int buttons) {
    std::uint32_t bits = 0;
    for (int button = 0; button < 8; ++button)  // the four directions, A, B, C and D, in both orders
        if (buttons & (1 << button)) bits |= static_cast<std::uint32_t>(LayoutBit(button, f.selectedControlType));
    return bits;
}

void StepBout(int p1Buttons, int p2Buttons) {
    BoutInput input;
    input.side1 = DeviceBits(gP1, p1Buttons);
    input.side2 = DeviceBits(gP2, p2Buttons);
    PlayBoutEvents(StepBout(input));
}

void PlayEventsSoFar() {
    // Stamps the queue with the frame after the last played one before playing it, then clears it
    // at the current battle frame.
    gBoutEvents.frame = gBoutView.lastPlayedFrame + 1;
    PlayBoutEvents(gBoutEvents);
    ClearBoutEvents(gBattleFrame);
}

void StepBouts(int frames, int p1Buttons, int p2Buttons) {
    for (int i = 0; i < frames; ++i) StepBout(p1Buttons, p2Buttons);
}
