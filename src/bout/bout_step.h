// The bout as one step: a bout (gBout, which the game's names gP1,
// gPanelGrid ... stand for) and one input record in, the next bout and the
// frame's events out. The step reads nothing else (no device, no clock, no
// kit) and writes nothing but the bout and the event list, so a saved bout
// and the same inputs give the same frames on every machine: replays, the
// lab, online play and the tests all advance a bout through it.
#pragma once

#include <cstdint>

#include "bout/bout_events.h"

struct Bout;

// What one frame of a bout reads from outside it: each side's device bits
// (GetJoypadInputState of the side's source; a computer side's are ignored),
// the keyboard-and-pad-1 bits the pause menu reads when both sides are the
// computer, and in a training session its word (bout/training.h; 0 in any
// other bout).
struct BoutInput {
    std::uint32_t side1 = 0;
    std::uint32_t side2 = 0;
    std::uint32_t menu = 0;
    std::uint32_t training = 0;

    bool operator==(const BoutInput&) const = default;
};

// What a bout takes from its caller at set-up, besides the fighters and the
// field the screens wrote into gBout.
struct BoutStart {
    std::uint64_t seed = 0;  // the bout's random generator starts here (0: the unseeded start)
    int computerPace = 0;    // 0: the computer acts on every frame (versus); 1..3: the arcade difficulty
    int pausePadNow = 0;     // the menu read-out as the bout finds it (the pause menu of two computers)
    int pausePadPrev = 0;
    int noPause = 0;         // 1: START opens no pause menu (online play)
};

// Sets up both fighters and the field (SetUpBattle for gP1, then gP2), behind
// an opaque fade that clears over the first frames.
void SetUpBout(const BoutStart& start);
// Advances gBout by one frame. The events are those of this frame, tagged
// with its battleFrame; they stay until the next step.
const BoutEvents& StepBout(const BoutInput& input);
// The bout asked to leave and its fade-out is complete: the scene leaves it
// now (the step that got here has run).
bool BoutFinished();
bool BoutFinished(const Bout& bout);
