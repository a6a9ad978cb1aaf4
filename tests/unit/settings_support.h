// Shared set-up of the settings tests: a scratch folder standing for
// $XDG_CONFIG_HOME, the environment put back afterwards, the fake kit and
// the settings globals at their program-start values.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"

class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string File() const;  // settings.toml in the settings folder (not made yet)
    std::string FileText() const;
    void WriteFile(const std::string& text) const;
    // Sets or, with nullptr, unsets a variable until the test ends.
    void SetEnv(const char* name, const char* value);

    std::filesystem::path folder_;  // what XDG_CONFIG_HOME points at

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

// The settings in a readable form, for failure messages.
std::string Describe(const Settings& settings);
