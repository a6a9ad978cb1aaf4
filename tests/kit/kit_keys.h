// Key presses for the kit tests, as the keyboard sends them through SDL's
// event queue, and the keys the game plays with when nothing is rebound.
#pragma once

#include <SDL.h>

void PushKey(SDL_Scancode key, bool down, Uint16 modifiers = KMOD_NONE);

// The keyboard's button bits while `key` is held (pressed, read, let go).
int BitsWhileHeld(SDL_Scancode key);

struct KeyCase {
    SDL_Scancode key;
    int bit;
};

extern const KeyCase DEFAULT_KEYS[18];
