/*
 * Test fixture and helpers shared by the settings tests. SetUp gives each test its own scratch
 * folder under the system temporary directory, points XDG_CONFIG_HOME at it, and resets the fake
 * kit, the command line and the settings globals. TearDown restores every variable changed through
 * SetEnv, deletes the folder and resets the globals again. File, FileText and WriteFile all work
 * on galvein/settings.toml inside that folder. Describe renders a Settings value for failure
 * messages.
 */
#include "settings_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kit/fake/fake_kit.h"
#include "app/command_line.h"

void SettingsFolderTest::SetUp() {
    FakeKitReset();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named after the suite and the test, so tests get separate folders. remove_all clears
    // anything left there from an earlier run.
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("galvein-settings-") + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    SetEnv("XDG_CONFIG_HOME", folder_.c_str());
    gCommandLine = CommandLine();
    gSettings = gSettingsSaved = DefaultSettings();
    gSettingsFolder = "";
}

void SettingsFolderTest::TearDown() {
    // Restoring newest first means a variable set twice ends at the value recorded by its first
    // SetEnv, which is the value from before the test.
    for (auto it = savedEnv_.rbegin(); it != savedEnv_.rend(); ++it) {
        if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
        else unsetenv(it->first.c_str());
    }
    std::filesystem::remove_all(folder_);
    gCommandLine = CommandLine();
    gSettings = gSettingsSaved = DefaultSettings();
    gSettingsFolder = "";
}

std::string SettingsFolderTest::File() const { return (folder_ / "galvein" / "settings.toml").string(); }

std::string SettingsFolderTest::FileText() const {
    std::ifstream in(File(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void SettingsFolderTest::WriteFile(const std::string& text) const {
    // SetUp makes only folder_, so the galvein folder is created here before the file is written.
    std::filesystem::create_directories(std::filesystem::path(File()).parent_path());
    std::ofstream(File(), std::ios::binary) << text;
}

void SettingsFolderTest::SetEnv(const char* name, const char* value) {
    const char* old = std::getenv(name);
    savedEnv_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) setenv(name, value, 1);
    else unsetenv(name);
}

std::string Describe(const Settings& s) {
    std::ostringstream out;
    out << "scale " << s.windowScale << ", fullscreen " << s.fullscreen << ", music " << s.musicVolume
        << ", effects " << s.effectVolume << "\n";
    for (int button = 0; button < BUTTON_COUNT; ++button) {
        out << "  " << ButtonSettingName(button) << ":";
        for (int k = 0; k < s.keys[button].count; ++k) {
            // "?" marks a code with no key name.
            const char* name = GetKeyNameByCode(s.keys[button].keys[k]);
            out << " [" << (name ? name : "?") << "]";
        }
        out << "\n";
    }
    return out.str();
}
