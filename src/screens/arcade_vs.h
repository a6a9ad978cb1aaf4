// The arcade versus screen shown before every arcade bout.
#pragma once

extern double gVsZoom;  // scale of the versus emblem
extern int gVsP1X;      // x of player 1's portrait
extern int gVsP2X;      // x of player 2's portrait
extern int gVsBlink;    // blink counter of the button prompt

void EnterArcadeVersus();
void RunArcadeVersus();
void DrawArcadeVersus();
void ArcadeVersusInput();
