// Shared set-up of the benchmarks: the SDL kit under the dummy drivers, with
// the pictures and sounds loaded when run from the build folder.
#pragma once

// Starts the kit once per run without the 60 Hz pacing and loads the
// catalogue as the loading scene does; false when the kit cannot start.
bool StartBenchKit();

// Prepares a versus bout in its fight phase between two computer sides, on
// the stage kind over its own background (kind 6, the random panels, over
// the normal one unless another is given), its pictures decoded: the kit
// is started and the catalogue loaded first when they are not yet.
void StartBenchBout(int p1Char, int p2Char, int stageKind, int backgroundKind = -1);
// The arcade's last bout: the fighter against the boss, as the arcade sets it up.
void StartBenchBossBout(int p1Char);

// The update half of a battle frame, as the battle scene runs it: one step
// of the bout, with no device pressed.
void UpdateBoutFrame();
