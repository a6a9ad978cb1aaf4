// Read-back hooks of the SDL kit for its own tests; the game never calls them.
#pragma once

#include <SDL.h>

// The colour (0xRRGGBB) at logical pixel (x, y) of the picture being drawn
// (before ScreenFlip), or -1 before DxLib_Init.
int KitSdlReadPixel(int x, int y);

// 1 while the window is in desktop fullscreen, 0 when windowed.
int KitSdlFullscreen();

// Where the 640 x 480 picture lies in the window, in window pixels.
SDL_Rect KitSdlShownRect();

// The name of the renderer in use ("software", "opengl" ...); "" before DxLib_Init.
const char* KitSdlRendererName();

// How many of a sound's voices are playing now (0..3); -1 for an invalid handle.
int KitSdlVoicesPlaying(int soundHandle);

// The mixer volume (0..128) of a sound's first voice; -1 for an invalid
// handle or without a sound device.
int KitSdlVoiceVolume(int soundHandle);

// The window's size in screen pixels; 0 x 0 before DxLib_Init.
void KitSdlWindowSize(int* width, int* height);

// When the frame clock's next tick falls: nanoseconds on CLOCK_MONOTONIC,
// a DelayNextFrame asked for included. ScreenFlip returns no sooner.
long long KitSdlNextTickNs();

// 1 when a sound device is open, 0 when the game runs silent.
int KitSdlAudioOpen();

// Puts back the defaults of everything the game's settings change (keys,
// pad layouts file, window mode and scale, master volumes, data folders),
// which an End/Init cycle keeps. Call with the kit ended.
void KitSdlResetSettings();
