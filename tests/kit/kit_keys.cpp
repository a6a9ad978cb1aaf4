/*
 * Builds keyboard events and pushes them onto SDL's event queue, where the kit reads them on its
 * next ProcessMessage. BitsWhileHeld uses this to read back the keyboard bits a single held key
 * gives, and DEFAULT_KEYS lists the keys each pad bit has when nothing is rebound.
 */
#include "kit_keys.h"

#include <gtest/gtest.h>

#include "kit/kit.h"

void PushKey(SDL_Scancode key, bool down, Uint16 modifiers) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    // The keycode is derived from the scancode, so the event carries both.
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    event.key.keysym.mod = modifiers;
    // SDL_PushEvent returns 1 when the event is queued; in this void helper a failed ASSERT stops
    // only the helper, not the calling test.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

int BitsWhileHeld(SDL_Scancode key) {
    PushKey(key, true);
    ProcessMessage();
    const int bits = GetJoypadInputState(DX_INPUT_KEY);
    // The key is always released and pumped, so no key stays held for the next call.
    PushKey(key, false);
    ProcessMessage();
    return bits;
}

// Two keys for each direction, an arrow and a keypad digit, and one key for each button bit from 1
// to 10.
const KeyCase DEFAULT_KEYS[18] = {
    {SDL_SCANCODE_DOWN, PAD_INPUT_DOWN},   {SDL_SCANCODE_KP_2, PAD_INPUT_DOWN},
    {SDL_SCANCODE_LEFT, PAD_INPUT_LEFT},   {SDL_SCANCODE_KP_4, PAD_INPUT_LEFT},
    {SDL_SCANCODE_RIGHT, PAD_INPUT_RIGHT}, {SDL_SCANCODE_KP_6, PAD_INPUT_RIGHT},
    {SDL_SCANCODE_UP, PAD_INPUT_UP},       {SDL_SCANCODE_KP_8, PAD_INPUT_UP},
    {SDL_SCANCODE_Z, PAD_INPUT_1},         {SDL_SCANCODE_X, PAD_INPUT_2},
    {SDL_SCANCODE_C, PAD_INPUT_3},         {SDL_SCANCODE_A, PAD_INPUT_4},
    {SDL_SCANCODE_S, PAD_INPUT_5},         {SDL_SCANCODE_D, PAD_INPUT_6},
    {SDL_SCANCODE_Q, PAD_INPUT_7},         {SDL_SCANCODE_W, PAD_INPUT_8},
    {SDL_SCANCODE_ESCAPE, PAD_INPUT_9},    {SDL_SCANCODE_SPACE, PAD_INPUT_10},
};
