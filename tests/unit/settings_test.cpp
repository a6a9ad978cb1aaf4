// The settings in force: the file and the command line put together, handed
// to the kit, and changed in play by the settings keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/fake/fake_kit.h"
#include "settings_support.h"
#include "app/command_line.h"
#include "app/settings.h"

namespace {

using SettingsTest = SettingsFolderTest;

// The keyboard layout's bits, button by button, and the kit's own default
// keys behind each: applying the default settings must hand the kit exactly
// these, so that no file means today's keys.
struct DefaultKeys {
    // The PAD_INPUT_ bit under which the kit keeps this button's keys.
    int bit;
    std::vector<const char*> keys;
};
// One entry per button, in the same button order as Settings::keys.
const DefaultKeys kDefaultKeys[BUTTON_COUNT] = {
    {PAD_INPUT_UP, {"Up", "Keypad 8"}},   {PAD_INPUT_DOWN, {"Down", "Keypad 2"}},
    {PAD_INPUT_LEFT, {"Left", "Keypad 4"}}, {PAD_INPUT_RIGHT, {"Right", "Keypad 6"}},
    {PAD_INPUT_3, {"C"}},  {PAD_INPUT_2, {"X"}},  {PAD_INPUT_1, {"Z"}},  {PAD_INPUT_5, {"S"}},
    {PAD_INPUT_4, {"A"}},  {PAD_INPUT_6, {"D"}},  {PAD_INPUT_10, {"Space"}}, {PAD_INPUT_9, {"Escape"}},
};

std::vector<int> Codes(const std::vector<const char*>& names) {
    std::vector<int> codes;
    for (const char* name : names) codes.push_back(GetKeyCodeByName(name));
    return codes;
}

TEST_F(SettingsTest, WithoutAFileTheKitGetsTodaysWindowVolumesAndKeys) {
    LoadSettings();
    // SetUp points XDG_CONFIG_HOME at folder_, so the settings folder is folder_/galvein.
    EXPECT_EQ(gSettingsFolder, (folder_ / "galvein").string());
    ApplySettings();
    const FakeSettings& kit = FakeKitSettings();
    EXPECT_EQ(kit.windowed, TRUE);
    EXPECT_EQ(kit.windowScale, 1);
    // Volume 100 in the settings becomes the kit's 255; the kit value is volume * 255 / 100.
    EXPECT_EQ(kit.musicVolume, 255);
    EXPECT_EQ(kit.effectVolume, 255);
    EXPECT_EQ(kit.dataFolder, "");
    EXPECT_EQ(kit.joypadMappingFile, "");
    for (const DefaultKeys& d : kDefaultKeys) {
        const FakeKeyInput input = FakeJoypadKeyInput(d.bit);
        EXPECT_TRUE(input.set) << "bit " << d.bit;
        EXPECT_EQ(input.keys, Codes(d.keys)) << "bit " << d.bit;
    }
    // PAD_INPUT_7 belongs to no button, so applying the settings must leave it unset.
    EXPECT_FALSE(FakeJoypadKeyInput(PAD_INPUT_7).set) << "Q and W are no button's: the kit keeps them";
    EXPECT_FALSE(std::filesystem::exists(File())) << "nothing changed, so nothing is written";
}

TEST_F(SettingsTest, TheFileIsHandedToTheKitAndTheCommandLineOverridesItForOneRun) {
    WriteFile(
        "[window]\nscale = 2\nfullscreen = true\n[sound]\nmusic = 50\neffects = 20\n"
        "[keyboard]\nshot = \"J\"\nup = [\"W\", \"Up\"]\n");
    const std::string data = (folder_ / "data").string();
    std::filesystem::create_directories(data);
    struct Case {
        const char* name;
        // fullscreen -1 leaves the file's choice, 0 asks for a window and 1 for full screen. scale
        // 0 leaves the file's scale. mute 1 silences both volumes.
        int fullscreen, scale, mute;  // the command line's
        bool data;                    // --data
        // Expected kit values. Music 50 gives 50 * 255 / 100 = 127 (127.5 truncated), and effects
        // 20 gives 51. Mute gives 0 for both.
        int windowed, kitScale, music, effects;
    };
    const Case cases[] = {
        {"the file alone", -1, 0, 0, false, FALSE, 2, 127, 51},
        {"--windowed --scale 3", 0, 3, 0, false, TRUE, 3, 127, 51},
        {"--mute --data", -1, 0, 1, true, FALSE, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kit and command line are reset for each case, so nothing from an earlier case
        // carries over.
        FakeKitReset();
        gCommandLine = CommandLine();
        gCommandLine.fullscreen = c.fullscreen;
        gCommandLine.windowScale = c.scale;
        gCommandLine.mute = c.mute;
        gCommandLine.dataFolder = c.data ? data : "";
        LoadSettings();
        ApplySettings();
        const FakeSettings& kit = FakeKitSettings();
        EXPECT_EQ(kit.windowed, c.windowed);
        EXPECT_EQ(kit.windowScale, c.kitScale);
        EXPECT_EQ(kit.musicVolume, c.music);
        EXPECT_EQ(kit.effectVolume, c.effects);
        EXPECT_EQ(kit.dataFolder, c.data ? data : "");
        EXPECT_EQ(FakeJoypadKeyInput(PAD_INPUT_3).keys, Codes({"J"}));
        EXPECT_EQ(FakeJoypadKeyInput(PAD_INPUT_UP).keys, Codes({"W", "Up"}));
        // Special1 keeps its default X, since the file moved only shot.
        EXPECT_EQ(FakeJoypadKeyInput(PAD_INPUT_2).keys, Codes({"X"}));
        // What the file keeps is the file's, whatever the command line said.
        EXPECT_EQ(gSettingsSaved.windowScale, 2);
        EXPECT_EQ(gSettingsSaved.fullscreen, 1);
        EXPECT_EQ(gSettingsSaved.musicVolume, 50);
    }
}

TEST_F(SettingsTest, APadLayoutsFileInTheSettingsFolderIsHandedToTheKit) {
    // Loading sets gSettingsFolder. The mappings file must exist there before ApplySettings looks
    // for it.
    LoadSettings();
    std::filesystem::create_directories(gSettingsFolder);
    const std::string mappings = gSettingsFolder + "/gamecontrollerdb.txt";
    std::ofstream(mappings) << "# no pads yet\n";
    ApplySettings();
    EXPECT_EQ(FakeKitSettings().joypadMappingFile, mappings);
}

TEST_F(SettingsTest, WithoutASettingsFolderTheDefaultsPlayAndNothingIsWritten) {
    SetEnv("XDG_CONFIG_HOME", nullptr);
    SetEnv("HOME", nullptr);
    LoadSettings();
    EXPECT_EQ(gSettingsFolder, "");
    EXPECT_TRUE(SameSettings(gSettings, DefaultSettings()));
    ApplySettings();
    // F5 lowers music by 10, from 100 to 90. It still takes effect with no folder to save to.
    FakeSetKeyDown(KEY_INPUT_F5, true);
    UpdateSettingKeys();
    EXPECT_EQ(gSettings.musicVolume, 90) << "the key still works for this run";
    // folder_ must stay empty: no galvein folder and no file.
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

// One press of a settings key (or an F11 the kit handled): what changes in
// force, in the kit and in the file.
struct KeyCase {
    const char* name;
    const char* file;        // the settings file before
    int key;                 // KEY_INPUT_ code, or 0 for a fullscreen switch by the kit
    // Expected values after the press. They must match both the settings in force and what the
    // file holds.
    int music, effects, scale, fullscreen;  // after, in force and in the file
    // Whether the press must rewrite the file. When false, the file's write time must not change,
    // and a missing file must stay missing.
    bool written;
};

// Volumes move by 10 and stop at 0 and 100. For example, music 5 lowered by F5 lands at 0. The
// window scale stays within 1 and the 4 that the fake screen holds, and a press that changes
// nothing writes nothing.
const KeyCase kKeyCases[] = {
    {"F5 music down", "[sound]\nmusic = 50\n", KEY_INPUT_F5, 40, 100, 1, 0, true},
    {"F6 music up", "[sound]\nmusic = 50\n", KEY_INPUT_F6, 60, 100, 1, 0, true},
    {"F6 music already full", "", KEY_INPUT_F6, 100, 100, 1, 0, false},
    {"F5 music down to silence", "[sound]\nmusic = 5\n", KEY_INPUT_F5, 0, 100, 1, 0, true},
    {"F7 effects down", "", KEY_INPUT_F7, 100, 90, 1, 0, true},
    {"F8 effects up", "[sound]\neffects = 0\n", KEY_INPUT_F8, 100, 10, 1, 0, true},
    {"F10 window larger", "", KEY_INPUT_F10, 100, 100, 2, 0, true},
    {"F9 window smaller", "[window]\nscale = 3\n", KEY_INPUT_F9, 100, 100, 2, 0, true},
    {"F9 window already smallest", "", KEY_INPUT_F9, 100, 100, 1, 0, false},
    {"F10 no larger than the screen holds", "[window]\nscale = 4\n", KEY_INPUT_F10, 100, 100, 4, 0, false},
    {"F11 or Alt+Enter", "", 0, 100, 100, 1, 1, true},
    {"F11 back to the window", "[window]\nfullscreen = true\n", 0, 100, 100, 1, 0, true},
};

TEST_F(SettingsTest, EachSettingsKeyChangesItsSettingInForceAndInTheFile) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        FakeKitReset();  // the pretend screen holds up to 4 times 640 x 480
        // Each case starts with only its own file, or none.
        std::filesystem::remove_all(folder_ / "galvein");
        // An empty text means no file at all.
        if (*c.file) WriteFile(c.file);
        LoadSettings();
        ApplySettings();
        // min stands for "no file". If a case that expects no write did create the file, its write
        // time would differ from min.
        const auto writtenBefore = std::filesystem::exists(File()) ? std::filesystem::last_write_time(File())
                                                                   : std::filesystem::file_time_type::min();
        UpdateSettingKeys();  // nothing pressed: nothing happens
        if (c.key) FakeSetKeyDown(c.key, true);
        else FakeToggleFullscreen();
        // Press, hold, release: the change must happen once per press. The second call, with the
        // key still held, must change nothing.
        UpdateSettingKeys();
        UpdateSettingKeys();  // held, not pressed again
        FakeSetKeyDown(c.key, false);
        UpdateSettingKeys();

        const Settings expected = [&] {
            Settings s = DefaultSettings();
            s.musicVolume = c.music;
            s.effectVolume = c.effects;
            s.windowScale = c.scale;
            s.fullscreen = c.fullscreen;
            return s;
        }();
        EXPECT_TRUE(SameSettings(gSettings, expected)) << Describe(gSettings);
        EXPECT_TRUE(SameSettings(gSettingsSaved, expected)) << Describe(gSettingsSaved);
        const FakeSettings& kit = FakeKitSettings();
        // For example, effects 90 gives 90 * 255 / 100 = 229.
        EXPECT_EQ(kit.musicVolume, c.music * 255 / 100);
        EXPECT_EQ(kit.effectVolume, c.effects * 255 / 100);
        EXPECT_EQ(GetWindowScale(), c.scale);
        if (c.written) {
            ASSERT_TRUE(std::filesystem::exists(File()));
            EXPECT_TRUE(SameSettings(ReadSettingsFile(File(), nullptr, nullptr), expected)) << FileText();
        } else {
            const auto writtenAfter = std::filesystem::exists(File()) ? std::filesystem::last_write_time(File())
                                                                      : std::filesystem::file_time_type::min();
            EXPECT_EQ(writtenAfter, writtenBefore) << "nothing changed, yet the file was written";
        }
    }
}

TEST_F(SettingsTest, AKeyPressedAfterACommandLineOverrideKeepsTheFilesOtherSettings) {
    WriteFile("[window]\nscale = 2\n[sound]\nmusic = 80\neffects = 60\n");
    // The command line asks for full screen, scale 3 and mute for this run only.
    gCommandLine = CommandLine();  // --fullscreen --scale 3 --mute
    gCommandLine.fullscreen = 1;
    gCommandLine.windowScale = 3;
    gCommandLine.mute = 1;
    LoadSettings();
    ApplySettings();
    FakeSetKeyDown(KEY_INPUT_F6, true);
    UpdateSettingKeys();
    // F6 raises the muted 0 in force to 10.
    EXPECT_EQ(gSettings.musicVolume, 10) << "up from the muted 0";
    EXPECT_EQ(gSettings.effectVolume, 0);
    const Settings saved = ReadSettingsFile(File(), nullptr, nullptr);
    EXPECT_EQ(saved.musicVolume, 10);
    // The file keeps its own effects 60, scale 2 and window mode. The saved settings ignore the
    // command line's overrides, so only the changed music differs.
    EXPECT_EQ(saved.effectVolume, 60);
    EXPECT_EQ(saved.windowScale, 2);
    EXPECT_EQ(saved.fullscreen, 0);
}

TEST_F(SettingsTest, ADamagedFileIsKeptAsideBeforeTheFirstRewrite) {
    // An unclosed table header makes the file damaged, so the defaults are in force.
    WriteFile("[window\nscale = 2\n");
    LoadSettings();
    ApplySettings();
    FakeSetKeyDown(KEY_INPUT_F7, true);
    UpdateSettingKeys();
    std::vector<std::string> warnings;
    // After F7 the file is rewritten from the defaults, with effects 90, and now reads without
    // warnings.
    EXPECT_EQ(ReadSettingsFile(File(), &warnings, nullptr).effectVolume, 90);
    EXPECT_TRUE(warnings.empty());
    std::ifstream old(File() + ".old");
    std::string first;
    std::getline(old, first);
    // The damaged text is kept beside the new file as settings.toml.old, byte for byte. Its first
    // line is the broken header.
    EXPECT_EQ(first, "[window") << "the damaged file, as it was";
}

}  // namespace
