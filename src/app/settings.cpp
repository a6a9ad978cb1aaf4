// The settings in force: put together at start-up, handed to the kit, and
// changed in play by the settings keys.
#include "app/settings.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/command_line.h"

Settings gSettings = DefaultSettings();
Settings gSettingsSaved = DefaultSettings();
std::string gSettingsFolder;

namespace {

bool gSettingsFileDamaged = false;  // the file could not be read: keep it aside before a rewrite
bool gSettingsFileKeptAside = false;  // the file holds what a rewrite loses: keep it aside too
std::vector<std::string> gSettingsWarnings;  // the file's, until ApplySettings prints them

// The settings keys, each with what it was last frame so that a press acts once.
struct SettingKey {
    int key;
    int down;
};
SettingKey gSettingKeys[] = {
    {KEY_INPUT_F5, 0}, {KEY_INPUT_F6, 0}, {KEY_INPUT_F7, 0},
    {KEY_INPUT_F8, 0}, {KEY_INPUT_F9, 0}, {KEY_INPUT_F10, 0},
};

int KitVolume(int percent) { return percent * 255 / MAX_VOLUME; }

bool Pressed(SettingKey& k) {
    const int down = CheckHitKey(k.key);
    const bool pressed = down && !k.down;
    k.down = down;
    return pressed;
}

// A volume step; false when it is already at its end.
bool StepVolume(int* inForce, int* saved, int step) {
    const int volume = std::clamp(*inForce + step, 0, MAX_VOLUME);
    if (volume == *inForce) return false;
    *inForce = *saved = volume;
    return true;
}

// A window scale step, as far as the screen allows.
bool StepWindowScale(int step) {
    const int current = GetWindowScale();
    const int scale = SetWindowScale(std::clamp(current + step, MIN_WINDOW_SCALE, MAX_WINDOW_SCALE));
    if (scale == current) {
        SetWindowScale(gSettings.windowScale);  // no room: the setting stays as it was
        return false;
    }
    gSettings.windowScale = gSettingsSaved.windowScale = scale;
    return true;
}

}  // namespace

std::string SettingsFilePath() { return gSettingsFolder.empty() ? "" : gSettingsFolder + "/settings.toml"; }

std::string JoypadMappingFilePath() {
    return gSettingsFolder.empty() ? "" : gSettingsFolder + "/gamecontrollerdb.txt";
}

void LoadSettings() {
    gSettingsFolder = FindSettingsFolder();
    gSettingsWarnings.clear();
    gSettingsFileDamaged = gSettingsFileKeptAside = false;
    gSettingsSaved = gSettingsFolder.empty() ? DefaultSettings()
                                             : ReadSettingsFile(SettingsFilePath(), &gSettingsWarnings,
                                                                &gSettingsFileDamaged, &gSettingsFileKeptAside);
    gSettings = gSettingsSaved;
    if (gCommandLine.fullscreen >= 0) gSettings.fullscreen = gCommandLine.fullscreen;
    if (gCommandLine.windowScale > 0) gSettings.windowScale = gCommandLine.windowScale;
    if (gCommandLine.mute) gSettings.musicVolume = gSettings.effectVolume = 0;
    if (!gCommandLine.relay.empty()) {  // checked by the command line: it fits
        gSettings.relayCount = 1;
        std::snprintf(gSettings.relays[0], sizeof gSettings.relays[0], "%s", gCommandLine.relay.c_str());
    }
}

void ApplySettings() {
    for (const std::string& line : gSettingsWarnings) std::fprintf(stderr, "galvein: %s\n", line.c_str());
    gSettingsWarnings.clear();
    ChangeWindowMode(gSettings.fullscreen ? FALSE : TRUE);
    SetWindowScale(gSettings.windowScale);
    SetMusicVolume(KitVolume(gSettings.musicVolume));
    SetEffectVolume(KitVolume(gSettings.effectVolume));
    for (int button = 0; button < BUTTON_COUNT; ++button) {
        const KeyBinding& binding = gSettings.keys[button];
        SetJoypadKeyInput(KeyboardLayoutBit(button), binding.keys, binding.count);
    }
    const std::string mappings = JoypadMappingFilePath();
    std::error_code error;
    if (!mappings.empty() && std::filesystem::exists(mappings, error) &&
        LoadJoypadMappingFile(mappings.c_str()) != 0) {
        std::fprintf(stderr, "galvein: %s: cannot be read; pads use the layouts SDL knows\n", mappings.c_str());
    }
    SetDataFolder(gCommandLine.dataFolder.c_str());
}

void UpdateSettingKeys() {
    bool changed = false;
    if (Pressed(gSettingKeys[0])) changed |= StepVolume(&gSettings.musicVolume, &gSettingsSaved.musicVolume, -VOLUME_STEP);
    if (Pressed(gSettingKeys[1])) changed |= StepVolume(&gSettings.musicVolume, &gSettingsSaved.musicVolume, VOLUME_STEP);
    if (Pressed(gSettingKeys[2])) changed |= StepVolume(&gSettings.effectVolume, &gSettingsSaved.effectVolume, -VOLUME_STEP);
    if (Pressed(gSettingKeys[3])) changed |= StepVolume(&gSettings.effectVolume, &gSettingsSaved.effectVolume, VOLUME_STEP);
    if (Pressed(gSettingKeys[4])) changed |= StepWindowScale(-1);
    if (Pressed(gSettingKeys[5])) changed |= StepWindowScale(1);
    // F11 and Alt+Enter are the kit's own; the game only keeps what they did.
    const int fullscreen = GetWindowModeFlag() == FALSE ? 1 : 0;
    if (fullscreen != gSettings.fullscreen) {
        gSettings.fullscreen = gSettingsSaved.fullscreen = fullscreen;
        changed = true;
    }
    if (!changed) return;
    SetMusicVolume(KitVolume(gSettings.musicVolume));
    SetEffectVolume(KitVolume(gSettings.effectVolume));
    SaveSettings();
}

void SaveSettings() {
    const std::string path = SettingsFilePath();
    if (path.empty()) return;
    if (gSettingsFileDamaged || gSettingsFileKeptAside) {
        const std::string old = path + ".old";
        if (std::rename(path.c_str(), old.c_str()) == 0) {
            std::fprintf(stderr, "galvein: %s %s; kept as %s\n", path.c_str(),
                         gSettingsFileDamaged ? "could not be read" : "holds what the game does not write", old.c_str());
        }
        gSettingsFileDamaged = gSettingsFileKeptAside = false;
    }
    std::string error;
    if (!WriteSettingsFile(path, gSettingsSaved, &error)) {
        std::fprintf(stderr, "galvein: settings not kept: %s\n", error.c_str());
    }
}
