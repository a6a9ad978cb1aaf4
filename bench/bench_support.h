// Shared set-up of the benchmarks: the SDL kit under the dummy drivers, with
// the pictures and sounds loaded when run from the build folder.
#pragma once

// Starts the kit once per run without the 60 Hz pacing and loads the
// catalogue; false when the kit cannot start.
bool StartBenchKit();

// Prepares a versus bout in its fight phase: two fighters, a normal stage.
void StartBenchBout(int p1Char, int p2Char, int stageKind);
