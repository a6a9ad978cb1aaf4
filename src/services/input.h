// The menus' read-out of the devices: the keyboard and pad 1 merged.
#pragma once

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

// Refreshes gMenuPadNow / Prev / Pressed from the keyboard and pad 1.
void ReadMenuPad();
// True while a confirm-like key of the keyboard or pad 1 is down; withCancel
// adds the cancel keys.
bool AnyButtonHeld(bool withCancel);
