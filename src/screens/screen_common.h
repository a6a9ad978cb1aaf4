// Small helpers shared by the screens outside battle: menu cursor wrapping,
// effect sounds and the held confirm / cancel keys of the menus.
#pragma once

// One step back or forward through count items, wrapping at both ends. A
// value that is somehow out of range lands back inside it.
inline int WrapPrev(int value, int count) { return value <= 0 || value >= count ? count - 1 : value - 1; }
inline int WrapNext(int value, int count) { return value < 0 || value >= count - 1 ? 0 : value + 1; }

// Moves value by step toward target and stops on it.
inline int StepToward(int value, int target, int step) {
    if (value < target) return value + step >= target ? target : value + step;
    return value - step <= target ? target : value - step;
}

// Adds step to an opacity (or subtracts it) and keeps it within 0..255.
inline int StepAlpha(int alpha, bool rising, int step) {
    if (rising) return alpha + step >= 255 ? 255 : alpha + step;
    return alpha - step <= 0 ? 0 : alpha - step;
}

// Effects play once from their start.
void PlayEffect(int sound);
bool SoundPlaying(int sound);

// The menus' held confirm (Space, or pad 1's button 2) and cancel (Esc, or
// pad 1's button 3), read straight from the devices.
bool MenuConfirmHeld();
bool MenuCancelHeld();
