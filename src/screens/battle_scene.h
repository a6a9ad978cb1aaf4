// The battle scene: each frame reads the devices, advances the bout one step,
// plays the step's events and draws the bout.
#pragma once

#include "bout/bout_step.h"

struct Fighter;

// The battle scene's own values: what its steps read.
struct BattleScreen {
    BoutInput sidesRead;  // each side's bits as the last pass ended
    BoutInput lastInput;  // what the last step read: the replay recorder keeps it
    int stepped = 0;      // the pass stepped the bout (a training session's may not): the recorder adds a frame

    bool operator==(const BattleScreen&) const = default;
};
extern BattleScreen gBattleScreen;

inline constexpr BoutInput& gLastBoutInput = gBattleScreen.lastInput;

// The devices as a bout frame reads them: each side's source, and the
// keyboard and pad 1 for the pause menu of two computers.
BoutInput ReadBoutInput();
// Each side's bits are read at the end of a frame pass in the battle, after
// the scene, for the next step (as the other scenes read theirs); the pause
// menu's bits are read by the step's own pass.
void ReadBoutSides();
// Outside a bout (the menus and screens), a side's buttons read straight from
// its source.
void UpdateButtons(Fighter* f);
// Sets up the bout from the fighters and field the screens chose (the
// arcade's pace when in the arcade, the seed from the kit's generator) and
// enters the battle scene.
void StartBattleScene();
// Steps the bout with the sides' bits read after the last pass.
void BattleScene();
