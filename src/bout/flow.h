// The battle's frame: countdown, fight, super freeze, end, pause menu, and
// the fade the bout keeps over itself (bout_step.h runs them as one step).
#pragma once

#include "bout/battle_words.h"

constexpr int READY_GAUGE_STEP = 5;
constexpr int READY_GAUGE_FULL = 370;  // 74 frames per countdown step
constexpr int BOUT_FADE_STEP = 20;     // the fade box's opacity change per frame, as every scene's

void UpdateReadyAndEnd();
void UpdateBattle();
void UpdateSuperPhase(Fighter& self, Fighter& opponent);
void HandlePauseInput(Fighter& f);
// The pause menu of a bout between two computers, steered by the keyboard
// and pad 1 (menuBits, as GetJoypadInputState(DX_INPUT_KEY_PAD1) reads them).
void HandlePauseInputKeyboard(int menuBits);
