// Waiting on the battle frame in the move tests of 忍者, 双刃, 放受 and 使魔:
// a fight entered on normal panels, stepping until a state holds, a super
// played through its cut-in whatever it shows, and a charge shot fired.
#pragma once

#include "bout/battle_state.h"
#include "bout_driver.h"

// A fight on a stage of normal panels, the countdown skipped.
void StartMoveBout(int p1Char, int p2Char);

// Steps the bout with the given buttons held until `done()` holds; false when
// it did not within `limit` frames.
template <class Done>
bool StepUntil(Done done, int limit, int p1Buttons = 0, int p2Buttons = 0) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        StepBout(p1Buttons, p2Buttons);
    }
    return done();
}

// One frame with one side's buttons held.
void StepSide(const Fighter& f, int buttons);

// Gives the fighter a full sp and `gauge`, presses D and runs the cut-in:
// true once the execution phase has begun (a super action then stands on
// its frame 0; 移瞬 shows none).
bool PlayIntoSuper(Fighter& f, int gauge);

// Holds the shot button until the charge is ready, lets it go and steps to
// the frame the charge shot is fired on: false when none was released.
bool FireChargeShot(Fighter& f);
