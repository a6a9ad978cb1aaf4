#include "screens/screen_common.h"

#include "kit/kit.h"

void PlayEffect(int sound) { PlaySoundMem(sound, DX_PLAYTYPE_BACK, TRUE); }

bool SoundPlaying(int sound) { return CheckSoundMem(sound) != 0; }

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
