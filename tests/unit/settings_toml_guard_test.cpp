// The settings text as toml++ 3.3 may be handed it: Japanese and Cyrillic in
// comments, strings and quoted keys read; the characters its whitespace test
// cannot answer are refused (or escaped) wherever the parser would test them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "app/settings_toml_guard.h"

#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 1
#define TOML_ASSERT(expr) static_assert(true)  // as the reader has it
#include <toml++/toml.h>

namespace {

// Every other character goes through the library's own whitespace test
// without reaching its unreachable branch: the sanitizer build stops on
// the first one the guard's ranges leave out.
TEST(SettingsTomlGuard, TheLibrarysWhitespaceTestAnswersEveryCharacterTheGuardLetsThrough) {
    int whitespace = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
        if (!TomlCannotTestForWhitespace(c)) whitespace += toml::impl::is_whitespace(c) ? 1 : 0;
    EXPECT_EQ(whitespace, 6 + 20 + 3);  // ASCII's six, the twenty its table lists, U+0085, U+2028 and U+2029
    for (char32_t c : {U'\u00A1', U'\u0414', U'\u0499', U'\u2C5E', U'\u3001', U'\u3041', U'\u3057', U'\uFB26', U'\uFEFE'})
        EXPECT_TRUE(TomlCannotTestForWhitespace(c)) << static_cast<unsigned>(c);
    for (char32_t c : {U'\u00A0', U'\u049A', U'\u3000', U'\u3058', U'\u30AC', U'\u4E00', U'\uFEFF'})
        EXPECT_FALSE(TomlCannotTestForWhitespace(c)) << static_cast<unsigned>(c);
}

// Valid files with such characters where the parser never tests them pass
// unchanged; the one place in a valid file it does test them, the start
// of a multi-line string's text after a line-ending backslash, is escaped.
TEST(SettingsTomlGuard, TextWhereTheParserNeverTestsThemPassesAndAContinuationIsEscaped) {
    struct Case {
        const char* name;
        std::string text;
        std::string safe;  // empty: the text itself
    };
    const Case cases[] = {
        {"the game's own file", SettingsFileText(DefaultSettings()), ""},
        {"comments", "# ガルヴェイン — настройки\n[sound] # 音量 ぁ、。\nmusic = 3 # громко\n", ""},
        {"strings", "a = \"ぁいう Дом\"\nb = 'ぁ、。'\nc = [\"ぁ\",\n  'Д', # ぃ\n]\nd = { e = \"ぇ\", f = 'Ж' }\n", ""},
        {"quoted keys", "[\"ぁ\".'Д']\n\"キー\" = 1\nx.\"ぃ\" = 2\ny = { \"ぅ\" = 3 }\n", ""},
        {"multi-line strings", "a = \"\"\"ぁ\nД\\\\\"\"\"\nb = '''ぁ\\\nД'''\nc = \"\"\"\"ぁ\"\"\"\"\n", ""},
        {"a continuation", "a = \"\"\"x \\\n   ぁい\"\"\"\n", "a = \"\"\"x \\\n   \\u3041い\"\"\"\n"},
        {"a byte order mark", "\xEF\xBB\xBF\"ぁ\" = 1\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string safe;
        TomlUnsafeCharacter at;
        ASSERT_TRUE(TomlSafeText(c.text, &safe, &at)) << at.line << ":" << at.column;
        EXPECT_EQ(safe, c.safe.empty() ? c.text : c.safe);
        EXPECT_TRUE(toml::parse(safe)) << toml::parse(safe).error().description();
    }
    // The escaped continuation reads as the string the file wrote.
    EXPECT_EQ(toml::parse("a = \"\"\"x \\\n   \\u3041い\"\"\"\n")["a"].value_or(std::string()), "x ぁい");
}

// Where the parser tests a character: between tokens, after a value,
// through a word (a number, true, a bare key), quotes inside a word, after
// a table's header, after a backslash in a multi-line string.
TEST(SettingsTomlGuard, ACharacterWhereTheParserWouldTestItIsRefusedWithItsPlace) {
    struct Case {
        std::string text;
        int line, column;
        char32_t codePoint;
    };
    const Case cases[] = {
        {"# my settings\nsound.music = 3Д = true }\n", 2, 16, U'Д'},
        {"ключ = 1\n", 1, 1, U'к'},
        {"[sound]\nmusic = 3 ぁ\n", 2, 11, U'ぁ'},
        {"a = \"x\"ぁ\n", 1, 8, U'ぁ'},
        {"a = 1\"22ぁ\"\n", 1, 9, U'ぁ'},
        {"a = truè\n", 1, 8, U'è'},
        {"[sound]、\n", 1, 8, U'、'},
        {"a = [1, 2]\n[x] \n\"k\" = { v = 1 }ぁ\n", 3, 16, U'ぁ'},
        {"a = \"\"\"x\\Жy\"\"\"\n", 1, 10, U'Ж'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string safe;
        TomlUnsafeCharacter at;
        EXPECT_FALSE(TomlSafeText(c.text, &safe, &at));
        EXPECT_EQ(at.line, c.line);
        EXPECT_EQ(at.column, c.column);
        EXPECT_EQ(at.codePoint, c.codePoint);
    }
}

// The reader takes such a file as damaged, in one line, and uses the defaults.
TEST(SettingsTomlGuard, TheReaderCallsSuchAFileDamagedInOneLine) {
    std::vector<std::string> warnings;
    bool damaged = false, drops = false;
    const Settings read =
        ReadSettingsText("[sound]\nmusic = 3\neffects = 4ぁ\n", "s.toml", &warnings, &damaged, &drops);
    EXPECT_TRUE(SameSettings(read, DefaultSettings()));
    EXPECT_TRUE(damaged);
    EXPECT_TRUE(drops);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "s.toml:3: not a settings file (unexpected character U+3041 at column 12, outside any string or "
              "comment); using the default settings");
}

}  // namespace
