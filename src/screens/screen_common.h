// Small helpers shared by the screens outside battle: menu cursor wrapping,
// a side's own confirm and cancel, and the held confirm / cancel keys of the
// menus.
#pragma once

struct Fighter;

// One step back or forward through count items, wrapping at both ends. A
// value that is somehow out of range lands back inside it.
inline int WrapPrev(int value, int count) { return value <= 0 || value >= count ? count - 1 : value - 1; }
inline int WrapNext(int value, int count) { return value < 0 || value >= count - 1 ? 0 : value + 1; }

// An index kept inside an array of count items.
inline int ClampIndex(int index, int count) { return index < 0 ? 0 : (index >= count ? count - 1 : index); }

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

// A side's own confirm and cancel pressed on this frame, by its control
// type: START (Space) and SELECT (Esc) on the keyboard, C (circle) and B
// (cross) on the pad; never for the computer.
bool SideConfirmPressed(const Fighter& f);
bool SideCancelPressed(const Fighter& f);

// The menus' held confirm (Space, or pad 1's button 2) and cancel (Esc, or
// pad 1's button 3), read straight from the devices.
bool MenuConfirmHeld();
bool MenuCancelHeld();
