// Writes the seed corpora that are made from the game itself rather than
// kept as files: real replays (their format changes with the bout record)
// and the settings file as the game writes it.
//   fuzz_seeds FOLDER     writes FOLDER/replay/ and FOLDER/settings/
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/settings.h"
#include "kit/kit.h"
#include "small_replay.h"

namespace fs = std::filesystem;

namespace {

bool Put(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

bool PutBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
    return Put(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder / "replay");
    fs::create_directories(folder / "settings");
    bool ok = true;
    // A few seconds of bout (the fade in and the countdown), a longer one on
    // another stage with other fighters, and one against the boss.
    ok &= PutBytes(folder / "replay" / "short.replay", RecordSmallReplay(90));
    ok &= PutBytes(folder / "replay" / "fight.replay", RecordSmallReplay(900, 10, 13, 6));
    ok &= PutBytes(folder / "replay" / "boss.replay", RecordSmallReplay(400, 3, 14, 0));
    Settings changed = DefaultSettings();
    changed.windowScale = 3;
    changed.musicVolume = 40;
    changed.keys[4] = {2, {GetKeyCodeByName("J"), GetKeyCodeByName("Left Shift")}};
    ok &= Put(folder / "settings" / "defaults.toml", SettingsFileText(DefaultSettings()));
    ok &= Put(folder / "settings" / "changed.toml", SettingsFileText(changed));
    if (!ok) std::fprintf(stderr, "fuzz_seeds: cannot write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
