// Finding data files: beside the working directory first, then beside the
// executable, so the game starts from a desktop launcher too.
#include <cstdio>

#include "kit/sdl/sdl_internal.h"

namespace {
char* gBasePath = nullptr;  // folder of the executable, from SDL; owned
bool gBasePathAsked = false;
char gJoined[4096];         // scratch for the joined path, no allocation per load
}  // namespace

namespace kit_sdl {

SDL_RWops* OpenDataFile(const char* path) {
    if (!path || !*path) return nullptr;
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file || path[0] == '/') return file;
    if (!gBasePathAsked) {
        gBasePath = SDL_GetBasePath();
        gBasePathAsked = true;
    }
    if (!gBasePath) return nullptr;
    const int length = std::snprintf(gJoined, sizeof gJoined, "%s%s", gBasePath, path);
    if (length < 0 || length >= static_cast<int>(sizeof gJoined)) return nullptr;
    return SDL_RWFromFile(gJoined, "rb");
}

void PathsShutdown() {
    SDL_free(gBasePath);
    gBasePath = nullptr;
    gBasePathAsked = false;
}

}  // namespace kit_sdl
