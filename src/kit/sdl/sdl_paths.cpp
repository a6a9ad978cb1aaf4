// Finding data files: beside the working directory first, then beside the
// executable, so the game starts from a desktop launcher too, and last in
// the fallback folder where an installed game keeps its data. A data folder
// set by the player replaces all three.
#include <cstdio>
#include <unistd.h>

#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"

namespace {
char* gBasePath = nullptr;  // folder of the executable, from SDL; owned
bool gBasePathAsked = false;
char gJoined[4096];         // scratch for the joined path, no allocation per load
char gDataFolder[4096];     // "" unless the player chose one
char gFallbackFolder[4096];

int SetFolder(char (&folder)[4096], const char* path) {
    const int length = std::snprintf(folder, sizeof folder, "%s", path ? path : "");
    if (length >= 0 && length < static_cast<int>(sizeof folder)) return 0;
    folder[0] = '\0';
    return -1;
}

const char* BasePath() {
    if (!gBasePathAsked) {
        gBasePath = SDL_GetBasePath();
        gBasePathAsked = true;
    }
    return gBasePath;
}

bool Exists(const char* path) { return access(path, R_OK) == 0; }

// first + second + "/" + path when it exists; without a second part, first +
// path (first is empty, or a folder ending in "/").
const char* FindJoined(const char* first, const char* second, const char* path) {
    const int length = std::snprintf(gJoined, sizeof gJoined, "%s%s%s%s", first, second, *second ? "/" : "", path);
    if (length < 0 || length >= static_cast<int>(sizeof gJoined)) return nullptr;
    return Exists(gJoined) ? gJoined : nullptr;
}

}  // namespace

namespace kit_sdl {

const char* FindDataFile(const char* path) {
    if (!path || !*path) return nullptr;
    if (gDataFolder[0] && path[0] != '/') return FindJoined("", gDataFolder, path);
    if (Exists(path)) return path;
    if (path[0] == '/') return nullptr;
    const char* base = BasePath();
    const char* found = base ? FindJoined(base, "", path) : nullptr;
    if (found || !gFallbackFolder[0]) return found;
    if (gFallbackFolder[0] == '/') return FindJoined("", gFallbackFolder, path);
    return base ? FindJoined(base, gFallbackFolder, path) : nullptr;
}

SDL_RWops* OpenDataFile(const char* path) {
    const char* found = FindDataFile(path);
    return found ? SDL_RWFromFile(found, "rb") : nullptr;
}

void PathsResetSettings() {
    gDataFolder[0] = '\0';
    gFallbackFolder[0] = '\0';
}

void PathsShutdown() {
    SDL_free(gBasePath);
    gBasePath = nullptr;
    gBasePathAsked = false;
}

}  // namespace kit_sdl

int SetDataFolder(const char* folder) { return SetFolder(gDataFolder, folder); }
int SetDataFallbackFolder(const char* folder) { return SetFolder(gFallbackFolder, folder); }
