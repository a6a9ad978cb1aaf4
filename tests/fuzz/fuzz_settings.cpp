// Fuzz target: the settings reader on any text. Whatever the file holds, the
// settings read are possible ones and the warnings a few short lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"

namespace {

bool Within(int value, int low, int high) { return value >= low && value <= high; }

void Check(const Settings& s) {
    if (!Within(s.windowScale, MIN_WINDOW_SCALE, MAX_WINDOW_SCALE) || !Within(s.fullscreen, 0, 1) ||
        !Within(s.musicVolume, 0, MAX_VOLUME) || !Within(s.effectVolume, 0, MAX_VOLUME))
        std::abort();
    bool used[512] = {};
    for (const KeyBinding& binding : s.keys) {
        if (!Within(binding.count, 0, KEYS_PER_PAD_BIT)) std::abort();
        for (int k = 0; k < binding.count; ++k) {
            const int key = binding.keys[k];
            if (!Within(key, 0, 511) || GetKeyNameByCode(key) == nullptr || used[key]) std::abort();  // a key serves one button
            used[key] = true;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> warnings;
    bool damaged = false, rewriteDrops = false;
    const Settings read = ReadSettingsText(text, "fuzz.toml", &warnings, &damaged, &rewriteDrops);
    Check(read);
    if (warnings.size() > 6) std::abort();
    for (const std::string& line : warnings) {
        if (line.size() > 400) std::abort();
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20) std::abort();
    }
    // What the game writes for them reads back the same, without a word.
    // A button that lost all its keys is written without an entry and reads
    // back with its default keys where they are free: after that one
    // rewrite, the file stays as it is.
    bool keyless = false;
    for (const KeyBinding& binding : read.keys) keyless |= binding.count == 0;
    warnings.clear();
    const Settings again = ReadSettingsText(SettingsFileText(read), "fuzz.toml", &warnings, &damaged, &rewriteDrops);
    if (damaged) std::abort();
    if (!keyless && (!SameSettings(read, again) || !warnings.empty() || rewriteDrops)) std::abort();
    const Settings third = ReadSettingsText(SettingsFileText(again), "fuzz.toml", nullptr, &damaged, &rewriteDrops);
    if (!SameSettings(again, third) || damaged || rewriteDrops) std::abort();
    return 0;
}
