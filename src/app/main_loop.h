// The entry point, the frame pass and the scene machine.
#pragma once

// Opens the window, runs the frame loop until the window is closed and
// returns the process exit code: 0, or -1 when the kit cannot start.
int GameMain();

// Puts every record of the game back to its program-start value: the scene
// machine, the loading scene, the menu read-out, the bout and every screen.
// The pictures and sounds stay loaded. GameMain starts with it; so does
// every test.
void ResetGameState();

// One pass of the frame loop: clear, run the scene, fades and transitions,
// read the buttons, fade box, music rules, the replay recorder's frame,
// flip. Called by GameMain once per frame, and by tests frame by frame.
void RunFramePass();
// The same pass up to the flip, without the recorder: the replay player
// runs it, then draws its own line and flips.
void RunFramePassUnflipped();
// The battle's picture of the current frame drawn again, fade box included,
// without running anything: the battle's drawing only reads its state. The
// replay player shows it while paused.
void RedrawBattleFrame();

// Fade step, the transition of a finished fade-out, the input sources and
// the panel-effect timers of the battle field.
void UpdateFadeAndTransitions();
