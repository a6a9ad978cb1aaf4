// The settings file: what it reads, every way it can be wrong, what it
// writes, and where it lives.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "settings_support.h"
#include "app/settings.h"

namespace {

using SettingsFileTest = SettingsFolderTest;

// Looks a key's code up by its name, so a test can spell a binding the way the settings file does.
int Key(const char* name) { return GetKeyCodeByName(name); }

// Builds a binding from names in the order given, and each name's code takes the next slot.
// Bindings here have up to four names, the most a button may have according to the bad-case table.
KeyBinding Keys(std::initializer_list<const char*> names) {
    KeyBinding binding{};
    for (const char* name : names) binding.keys[binding.count++] = Key(name);
    return binding;
}

// Indices into Settings::keys. They follow the order of the written file: up is 0, shot the fifth
// entry (4), special1 and special2 the next two, and start the eleventh (10).
constexpr int kShot = 4, kSpecial1 = 5, kSpecial2 = 6, kUp = 0, kStart = 10;

// Round trip for both the defaults and a setting with every part changed. Each is written, then
// read back, and must come back equal, with no warnings and not damaged.
TEST_F(SettingsFileTest, WhatIsWrittenReadsBackTheSame) {
    Settings changed = DefaultSettings();
    changed.windowScale = 3;
    changed.fullscreen = 1;
    changed.musicVolume = 0;
    changed.effectVolume = 70;
    changed.keys[kUp] = Keys({"W", "Up", "Keypad 8", "I"});
    changed.keys[kShot] = Keys({"J"});
    changed.keys[kSpecial1] = Keys({"\\"});  // a name that needs escaping in TOML
    changed.keys[kStart] = Keys({"Return"});
    changed.relayCount = 2;
    std::snprintf(changed.relays[0], RELAY_ADDRESS_LENGTH, "relay.example.net");
    // A bracketed address with a port, beside the plain host name above, so both address forms
    // must survive the round trip.
    std::snprintf(changed.relays[1], RELAY_ADDRESS_LENGTH, "[2001:db8::1]:7471");
    for (const Settings& settings : {DefaultSettings(), changed}) {
        std::string error;
        ASSERT_TRUE(WriteSettingsFile(File(), settings, &error)) << error;
        std::vector<std::string> warnings;
        // Starts true, so the check below proves the reader clears the flag rather than leaving it
        // untouched.
        bool damaged = true;
        const Settings read = ReadSettingsFile(File(), &warnings, &damaged);
        EXPECT_TRUE(SameSettings(read, settings)) << Describe(read) << "\nwritten:\n" << FileText();
        // The streamed warnings[0] is only evaluated when the expectation fails, which is when the
        // list is not empty.
        EXPECT_TRUE(warnings.empty()) << warnings[0];
        EXPECT_FALSE(damaged);
    }
}

// Each button with two default keys is written as a list; each with one key is written as a single
// quoted name.
TEST_F(SettingsFileTest, TheWrittenFileNamesTheGamesOwnKeysInReadingOrder) {
    std::string error;
    ASSERT_TRUE(WriteSettingsFile(File(), DefaultSettings(), &error)) << error;
    const std::string text = FileText();
    const char* const lines[] = {
        "scale = 1", "fullscreen = false", "music = 100", "effects = 100",
        "up = [\"Up\", \"Keypad 8\"]", "down = [\"Down\", \"Keypad 2\"]", "left = [\"Left\", \"Keypad 4\"]",
        "right = [\"Right\", \"Keypad 6\"]", "shot = \"C\"", "special1 = \"X\"", "special2 = \"Z\"",
        "super = \"S\"", "l = \"A\"", "r = \"D\"", "start = \"Space\"", "back = \"Escape\"",
    };
    // Each line is searched for with a newline in front, from just past the previous match. So
    // every line must start a line of the file and come after the one before it. For example, if
    // "scale = 1" follows a newline at offset 10, the search for "fullscreen = false" starts at
    // 11.
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = text.find(std::string("\n") + line, at);
        ASSERT_NE(found, std::string::npos) << line << " missing or out of order in:\n" << text;
        at = found + 1;
    }
}

// A file that is wrong in some way: what the game makes of it, and the one
// line per fault that says where.
struct BadCase {
    // Shown by SCOPED_TRACE, so a failure names its case.
    const char* name;
    const char* text;                  // nullptr: no file at all
    void (*expect)(Settings&);         // the defaults, changed by what the file gets right
    // Matched as substrings, so a case only needs its distinctive part. For example, the "too
    // large a window" case checks just ":2: window.scale = 9".
    std::vector<std::string> warnings; // each: "file:LINE: ..." containing this text
    // True only for files the reader cannot parse at all. Files that parse but hold wrong entries
    // set it false.
    bool damaged;
};

// Expectation for cases whose file changes nothing: the result must equal the defaults.
void Nothing(Settings&) {}

const BadCase kBadCases[] = {
    {"missing file", nullptr, Nothing, {}, false},
    {"empty file", "", Nothing, {}, false},
    {"only comments", "# nothing set\n\n", Nothing, {}, false},
    {"wrong types",
     "[window]\nscale = \"big\"\nfullscreen = 1\n[sound]\nmusic = 50.0\neffects = 30\n",
     [](Settings& s) { s.effectVolume = 30; },
     {":2: window.scale should be a whole number", ":3: window.fullscreen should be true or false",
      ":5: sound.music should be a whole number"},
     false},
    {"out of range",
     "[window]\nscale = 0\nfullscreen = true\n[sound]\nmusic = 101\neffects = -1\n",
     [](Settings& s) { s.fullscreen = 1; },
     {":2: window.scale = 0 is not within 1 to 8; using 1", ":5: sound.music = 101 is not within 0 to 100; using 100",
      ":6: sound.effects = -1 is not within 0 to 100"},
     false},
    {"too large a window", "[window]\nscale = 9\n", Nothing, {":2: window.scale = 9"}, false},
    {"unknown entries",
     "volume = 3\n[window]\nzoom = 2\nscale = 2\n[keyboard]\njump = \"J\"\n[cheats]\nall = true\n",
     [](Settings& s) { s.windowScale = 2; },
     {":1: unknown entry volume; ignored", ":3: unknown entry window.zoom", ":6: unknown entry keyboard.jump",
      ":7: unknown entry cheats"},
     false},
    {"a table given as a value", "sound = 50\n[window]\nscale = 2\n", [](Settings& s) { s.windowScale = 2; },
     {":1: sound should be a table"}, false},
    {"a key that does not exist", "[keyboard]\nshot = \"Foo\"\nspecial1 = \"J\"\n",
     [](Settings& s) { s.keys[kSpecial1] = Keys({"J"}); },
     {":2: keyboard.shot: no key is called \"Foo\"; using \"C\""}, false},
    {"one bad key spoils its whole list", "[keyboard]\nup = [\"W\", \"Nope\"]\n", Nothing,
     {":2: keyboard.up: no key is called \"Nope\"; using [\"Up\", \"Keypad 8\"]"}, false},
    {"a key list with a number in it", "[keyboard]\nup = [\"W\",\n  7]\n", Nothing,
     {":3: keyboard.up should be a key name or a list of key names"}, false},
    {"too many keys", "[keyboard]\nup = [\"W\", \"I\", \"Up\", \"Keypad 8\", \"Home\"]\n", Nothing,
     {":2: keyboard.up has more than 4 keys"}, false},
    {"a settings key", "[keyboard]\nstart = \"F6\"\n", Nothing, {":2: keyboard.start: F6 is a settings key"}, false},
    {"names in any case, repeats once", "[keyboard]\nup = [\"w\", \"UP\", \"W\"]\nback = \"escape\"\n",
     [](Settings& s) { s.keys[kUp] = Keys({"W", "Up"}); }, {}, false},
    {"two buttons of the file on one key: the first keeps it", "[keyboard]\nshot = \"X\"\nspecial1 = \"X\"\n",
     [](Settings& s) {
         // Both entries ask for X, X being special1's default. The earlier entry in the file keeps
         // it, and special1 is left with no key rather than its default.
         s.keys[kShot] = Keys({"X"});
         // An empty binding: count is zero.
         s.keys[kSpecial1] = KeyBinding{};
     },
     {":3: keyboard.special1: X is already the key of keyboard.shot; keyboard.special1 has no key now"}, false},
    {"the file's key wins over another button's default", "[keyboard]\nspecial1 = \"C\"\n",
     [](Settings& s) {
         // C is shot's default, and shot is not named in the file, so special1 takes C and shot
         // ends with no key.
         s.keys[kSpecial1] = Keys({"C"});
         s.keys[kShot] = KeyBinding{};
     },
     {":2: keyboard.special1 takes C from keyboard.shot, which has no key now"}, false},
    {"a wrong entry is at its defaults, so it yields its key", "[keyboard]\nshot = \"Foo\"\nspecial1 = \"C\"\n",
     [](Settings& s) {
         // The wrong shot entry falls back to its default C, and that default then yields to
         // special1's explicit C, as in the case above.
         s.keys[kSpecial1] = Keys({"C"});
         s.keys[kShot] = KeyBinding{};
     },
     {":2: keyboard.shot: no key is called \"Foo\"", ":3: keyboard.special1 takes C from keyboard.shot"}, false},
    {"a shared key leaves the other keys of the list", "[keyboard]\nshot = [\"Keypad 8\", \"C\"]\n",
     [](Settings& s) {
         // Keypad 8 is one of up's defaults. Up loses only that key and keeps its other default,
         // "Up".
         s.keys[kShot] = Keys({"Keypad 8", "C"});
         s.keys[kUp] = Keys({"Up"});
     },
     {":2: keyboard.shot takes Keypad 8 from keyboard.up, which keeps \"Up\""}, false},
    {"relays in the order given", "[online]\nrelays = [\"a.example\", \"127.0.0.2:7000\"]\n",
     [](Settings& s) {
         // Relays keep the order the file lists them in.
         s.relayCount = 2;
         std::snprintf(s.relays[0], RELAY_ADDRESS_LENGTH, "a.example");
         std::snprintf(s.relays[1], RELAY_ADDRESS_LENGTH, "127.0.0.2:7000");
     },
     {}, false},
    {"one wrong relay leaves none (the others' places would move)",
     "[online]\nrelays = [\"a.example\", \"b.example:99999\"]\nwho = 1\n", Nothing,
     {":2: online.relays: \"b.example:99999\" is not HOST or HOST:PORT; using none", ":3: unknown entry online.who"},
     false},
    {"relays given as one text, or as too many", "[online]\nrelays = \"a.example\"\n", Nothing,
     {":2: online.relays should be a list of addresses"}, false},
    {"nine relays", "[online]\nrelays = [\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\"]\n", Nothing,
     {":2: online.relays has more than 8 relays"}, false},
    {"a relay with a space in it", "[online]\nrelays = [\"a example\"]\n", Nothing,
     {":2: online.relays: \"a example\" is not HOST or HOST:PORT"}, false},
    {"damaged: not TOML", "[window\nscale = 2\n", Nothing, {":1: not a settings file"}, true},
    {"damaged: not text", "\x89PNG\r\n\x1a\n\x01\x02\xff\xfe", Nothing, {":1: not a settings file"}, true},
    {"damaged: cut short", "[sound]\nmusic = 5\neffects = ", Nothing, {":3: not a settings file"}, true},
};

// Each case removes the file first, so a previous case's file cannot remain. ASSERT_EQ returns
// from the whole test body, so a wrong warning count also skips the cases after it.
TEST_F(SettingsFileTest, EachFaultFallsBackToItsDefaultWithOneLineSayingWhere) {
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(File());
        if (c.text) WriteFile(c.text);
        std::vector<std::string> warnings;
        // Preset to the opposite of the expected value, so the check proves the reader set the
        // flag.
        bool damaged = !c.damaged;
        const Settings read = ReadSettingsFile(File(), &warnings, &damaged);
        Settings expected = DefaultSettings();
        c.expect(expected);
        EXPECT_TRUE(SameSettings(read, expected)) << Describe(read) << "expected:\n" << Describe(expected);
        EXPECT_EQ(damaged, c.damaged);
        ASSERT_EQ(warnings.size(), c.warnings.size()) << (warnings.empty() ? "" : warnings[0]);
        for (size_t i = 0; i < warnings.size(); ++i) {
            // rfind with position 0 is a starts-with test: each warning must begin with the file's
            // path and a colon.
            EXPECT_EQ(warnings[i].rfind(File() + ":", 0), 0u) << warnings[i];
            EXPECT_NE(warnings[i].find(c.warnings[i]), std::string::npos) << warnings[i];
            // Each warning must be a single line.
            EXPECT_EQ(warnings[i].find('\n'), std::string::npos) << warnings[i];
        }
    }
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadGivesTheDefaultsAndSaysWhy) {
    // Reading a directory cannot succeed. It must give the defaults, a damaged flag and exactly
    // one warning with this exact text.
    std::filesystem::create_directories(File());  // a folder where the file should be
    std::vector<std::string> warnings;
    bool damaged = false;
    EXPECT_TRUE(SameSettings(ReadSettingsFile(File(), &warnings, &damaged), DefaultSettings()));
    EXPECT_TRUE(damaged);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], File() + ": cannot be read (it is a folder); using the default settings");
}

TEST_F(SettingsFileTest, WritingCreatesTheFolderReplacesTheFileWholeAndLeavesNothingElse) {
    // SetUp makes only folder_, so the galvein folder does not exist yet. The first write must
    // create it.
    ASSERT_FALSE(std::filesystem::exists(std::filesystem::path(File()).parent_path()));
    std::string error;
    Settings settings = DefaultSettings();
    ASSERT_TRUE(WriteSettingsFile(File(), settings, &error)) << error;
    settings.musicVolume = 40;
    ASSERT_TRUE(WriteSettingsFile(File(), settings, &error)) << error;
    // Warnings and damaged may both be passed as nullptr.
    EXPECT_EQ(ReadSettingsFile(File(), nullptr, nullptr).musicVolume, 40);
    int files = 0;
    // Only settings.toml may remain. The second write must replace the file whole and leave no
    // temporary or backup file beside it.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(File()).parent_path())) {
        EXPECT_EQ(entry.path().filename(), "settings.toml") << "left behind: " << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsFileTest, AWriteThatCannotHappenSaysWhyAndKeepsTheOldFile) {
    std::string error;
    ASSERT_TRUE(WriteSettingsFile(File(), DefaultSettings(), &error));
    const std::string before = FileText();
    // A file where the folder should be.
    const std::string blocked = (folder_ / "blocked" / "galvein" / "settings.toml").string();
    // The galvein component is an ordinary file, so the folder cannot be created. The error must
    // name that component.
    std::filesystem::create_directories(folder_ / "blocked");
    std::ofstream(folder_ / "blocked" / "galvein") << "not a folder";
    EXPECT_FALSE(WriteSettingsFile(blocked, DefaultSettings(), &error));
    EXPECT_NE(error.find("galvein"), std::string::npos) << error;
    // A folder where the file should be: the rename fails, the temporary goes.
    const std::string occupied = (folder_ / "occupied" / "settings.toml").string();
    // settings.toml is a folder with something inside it, so moving the finished file into place
    // fails. No regular file, temporary or otherwise, may stay in "occupied".
    std::filesystem::create_directories(std::filesystem::path(occupied) / "inside");
    EXPECT_FALSE(WriteSettingsFile(occupied, DefaultSettings(), &error));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "occupied")) files += entry.is_regular_file();
    EXPECT_EQ(files, 0) << "a temporary file was left behind";
    // The failed writes went to other paths, so the first file's bytes are untouched.
    EXPECT_EQ(FileText(), before);
}

TEST_F(SettingsFileTest, TheFolderComesFromXdgConfigHomeThenHome) {
    struct Case {
        const char* xdg;   // nullptr: unset
        const char* home;  // nullptr: unset
        const char* folder;
    };
    const Case cases[] = {
        {"/cfg", "/home/p", "/cfg/galvein"},
        {nullptr, "/home/p", "/home/p/.config/galvein"},
        {"", "/home/p", "/home/p/.config/galvein"},          // empty counts as unset
        {"relative/cfg", "/home/p", "/home/p/.config/galvein"},  // only absolute paths count
        {"/cfg", nullptr, "/cfg/galvein"},
        {nullptr, nullptr, ""},                              // nowhere: nothing read or written
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        // SetEnv records each variable's earlier value, so TearDown can restore it after all the
        // cases.
        SetEnv("XDG_CONFIG_HOME", c.xdg);
        SetEnv("HOME", c.home);
        // An empty folder means no settings folder was found.
        EXPECT_EQ(FindSettingsFolder(), c.folder) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
