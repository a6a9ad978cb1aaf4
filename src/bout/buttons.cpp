#include "bout/buttons.h"

#include "bout/battle_state.h"
#include "kit/kit_input_bits.h"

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
int BitUnder(const ButtonLayout& button, int selectedControlType) {
    if (selectedControlType == CONTROL_KEYBOARD) return button.keyboardBit;
    if (selectedControlType == CONTROL_PAD) return button.padBit;
    return 0;
}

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

void ApplyButtons(Fighter& f, int deviceBits) {
    // A side without a device (the computer) reads nothing, whatever the
    // caller passed.
    const int bits = f.padType == 0 ? 0 : deviceBits;
    f.padPrev = f.padNow;
    f.padPressed = bits & ~f.padPrev;
    f.padNow = bits;
    for (const ButtonLayout& button : kButtons) {
        const int bit = BitUnder(button, f.selectedControlType);
        const bool down = (bits & bit) != 0 || (button.virtualPress && f.*button.virtualPress == 1);
        if (down) {
            f.*button.frames += 1;
            f.*button.held = 1;
        } else {
            f.*button.frames = 0;
            f.*button.held = 0;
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

int LayoutBit(int button, int selectedControlType) {
    if (button < 0 || button >= BUTTON_COUNT) return 0;
    return BitUnder(kButtons[button], selectedControlType);
}

int KeyboardLayoutBit(int button) { return LayoutBit(button, CONTROL_KEYBOARD); }

int ButtonsOfBits(int deviceBits, int selectedControlType) {
    int buttons = 0;
    for (int b = 0; b < BUTTON_COUNT; ++b) {
        const int bit = LayoutBit(b, selectedControlType);
        if (bit != 0 && (deviceBits & bit) != 0) buttons |= 1 << b;
    }
    return buttons;
}

int BitsOfButtons(int buttons, int selectedControlType) {
    int bits = 0;
    for (int b = 0; b < BUTTON_COUNT; ++b)
        if ((buttons & (1 << b)) != 0) bits |= LayoutBit(b, selectedControlType);
    return bits;
}
