// The battle scene's frame: countdown, fight, super freeze, end, pause menu.
#pragma once

struct Fighter;

constexpr int READY_GAUGE_STEP = 5;
constexpr int READY_GAUGE_FULL = 370;  // 74 frames per countdown step
constexpr int SUPER_CUTIN_FRAMES = 60;
constexpr int SUPER_EXEC_FRAMES = 90;
constexpr int END_KO_BURST_FRAME = 40;
constexpr int END_EXIT_FRAME = 120;

void BattleScene();
void UpdateReadyAndEnd();
void UpdateBattle();
void UpdateSuperPhase(Fighter& self, Fighter& opponent);
void HandlePauseInput(Fighter& f);
void HandlePauseInputKeyboard();
