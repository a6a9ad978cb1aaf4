// Plays a bout button by button for the action tests: the test sets each
// side's buttons directly, then the real battle frame runs.
#pragma once

#include "battle_support.h"

// Logical buttons for StepBout, in the order the game reads its buttons.
enum TestButton {
    BTN_UP = 1 << 0,
    BTN_DOWN = 1 << 1,
    BTN_LEFT = 1 << 2,
    BTN_RIGHT = 1 << 3,
    BTN_A = 1 << 4,
    BTN_B = 1 << 5,
    BTN_C = 1 << 6,
    BTN_D = 1 << 7,
};

// Updates the held flags and counters as the input read at the end of the
// previous frame would have.
void SetButtons(Fighter& f, int buttons);

// One step of the bout with these buttons held by each side (as the keys or
// pad buttons of its layout), its sounds played.
void StepBout(int p1Buttons = 0, int p2Buttons = 0);
void StepBouts(int frames, int p1Buttons = 0, int p2Buttons = 0);
// Plays the events the routines a test called directly have recorded (the
// step plays each frame's own), and empties the list.
void PlayEventsSoFar();
