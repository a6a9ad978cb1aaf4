// A scratch folder for one test, with environment variables pointed into it
// and put back (and the folder removed) when the test ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : root(std::filesystem::temp_directory_path() / ("galvein-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    ~ScratchFolder() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Points the variable at a folder below the scratch folder.
    void Point(const char* variable, const std::string& below) {
        const char* old = std::getenv(variable);
        saved_.emplace_back(variable, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(variable, (root / below).c_str(), 1);
    }

    const std::filesystem::path root;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
