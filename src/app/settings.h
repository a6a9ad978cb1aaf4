// The player's settings: window size and mode, music and effect volumes,
// and the keyboard keys of each button. They live in settings.toml in the
// settings folder, are read at start-up (the command line may override them
// for one run), are handed to the kit before it starts, and change in play
// with the settings keys, each change written back to the file at once.
// With no file every setting is the game's default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "bout/buttons.h"

constexpr int MIN_WINDOW_SCALE = 1;
constexpr int MAX_WINDOW_SCALE = 8;
constexpr int MAX_VOLUME = 100;  // volumes are percentages
constexpr int VOLUME_STEP = 10;  // one press of a volume key
constexpr int MAX_SETTINGS_RELAYS = 8;      // relays the [online] table may list
constexpr int RELAY_ADDRESS_LENGTH = 96;    // HOST[:PORT] of one, with its terminator

// The keys of one button; up to KEYS_PER_PAD_BIT of them.
struct KeyBinding {
    int count;
    int keys[KEYS_PER_PAD_BIT];  // KEY_INPUT_ codes
};

struct Settings {
    int windowScale;   // MIN_WINDOW_SCALE .. MAX_WINDOW_SCALE times 640 x 480
    int fullscreen;    // 1: desktop fullscreen
    int musicVolume;   // 0 .. MAX_VOLUME
    int effectVolume;  // 0 .. MAX_VOLUME
    KeyBinding keys[BUTTON_COUNT];  // by button, in reading order
    // The relays that meet players by room code, HOST[:PORT] each; a room
    // code's first character picks one by its place in this list.
    int relayCount;
    char relays[MAX_SETTINGS_RELAYS][RELAY_ADDRESS_LENGTH];
};

extern Settings gSettings;       // in force: the file's, with the command line on top
extern Settings gSettingsSaved;  // as the file keeps them
extern std::string gSettingsFolder;  // "" when there is none: nothing is read or written

Settings DefaultSettings();
bool SameSettings(const Settings& a, const Settings& b);

// The settings folder: $XDG_CONFIG_HOME/galvein, or $HOME/.config/galvein;
// "" when neither variable holds an absolute path.
std::string FindSettingsFolder();
std::string SettingsFilePath();        // settings.toml in gSettingsFolder
std::string JoypadMappingFilePath();   // gamecontrollerdb.txt in gSettingsFolder

// Reads a settings file. A missing file gives the defaults without a word; any
// other fault gives the default of what it spoils, with one line naming the
// file, line and entry in *warnings (the first few faults, then one line
// for the rest). *damaged is set when the file could not be read or parsed
// at all; *rewriteDrops when writing the settings would lose something the
// file holds (comments, unknown or wrong entries, its own layout): a rewrite
// keeps the old file aside then. Only a regular file of at most 1 MiB is
// read; anything else is refused unread, without waiting on it.
Settings ReadSettingsFile(const std::string& path, std::vector<std::string>* warnings, bool* damaged,
                          bool* rewriteDrops = nullptr);
// The same for the file's text; `path` only names it in the warnings.
Settings ReadSettingsText(std::string_view text, const std::string& path, std::vector<std::string>* warnings,
                          bool* damaged, bool* rewriteDrops = nullptr);
// The whole file as the game writes it, with its comments.
std::string SettingsFileText(const Settings& settings);
// Writes the file whole through a temporary file renamed over it, so that it
// is never left half written; creates the folder. False, with *error, on failure.
bool WriteSettingsFile(const std::string& path, const Settings& settings, std::string* error);

// A relay's address as the [online] table and --relay take it: HOST or
// HOST:PORT, of the characters an address has, shorter than RELAY_ADDRESS_LENGTH.
bool RelayAddressValid(std::string_view text);

// The button names of the file's [keyboard] table, in reading order.
const char* ButtonSettingName(int button);

// Start-up: finds the folder, reads the file into gSettingsSaved, and puts
// gSettings together with the command line's options. The file's warnings
// wait for ApplySettings, so that a replay refused first is all that is said.
void LoadSettings();
// Hands gSettings to the kit: window mode and scale, volumes, the keys behind
// each button's bit, the pad layouts file, the command line's data folder;
// prints the settings file's warnings the first time. Called before DxLib_Init.
void ApplySettings();
// Once a frame: the settings keys (F5 / F6 music down / up, F7 / F8 effects,
// F9 / F10 window smaller / larger) and a fullscreen switch made with F11 or
// Alt+Enter; each change is put in force and written to the file.
void UpdateSettingKeys();
// Writes gSettingsSaved to the file; a damaged file, or one holding what the
// rewrite would lose, is first kept aside as settings.toml.old. Failures go
// to stderr; the game plays on.
void SaveSettings();
