// Text: a Japanese-capable font found through fontconfig, rendered with
// SDL_ttf, each distinct string kept as a texture so that a line drawn every
// frame is rendered once.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"

using namespace kit_sdl;

namespace {

constexpr int kDefaultFontSize = 15;
constexpr int kMaxFontSizes = 8;     // sizes opened at once (the game uses one)
constexpr int kTextCacheSize = 256;  // rendered strings kept
constexpr int kEdgeOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // outline: text shifted by one pixel

struct OpenFont {
    int size = 0;
    TTF_Font* font = nullptr;
};

struct CachedText {
    std::string text;
    Uint32 hash = 0;
    int size = 0;
    unsigned int color = 0;
    SDL_Texture* texture = nullptr;  // null: empty slot
    int w = 0, h = 0;
    Uint64 lastUse = 0;              // for evicting the least recently drawn
};

bool gTtfStarted = false;
bool gFontconfigStarted = false;
char gFontFile[1024] = "";
int gFontFace = 0;                   // face index inside a collection (.ttc)
int gFontSize = kDefaultFontSize;
OpenFont gFonts[kMaxFontSizes];
CachedText gCache[kTextCacheSize];
Uint64 gUseClock = 0;

// Fontconfig's best match for a pattern; when `family` is given, only a
// font of that family counts.
bool MatchFont(const char* pattern, const char* family) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!wanted) return false;
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    if (!found) return false;
    bool ok = !family;
    FcChar8* name = nullptr;
    for (int i = 0; !ok && FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        ok = SDL_strcasecmp(reinterpret_cast<const char*>(name), family) == 0;
    }
    FcChar8* file = nullptr;
    ok = ok && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) {
        std::snprintf(gFontFile, sizeof gFontFile, "%s", reinterpret_cast<const char*>(file));
        if (FcPatternGetInteger(found, FC_INDEX, 0, &gFontFace) != FcResultMatch) gFontFace = 0;
    }
    FcPatternDestroy(found);
    return ok;
}

TTF_Font* FontOfSize(int size) {
    for (OpenFont& f : gFonts) {
        if (f.font && f.size == size) return f.font;
    }
    for (OpenFont& f : gFonts) {
        if (f.font) continue;
        f.font = TTF_OpenFontIndex(gFontFile, size, gFontFace);
        f.size = size;
        return f.font;
    }
    return nullptr;
}

Uint32 HashText(const char* text) {
    Uint32 hash = 2166136261u;  // FNV-1a
    for (const char* c = text; *c; ++c) hash = (hash ^ static_cast<Uint8>(*c)) * 16777619u;
    return hash;
}

// Renders a string into the least recently used slot; null when nothing
// can be drawn (no font, empty text).
CachedText* RenderIntoCache(const char* text, Uint32 hash, unsigned int color) {
    TTF_Font* font = FontOfSize(gFontSize);
    if (!font) return nullptr;
    const SDL_Color fg{static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                       static_cast<Uint8>(color), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, fg);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(gVideo.renderer, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    CachedText* slot = &gCache[0];
    for (CachedText& entry : gCache) {
        if (entry.lastUse < slot->lastUse) slot = &entry;
    }
    if (slot->texture) SDL_DestroyTexture(slot->texture);
    slot->text = text;
    slot->hash = hash;
    slot->size = gFontSize;
    slot->color = color;
    slot->texture = texture;
    slot->w = w;
    slot->h = h;
    return slot;
}

CachedText* FindOrRender(const char* text, unsigned int color) {
    const Uint32 hash = HashText(text);
    CachedText* hit = nullptr;
    for (CachedText& entry : gCache) {
        if (entry.texture && entry.hash == hash && entry.size == gFontSize && entry.color == color &&
            std::strcmp(entry.text.c_str(), text) == 0) {
            hit = &entry;
            break;
        }
    }
    if (!hit) hit = RenderIntoCache(text, hash, color);
    if (hit) hit->lastUse = ++gUseClock;
    return hit;
}

void DrawCached(int x, int y, const char* text, unsigned int color) {
    CachedText* entry = FindOrRender(text, color);
    if (!entry) return;
    SDL_SetTextureAlphaMod(entry->texture, DrawAlpha());
    const SDL_Rect target{x, y, entry->w, entry->h};
    SDL_RenderCopy(gVideo.renderer, entry->texture, nullptr, &target);
}

}  // namespace

namespace kit_sdl {

void TextInit() {
    gFontFile[0] = '\0';
    gFontFace = 0;
    if (TTF_Init() != 0) return;
    gTtfStarted = true;
    gFontconfigStarted = FcInit();
    if (gFontconfigStarted && !MatchFont("IPAGothic", "IPAGothic")) MatchFont(":lang=ja", nullptr);
}

void TextShutdown() {
    for (CachedText& entry : gCache) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry = CachedText();
    }
    for (OpenFont& f : gFonts) {
        if (f.font) TTF_CloseFont(f.font);
        f = OpenFont();
    }
    if (gTtfStarted) TTF_Quit();
    gTtfStarted = false;
    // Every pattern is destroyed by now, so fontconfig can free its caches.
    if (gFontconfigStarted) FcFini();
    gFontconfigStarted = false;
    gFontSize = kDefaultFontSize;
    gUseClock = 0;
}

}  // namespace kit_sdl

int SetFontSize(int size) {
    if (size <= 0) return -1;
    gFontSize = size;
    return 0;
}

// An edge colour of 0 means no edge; any other draws a one-pixel outline
// under the text.
int DrawString(int x, int y, const char* text, unsigned int color, unsigned int edgeColor) {
    if (!gVideo.renderer || !text) return -1;
    if (!gFontFile[0] || !*text) return 0;
    ClearIfPending();
    if (edgeColor != 0) {
        for (const auto& offset : kEdgeOffsets) DrawCached(x + offset[0], y + offset[1], text, edgeColor);
    }
    DrawCached(x, y, text, color);
    return 0;
}
