#include "bout_driver.h"

#include "bout/battle_state.h"
#include "bout/flow.h"
#include "bout/panel_timers.h"

namespace {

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
            f.*b.frames += 1;
            f.*b.held = 1;
        } else {
            f.*b.frames = 0;
            f.*b.held = 0;
        }
    }
}

void StepBout(int p1Buttons, int p2Buttons) {
    SetButtons(gP1, p1Buttons);
    SetButtons(gP2, p2Buttons);
    // The battle frame as the battle scene runs it, then the panel timers the
    // main loop runs after the scene.
    gBattleFrame += 1;
    UpdateBattle();
    UpdatePanelEffectTimers();
}

void StepBouts(int frames, int p1Buttons, int p2Buttons) {
    for (int i = 0; i < frames; ++i) StepBout(p1Buttons, p2Buttons);
}
