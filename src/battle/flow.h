// The battle scene's frame: countdown, fight, super freeze, end, pause menu.
#pragma once

#include "battle/battle_words.h"

constexpr int READY_GAUGE_STEP = 5;
constexpr int READY_GAUGE_FULL = 370;  // 74 frames per countdown step
constexpr int END_KO_BURST_FRAME = 40;
constexpr int END_EXIT_FRAME = 120;

void BattleScene();
void UpdateReadyAndEnd();
void UpdateBattle();
void UpdateSuperPhase(Fighter& self, Fighter& opponent);
void HandlePauseInput(Fighter& f);
void HandlePauseInputKeyboard();
