// The settings file as a hostile or careless hand would leave it: never a
// hang, never a flood of lines, never a surprise in what is kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings.h"
#include "kit/fake/fake_kit.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; if the file cannot be opened, nothing is read and the result is
// empty.
std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is destroyed at the end of the statement, so the file is flushed and closed
// before the test reads it.
void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Joins warnings one per line, for the failure messages.
std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// Each special file must give the default settings, mark the file damaged and give exactly one
// warning saying why; the FIFO and the link to /dev/zero would block or never end if read.
TEST(SettingsFiles, AnythingButASettingsSizedRegularFileIsRefusedUnreadInOneLine) {
    ScratchFolder home("settings-hostile");
    const fs::path folder = home.root;
    ASSERT_EQ(mkfifo((folder / "fifo.toml").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero.toml");
    fs::create_directories(folder / "folder.toml");
    // 2 << 20 is 2 MiB of '#', twice the 1024 KiB limit named in the expected warning.
    Put(folder / "large.toml", "[window]\n" + std::string(2 << 20, '#'));
    struct Case {
        fs::path file;
        const char* says;
    };
    const Case cases[] = {
        {folder / "zero.toml", "cannot be read (it is not a regular file (a character device))"},
        {folder / "fifo.toml", "cannot be read (it is not a regular file (a FIFO))"},
        {folder / "folder.toml", "cannot be read (it is a folder)"},
        {folder / "large.toml", "cannot be read (larger than 1024 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::vector<std::string> warnings;
        bool damaged = false;
        EXPECT_TRUE(SameSettings(ReadSettingsFile(c.file.string(), &warnings, &damaged), DefaultSettings()));
        EXPECT_TRUE(damaged);
        ASSERT_EQ(warnings.size(), 1u) << Lines(warnings);
        EXPECT_NE(warnings[0].find(c.says), std::string::npos) << warnings[0];
    }
}

std::string UnknownEntries(int count) {
    std::string text = "[window]\n";
    for (int i = 0; i < count; ++i) text += "entry" + std::to_string(i) + " = 1\n";
    return text;
}

// Up to five faults each get a line; with six or more, five lines are followed by one that counts
// the rest, so 100000 faults give 5 + 1 lines and "99995 more".
TEST(SettingsFiles, AFileOfManyFaultsCostsFiveLinesAndOneForTheRest) {
    struct Case {
        int faults;
        std::size_t lines;
        const char* last;  // what the last line says
    };
    const Case cases[] = {
        {5, 5, ":6: unknown entry window.entry4; ignored"},
        {6, 6, ": 1 more warning like these not shown"},
        {100000, 6, ": 99995 more warnings like these not shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faults);
        std::vector<std::string> warnings;
        ReadSettingsText(UnknownEntries(c.faults), "many.toml", &warnings, nullptr);
        ASSERT_EQ(warnings.size(), c.lines) << Lines(warnings);
        EXPECT_EQ(warnings[0], "many.toml:2: unknown entry window.entry0; ignored");
        EXPECT_NE(warnings.back().find(c.last), std::string::npos) << warnings.back();
    }
}

// What the file names is quoted short and printable, whatever it holds.
TEST(SettingsFiles, NamesAndValuesAreQuotedShortAndPrintable) {
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // Long names are cut, so each case checks only a prefix; control characters must come out
    // escaped as \xNN or \n.
    const Case cases[] = {
        {"a long entry name", "[window]\n" + std::string(50000, 'z') + " = 1\n", "unknown entry window.zzzz"},
        {"a long table name", "[" + std::string(50000, 't') + "]\n", "unknown entry tttt"},
        {"control characters in a quoted name", "[keyboard]\n\"a\\u001b[31m\\nb\" = \"J\"\n",
         "unknown entry keyboard.a\\x1B[31m\\nb; ignored"},
        {"a long key name", "[keyboard]\nshot = \"" + std::string(50000, 'k') + "\"\n",
         "keyboard.shot: no key is called \"kkkk"},
        {"control characters in a key name", "[keyboard]\nshot = \"\\u001b]0;evil\\u0007\"\n",
         "keyboard.shot: no key is called \"\\x1B]0;evil\\x07\"; using \"C\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> warnings;
        ReadSettingsText(c.text, "s.toml", &warnings, nullptr);
        ASSERT_EQ(warnings.size(), 1u) << Lines(warnings);
        EXPECT_NE(warnings[0].find(c.says), std::string::npos) << warnings[0];
        // Each warning must stay under 160 characters, even for a 50000-character name.
        EXPECT_LT(warnings[0].size(), 160u) << warnings[0];
        // No byte below 0x20 may reach the warning, so a name in the file cannot send escape
        // sequences to a terminal.
        EXPECT_EQ(std::count_if(warnings[0].begin(), warnings[0].end(),
                                [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }),
                  0)
            << warnings[0];
    }
}

// Each empty list gives its own warning naming the default it falls back to, and the whole result
// equals the defaults.
TEST(SettingsFiles, AnEmptyKeyListIsAWarningAndKeepsTheDefaultKeys) {
    std::vector<std::string> warnings;
    const Settings read = ReadSettingsText("[keyboard]\nshot = []\nup = []\n", "s.toml", &warnings, nullptr);
    EXPECT_TRUE(SameSettings(read, DefaultSettings()));
    ASSERT_EQ(warnings.size(), 2u) << Lines(warnings);
    EXPECT_EQ(warnings[0], "s.toml:2: keyboard.shot names no key; using \"C\"");
    EXPECT_EQ(warnings[1], "s.toml:3: keyboard.up names no key; using [\"Up\", \"Keypad 8\"]");
}

// A button whose keys all went to others is written without an entry, and
// reads back as it was, without a word.
TEST(SettingsFiles, AButtonWithoutKeysIsWrittenSoThatItReadsBackTheSame) {
    std::vector<std::string> warnings;
    const Settings shared = ReadSettingsText("[keyboard]\nspecial1 = \"C\"\n", "s.toml", &warnings, nullptr);
    // Giving C to special1 takes it from the shot, which (as the message says) leaves keys[4] with
    // no key.
    ASSERT_EQ(shared.keys[4].count, 0) << "the shot lost C";
    warnings.clear();
    bool rewriteDrops = true;
    // rewriteDrops starts true, so the check below shows the read itself set it to false.
    const Settings read = ReadSettingsText(SettingsFileText(shared), "s.toml", &warnings, nullptr, &rewriteDrops);
    EXPECT_TRUE(SameSettings(read, shared));
    EXPECT_FALSE(rewriteDrops);
    // The one warning left is the same takeover of C, read again from the rewritten file.
    ASSERT_EQ(warnings.size(), 1u) << Lines(warnings);
    EXPECT_NE(warnings[0].find("keyboard.special1 takes C from keyboard.shot, which has no key now"),
              std::string::npos);
}

// A rewrite never loses what the player put in the file: whenever the game's
// own text would leave anything out, the file is first kept as .old.
TEST(SettingsFiles, ARewriteKeepsTheOldFileAsideWheneverItWouldLoseAnything) {
    // The hand-edit case swaps "scale = 2" (9 characters, hence the + 9) for "scale = 3" in the
    // game's own text.
    Settings mine = DefaultSettings();
    mine.windowScale = 2;
    const std::string own = SettingsFileText(mine);
    struct Case {
        const char* name;
        std::string text;
        bool keptAside;
    };
    // Only text the game itself could have written, even with a value changed, is replaced without
    // a copy; everything else would lose something and is kept as .old.
    const Case cases[] = {
        {"the game's own file", own, false},
        {"the game's own file with its value changed by hand",
         own.substr(0, own.find("scale = 2")) + "scale = 3" + own.substr(own.find("scale = 2") + 9), false},
        {"a comment added", own + "# my note\n", true},
        {"an unknown entry", own + "colour = \"blue\"\n", true},
        {"an unknown table", own + "[cheats]\nall = true\n", true},
        {"a mistyped entry", "[window]\nscale = \"2\"\n", true},
        {"a file of the player's own layout", "[sound]\nmusic = 50\n", true},
        {"a damaged file", "[window\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scratch folder for each case, with XDG_CONFIG_HOME pointed into it, so
        // LoadSettings reads only this case's file and the variable is put back when the case
        // ends.
        ScratchFolder home("settings-rewrite");
        home.Point("XDG_CONFIG_HOME", "config");
        const fs::path file = home.root / "config" / "galvein" / "settings.toml";
        fs::create_directories(file.parent_path());
        Put(file, c.text);
        FakeKitReset();
        // stderr is captured to find the "kept as" notice.
        testing::internal::CaptureStderr();
        LoadSettings();
        gSettingsSaved.musicVolume = gSettings.musicVolume = 40;  // as F5 does
        SaveSettings();
        const std::string said = testing::internal::GetCapturedStderr();
        const fs::path old = file.string() + ".old";
        EXPECT_EQ(fs::exists(old), c.keptAside) << said;
        if (c.keptAside) {
            // The .old copy must hold the player's text byte for byte.
            EXPECT_EQ(Text(old), c.text);
            EXPECT_NE(said.find("kept as " + old.string()), std::string::npos) << said;
        }
        // Whether or not a copy was kept, the file afterwards holds exactly the game's text for
        // the saved settings.
        EXPECT_EQ(Text(file), SettingsFileText(gSettingsSaved));
        // Both globals go back to the defaults so the next case and later tests start from them.
        gSettings = gSettingsSaved = DefaultSettings();
    }
}

}  // namespace
