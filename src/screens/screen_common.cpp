/*
 * Reads confirm and cancel input: per side from a Fighter's button frame counters, chosen by its
 * control type, and for the menus straight from the keyboard and pad 1.
 */
#include "screens/screen_common.h"

#include "bout/battle_state.h"
#include "kit/kit.h"

bool SideConfirmPressed(const Fighter& f) {
    // A count of 1 means the button went down on this very frame, so a held button confirms once.
    if (f.controlType == CONTROL_KEYBOARD) return f.framesStart == 1;
    if (f.controlType == CONTROL_PAD) return f.framesC == 1;
    return false;
}

bool SideCancelPressed(const Fighter& f) {
    if (f.controlType == CONTROL_KEYBOARD) return f.framesSelect == 1;
    if (f.controlType == CONTROL_PAD) return f.framesB == 1;
    return false;
}

bool MenuConfirmHeld() {
    const int keys = GetJoypadInputState(DX_INPUT_KEY);
    const int pad = GetJoypadInputState(DX_INPUT_PAD1);
    return (keys & PAD_INPUT_10) != 0 || (pad & PAD_INPUT_2) != 0;
}

bool MenuCancelHeld() {
    const int keys = GetJoypadInputState(DX_INPUT_KEY);
    const int pad = GetJoypadInputState(DX_INPUT_PAD1);
    return (keys & PAD_INPUT_9) != 0 || (pad & PAD_INPUT_3) != 0;
}
