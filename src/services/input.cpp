/*
 * Reads the keyboard and pad 1 for the menus, once a frame into the shared read-out or at any
 * moment as a raw check of the confirm and cancel keys.
 */
#include "services/input.h"

#include "kit/kit.h"

MenuPad gMenuPad;

namespace {

constexpr int kConfirmKeys = PAD_INPUT_3 | PAD_INPUT_2 | PAD_INPUT_1 | PAD_INPUT_5 | PAD_INPUT_10;  // C X Z S Space
constexpr int kConfirmPad = PAD_INPUT_4 | PAD_INPUT_10 | PAD_INPUT_2 | PAD_INPUT_1 | PAD_INPUT_9;   // buttons 4 10 2 1 9
constexpr int kCancelKeys = PAD_INPUT_9;  // Esc
constexpr int kCancelPad = PAD_INPUT_3;   // button 3

}  // namespace

void ReadMenuPad() {
    gMenuPadPrev = gMenuPadNow;
    gMenuPadNow = GetJoypadInputState(DX_INPUT_KEY_PAD1);
    // Only keys that are down now and were up at the last read count, so a key held over many
    // frames presses once.
    gMenuPadPressed = gMenuPadNow & ~gMenuPadPrev;
}

bool AnyButtonHeld(bool withCancel) {
    const int keys = GetJoypadInputState(DX_INPUT_KEY);
    const int pad = GetJoypadInputState(DX_INPUT_PAD1);
    const int keyMask = kConfirmKeys | (withCancel ? kCancelKeys : 0);
    const int padMask = kConfirmPad | (withCancel ? kCancelPad : 0);
    return (keys & keyMask) != 0 || (pad & padMask) != 0;
}
