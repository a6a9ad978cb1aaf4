// Each side's buttons inside the bout: its input source from its control
// type, the two button layouts, and the held flags and held-frame counters
// the device bits and the computer's virtual presses turn into.
#pragma once

struct Fighter;

// The twelve buttons, in reading order: up, down, left, right, A, B, C, D,
// L, R, START, SELECT.
constexpr int BUTTON_COUNT = 12;
enum ButtonIndex {
    BUTTON_UP, BUTTON_DOWN, BUTTON_LEFT, BUTTON_RIGHT, BUTTON_A, BUTTON_B, BUTTON_C, BUTTON_D,
    BUTTON_L, BUTTON_R, BUTTON_START, BUTTON_SELECT,
};

// Picks each side's input source (padType) from its control type.
void AssignInputSources();
// Turns the side's device bits (GetJoypadInputState of its padType; ignored
// for a side with no device) and its virtual presses into the twelve
// buttons' held flags and counters (1 = pressed this frame).
void ApplyButtons(Fighter& f, int bits);
// Zeroes every held flag, counter, virtual press and hold, walkDir and cpuIntent.
void ClearButtonState(Fighter* f);
// The kit bit of a button (0 .. BUTTON_COUNT - 1, in reading order) under a
// side's chosen control type (0 for the computer, which has no device).
int LayoutBit(int button, int selectedControlType);
// The same in the keyboard layout: the bit its keys are put behind.
int KeyboardLayoutBit(int button);
// A side's device bits as buttons (bit b for ButtonIndex b) under a layout,
// and buttons back as the device bits of a layout.
int ButtonsOfBits(int deviceBits, int selectedControlType);
int BitsOfButtons(int buttons, int selectedControlType);
