/*
 * Plays sounds through the kit. Both "unless playing" helpers ask CheckSoundMem first, so calling
 * them every frame never restarts a sound.
 */
#include "services/sounds.h"

#include "kit/kit.h"

void PlayOnce(int handle) { PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE); }

void PlayUnlessPlaying(int handle) {
    if (!SoundPlaying(handle)) PlayOnce(handle);
}

void LoopUnlessPlaying(int handle) {
    if (!SoundPlaying(handle)) PlaySoundMem(handle, DX_PLAYTYPE_LOOP, TRUE);
}

bool SoundPlaying(int handle) { return CheckSoundMem(handle) != 0; }
