// Sounds: WAV files played through SDL_mixer. An effect is decoded whole and
// owns up to three mixer channels of its own (its voices), so it overlaps
// itself at most three times and never cuts off another sound. A long sound
// (music) is played straight from its file, one at a time, rather than
// decoded whole. Without a sound device every sound still plays for its
// length, unheard, so the game behaves the same with sound and without.
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"
#include "kit/sdl/sdl_kit_testing.h"

using namespace kit_sdl;

namespace {

constexpr int kMaxSounds = 256;
constexpr int kMaxVoices = 3;
// Files larger than this are played from the file: the game's music tracks
// are 6 to 7 MB each, its effects 0.2 MB at most.
constexpr Sint64 kStreamedBytes = 1 << 20;

struct Sound {
    Mix_Chunk* chunk = nullptr;  // an effect, decoded (null without a device)
    Mix_Music* stream = nullptr; // a long sound, read from its file as it plays (null without a device)
    bool streamed = false;       // a long sound: one voice, the mixer's one music stream
    Uint64 lengthMs = 0;         // how long it plays once
    int firstChannel = 0;        // with a device, an effect's voices are channels firstChannel ..
    int voices = 0;              // .. firstChannel + voices - 1
    int volume = 255;            // 0..255
    bool music = false;          // last played looped: the music master volume applies
    Uint64 started[kMaxVoices] = {};  // play order of each voice, to pick the oldest
    // Without a device: each voice's start (SDL ticks) while it plays, and
    // whether it loops.
    bool silentPlaying[kMaxVoices] = {};
    bool silentLoop[kMaxVoices] = {};
    Uint64 silentStart[kMaxVoices] = {};
};

bool gAudioStarted = false;      // SDL's audio subsystem is up
bool gMixerOpen = false;         // a device is open: sounds are heard
Sound gSounds[kMaxSounds];       // handle h lives at gSounds[h - 1]
int gSoundCount = 0;
int gChannelCount = 0;           // mixer channels handed out so far
int gStreamOwner = 0;            // the long sound the music stream plays now, 0 for none
Uint64 gPlayClock = 0;
int gMusicVolume = 255;          // master volumes, kept across an End/Init cycle
int gEffectVolume = 255;

Sound* FindSound(int handle) {
    if (handle < 1 || handle > gSoundCount) return nullptr;
    return &gSounds[handle - 1];
}

void Report(const char* path, const char* reason) {
    std::fprintf(stderr, "%s: cannot load %s: %s\n", Caption(), path, reason);
}

Uint32 ReadLe32(const Uint8* p) {
    return static_cast<Uint32>(p[0]) | static_cast<Uint32>(p[1]) << 8 | static_cast<Uint32>(p[2]) << 16 |
           static_cast<Uint32>(p[3]) << 24;
}

// Walks a RIFF/WAVE file's chunks: its format must be PCM and its sound data
// wholly inside the file. Its length in milliseconds, or false with the reason.
bool CheckLongWave(SDL_RWops* file, Uint64* lengthMs, char* error, size_t errorSize) {
    const Sint64 size = SDL_RWsize(file);
    Uint8 header[12];
    if (SDL_RWread(file, header, 1, sizeof header) != sizeof header || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        std::snprintf(error, errorSize, "not a WAVE file");
        return false;
    }
    Uint32 bytesPerSecond = 0;
    Sint64 at = 12;
    for (;;) {
        Uint8 chunk[24];
        if (at + 8 > size || SDL_RWseek(file, at, RW_SEEK_SET) < 0 || SDL_RWread(file, chunk, 1, 8) != 8) {
            std::snprintf(error, errorSize, "no sound data in the file");
            return false;
        }
        const Uint32 length = ReadLe32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || SDL_RWread(file, chunk + 8, 1, 16) != 16) {
                std::snprintf(error, errorSize, "its format chunk is cut short");
                return false;
            }
            const int format = chunk[8] | chunk[9] << 8;
            bytesPerSecond = ReadLe32(chunk + 16);
            if (format != 1 || bytesPerSecond == 0) {
                std::snprintf(error, errorSize, "not plain PCM sound (format %d)", format);
                return false;
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (bytesPerSecond == 0) {
                std::snprintf(error, errorSize, "its sound data comes before its format");
                return false;
            }
            if (at + 8 + length > size) {
                std::snprintf(error, errorSize, "its sound data is cut short: %lld of %u bytes",
                              static_cast<long long>(size - at - 8), length);
                return false;
            }
            *lengthMs = static_cast<Uint64>(length) * 1000 / bytesPerSecond;
            return true;
        }
        at += 8 + length + (length & 1);
    }
}

// Decodes a short sound whole: to the device's format with a device, or only
// to check it and learn its length without one.
bool LoadEffect(SDL_RWops* file, Sound& sound) {
    if (gMixerOpen) {
        sound.chunk = Mix_LoadWAV_RW(file, 0);
        if (!sound.chunk) return false;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        const Uint64 bytesPerSecond = static_cast<Uint64>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        sound.lengthMs = bytesPerSecond ? sound.chunk->alen * 1000ull / bytesPerSecond : 0;
        return true;
    }
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(file, 0, &format, &buffer, &length)) return false;
    SDL_FreeWAV(buffer);
    const Uint64 bytesPerSecond = static_cast<Uint64>(format.freq) * format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
    sound.lengthMs = bytesPerSecond ? length * 1000ull / bytesPerSecond : 0;
    return true;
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

// The mixer volume of a sound's voices: its own volume under its master.
int MixerVolume(const Sound& sound) {
    const int master = sound.music ? gMusicVolume : gEffectVolume;
    return sound.volume * master / 255 * MIX_MAX_VOLUME / 255;
}

void ApplyVolume(const Sound& sound, int handle) {
    if (!gMixerOpen) return;
    if (!sound.streamed) {
        for (int v = 0; v < sound.voices; ++v) Mix_Volume(sound.firstChannel + v, MixerVolume(sound));
    } else if (gStreamOwner == handle) {
        Mix_VolumeMusic(MixerVolume(sound));
    }
}

// A master volume changes the voices of every sound under it at once.
int SetMasterVolume(int* master, bool music, int volume) {
    *master = std::clamp(volume, 0, 255);
    for (int i = 0; i < gSoundCount; ++i) {
        if (gSounds[i].music == music) ApplyVolume(gSounds[i], i + 1);
    }
    return 0;
}

// A free voice of the sound, else the one that has played longest.
int PickVoice(const Sound& sound, const bool playing[kMaxVoices]) {
    int oldest = 0;
    for (int v = 0; v < sound.voices; ++v) {
        if (!playing[v]) return v;
        if (sound.started[v] < sound.started[oldest]) oldest = v;
    }
    return oldest;
}

// Which voices are playing now.
void VoicesPlaying(const Sound& sound, int handle, bool playing[kMaxVoices]) {
    const Uint64 now = SDL_GetTicks64();
    for (int v = 0; v < kMaxVoices; ++v) {
        if (v >= sound.voices || (sound.streamed && gStreamOwner != handle)) {
            playing[v] = false;
        } else if (!gMixerOpen) {
            playing[v] = sound.silentPlaying[v] && (sound.silentLoop[v] || now - sound.silentStart[v] < sound.lengthMs);
        } else if (sound.streamed) {
            playing[v] = Mix_PlayingMusic() != 0;
        } else {
            playing[v] = Mix_Playing(sound.firstChannel + v) != 0;
        }
    }
}

}  // namespace

namespace kit_sdl {

void SoundInit() {
    // A WAV whose data is cut short is a broken file, not a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    gAudioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    gMixerOpen = gAudioStarted && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (gMixerOpen) {
        Mix_AllocateChannels(0);
    } else {
        std::fprintf(stderr, "%s: no sound device (%s); the game runs without sound\n", Caption(), SDL_GetError());
    }
}

void SoundResetSettings() {
    gMusicVolume = 255;
    gEffectVolume = 255;
}

void SoundShutdown() {
    if (gMixerOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (int i = 0; i < gSoundCount; ++i) {
        if (gSounds[i].chunk) Mix_FreeChunk(gSounds[i].chunk);
        if (gSounds[i].stream) Mix_FreeMusic(gSounds[i].stream);
        gSounds[i] = Sound();
    }
    gSoundCount = 0;
    gChannelCount = 0;
    gStreamOwner = 0;
    if (gMixerOpen) Mix_CloseAudio();
    if (gAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gMixerOpen = false;
    gAudioStarted = false;
}

}  // namespace kit_sdl

int LoadSoundMem(const char* path, int bufferNum, int) {
    if (!gVideo.window || !path) return -1;
    if (gSoundCount >= kMaxSounds) {
        Report(path, "too many sounds");
        return -1;
    }
    SDL_RWops* file = OpenDataFile(path);
    if (!file) {
        Report(path, "no such file");
        return -1;
    }
    Sound sound;
    char error[256] = "";
    sound.streamed = SDL_RWsize(file) > kStreamedBytes;
    bool ok = IsWave(file);
    if (!ok) {
        std::snprintf(error, sizeof error, "not a WAVE file");
    } else if (sound.streamed) {
        ok = CheckLongWave(file, &sound.lengthMs, error, sizeof error);
        if (ok && gMixerOpen) {
            SDL_RWseek(file, 0, RW_SEEK_SET);
            sound.stream = Mix_LoadMUS_RW(file, SDL_TRUE);  // keeps the file open to play from
            file = nullptr;
            ok = sound.stream != nullptr;
            if (!ok) std::snprintf(error, sizeof error, "%s", Mix_GetError());
        }
    } else {
        ok = LoadEffect(file, sound);
        if (!ok) std::snprintf(error, sizeof error, "%s", SDL_GetError());
    }
    if (file) SDL_RWclose(file);
    if (!ok) {
        Report(path, error);
        return -1;
    }
    sound.voices = sound.streamed ? 1 : std::clamp(bufferNum, 1, kMaxVoices);
    if (gMixerOpen && !sound.streamed) {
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
    const bool loop = playType == DX_PLAYTYPE_LOOP;
    sound->music = loop;
    bool playing[kMaxVoices];
    VoicesPlaying(*sound, handle, playing);
    const int voice = PickVoice(*sound, playing);
    sound->started[voice] = ++gPlayClock;
    if (sound->streamed) gStreamOwner = handle;  // the one stream: a new long sound replaces the last
    if (!gMixerOpen) {
        sound->silentPlaying[voice] = true;
        sound->silentLoop[voice] = loop;
        sound->silentStart[voice] = SDL_GetTicks64();
    } else if (sound->streamed) {
        Mix_VolumeMusic(MixerVolume(*sound));
        Mix_PlayMusic(sound->stream, loop ? -1 : 0);
    } else {
        const int channel = sound->firstChannel + voice;
        Mix_Volume(channel, MixerVolume(*sound));
        Mix_PlayChannel(channel, sound->chunk, loop ? -1 : 0);
    }
    return 0;
}

int StopSoundMem(int handle) {
    Sound* sound = FindSound(handle);
    if (!sound) return -1;
    for (bool& playing : sound->silentPlaying) playing = false;
    const bool ownsStream = sound->streamed && gStreamOwner == handle;
    if (ownsStream) gStreamOwner = 0;
    if (!gMixerOpen) return 0;
    if (ownsStream) {
        Mix_HaltMusic();
    } else if (!sound->streamed) {
        for (int v = 0; v < sound->voices; ++v) Mix_HaltChannel(sound->firstChannel + v);
    }
    return 0;
}

// 1 only while the sound plays: a handle that is 0, -1 (a failed load) or
// no sound never plays, so a menu waiting for it to end never waits.
int CheckSoundMem(int handle) { return KitSdlVoicesPlaying(handle) > 0 ? 1 : 0; }

int ChangeVolumeSoundMem(int volume, int handle) {
    Sound* sound = FindSound(handle);
    if (!sound) return -1;
    sound->volume = std::clamp(volume, 0, 255);
    ApplyVolume(*sound, handle);
    return 0;
}

int SetMusicVolume(int volume) { return SetMasterVolume(&gMusicVolume, true, volume); }
int SetEffectVolume(int volume) { return SetMasterVolume(&gEffectVolume, false, volume); }

int KitSdlVoicesPlaying(int soundHandle) {
    const Sound* sound = FindSound(soundHandle);
    if (!sound) return -1;
    bool playing[kMaxVoices];
    VoicesPlaying(*sound, soundHandle, playing);
    return static_cast<int>(std::count(playing, playing + kMaxVoices, true));
}

int KitSdlVoiceVolume(int soundHandle) {
    const Sound* sound = FindSound(soundHandle);
    if (!sound || !gMixerOpen || sound->voices == 0) return -1;
    if (sound->streamed) return gStreamOwner == soundHandle ? Mix_VolumeMusic(-1) : MixerVolume(*sound);
    return Mix_Volume(sound->firstChannel, -1);
}

int KitSdlAudioOpen() { return gMixerOpen ? 1 : 0; }
