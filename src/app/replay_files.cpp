#include "app/replay_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

const char* const FIGHTER_FILE_NAMES[] = {
    "bakuzan", "ouhan", "chikufuu", "sodame", "souin", "taihou", "haten", "ookama",
    "fusou", "ninja", "souha", "houju", "shima", "asshuku", "boss",
};

bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The dated replays of a folder, oldest first (their names sort by date).
std::vector<std::string> DatedReplays(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsDatedReplayName(name) && it->is_regular_file(error)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The name, or the first of name-2, name-3 ... that is not taken yet.
std::string FreePath(const std::string& folder, const std::string& name) {
    const std::string stem = name.substr(0, name.size() - std::strlen(REPLAY_EXTENSION));
    std::string path = folder + "/" + name;
    std::error_code error;
    for (int n = 2; fs::exists(path, error) && n < 1000; ++n)
        path = folder + "/" + stem + "-" + std::to_string(n) + REPLAY_EXTENSION;
    return path;
}

std::string Reason(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string ReplayFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (Absolute(dataHome)) return std::string(dataHome) + "/galvein/replays";
    const char* home = std::getenv("HOME");
    if (Absolute(home)) return std::string(home) + "/.local/share/galvein/replays";
    return "";
}

const char* FighterFileName(int charId) {
    return charId >= 0 && charId <= CHAR_BOSS ? FIGHTER_FILE_NAMES[charId] : "unknown";
}

std::string ReplayFileName(const ReplayHeader& header, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string(date) + "_" + (header.training == 1 ? "training-" : "") + FighterFileName(header.p1Char) +
           "-vs-" + FighterFileName(header.p2Char) + REPLAY_EXTENSION;
}

bool IsDatedReplayName(const std::string& name) {
    const std::string pattern = "dddd-dd-dd_dd-dd-dd_";
    const std::size_t extension = std::strlen(REPLAY_EXTENSION);
    if (name.size() <= pattern.size() + extension) return false;
    if (name.compare(name.size() - extension, extension, REPLAY_EXTENSION) != 0) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        if (pattern[i] == 'd' ? !digit : name[i] != pattern[i]) return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, std::string* error) {
    if (bytes.empty()) {
        *error = "nothing to write to " + path;
        return false;
    }
    std::error_code made;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, made);
    if (made) {
        *error = "cannot make the folder " + folder.string() + ": " + made.message();
        return false;
    }
    const std::string temporary = path + ".part" + std::to_string(getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        *error = Reason("cannot write", temporary);
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
                   fsync(fileno(file)) == 0;
    if (!written) *error = Reason("cannot write", temporary);
    if (std::fclose(file) != 0 && written) {
        written = false;
        *error = Reason("cannot write", temporary);
    }
    if (!written) {
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = Reason("cannot rename the new file to", path);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void PruneReplays(const std::string& folder, int keep) {
    const std::vector<std::string> names = DatedReplays(folder);
    const int extra = static_cast<int>(names.size()) - keep;
    for (int i = 0; i < extra; ++i) {
        std::error_code error;
        fs::remove(folder + "/" + names[static_cast<std::size_t>(i)], error);
    }
}

std::string NewestReplay(const std::string& folder) {
    const std::vector<std::string> names = DatedReplays(folder);
    return names.empty() ? "" : folder + "/" + names.back();
}

bool ReadReplayFile(const std::string& path, Replay* replay, std::string* why) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        *why = "it is a folder";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *why = std::string("cannot read it: ") + std::strerror(errno);
        return false;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        *why = std::string("cannot read it: ") + std::strerror(errno);
        return false;
    }
    return DecodeReplay(bytes, replay, why);
}

void KeepFinishedReplay() {
    ReplayRecorder& recorder = gReplayRecorder;
    if (recorder.finished == 0) return;
    recorder.finished = 0;
    const Replay& replay = recorder.replay;
    if (replay.header.frames == 0) return;
    const std::string folder = ReplayFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "galvein: the replay is not kept: neither XDG_DATA_HOME nor HOME names a folder\n");
        return;
    }
    std::error_code made;
    fs::create_directories(folder, made);
    const std::string path = FreePath(folder, ReplayFileName(replay.header, std::time(nullptr)));
    std::string error;
    if (!WriteFileAtomically(path, EncodeReplay(replay), &error)) {
        std::fprintf(stderr, "galvein: the replay is not kept: %s\n", error.c_str());
        return;
    }
    PruneReplays(folder, KEPT_REPLAYS);
}
