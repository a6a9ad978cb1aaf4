#include "services/input.h"

#include "bout/battle_state.h"
#include "kit/kit.h"

MenuPad gMenuPad;
DeviceReads gDeviceReads;

namespace {

// One logical button: its kit bit in each layout, its held flag and counter,
// and the virtual press the computer control writes (null for START).
struct ButtonLayout {
    int keyboardBit;  // selectedControlType 0
    int padBit;       // selectedControlType 1
    int Fighter::*held;
    int Fighter::*frames;
    int Fighter::*virtualPress;
};

// In reading order: up, down, left, right, A, B, C, D, L, R, START, SELECT.
const ButtonLayout kButtons[] = {
    {PAD_INPUT_UP, PAD_INPUT_UP, &Fighter::heldUp, &Fighter::framesUp, &Fighter::cpuUp},
    {PAD_INPUT_DOWN, PAD_INPUT_DOWN, &Fighter::heldDown, &Fighter::framesDown, &Fighter::cpuDown},
    {PAD_INPUT_LEFT, PAD_INPUT_LEFT, &Fighter::heldLeft, &Fighter::framesLeft, &Fighter::cpuLeft},
    {PAD_INPUT_RIGHT, PAD_INPUT_RIGHT, &Fighter::heldRight, &Fighter::framesRight, &Fighter::cpuRight},
    {PAD_INPUT_3, PAD_INPUT_4, &Fighter::heldA, &Fighter::framesA, &Fighter::cpuA},          // C key / square
    {PAD_INPUT_2, PAD_INPUT_3, &Fighter::heldB, &Fighter::framesB, &Fighter::cpuB},          // X key / cross
    {PAD_INPUT_1, PAD_INPUT_2, &Fighter::heldC, &Fighter::framesC, &Fighter::cpuC},          // Z key / circle
    {PAD_INPUT_5, PAD_INPUT_1, &Fighter::heldD, &Fighter::framesD, &Fighter::cpuD},          // S key / triangle
    {PAD_INPUT_4, PAD_INPUT_7, &Fighter::heldL, &Fighter::framesL, &Fighter::cpuL},          // A key / L1
    {PAD_INPUT_6, PAD_INPUT_8, &Fighter::heldR, &Fighter::framesR, &Fighter::cpuR},          // D key / R1
    {PAD_INPUT_10, PAD_INPUT_9, &Fighter::heldStart, &Fighter::framesStart, nullptr},        // Space / Start
    {PAD_INPUT_9, PAD_INPUT_10, &Fighter::heldSelect, &Fighter::framesSelect, &Fighter::cpuSelect},  // Esc / Select
};

static_assert(sizeof kButtons / sizeof kButtons[0] == BUTTON_COUNT);

// Every virtual press and hold counter, and the computer's walk and intent.
int Fighter::*const kVirtualFields[] = {
    &Fighter::cpuUp, &Fighter::cpuUpHold, &Fighter::cpuDown, &Fighter::cpuDownHold,
    &Fighter::cpuLeft, &Fighter::cpuLeftHold, &Fighter::cpuRight, &Fighter::cpuRightHold,
    &Fighter::cpuA, &Fighter::cpuAHold, &Fighter::cpuB, &Fighter::cpuBHold,
    &Fighter::cpuC, &Fighter::cpuCHold, &Fighter::cpuD, &Fighter::cpuDHold,
    &Fighter::cpuL, &Fighter::cpuR, &Fighter::cpuSelect, &Fighter::cpuSelectHold,
    &Fighter::walkDir, &Fighter::cpuIntent,
};

// The kit bit a button has under a control type; 0 for the computer, whose
// buttons come only from its virtual presses.
int LayoutBit(const ButtonLayout& button, int selectedControlType) {
    if (selectedControlType == CONTROL_KEYBOARD) return button.keyboardBit;
    if (selectedControlType == CONTROL_PAD) return button.padBit;
    return 0;
}

constexpr int kConfirmKeys = PAD_INPUT_3 | PAD_INPUT_2 | PAD_INPUT_1 | PAD_INPUT_5 | PAD_INPUT_10;  // C X Z S Space
constexpr int kConfirmPad = PAD_INPUT_4 | PAD_INPUT_10 | PAD_INPUT_2 | PAD_INPUT_1 | PAD_INPUT_9;   // buttons 4 10 2 1 9
constexpr int kCancelKeys = PAD_INPUT_9;  // Esc
constexpr int kCancelPad = PAD_INPUT_3;   // button 3

}  // namespace

void AssignInputSources() {
    switch (gP1.controlType) {
        case CONTROL_KEYBOARD: gP1.padType = DX_INPUT_KEY; break;
        case CONTROL_PAD: gP1.padType = DX_INPUT_PAD1; break;
        default: gP1.padType = 0; break;
    }
    switch (gP2.controlType) {
        case CONTROL_KEYBOARD: gP2.padType = DX_INPUT_KEY; break;
        // The second pad only when player 1 holds the first.
        case CONTROL_PAD: gP2.padType = gP1.controlType == CONTROL_PAD ? DX_INPUT_PAD2 : DX_INPUT_PAD1; break;
        default: gP2.padType = 0; break;
    }
}

void UpdateButtons(Fighter* f) {
    f->padPrev = f->padNow;
    int& read = f == &gP2 ? gDeviceReads.side2 : gDeviceReads.side1;
    if (gDeviceReads.replaying == 0) read = GetJoypadInputState(f->padType);
    const int bits = read;
    f->padPressed = bits & ~f->padPrev;
    f->padNow = bits;
    for (const ButtonLayout& button : kButtons) {
        const int bit = LayoutBit(button, f->selectedControlType);
        const bool down = (bits & bit) != 0 || (button.virtualPress && f->*button.virtualPress == 1);
        if (down) {
            f->*button.frames += 1;
            f->*button.held = 1;
        } else {
            f->*button.frames = 0;
            f->*button.held = 0;
        }
    }
}

void ClearButtonState(Fighter* f) {
    for (const ButtonLayout& button : kButtons) {
        f->*button.held = 0;
        f->*button.frames = 0;
    }
    for (int Fighter::*field : kVirtualFields) f->*field = 0;
}

void ReadMenuPad() {
    gMenuPadPrev = gMenuPadNow;
    if (gDeviceReads.replaying == 0) gDeviceReads.menu = GetJoypadInputState(DX_INPUT_KEY_PAD1);
    gMenuPadNow = gDeviceReads.menu;
    gMenuPadPressed = gMenuPadNow & ~gMenuPadPrev;
}

bool AnyButtonHeld(bool withCancel) {
    const int keys = GetJoypadInputState(DX_INPUT_KEY);
    const int pad = GetJoypadInputState(DX_INPUT_PAD1);
    const int keyMask = kConfirmKeys | (withCancel ? kCancelKeys : 0);
    const int padMask = kConfirmPad | (withCancel ? kCancelPad : 0);
    return (keys & keyMask) != 0 || (pad & padMask) != 0;
}

int KeyboardLayoutBit(int button) {
    if (button < 0 || button >= BUTTON_COUNT) return 0;
    return kButtons[button].keyboardBit;
}
