/*
 * Keeps finished recordings on disk and reads them back. The folder comes from the environment,
 * and each file is named by local time and fighters. A write goes first to a synced temporary file
 * beside the target, which is then renamed over the path or placed under the first free numbered
 * name without replacing anything. KeepFinishedReplay ties these together for gReplayRecorder:
 * encode, write under a new name, then prune the oldest dated files. ReadReplayFile checks size,
 * then magic, before anything is decoded.
 */
#include "app/replay_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "services/regular_file.h"

namespace fs = std::filesystem;

namespace {

// The plain name counts as the first try, so at most 999 names are tried.
constexpr int MAX_NAME_TRIES = 999;  // name, name-2 ... name-999

// Indexed by charId, so the order must follow the character ids up to CHAR_BOSS.
const char* const FIGHTER_FILE_NAMES[] = {
    "bakuzan", "ouhan", "chikufuu", "sodame", "souin", "taihou", "haten", "ookama",
    "fusou", "ninja", "souha", "houju", "shima", "asshuku", "boss",
};

// An unset variable (null) or a relative path gives false, so the caller falls back.
bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The dated replays of a folder, oldest first (their names sort by date).
std::vector<std::string> DatedReplays(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The shared error_code ends the loop at the first failure, including one from
    // is_regular_file, and returns the names gathered so far; a missing folder gives an empty
    // list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsDatedReplayName(name) && it->is_regular_file(error)) names.push_back(name);
    }
    // A plain string sort is a date sort because the names open with fixed-width, zero-padded
    // fields. Within one second the rest of the name decides, and "x-2.replay" sorts before
    // "x.replay" because '-' comes before '.'.
    std::sort(names.begin(), names.end());
    return names;
}

// Reads errno, so call it right after the failing call, before anything else can change errno.
std::string Reason(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Writes the bytes to a new temporary file beside `path` (so that a rename
// stays on one file system), synced to the disk. False, with one line in
// *error, on any failure (the temporary file is removed), and for no bytes
// at all: a file is never emptied. Creates the folders.
bool WriteTemporaryFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string* temporary,
                        std::string* error) {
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
    // mkstemp fills in the trailing XXXXXX and creates the file exclusively with mode 0600, hence
    // the fchmod to 0644 below.
    std::string pattern = path + ".partXXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        *error = Reason("cannot write", pattern);
        return false;
    }
    *temporary = pattern;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        // A write interrupted by a signal is retried. A zero-byte write breaks out rather than
        // spinning, and the size check below then fails.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    // Short-circuits, so fchmod and fsync run only once every byte is written. The fsync puts the
    // data on disk before the rename makes the file visible.
    bool written = done == bytes.size() && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    if (!written) *error = Reason("cannot write", *temporary);
    // A close failure is reported only when everything before it succeeded, so the first error
    // stays in *error.
    if (close(fd) != 0 && written) {
        written = false;
        *error = Reason("cannot write", *temporary);
    }
    if (!written) std::remove(temporary->c_str());
    return written;
}

// Gives the temporary file the name unless some file has it already
// (errno EEXIST then): a rename that never replaces, or, where the file
// system cannot do that, a hard link (the caller removes the temporary).
bool PlaceWithoutReplacing(const std::string& temporary, const std::string& path) {
    // RENAME_NOREPLACE fails with EEXIST when the name is taken. EINVAL or ENOSYS mean the file
    // system or kernel lacks it, and only then is link tried; link also fails with EEXIST on a
    // taken name.
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    return link(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

std::string ReplayFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // For example, XDG_DATA_HOME=/data gives /data/galvein/replays.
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
    // Gives 19 characters such as "2025-06-01_18-30-05", well within the 32-byte buffer.
    std::strftime(date, sizeof date, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string(date) + "_" + (header.training == 1 ? "training-" : "") + FighterFileName(header.p1Char) +
           "-vs-" + FighterFileName(header.p2Char) + REPLAY_EXTENSION;
}

bool IsDatedReplayName(const std::string& name) {
    // 20 characters. The name must be longer than this plus the extension, so at least one
    // character lies between them; only digit positions and separators are checked.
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
    std::string temporary;
    if (!WriteTemporaryFile(path, bytes, &temporary, error)) return false;
    // On POSIX this replaces an existing file in one step, so readers see the old file or the new
    // one.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = Reason("cannot rename the new file to", path);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool WriteNewFile(const std::string& folder, const std::string& name, const std::vector<unsigned char>& bytes,
                  std::string* path, std::string* error) {
    std::string temporary;
    if (!WriteTemporaryFile(folder + "/" + name, bytes, &temporary, error)) return false;
    const std::size_t dot = name.rfind('.');
    // With no dot the stem is the whole name and the extension is empty; "a.replay" gives
    // "a-2.replay", "a-3.replay" and so on.
    const std::string stem = name.substr(0, dot), extension = dot == std::string::npos ? "" : name.substr(dot);
    bool placed = false;
    for (int n = 1; n <= MAX_NAME_TRIES && !placed; ++n) {
        *path = folder + "/" + (n == 1 ? name : stem + "-" + std::to_string(n) + extension);
        if (PlaceWithoutReplacing(temporary, *path)) {
            placed = true;
        } else if (errno != EEXIST) {
            *error = Reason("cannot write", *path);
            break;
        } else if (n == MAX_NAME_TRIES) {
            *error = "cannot write " + name + ": " + std::to_string(MAX_NAME_TRIES) + " files of that name are there";
        }
    }
    std::remove(temporary.c_str());  // placed by a link, or not placed at all
    return placed;
}

void PruneReplays(const std::string& folder, int keep) {
    const std::vector<std::string> names = DatedReplays(folder);
    // Only dated names count, so other files in the folder are never removed; a zero or negative
    // extra deletes nothing, and removal errors are ignored.
    const int extra = static_cast<int>(names.size()) - keep;
    for (int i = 0; i < extra; ++i) {
        std::error_code error;
        fs::remove(folder + "/" + names[static_cast<std::size_t>(i)], error);
    }
}

std::string NewestReplay(const std::string& folder) {
    const std::vector<std::string> names = DatedReplays(folder);
    // back() is the newest because DatedReplays sorts oldest first.
    return names.empty() ? "" : folder + "/" + names.back();
}

// The size first, so nothing is read of a file no replay can be; then the
// magic, so a file of something else is read no further; then the rest.
bool ReadReplayFile(const std::string& path, Replay* replay, std::string* why) {
    RegularFile file;
    if (!OpenRegularFile(path, &file, why)) return false;
    std::vector<unsigned char> bytes;
    bool read = false;
    if (file.size == 0) {
        *why = "the file is empty";
    } else if (file.size > MaxReplayFileSize()) {
        *why = "too large to be a replay of this game (" + std::to_string(file.size) + " bytes; the longest takes " +
               std::to_string(MaxReplayFileSize()) + ")";
    } else {
        unsigned char magic[REPLAY_MAGIC_SIZE] = {};
        // A file shorter than the magic hands HasReplayMagic only the bytes it has.
        const std::size_t start = std::min<std::size_t>(file.size, sizeof magic);
        if (ReadExactly(file, magic, start, why)) {
            if (HasReplayMagic(magic, start)) {
                bytes.assign(magic, magic + start);
                // The magic bytes stay at the front, and the rest of the file is read in after
                // them.
                bytes.resize(static_cast<std::size_t>(file.size));
                read = ReadExactly(file, bytes.data() + start, bytes.size() - start, why);
            } else {
                *why = "not a replay of this game";
            }
        }
    }
    CloseRegularFile(file);
    // The file is closed on every path before decoding; DecodeReplay runs only when the whole file
    // was read.
    return read && DecodeReplay(bytes, replay, why);
}

void KeepFinishedReplay() {
    ReplayRecorder& recorder = gReplayRecorder;
    if (recorder.finished == 0) return;
    // Cleared before any write is tried, so one recording is written at most once, even when the
    // write fails.
    recorder.finished = 0;
    const Replay& replay = recorder.replay;
    // A recording with no frames is dropped without a word.
    if (replay.header.frames == 0) return;
    const std::string folder = ReplayFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "galvein: the replay is not kept: neither XDG_DATA_HOME nor HOME names a folder\n");
        return;
    }
    std::string path, error;
    // EncodeReplay gives no bytes when zlib fails, and WriteTemporaryFile then refuses with
    // "nothing to write".
    if (!WriteNewFile(folder, ReplayFileName(replay.header, std::time(nullptr)), EncodeReplay(replay), &path,
                      &error)) {
        std::fprintf(stderr, "galvein: the replay is not kept: %s\n", error.c_str());
        return;
    }
    // Pruning happens only after a successful write, so a failed write never costs an older
    // replay.
    PruneReplays(folder, KEPT_REPLAYS);
}
