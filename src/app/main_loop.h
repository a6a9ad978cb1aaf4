// The entry point, the frame pass and the scene machine.
#pragma once

// Opens the window, runs the frame loop until the window is closed and
// returns the process exit code: 0, or -1 when the kit cannot start.
int GameMain();
// Puts the game to its start and opens its window with the player's
// settings (the game's and the replay viewer's start); false when the kit
// cannot start.
bool OpenGameWindow();

// Puts every record of the game back to its program-start value: the scene
// machine, the loading scene, the menu read-out, the bout and every screen.
// The pictures and sounds stay loaded. GameMain starts with it; so does
// every test.
void ResetGameState();

// --training: once the game has loaded, a training session begins at once
// with these fighters (character ids) and the stage as the selection offers
// it (0..7), the player on the keyboard. Leaving it goes to the training's
// selection or the title as from any session.
void RequestTrainingAtStart(int fighter, int dummy, int stageChoice);

// One pass of the frame loop: clear, run the scene, the replay recorder's
// frame, fades and transitions, read the buttons, fade box, music rules,
// flip. Called by GameMain once per frame, and by tests frame by frame.
void RunFramePass();
// The same pass up to the flip: the replay player's loading runs it, then
// flips.
void RunFramePassUnflipped();
// Fade step (the bout's own in the battle), the transition of a finished
// fade-out, and the input sources outside a bout.
void UpdateFadeAndTransitions();
