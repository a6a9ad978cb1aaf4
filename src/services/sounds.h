// Playing sounds. Effects play once from their start; music loops. A held
// button is kept from repeating by asking whether its sound still plays.
#pragma once

// Plays an effect once from its start.
void PlayOnce(int handle);
// Plays an effect once from its start, unless it is still playing.
void PlayUnlessPlaying(int handle);
// Starts a piece of music looped, unless it is already playing.
void LoopUnlessPlaying(int handle);
bool SoundPlaying(int handle);
