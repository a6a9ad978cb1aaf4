// Boxes over the whole screen: the fade, and the half-transparent black
// that darkens a picture behind a menu, a warning or a super freeze.
#pragma once

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;

// A box of one colour over the whole screen, at an opacity of 0..255.
void DrawScreenBox(int alpha, unsigned int color);
// Half-transparent black over the whole screen.
void DarkenScreen();
