// The names of the fighters' moves, as the screen shows them: the super's
// cut-in and the training displays.
#pragma once

// Which of a kind's four moves.
enum MoveSlot {
    SLOT_SPECIAL1 = 0,
    SLOT_SPECIAL2 = 1,
    SLOT_SUPER1 = 2,  // the level-1 super
    SLOT_SUPER2 = 3,  // the level-2 super
};

// The name of a move of a kind (MoveKind 1..13); nullptr for no such move.
const char* MoveName(int kind, int slot);
// The name the boss's super shows.
extern const char* const BOSS_SUPER_NAME;
