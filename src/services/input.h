// Each side's buttons: input sources from control types, the two button
// layouts, held flags and held-frame counters, and the shared menu read-out.
#pragma once

struct Fighter;

// The twelve buttons, in reading order: up, down, left, right, A, B, C, D,
// L, R, START, SELECT.
constexpr int BUTTON_COUNT = 12;

// The shared menu read-out (keyboard and pad 1 merged).
struct MenuPad {
    int now = 0;
    int prev = 0;
    int pressed = 0;

    bool operator==(const MenuPad&) const = default;
};
extern MenuPad gMenuPad;

inline constexpr int& gMenuPadNow = gMenuPad.now;
inline constexpr int& gMenuPadPrev = gMenuPad.prev;
inline constexpr int& gMenuPadPressed = gMenuPad.pressed;

// The device bits the last reads took: each side's (UpdateButtons) and the
// menu read-out's. A replay records them frame by frame; while `replaying` is
// 1 the reads take these values instead of asking the kit, so playback runs
// the same code on the same bits.
struct DeviceReads {
    int side1 = 0;      // gP1's bits
    int side2 = 0;      // gP2's bits
    int menu = 0;       // keyboard and pad 1 merged, as ReadMenuPad reads them
    int replaying = 0;  // 1: the reads come from here, written by the replay player
};
extern DeviceReads gDeviceReads;

// Picks each side's input source from its control type. Every frame.
void AssignInputSources();
// Reads the side's bits and turns them, and its virtual presses, into the
// twelve buttons' held flags and counters (1 = pressed this frame).
void UpdateButtons(Fighter* f);
// Zeroes every held flag, counter, virtual press and hold, walkDir and cpuIntent.
void ClearButtonState(Fighter* f);
// Refreshes gMenuPadNow / Prev / Pressed from the keyboard and pad 1.
void ReadMenuPad();
// True while a confirm-like key of the keyboard or pad 1 is down; withCancel
// adds the cancel keys.
bool AnyButtonHeld(bool withCancel);
// The kit bit of a button (0 .. BUTTON_COUNT - 1, in reading order) in the
// keyboard layout: the bit its keys are put behind.
int KeyboardLayoutBit(int button);
