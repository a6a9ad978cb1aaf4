// The settings on the real SDL kit: a settings file's keys are the keys that
// play, no file leaves every key as it was, and F11 is kept in the file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit_testing.h"
#include "kit_keys.h"
#include "app/command_line.h"
#include "app/settings.h"

namespace {

class SettingsOnKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The overwrite flag 0 keeps any driver the environment already chose; otherwise the dummy
        // drivers let SDL start with no display or sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("galvein-settings-kit-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing the folder first means a file left by an earlier run cannot reach a test that
        // starts without one.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "galvein");
        // Start writes the file under this folder, and the settings code reads it from here; the
        // last test rereads it through SettingsFilePath().
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        // A default-built command line stops options set by an earlier test from reaching this
        // one.
        gCommandLine = CommandLine();
    }
    void TearDown() override {
        // The kit is shut down and its settings reset before the folder is removed and the globals
        // go back to the defaults, so the next test begins from the defaults alone.
        DxLib_End();
        KitSdlResetSettings();
        std::filesystem::remove_all(folder_);
        unsetenv("XDG_CONFIG_HOME");
        gSettings = gSettingsSaved = DefaultSettings();
        gSettingsFolder = "";
    }

    // What the game does before its loop: read the settings, hand them over, start.
    void Start(const char* file) {
        // A null file writes nothing, so LoadSettings finds no file. The temporary stream is
        // closed at the end of this statement, before LoadSettings reads the file.
        if (file) std::ofstream(folder_ / "galvein" / "settings.toml") << file;
        LoadSettings();
        ApplySettings();
        // A fatal assertion in this helper returns only from Start, not from the test that called
        // it.
        ASSERT_EQ(DxLib_Init(), 0);
    }

    std::filesystem::path folder_;
};

// Keys the game has never had.
constexpr KeyCase UNBOUND_KEYS[] = {
    {SDL_SCANCODE_J, 0}, {SDL_SCANCODE_RETURN, 0}, {SDL_SCANCODE_F5, 0}, {SDL_SCANCODE_KP_5, 0}};

// Held on their own, the default keys give their usual bits and the unbound keys give none.
TEST_F(SettingsOnKitTest, WithoutAFileEveryKeyIsTodays) {
    Start(nullptr);
    for (const KeyCase& c : DEFAULT_KEYS) EXPECT_EQ(BitsWhileHeld(c.key), c.bit) << SDL_GetScancodeName(c.key);
    for (const KeyCase& c : UNBOUND_KEYS) EXPECT_EQ(BitsWhileHeld(c.key), c.bit) << SDL_GetScancodeName(c.key);
}

TEST_F(SettingsOnKitTest, TheFilesKeysAreTheKeysThatPlay) {
    Start("[keyboard]\nshot = \"J\"\nup = [\"I\", \"Up\"]\nstart = \"Return\"\nback = [\"Escape\", \"Backspace\"]\n");
    // An action the file names plays only on the keys it lists, so C, keypad 8 and Space give
    // nothing here. X and Down, whose actions the file leaves out, keep their bits.
    const KeyCase cases[] = {
        {SDL_SCANCODE_J, PAD_INPUT_3},      {SDL_SCANCODE_C, 0},
        {SDL_SCANCODE_I, PAD_INPUT_UP},     {SDL_SCANCODE_UP, PAD_INPUT_UP},    {SDL_SCANCODE_KP_8, 0},
        {SDL_SCANCODE_RETURN, PAD_INPUT_10}, {SDL_SCANCODE_SPACE, 0},
        {SDL_SCANCODE_BACKSPACE, PAD_INPUT_9}, {SDL_SCANCODE_ESCAPE, PAD_INPUT_9},
        {SDL_SCANCODE_X, PAD_INPUT_2},      {SDL_SCANCODE_DOWN, PAD_INPUT_DOWN},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(BitsWhileHeld(c.key), c.bit) << SDL_GetScancodeName(c.key);
}

// Switching fullscreen must rewrite the file without losing the music volume it already held, and
// the rewritten file must read back with no warnings. Alt+Return then switches back, and the file
// follows.
TEST_F(SettingsOnKitTest, FullscreenSwitchedWithF11IsKeptInTheFile) {
    Start("[sound]\nmusic = 30\n");
    PushKey(SDL_SCANCODE_F11, true);
    PushKey(SDL_SCANCODE_F11, false);
    ProcessMessage();
    // The pushed key events are taken in by ProcessMessage; UpdateSettingKeys acts on them and
    // saves the file.
    UpdateSettingKeys();
    std::vector<std::string> warnings;
    const Settings saved = ReadSettingsFile(SettingsFilePath(), &warnings, nullptr);
    EXPECT_EQ(saved.fullscreen, 1);
    EXPECT_EQ(saved.musicVolume, 30);
    EXPECT_TRUE(warnings.empty());
    PushKey(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    PushKey(SDL_SCANCODE_RETURN, false, KMOD_LALT);
    ProcessMessage();
    UpdateSettingKeys();
    EXPECT_EQ(ReadSettingsFile(SettingsFilePath(), nullptr, nullptr).fullscreen, 0);
}

}  // namespace
