// Sounds on the SDL kit: loading and its failures, the three voices of a
// sound, stopping, and running silent without a sound device.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit_testing.h"
#include "kit_test_support.h"

namespace {

constexpr int kLongMs = 20000;  // outlasts any test, so it plays until stopped

class SoundTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        WriteWav(Scratch("long.wav"), kLongMs);
        WriteWav(Scratch("short.wav"), 30);
    }

    // Every way a sound file can be broken, each loaded once: all give -1.
    void ExpectBrokenSoundsFail() {
        for (Damage damage : {Damage::Truncated, Damage::Scrambled, Damage::Empty, Damage::Text}) {
            const std::string path = Scratch(std::string(DamageName(damage)) + ".wav");
            WriteDamagedCopy(Scratch("long.wav"), path, damage);
            EXPECT_EQ(LoadSoundMem(path.c_str(), 3, -1), -1) << DamageName(damage);
        }
        EXPECT_EQ(LoadSoundMem(Scratch("missing.wav").c_str(), 3, -1), -1);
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
        EXPECT_EQ(CheckSoundMem(handle), -1) << handle;
        EXPECT_EQ(ChangeVolumeSoundMem(255, handle), -1) << handle;
    }
    EXPECT_EQ(CheckSoundMem(sound), 0);
}

// With no usable sound device the game runs on: files are still checked,
// good ones become handles that play nothing.
class SilentSoundTest : public SoundTest {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        savedDriver_ = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
        SoundTest::SetUp();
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
};

TEST_F(SilentSoundTest, GoodFilesLoadAndPlayNothing) {
    ASSERT_EQ(KitSdlAudioOpen(), 0);
    const int sound = LoadSoundMem(Scratch("long.wav").c_str(), 3, -1);
    ASSERT_GT(sound, 0);
    EXPECT_EQ(PlaySoundMem(sound, DX_PLAYTYPE_LOOP, TRUE), 0);
    EXPECT_EQ(CheckSoundMem(sound), 0);
    EXPECT_EQ(ChangeVolumeSoundMem(25, sound), 0);
    EXPECT_EQ(StopSoundMem(sound), 0);
    EXPECT_EQ(PlaySoundMem(0, DX_PLAYTYPE_BACK, TRUE), -1);
}

TEST_F(SilentSoundTest, BrokenOrMissingSoundsStillGiveMinusOne) { ExpectBrokenSoundsFail(); }

}  // namespace
