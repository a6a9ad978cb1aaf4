// What the view keeps of a bout besides the bout itself: the HUD strips'
// slide-in, the frames whose events it has played, and the battle music.
// Nothing here feeds back into the bout.
#pragma once

#include "bout/bout_events.h"

// The view's own values, set when a bout is entered.
struct BoutView {
    int uiTopY = 0;           // HUD strip slide-in offsets: the top strip comes down from -50 ...
    int uiBottomY = 0;        // ... and the bottom one up from 50
    int lastPlayedFrame = 0;  // the newest battleFrame whose events were played
};
extern BoutView gBoutView;

inline constexpr int& gUiTopY = gBoutView.uiTopY;
inline constexpr int& gUiBottomY = gBoutView.uiBottomY;

// A bout begins (or a replay starts playing one), gBout as it stands before
// its first step: the HUD slides in anew and every later frame's events will
// be played.
void EnterBoutView();
// Plays the frame's sounds, unless that frame's events were played already
// (a frame simulated again after a rollback is heard once).
void PlayBoutEvents(const BoutEvents& events);
// After the frame is drawn: the HUD strips slide on and the battle music
// follows the pause and the end.
void AdvanceBoutView();
// The bout's fade box (gBout.fade): white as the bout comes in and as it goes
// out after its end, black when it is left from the pause menu.
unsigned int BoutFadeColor();
void DrawBoutFade();
