// The battle scene's frame: countdown, fight, super freeze, end, pause menu.
#pragma once

#include "bout/battle_words.h"

constexpr int READY_GAUGE_STEP = 5;
constexpr int READY_GAUGE_FULL = 370;  // 74 frames per countdown step

void BattleScene();
void UpdateReadyAndEnd();
void UpdateBattle();
void UpdateSuperPhase(Fighter& self, Fighter& opponent);
void HandlePauseInput(Fighter& f);
void HandlePauseInputKeyboard();
