// The settings file: TOML read with toml++, written by hand so that the
// file keeps its order and explanations, and the folder it lives in.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "app/online.h"
#include "app/settings.h"
#include "app/settings_toml_guard.h"
#include "services/printable_text.h"
#include "services/regular_file.h"

// The parser reports faults as results rather than exceptions; compiled
// into this file alone. Some of its assertions about where it stands can be
// broken by a file ("[.x]", "[1, }]"): a build without NDEBUG would abort
// on them, where GCC's release build passes over them and the parser then
// reports the fault. Both builds do the latter.
#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 1
#define TOML_ASSERT(expr) static_assert(true)
#include <toml++/toml.h>

namespace {

constexpr std::size_t MAX_SETTINGS_WARNINGS = 5;      // lines a file's faults cost, and one for the rest
constexpr std::size_t SHOWN_NAME_LENGTH = 40;         // characters of a name a message quotes
constexpr std::uint64_t MAX_SETTINGS_FILE_SIZE = 1 << 20;  // the game's own file takes under 2 KiB

struct ButtonInfo {
    const char* name;         // entry of the [keyboard] table
    const char* defaults[2];  // the game's own keys
    const char* comment;      // what the written file says about it
};

// In reading order: up, down, left, right, A, B, C, D, L, R, START, SELECT.
const ButtonInfo kButtonInfo[BUTTON_COUNT] = {
    {"up", {"Up", "Keypad 8"}, nullptr},
    {"down", {"Down", "Keypad 2"}, nullptr},
    {"left", {"Left", "Keypad 4"}, nullptr},
    {"right", {"Right", "Keypad 6"}, nullptr},
    {"shot", {"C", nullptr}, "held: charge shot; confirms in the pause menu"},
    {"special1", {"X", nullptr}, "special attack 1"},
    {"special2", {"Z", nullptr}, "special attack 2"},
    {"super", {"S", nullptr}, "super move"},
    {"l", {"A", nullptr}, "not used in play"},
    {"r", {"D", nullptr}, "not used in play"},
    {"start", {"Space", nullptr}, "start and pause; confirms in menus"},
    {"back", {"Escape", nullptr}, "back and cancel in menus"},
};

bool IsSettingsKey(int key) { return key >= KEY_INPUT_F5 && key <= KEY_INPUT_F11; }

bool HasKey(const KeyBinding& binding, int key) {
    for (int k = 0; k < binding.count; ++k) {
        if (binding.keys[k] == key) return true;
    }
    return false;
}

void RemoveKey(KeyBinding* binding, int key) {
    int kept = 0;
    for (int k = 0; k < binding->count; ++k) {
        if (binding->keys[k] != key) binding->keys[kept++] = binding->keys[k];
    }
    binding->count = kept;
}

// A TOML string: the key names hold no control characters, only \ and ".
std::string Quoted(const char* text) {
    std::string out = "\"";
    for (const char* c = text; *c; ++c) {
        if (*c == '\\' || *c == '"') out += '\\';
        out += *c;
    }
    return out + "\"";
}

// The keys as the file writes them: one name, or a list of names.
std::string KeysText(const KeyBinding& binding) {
    if (binding.count == 1) return Quoted(GetKeyNameByCode(binding.keys[0]));
    std::string out = "[";
    for (int k = 0; k < binding.count; ++k) {
        if (k > 0) out += ", ";
        out += Quoted(GetKeyNameByCode(binding.keys[k]));
    }
    return out + "]";
}

std::string KeyEntry(int button) { return std::string("keyboard.") + kButtonInfo[button].name; }

// One reading of one file: its warnings, and which buttons it names.
struct Reading {
    std::string path;
    std::vector<std::pair<toml::source_index, std::string>> lines;  // line in the file, warning
    bool inFile[BUTTON_COUNT];               // the file gave the button keys, rightly
    toml::source_region where[BUTTON_COUNT];  // the button's entry in the file
};

void Warn(Reading& r, const toml::source_region& where, const std::string& what) {
    r.lines.emplace_back(where.begin.line, r.path + ":" + std::to_string(where.begin.line) + ": " + what);
}

// A name or value from the file as a message quotes it: cut short, and
// with its control characters escaped.
std::string Shown(std::string_view text) { return PrintableText(text, SHOWN_NAME_LENGTH); }

void Unknown(Reading& r, const toml::key& key, const char* table) {
    Warn(r, key.source(), "unknown entry " + std::string(table) + Shown(key.str()) + "; ignored");
}

bool EarlierLine(const std::pair<toml::source_index, std::string>& a,
                 const std::pair<toml::source_index, std::string>& b) {
    return a.first < b.first;
}

// The warnings in the order of the file's lines (tables are read in the
// order of their names), the first few of them and one line for the rest:
// a file of a million wrong entries costs a few lines.
void TakeWarnings(Reading& r, std::vector<std::string>* warnings) {
    std::stable_sort(r.lines.begin(), r.lines.end(), EarlierLine);
    const std::size_t shown = std::min(r.lines.size(), MAX_SETTINGS_WARNINGS);
    for (std::size_t i = 0; i < shown && warnings; ++i) warnings->push_back(std::move(r.lines[i].second));
    const std::size_t more = r.lines.size() - shown;
    if (more > 0 && warnings) {
        warnings->push_back(r.path + ": " + std::to_string(more) + " more warning" + (more == 1 ? "" : "s") +
                            " like these not shown");
    }
    r.lines.clear();
}

void ReadNumber(Reading& r, const toml::node& node, const char* entry, int low, int high, int* value) {
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    const std::string fallback = "; using " + std::to_string(*value);
    const std::optional<int64_t> number = node.value_exact<int64_t>();
    if (!number) {
        Warn(r, node.source(), std::string(entry) + " should be a whole number from " + range + fallback);
    } else if (*number < low || *number > high) {
        Warn(r, node.source(), std::string(entry) + " = " + std::to_string(*number) + " is not within " + range + fallback);
    } else {
        *value = static_cast<int>(*number);
    }
}

void ReadSwitch(Reading& r, const toml::node& node, const char* entry, int* value) {
    const std::optional<bool> flag = node.value_exact<bool>();
    if (flag) {
        *value = *flag ? 1 : 0;
    } else {
        Warn(r, node.source(), std::string(entry) + " should be true or false; using " + (*value ? "true" : "false"));
    }
}

void ReadWindow(Reading& r, const toml::table& table, Settings* s) {
    for (auto&& [key, node] : table) {
        if (key == "scale") {
            ReadNumber(r, node, "window.scale", MIN_WINDOW_SCALE, MAX_WINDOW_SCALE, &s->windowScale);
        } else if (key == "fullscreen") {
            ReadSwitch(r, node, "window.fullscreen", &s->fullscreen);
        } else {
            Unknown(r, key, "window.");
        }
    }
}

void ReadSound(Reading& r, const toml::table& table, Settings* s) {
    for (auto&& [key, node] : table) {
        if (key == "music") {
            ReadNumber(r, node, "sound.music", 0, MAX_VOLUME, &s->musicVolume);
        } else if (key == "effects") {
            ReadNumber(r, node, "sound.effects", 0, MAX_VOLUME, &s->effectVolume);
        } else {
            Unknown(r, key, "sound.");
        }
    }
}

// One name or a list of them; anything wrong leaves the default keys (and
// false).
bool ReadKeys(Reading& r, const toml::node& node, int button, KeyBinding* binding) {
    std::vector<const toml::node*> names;
    if (const toml::array* list = node.as_array()) {
        for (const toml::node& item : *list) names.push_back(&item);
    } else {
        names.push_back(&node);
    }
    const std::string fallback = "; using " + KeysText(*binding);
    if (names.empty()) {
        Warn(r, node.source(), KeyEntry(button) + " names no key" + fallback);
        return false;
    }
    if (names.size() > KEYS_PER_PAD_BIT) {
        Warn(r, node.source(), KeyEntry(button) + " has more than " + std::to_string(KEYS_PER_PAD_BIT) + " keys" + fallback);
        return false;
    }
    KeyBinding read{};
    for (const toml::node* name : names) {
        const std::optional<std::string_view> text = name->value_exact<std::string_view>();
        if (!text) {
            Warn(r, name->source(), KeyEntry(button) + " should be a key name or a list of key names" + fallback);
            return false;
        }
        const int key = GetKeyCodeByName(std::string(*text).c_str());
        if (key < 0) {
            Warn(r, name->source(), KeyEntry(button) + ": no key is called \"" + Shown(*text) + "\"" + fallback);
            return false;
        }
        if (IsSettingsKey(key)) {
            Warn(r, name->source(), KeyEntry(button) + ": " + GetKeyNameByCode(key) + " is a settings key" + fallback);
            return false;
        }
        if (!HasKey(read, key)) read.keys[read.count++] = key;
    }
    *binding = read;
    return true;
}

// A key serves one button. Keys the file names come first, in reading order
// of the buttons; a button at its default keys (not in the file, or wrong
// there) loses a default key the file gave to another button.
void ShareOutKeys(Reading& r, Settings* s) {
    int owner[512] = {};  // 1 + the button that has the key, 0 for none
    for (int pass = 0; pass < 2; ++pass) {
        const bool fromFile = pass == 0;
        for (int button = 0; button < BUTTON_COUNT; ++button) {
            if (r.inFile[button] != fromFile) continue;
            KeyBinding& binding = s->keys[button];
            const KeyBinding mine = binding;
            for (int k = 0; k < mine.count; ++k) {
                const int key = mine.keys[k];
                if (owner[key] == 0) {
                    owner[key] = button + 1;
                    continue;
                }
                RemoveKey(&binding, key);
                const int other = owner[key] - 1;
                const std::string left = binding.count == 0 ? "has no key now" : "keeps " + KeysText(binding);
                if (fromFile) {
                    Warn(r, r.where[button], KeyEntry(button) + ": " + GetKeyNameByCode(key) + " is already the key of " +
                                                 KeyEntry(other) + "; " + KeyEntry(button) + " " + left);
                } else {
                    Warn(r, r.where[other], KeyEntry(other) + " takes " + GetKeyNameByCode(key) + " from " +
                                                KeyEntry(button) + ", which " + left);
                }
            }
        }
    }
}

// A list of relay addresses; anything wrong leaves none at all (a list
// with one dropped would move the others' places, which room codes name).
void ReadRelays(Reading& r, const toml::node& node, Settings* s) {
    const toml::array* list = node.as_array();
    if (list == nullptr) {
        Warn(r, node.source(), "online.relays should be a list of addresses (\"host:port\"); using none");
        return;
    }
    if (list->size() > MAX_SETTINGS_RELAYS) {
        Warn(r, node.source(), "online.relays has more than " + std::to_string(MAX_SETTINGS_RELAYS) + " relays; using none");
        return;
    }
    Settings read = *s;
    read.relayCount = 0;
    for (const toml::node& item : *list) {
        const std::optional<std::string_view> text = item.value_exact<std::string_view>();
        if (!text || !RelayAddressValid(*text)) {
            Warn(r, item.source(), "online.relays: " + (text ? "\"" + Shown(*text) + "\" is not HOST or HOST:PORT" :
                                                         std::string("an entry is not an address")) + "; using none");
            return;
        }
        std::snprintf(read.relays[read.relayCount++], RELAY_ADDRESS_LENGTH, "%.*s", static_cast<int>(text->size()),
                      text->data());
    }
    *s = read;
}

void ReadOnline(Reading& r, const toml::table& table, Settings* s) {
    for (auto&& [key, node] : table) {
        if (key == "relays") ReadRelays(r, node, s);
        else Unknown(r, key, "online.");
    }
}

void ReadKeyboard(Reading& r, const toml::table& table, Settings* s) {
    for (auto&& [key, node] : table) {
        int button = 0;
        while (button < BUTTON_COUNT && key != kButtonInfo[button].name) ++button;
        if (button == BUTTON_COUNT) {
            Unknown(r, key, "keyboard.");
            continue;
        }
        r.where[button] = node.source();
        r.inFile[button] = ReadKeys(r, node, button, &s->keys[button]);
    }
    ShareOutKeys(r, s);
}

// The whole file as text; false, with the reason, when it cannot be read:
// not a regular file (a FIFO or a device is never waited on), or larger
// than any settings file (nothing of it is read then). *missing: there is
// no such file.
bool ReadWholeFile(const std::string& path, std::string* text, std::string* reason, bool* missing) {
    RegularFile file;
    bool read = OpenRegularFile(path, &file, reason, missing);
    if (read && file.size > MAX_SETTINGS_FILE_SIZE) {
        *reason = "larger than " + std::to_string(MAX_SETTINGS_FILE_SIZE / 1024) + " KiB: not a settings file";
        read = false;
    } else if (read) {
        text->resize(static_cast<std::size_t>(file.size));
        read = ReadExactly(file, text->data(), text->size(), reason);
    }
    CloseRegularFile(file);
    const std::string said = "cannot read it: ";  // the warning says "cannot be read" already
    if (!read && reason->compare(0, said.size(), said) == 0) reason->erase(0, said.size());
    return read;
}

std::string FolderIn(const char* variable, const char* below) {
    const char* value = std::getenv(variable);
    if (!value || value[0] != '/') return "";
    return std::string(value) + below;
}

}  // namespace

bool RelayAddressValid(std::string_view text) {
    if (text.empty() || text.size() >= RELAY_ADDRESS_LENGTH) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && std::strchr(".-:[]", c) == nullptr) return false;
    std::string host;
    int port = 0;
    return SplitAddress(std::string(text), &host, &port);
}

const char* ButtonSettingName(int button) {
    return button >= 0 && button < BUTTON_COUNT ? kButtonInfo[button].name : "";
}

Settings DefaultSettings() {
    Settings s{};
    s.windowScale = 1;
    s.fullscreen = 0;
    s.musicVolume = MAX_VOLUME;
    s.effectVolume = MAX_VOLUME;
    for (int button = 0; button < BUTTON_COUNT; ++button) {
        for (const char* name : kButtonInfo[button].defaults) {
            if (name) s.keys[button].keys[s.keys[button].count++] = GetKeyCodeByName(name);
        }
    }
    return s;
}

bool SameSettings(const Settings& a, const Settings& b) {
    if (a.windowScale != b.windowScale || a.fullscreen != b.fullscreen || a.musicVolume != b.musicVolume ||
        a.effectVolume != b.effectVolume) {
        return false;
    }
    for (int button = 0; button < BUTTON_COUNT; ++button) {
        const KeyBinding& x = a.keys[button];
        const KeyBinding& y = b.keys[button];
        if (x.count != y.count) return false;
        for (int k = 0; k < x.count; ++k) {
            if (x.keys[k] != y.keys[k]) return false;
        }
    }
    if (a.relayCount != b.relayCount) return false;
    for (int i = 0; i < a.relayCount; ++i)
        if (std::strcmp(a.relays[i], b.relays[i]) != 0) return false;
    return true;
}

std::string FindSettingsFolder() {
    std::string folder = FolderIn("XDG_CONFIG_HOME", "/galvein");
    if (folder.empty()) folder = FolderIn("HOME", "/.config/galvein");
    return folder;
}

namespace {

std::string NotASettingsFile(std::string_view why) {
    return "not a settings file (" + PrintableText(why, 120) + "); using the default settings";
}

std::string UnexpectedCharacter(const TomlUnsafeCharacter& c) {
    char line[96];
    std::snprintf(line, sizeof line, "unexpected character U+%04X at column %d, outside any string or comment",
                  static_cast<unsigned>(c.codePoint), c.column);
    return line;
}

// A file that cannot be read as settings: its warning, and the defaults.
Settings Damaged(Reading& reading, std::vector<std::string>* warnings, bool* damaged, bool* rewriteDrops) {
    TakeWarnings(reading, warnings);
    if (damaged) *damaged = true;
    if (rewriteDrops) *rewriteDrops = true;
    return DefaultSettings();
}

}  // namespace

Settings ReadSettingsFile(const std::string& path, std::vector<std::string>* warnings, bool* damaged,
                          bool* rewriteDrops) {
    if (damaged) *damaged = false;
    if (rewriteDrops) *rewriteDrops = false;
    std::string text, reason;
    bool missing = false;
    if (!ReadWholeFile(path, &text, &reason, &missing)) {
        if (missing) return DefaultSettings();
        if (warnings) warnings->push_back(path + ": cannot be read (" + reason + "); using the default settings");
        if (damaged) *damaged = true;
        if (rewriteDrops) *rewriteDrops = true;
        return DefaultSettings();
    }
    return ReadSettingsText(text, path, warnings, damaged, rewriteDrops);
}

Settings ReadSettingsText(std::string_view text, const std::string& path, std::vector<std::string>* warnings,
                          bool* damaged, bool* rewriteDrops) {
    Settings s = DefaultSettings();
    if (damaged) *damaged = false;
    if (rewriteDrops) *rewriteDrops = false;
    Reading reading{path, {}, {}, {}};
    // toml++ must not meet a character its whitespace test cannot answer
    // where it would test it (settings_toml_guard.h).
    std::string safe;
    TomlUnsafeCharacter unsafe;
    if (!TomlSafeText(text, &safe, &unsafe)) {
        toml::source_region where;
        where.begin.line = static_cast<toml::source_index>(unsafe.line);
        Warn(reading, where, NotASettingsFile(UnexpectedCharacter(unsafe)));
        return Damaged(reading, warnings, damaged, rewriteDrops);
    }
    toml::parse_result parsed = toml::parse(safe, path);
    if (!parsed) {
        Warn(reading, parsed.error().source(), NotASettingsFile(parsed.error().description()));
        return Damaged(reading, warnings, damaged, rewriteDrops);
    }
    for (auto&& [key, node] : parsed.table()) {
        const toml::table* table = node.as_table();
        const bool known = key == "window" || key == "sound" || key == "keyboard" || key == "online";
        if (!known) {
            Unknown(reading, key, "");
        } else if (!table) {
            Warn(reading, node.source(), std::string(key.str()) + " should be a table ([" + std::string(key.str()) + "]); ignored");
        } else if (key == "window") {
            ReadWindow(reading, *table, &s);
        } else if (key == "sound") {
            ReadSound(reading, *table, &s);
        } else if (key == "online") {
            ReadOnline(reading, *table, &s);
        } else {
            ReadKeyboard(reading, *table, &s);
        }
    }
    TakeWarnings(reading, warnings);
    // The game writes its own text for the settings: anything else in the
    // file (comments, unknown or wrong entries, another layout) is lost in
    // a rewrite unless the file is kept aside first.
    if (rewriteDrops) *rewriteDrops = text != SettingsFileText(s);
    return s;
}

std::string SettingsFileText(const Settings& s) {
    std::ostringstream out;
    out << "# ガルヴェイン settings. The game rewrites this file whenever a setting is changed\n"
           "# in play; edit it while the game is closed. A wrong entry is reported on the\n"
           "# terminal at start-up and its default used instead.\n"
           "\n[window]\n"
        << "scale = " << s.windowScale << "  # window size: " << MIN_WINDOW_SCALE << " to " << MAX_WINDOW_SCALE
        << " times 640 x 480 (F9 / F10)\n"
        << "fullscreen = " << (s.fullscreen ? "true" : "false") << "  # F11 or Alt+Enter\n"
        << "\n[sound]\n"
        << "music = " << s.musicVolume << "  # volume, 0 to " << MAX_VOLUME << " (F5 / F6)\n"
        << "effects = " << s.effectVolume << "  # volume, 0 to " << MAX_VOLUME << " (F7 / F8)\n"
        << "\n# The keys of each button: one key name, or a list of up to " << KEYS_PER_PAD_BIT << ", such as\n"
           "# \"A\" .. \"Z\", \"0\" .. \"9\", \"Space\", \"Return\", \"Tab\", \"Left Shift\", \"Right Ctrl\",\n"
           "# \"Up\", \"Keypad 0\" .. \"Keypad 9\", \"Keypad Enter\", \"F1\" .. \"F4\", \"F12\" (F5 to F11 are\n"
           "# the settings keys). A key serves one button.\n"
           "[keyboard]\n";
    for (int button = 0; button < BUTTON_COUNT; ++button) {
        // An empty list reads as a mistake (the button keeps its default
        // keys), so a button whose keys all went to others is left out:
        // read back, it keeps what of its defaults no other button has.
        if (s.keys[button].count == 0) {
            out << "# " << kButtonInfo[button].name << ": no key of its own\n";
            continue;
        }
        out << kButtonInfo[button].name << " = " << KeysText(s.keys[button]);
        if (kButtonInfo[button].comment) out << "  # " << kButtonInfo[button].comment;
        out << "\n";
    }
    // Written only when set: the file of a player who never used a relay stays as it was.
    if (s.relayCount > 0) {
        out << "\n# The relays that meet players by room code: \"host\" or \"host:port\" (port "
            << NETWORK_RELAY_DEFAULT_PORT << " unless given).\n"
               "# A room code's first character names a relay by its place here: keep the\n"
               "# same list, in the same order, as the players you meet.\n"
               "[online]\nrelays = [";
        for (int i = 0; i < s.relayCount; ++i) out << (i ? ", " : "") << Quoted(s.relays[i]);
        out << "]\n";
    }
    return out.str();
}

bool WriteSettingsFile(const std::string& path, const Settings& s, std::string* error) {
    const std::string text = SettingsFileText(s);

    const std::filesystem::path target(path);
    std::error_code fault;
    std::filesystem::create_directories(target.parent_path(), fault);
    if (fault) {
        *error = "cannot create " + target.parent_path().string() + " (" + fault.message() + ")";
        return false;
    }
    // Beside the file, so that the rename stays on one file system.
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        *error = "cannot write " + temporary + " (" + std::strerror(errno) + ")";
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = "cannot write " + path + " (" + std::strerror(errno) + ")";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
