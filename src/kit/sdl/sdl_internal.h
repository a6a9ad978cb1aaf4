// Private to the SDL backend of the kit: the state its topic files share and
// the set-up and tear-down steps DxLib_Init and DxLib_End run in order.
#pragma once

#include <SDL.h>

namespace kit_sdl {

constexpr int kScreenWidth = 640;   // logical pixels the game draws on
constexpr int kScreenHeight = 480;

// The window and renderer; both null outside DxLib_Init .. DxLib_End.
struct Video {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool software = false;     // SDL's software renderer: every copy is done by the CPU
    // With the software renderer, the 640 x 480 picture it draws on, in the
    // window's own pixel format; ScreenFlip copies it into the window, scaled.
    SDL_Surface* frame = nullptr;
    // The frame's own pixels. While the window shows the picture unscaled,
    // the frame draws straight on the window's surface instead (ShowFrame),
    // which saves copying every frame into it.
    void* framePixels = nullptr;
    SDL_Rect shown{};          // where the picture lies in the window, in window pixels
    // ClearDrawScreen asked for black, not filled yet, in the rows marked
    // pending here (pendingRows of them) but for columns left .. right - 1 of
    // each, which the kit's own drawing has drawn on since as over black
    // (TakePendingRow). Any other drawing fills every pending row first.
    struct PendingRow {
        bool pending = false;
        int left = 0, right = 0;
    };
    PendingRow pendingRow[kScreenHeight] = {};
    int pendingRows = 0;
    bool closed = false;       // SDL_QUIT arrived: ProcessMessage answers -1
    bool fullscreen = false;   // desktop fullscreen, toggled by Alt+Enter / F11
    bool coversScreen = false; // fullscreen made by the kit itself: no window manager to ask
    int blendMode = 0;         // DX_BLENDMODE_*, set by SetDrawBlendMode
    int blendParam = 255;      // 0..255 opacity while blendMode is alpha
};
extern Video gVideo;

// Opacity (0..255) every drawing call uses under the current blend mode.
Uint8 DrawAlpha();

// Fills black the rows ClearDrawScreen asked for and nothing has drawn on
// since. Every drawing call but the kit's own row drawing makes it first.
void ClearIfPending();
// Row y of the software renderer's picture is about to be drawn on by the
// kit itself, from column left to right - 1. The answer is true when all of
// those pixels are still to be filled black: the caller then writes every
// one of them, as over black, and the fill is left out there.
bool TakePendingRow(int y, int left, int right);

// Where a data file is: the path as given (relative to the working
// directory), or failing that relative to the folder of the executable. Null
// when it is in neither place; the answer holds until the next call.
const char* FindDataFile(const char* path);
// The same file opened for reading; null when missing.
SDL_RWops* OpenDataFile(const char* path);
void PathsShutdown();

// 64 x 64 RGBA emblem drawn in code; the caller frees it.
SDL_Surface* MakeWindowIcon();

// SIGHUP and SIGQUIT close the window as SIGINT and SIGTERM do: from
// DxLib_Init to DxLib_End, ProcessMessage answers -1 once one arrived.
void SignalsInit();
void SignalsShutdown();
bool QuitSignalled();

// Frame clock: ScreenFlip waits for the next 1/60 s tick.
void PacingReset();
void PacingWaitForNextTick();

// The caption the game gave the window: the name the kit's messages start with.
const char* Caption();

void TextInit();          // finds the font; without one text draws nothing
void TextShutdown();

void SoundInit();         // never fails: without a device the game runs silent
void SoundShutdown();

void InputInit();
void InputShutdown();
// Back to the defaults, for the kit's tests: what the game's settings change.
void InputResetSettings();
void SoundResetSettings();
void PathsResetSettings();
void InputHandleEvent(const SDL_Event& event);  // called by ProcessMessage

}  // namespace kit_sdl
