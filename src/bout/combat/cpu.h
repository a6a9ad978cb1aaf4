// The computer opponent and the confused random walker. Neither calls the
// action code: both write virtual button presses with hold counters into
// their own fighter, and the input read at the end of the frame turns them
// into held flags and frame counters, as a pad's buttons would be.
#pragma once

struct Fighter;

// What the computer wants to do next (cpuIntent).
enum CpuIntent {
    INTENT_CHARGE = 0,    // charge the shot and fire it when lined up
    INTENT_SPECIAL1 = 1,
    INTENT_SPECIAL2 = 2,
    INTENT_SUPER1 = 3,    // level-1 super
    INTENT_SUPER2 = 4,    // level-2 super
};

// Where the computer walks next (walkDir).
enum WalkDir {
    WALK_UP = 0,
    WALK_DOWN = 1,
    WALK_LEFT = 2,
    WALK_RIGHT = 3,
};

// Frames a virtual press is kept: seen by the input read of the frame it is
// made, released by the next frame's count-down unless made again.
constexpr int CPU_PRESS_HOLD = 2;

// In the arcade run the computer acts once in this many frames of its act
// stage, by difficulty 1..3; in versus play on every one.
constexpr int CPU_PACE_FRAMES[4] = {1, 1, 10, 15};

// One frame of the computer: decide, act at the difficulty's pace, count its
// presses down.
void UpdateCpuOpponent(Fighter& self, Fighter& opponent);
// One frame of a confused fighter: random steps, no attacks.
void UpdateConfusedWalker(Fighter& f);
// The computer's answer to something coming at it: 殴反 raises its guard,
// 狙溜 its parry (with half a gauge), 放受 its absorb stance, and everyone
// else picks a walking direction 0..n.
void ReactToThreat(Fighter& self, int n);
