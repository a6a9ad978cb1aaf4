// Sounds: WAV files played through SDL_mixer. Each sound owns up to three
// mixer channels of its own (its voices), so one effect overlaps itself at
// most three times and never cuts off another sound.
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"
#include "kit/sdl/sdl_kit_testing.h"

using namespace kit_sdl;

namespace {

constexpr int kMaxSounds = 256;
constexpr int kMaxVoices = 3;

struct Sound {
    Mix_Chunk* chunk = nullptr;  // null when running silent
    int firstChannel = 0;        // its voices are channels firstChannel ..
    int voices = 0;              // .. firstChannel + voices - 1
    int volume = 255;            // 0..255
    bool music = false;          // last played looped: the music master volume applies
    Uint64 started[kMaxVoices] = {};  // play order of each voice, to pick the oldest
};

bool gAudioStarted = false;      // SDL's audio subsystem is up
bool gMixerOpen = false;         // a device is open: sounds are heard
Sound gSounds[kMaxSounds];       // handle h lives at gSounds[h - 1]
int gSoundCount = 0;
int gChannelCount = 0;           // mixer channels handed out so far
Uint64 gPlayClock = 0;
int gMusicVolume = 255;          // master volumes, kept across an End/Init cycle
int gEffectVolume = 255;

Sound* FindSound(int handle) {
    if (handle < 1 || handle > gSoundCount) return nullptr;
    return &gSounds[handle - 1];
}

// Only RIFF/WAVE files are sounds: SDL_mixer would also try other decoders
// on anything else, and a corrupt file must fail rather than play noise.
bool IsWave(SDL_RWops* file) {
    char header[12];
    const Sint64 start = SDL_RWtell(file);
    const bool ok = SDL_RWread(file, header, 1, sizeof header) == sizeof header &&
                    std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0;
    SDL_RWseek(file, start, RW_SEEK_SET);
    return ok;
}

// Without a device the file is still decoded, so a broken one fails the
// same way with sound or without.
bool DecodesAsWave(SDL_RWops* file) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(file, 0, &format, &buffer, &length)) return false;
    SDL_FreeWAV(buffer);
    return true;
}

// The mixer volume of a sound's voices: its own volume under its master.
int MixerVolume(const Sound& sound) {
    const int master = sound.music ? gMusicVolume : gEffectVolume;
    return sound.volume * master / 255 * MIX_MAX_VOLUME / 255;
}

void ApplyVolume(const Sound& sound) {
    for (int v = 0; v < sound.voices; ++v) Mix_Volume(sound.firstChannel + v, MixerVolume(sound));
}

// A master volume changes the voices of every sound under it at once.
int SetMasterVolume(int* master, bool music, int volume) {
    *master = std::clamp(volume, 0, 255);
    if (!gMixerOpen) return 0;
    for (int i = 0; i < gSoundCount; ++i) {
        if (gSounds[i].music == music) ApplyVolume(gSounds[i]);
    }
    return 0;
}

// A free voice of the sound, else the one that has played longest.
int PickVoice(const Sound& sound) {
    int oldest = 0;
    for (int v = 0; v < sound.voices; ++v) {
        if (!Mix_Playing(sound.firstChannel + v)) return v;
        if (sound.started[v] < sound.started[oldest]) oldest = v;
    }
    return oldest;
}

}  // namespace

namespace kit_sdl {

void SoundInit() {
    // A WAV whose data is cut short is a broken file, not a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    gAudioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    gMixerOpen = gAudioStarted && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (gMixerOpen) Mix_AllocateChannels(0);
}

void SoundResetSettings() {
    gMusicVolume = 255;
    gEffectVolume = 255;
}

void SoundShutdown() {
    if (gMixerOpen) Mix_HaltChannel(-1);
    for (int i = 0; i < gSoundCount; ++i) {
        if (gSounds[i].chunk) Mix_FreeChunk(gSounds[i].chunk);
        gSounds[i] = Sound();
    }
    gSoundCount = 0;
    gChannelCount = 0;
    if (gMixerOpen) Mix_CloseAudio();
    if (gAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gMixerOpen = false;
    gAudioStarted = false;
}

}  // namespace kit_sdl

int LoadSoundMem(const char* path, int bufferNum, int) {
    if (!gVideo.window || gSoundCount >= kMaxSounds) return -1;
    SDL_RWops* file = OpenDataFile(path);
    if (!file) return -1;
    Sound sound;
    bool ok = IsWave(file);
    if (ok && gMixerOpen) {
        sound.chunk = Mix_LoadWAV_RW(file, 0);
        ok = sound.chunk != nullptr;
    } else if (ok) {
        ok = DecodesAsWave(file);
    }
    SDL_RWclose(file);
    if (!ok) return -1;
    if (gMixerOpen) {
        sound.voices = std::clamp(bufferNum, 1, kMaxVoices);
        sound.firstChannel = gChannelCount;
        gChannelCount += sound.voices;
        Mix_AllocateChannels(gChannelCount);
        for (int v = 0; v < sound.voices; ++v) Mix_Volume(sound.firstChannel + v, MIX_MAX_VOLUME);
    }
    gSounds[gSoundCount] = sound;
    return ++gSoundCount;
}

// Always from the start; a looped sound (music) plays until stopped.
int PlaySoundMem(int handle, int playType, int) {
    Sound* sound = FindSound(handle);
    if (!sound) return -1;
    if (!sound->chunk) return 0;
    const int voice = PickVoice(*sound);
    const int channel = sound->firstChannel + voice;
    sound->music = playType == DX_PLAYTYPE_LOOP;
    Mix_Volume(channel, MixerVolume(*sound));
    Mix_PlayChannel(channel, sound->chunk, playType == DX_PLAYTYPE_LOOP ? -1 : 0);
    sound->started[voice] = ++gPlayClock;
    return 0;
}

int StopSoundMem(int handle) {
    Sound* sound = FindSound(handle);
    if (!sound) return -1;
    for (int v = 0; v < sound->voices; ++v) Mix_HaltChannel(sound->firstChannel + v);
    return 0;
}

int CheckSoundMem(int handle) {
    const int playing = KitSdlVoicesPlaying(handle);
    if (playing < 0) return -1;
    return playing > 0 ? 1 : 0;
}

int ChangeVolumeSoundMem(int volume, int handle) {
    Sound* sound = FindSound(handle);
    if (!sound) return -1;
    sound->volume = std::clamp(volume, 0, 255);
    ApplyVolume(*sound);
    return 0;
}

int SetMusicVolume(int volume) { return SetMasterVolume(&gMusicVolume, true, volume); }
int SetEffectVolume(int volume) { return SetMasterVolume(&gEffectVolume, false, volume); }

int KitSdlVoicesPlaying(int soundHandle) {
    const Sound* sound = FindSound(soundHandle);
    if (!sound) return -1;
    int playing = 0;
    for (int v = 0; v < sound->voices; ++v) playing += Mix_Playing(sound->firstChannel + v) ? 1 : 0;
    return playing;
}

int KitSdlVoiceVolume(int soundHandle) {
    const Sound* sound = FindSound(soundHandle);
    if (!sound || !gMixerOpen || sound->voices == 0) return -1;
    return Mix_Volume(sound->firstChannel, -1);
}

int KitSdlAudioOpen() { return gMixerOpen ? 1 : 0; }
