// Sounds on the SDL kit: loading and its failures, the three voices of a
// sound, long sounds played from their file, stopping, and running silent
// without a sound device.
#include <SDL.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit_testing.h"
#include "kit_test_support.h"

namespace {

constexpr int kLongMs = 20000;  // outlasts any test, so it plays until stopped

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A WAV of 16-bit mono at 44.1 kHz: past a second it is over a megabyte,
// which the kit plays from the file.
void WriteMusicWav(const std::string& path, int milliseconds) {
    const Uint32 samples = 44100u * static_cast<Uint32>(milliseconds) / 1000;
    std::vector<char> out;
    auto put = [&out](Uint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put(36 + samples * 2, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);          // PCM
    put(1, 2);          // mono
    put(44100, 4);
    put(44100 * 2, 4);  // bytes per second
    put(2, 2);          // block align
    put(16, 2);         // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(samples * 2, 4);
    for (Uint32 i = 0; i < samples; ++i) put((i / 50) % 2 ? 0x0800 : 0xF800, 2);
    WriteBytes(path, out);
}

class SoundTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        WriteWav(Scratch("long.wav"), kLongMs);
        WriteWav(Scratch("short.wav"), 30);
        WriteMusicWav(Scratch("music1.wav"), 15000);
        WriteMusicWav(Scratch("music2.wav"), 15000);
    }

    // Every way a sound file can be broken, an effect and a piece of music,
    // each loaded once: all give -1, each named on stderr in one line with
    // the reason.
    void ExpectBrokenSoundsFail() {
        std::vector<std::string> paths;
        for (const char* good : {"long.wav", "music1.wav"}) {
            for (Damage damage : {Damage::Truncated, Damage::Scrambled, Damage::Empty, Damage::Text}) {
                paths.push_back(Scratch(std::string(DamageName(damage)) + "-" + good));
                WriteDamagedCopy(Scratch(good), paths.back(), damage);
            }
        }
        // Cut near its end, a long sound is still long: its own check finds it.
        std::vector<char> music = ReadBytes(Scratch("music1.wav"));
        music.resize(music.size() * 9 / 10);
        paths.push_back(Scratch("cut-music.wav"));
        WriteBytes(paths.back(), music);
        paths.push_back(Scratch("missing.wav"));
        for (const std::string& path : paths) {
            testing::internal::CaptureStderr();
            EXPECT_EQ(LoadSoundMem(path.c_str(), 3, -1), -1) << path;
            const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStderr());
            ASSERT_EQ(lines.size(), 1u) << path;
            const std::string named = "galvein: cannot load " + path + ": ";
            EXPECT_EQ(lines[0].rfind(named, 0), 0u) << lines[0];
            EXPECT_GT(lines[0].size(), named.size() + 3) << "a reason follows: " << lines[0];
        }
    }

    // Waits (ProcessMessage and ScreenFlip, as the game does) until the
    // sound has stopped on its own; false if it is still playing after
    // several seconds.
    static bool WaitUntilSilent(int handle) {
        for (int frame = 0; frame < 600; ++frame) {
            if (CheckSoundMem(handle) == 0) return true;
            ProcessMessage();
            ScreenFlip();
        }
        return false;
    }
};

TEST_F(SoundTest, ASoundDeviceIsOpenUnderTheDummyDriver) { EXPECT_EQ(KitSdlAudioOpen(), 1); }

TEST_F(SoundTest, BrokenOrMissingSoundsGiveMinusOne) {
    ExpectBrokenSoundsFail();
    EXPECT_GT(LoadSoundMem(Scratch("long.wav").c_str(), 3, -1), 0) << "a failure must not spoil later loads";
}

TEST_F(SoundTest, OneSoundOverlapsItselfAtMostThreeTimes) {
    const int sound = LoadSoundMem(Scratch("long.wav").c_str(), 3, -1);
    ASSERT_GT(sound, 0);
    const int expectedVoices[] = {1, 2, 3, 3, 3};
    for (int expected : expectedVoices) {
        ASSERT_EQ(PlaySoundMem(sound, DX_PLAYTYPE_BACK, TRUE), 0);
        EXPECT_EQ(KitSdlVoicesPlaying(sound), expected);
    }
}

TEST_F(SoundTest, TheBufferCountSetsTheVoicesUpToThree) {
    struct Case {
        int buffers, voices;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {5, 3}, {0, 1}};
    for (const Case& c : cases) {
        const int sound = LoadSoundMem(Scratch("long.wav").c_str(), c.buffers, -1);
        ASSERT_GT(sound, 0);
        for (int i = 0; i < 6; ++i) PlaySoundMem(sound, DX_PLAYTYPE_BACK, TRUE);
        EXPECT_EQ(KitSdlVoicesPlaying(sound), c.voices) << c.buffers << " buffers";
        StopSoundMem(sound);
    }
}

TEST_F(SoundTest, SoundsDoNotTakeEachOthersVoices) {
    const int first = LoadSoundMem(Scratch("long.wav").c_str(), 3, -1);
    const int second = LoadSoundMem(Scratch("long.wav").c_str(), 3, -1);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    for (int i = 0; i < 4; ++i) PlaySoundMem(first, DX_PLAYTYPE_BACK, TRUE);
    EXPECT_EQ(CheckSoundMem(second), 0);
    PlaySoundMem(second, DX_PLAYTYPE_LOOP, TRUE);
    EXPECT_EQ(KitSdlVoicesPlaying(first), 3);
    EXPECT_EQ(KitSdlVoicesPlaying(second), 1);
    StopSoundMem(second);
    EXPECT_EQ(KitSdlVoicesPlaying(first), 3) << "stopping one sound left the other alone";
}

TEST_F(SoundTest, CheckSoundMemFollowsPlayAndStop) {
    const int sound = LoadSoundMem(Scratch("long.wav").c_str(), 3, -1);
    ASSERT_GT(sound, 0);
    EXPECT_EQ(CheckSoundMem(sound), 0);
    EXPECT_EQ(StopSoundMem(sound), 0) << "stopping a silent sound is harmless";
    PlaySoundMem(sound, DX_PLAYTYPE_BACK, TRUE);
    PlaySoundMem(sound, DX_PLAYTYPE_BACK, TRUE);
    EXPECT_EQ(CheckSoundMem(sound), 1);
    EXPECT_EQ(StopSoundMem(sound), 0);
    EXPECT_EQ(CheckSoundMem(sound), 0);
    EXPECT_EQ(KitSdlVoicesPlaying(sound), 0) << "every voice stopped";
}

TEST_F(SoundTest, AnEffectEndsOnItsOwnWhileALoopedSoundGoesOn) {
    const int effect = LoadSoundMem(Scratch("short.wav").c_str(), 3, -1);
    const int music = LoadSoundMem(Scratch("short.wav").c_str(), 3, -1);
    ASSERT_GT(effect, 0);
    ASSERT_GT(music, 0);
    PlaySoundMem(music, DX_PLAYTYPE_LOOP, TRUE);
    PlaySoundMem(effect, DX_PLAYTYPE_BACK, TRUE);
    EXPECT_TRUE(WaitUntilSilent(effect));
    EXPECT_EQ(CheckSoundMem(music), 1);
    StopSoundMem(music);
    EXPECT_EQ(CheckSoundMem(music), 0);
}

TEST_F(SoundTest, VolumeTakesValidHandlesOnly) {
    const int sound = LoadSoundMem(Scratch("long.wav").c_str(), 3, -1);
    ASSERT_GT(sound, 0);
    for (int volume : {0, 25, 255, 300, -4}) EXPECT_EQ(ChangeVolumeSoundMem(volume, sound), 0) << volume;
    PlaySoundMem(sound, DX_PLAYTYPE_BACK, TRUE);
    EXPECT_EQ(CheckSoundMem(sound), 1) << "a quiet sound still counts as playing";
}

// The master volumes scale each sound's own: music (what plays looped) under
// one, effects (what plays once) under the other, at once for what plays.
TEST_F(SoundTest, MasterVolumesScaleMusicAndEffectsApart) {
    const int music = LoadSoundMem(Scratch("long.wav").c_str(), 3, -1);
    const int effect = LoadSoundMem(Scratch("long.wav").c_str(), 3, -1);
    ASSERT_GT(music, 0);
    ASSERT_GT(effect, 0);
    PlaySoundMem(music, DX_PLAYTYPE_LOOP, TRUE);
    PlaySoundMem(effect, DX_PLAYTYPE_BACK, TRUE);
    struct Step {
        const char* what;
        int (*change)(int);
        int value;
        int musicVoice, effectVoice;  // mixer volumes, 0..128
    };
    const Step steps[] = {
        {"defaults leave the sounds as they are", SetMusicVolume, 255, 128, 128},
        {"music at half", SetMusicVolume, 128, 64, 128},
        {"effects off", SetEffectVolume, 0, 64, 0},
        {"effects back", SetEffectVolume, 255, 64, 128},
        {"music off", SetMusicVolume, 0, 0, 128},
        {"out of range is clamped", SetMusicVolume, 999, 128, 128},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.change(step.value), 0) << step.what;
        EXPECT_EQ(KitSdlVoiceVolume(music), step.musicVoice) << step.what;
        EXPECT_EQ(KitSdlVoiceVolume(effect), step.effectVoice) << step.what;
    }
    // The game's own volume changes (the quiet music of a pause) stay under it.
    SetMusicVolume(128);
    ChangeVolumeSoundMem(25, music);
    EXPECT_EQ(KitSdlVoiceVolume(music), 25 * 128 / 255 * 128 / 255);
    // Kept for sounds played later and across a restart of the kit.
    DxLib_End();
    ASSERT_EQ(DxLib_Init(), 0);
    const int again = LoadSoundMem(Scratch("long.wav").c_str(), 3, -1);
    PlaySoundMem(again, DX_PLAYTYPE_LOOP, TRUE);
    EXPECT_EQ(KitSdlVoiceVolume(again), 64);
}

TEST_F(SoundTest, InvalidHandlesDoNothing) {
    const int sound = LoadSoundMem(Scratch("long.wav").c_str(), 3, -1);
    ASSERT_GT(sound, 0);
    for (int handle : {0, -1, sound + 1, 100000}) {
        EXPECT_EQ(PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE), -1) << handle;
        EXPECT_EQ(PlaySoundMem(handle, DX_PLAYTYPE_LOOP, TRUE), -1) << handle;
        EXPECT_EQ(StopSoundMem(handle), -1) << handle;
        EXPECT_EQ(CheckSoundMem(handle), 0) << handle << ": a sound that never loaded never plays";
        EXPECT_EQ(ChangeVolumeSoundMem(255, handle), -1) << handle;
    }
    EXPECT_EQ(CheckSoundMem(sound), 0);
}

// A long sound plays from its file through the mixer's one music stream:
// one voice, and a second long sound takes the stream over.
TEST_F(SoundTest, LongSoundsShareOneStream) {
    const int first = LoadSoundMem(Scratch("music1.wav").c_str(), 3, -1);
    const int second = LoadSoundMem(Scratch("music2.wav").c_str(), 3, -1);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    PlaySoundMem(first, DX_PLAYTYPE_LOOP, TRUE);
    PlaySoundMem(first, DX_PLAYTYPE_LOOP, TRUE);
    EXPECT_EQ(KitSdlVoicesPlaying(first), 1);
    EXPECT_EQ(CheckSoundMem(first), 1);
    PlaySoundMem(second, DX_PLAYTYPE_LOOP, TRUE);
    EXPECT_EQ(CheckSoundMem(first), 0);
    EXPECT_EQ(CheckSoundMem(second), 1);
    EXPECT_EQ(StopSoundMem(first), 0);
    EXPECT_EQ(CheckSoundMem(second), 1) << "stopping the sound it replaced leaves it playing";
    EXPECT_EQ(ChangeVolumeSoundMem(25, second), 0);
    EXPECT_EQ(StopSoundMem(second), 0);
    EXPECT_EQ(CheckSoundMem(second), 0);
}

// With no usable sound device the game runs on: files are still checked,
// good ones become handles that play unheard.
class SilentSoundTest : public SoundTest {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        savedDriver_ = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
        testing::internal::CaptureStderr();
        SoundTest::SetUp();
        startMessages_ = Lines(testing::internal::GetCapturedStderr());
    }
    void TearDown() override {
        SoundTest::TearDown();
        if (savedDriver_.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
        }
    }
    std::string savedDriver_;
    std::vector<std::string> startMessages_;
};

TEST_F(SilentSoundTest, TheKitSaysOnceThatTheGameRunsWithoutSound) {
    ASSERT_EQ(KitSdlAudioOpen(), 0);
    ASSERT_EQ(startMessages_.size(), 1u);
    EXPECT_EQ(startMessages_[0].rfind("galvein: no sound device (", 0), 0u) << startMessages_[0];
    EXPECT_NE(startMessages_[0].find("the game runs without sound"), std::string::npos) << startMessages_[0];
}

TEST_F(SilentSoundTest, SoundsPlayUnheardUntilStopped) {
    const int sound = LoadSoundMem(Scratch("long.wav").c_str(), 3, -1);
    const int first = LoadSoundMem(Scratch("music1.wav").c_str(), 3, -1);
    const int second = LoadSoundMem(Scratch("music2.wav").c_str(), 3, -1);
    ASSERT_GT(sound, 0);
    ASSERT_GT(first, 0);
    EXPECT_EQ(CheckSoundMem(sound), 0);
    EXPECT_EQ(PlaySoundMem(sound, DX_PLAYTYPE_LOOP, TRUE), 0);
    EXPECT_EQ(CheckSoundMem(sound), 1);
    for (int i = 0; i < 4; ++i) PlaySoundMem(sound, DX_PLAYTYPE_BACK, TRUE);
    EXPECT_EQ(KitSdlVoicesPlaying(sound), 3) << "three voices, as with a device";
    EXPECT_EQ(ChangeVolumeSoundMem(25, sound), 0);
    EXPECT_EQ(StopSoundMem(sound), 0);
    EXPECT_EQ(CheckSoundMem(sound), 0);
    PlaySoundMem(first, DX_PLAYTYPE_LOOP, TRUE);
    PlaySoundMem(second, DX_PLAYTYPE_LOOP, TRUE);
    EXPECT_EQ(CheckSoundMem(first), 0) << "one long sound at a time, as with a device";
    EXPECT_EQ(CheckSoundMem(second), 1);
    EXPECT_EQ(PlaySoundMem(0, DX_PLAYTYPE_BACK, TRUE), -1);
}

TEST_F(SilentSoundTest, BrokenOrMissingSoundsStillGiveMinusOne) { ExpectBrokenSoundsFail(); }

// An effect reads as playing for as long as it lasts, heard or not: the
// menus wait for a confirm sound to end before they take the button again.
// (Measured on the wall clock with room to spare: the test asks only that
// a 600 ms sound still plays at 300 ms and has ended by 3 s.)
void ExpectPlaysForItsLength(const std::string& path) {
    const int sound = LoadSoundMem(path.c_str(), 3, -1);
    ASSERT_GT(sound, 0);
    PlaySoundMem(sound, DX_PLAYTYPE_BACK, TRUE);
    const Uint64 start = SDL_GetTicks64();
    bool ended = false;
    Uint64 elapsed = 0;
    while (!ended && elapsed < 3000) {
        elapsed = SDL_GetTicks64() - start;
        ended = CheckSoundMem(sound) == 0;
        SDL_Delay(5);
    }
    ASSERT_TRUE(ended) << "still playing after 3 s";
    EXPECT_GE(elapsed, 300u) << "ended too soon";
}

TEST_F(SoundTest, AnEffectPlaysForItsLength) {
    WriteWav(Scratch("600ms.wav"), 600);
    ExpectPlaysForItsLength(Scratch("600ms.wav"));
}

TEST_F(SilentSoundTest, AnEffectPlaysForItsLength) {
    WriteWav(Scratch("600ms.wav"), 600);
    ExpectPlaysForItsLength(Scratch("600ms.wav"));
}

}  // namespace
