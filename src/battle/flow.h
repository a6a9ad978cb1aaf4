// The battle scene's frame: countdown, fight, super freeze, end, pause menu.
#pragma once

#include "battle/battle_words.h"

constexpr int READY_GAUGE_STEP = 5;
constexpr int READY_GAUGE_FULL = 370;  // 74 frames per countdown step
constexpr int END_KO_BURST_FRAME = 40;
constexpr int END_EXIT_FRAME = 120;

// The pause window grows from a thin closed box to its open rectangle.
constexpr int PAUSE_OPEN_LEFT = 180, PAUSE_OPEN_RIGHT = 460, PAUSE_OPEN_TOP = 120, PAUSE_OPEN_BOTTOM = 360;
constexpr int PAUSE_CLOSED_LEFT = 320, PAUSE_CLOSED_RIGHT = 320, PAUSE_CLOSED_TOP = 237, PAUSE_CLOSED_BOTTOM = 243;
// The menu shows its cursor and listens only once the window is fully open.
inline bool PauseWindowOpen() { return gPauseTop == PAUSE_OPEN_TOP; }

void BattleScene();
void UpdateReadyAndEnd();
void UpdateBattle();
void UpdateSuperPhase(Fighter& self, Fighter& opponent);
void HandlePauseInput(Fighter& f);
void HandlePauseInputKeyboard();
