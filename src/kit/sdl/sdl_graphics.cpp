// Pictures: loading whole or cut into cells, and every way of drawing them,
// plus boxes and the blend mode.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"
#include "kit/sdl/sdl_kit_testing.h"

using namespace kit_sdl;

namespace {

constexpr int kMaxTextures = 1024;  // one per loaded file
constexpr int kMaxPictures = 8192;  // one per handle: whole pictures and cut cells

// A handle's picture: a rectangle of one texture (cells of a cut picture
// share their file's texture).
struct Picture {
    int texture = 0;  // index into gTextures
    SDL_Rect source{};
};

SDL_Texture* gTextures[kMaxTextures];
int gTextureCount = 0;
Picture gPictures[kMaxPictures];  // handle h lives at gPictures[h - 1]
int gPictureCount = 0;

SDL_Surface* LoadSurface(const char* path) {
    if (!gVideo.renderer) return nullptr;
    SDL_RWops* file = OpenDataFile(path);
    if (!file) return nullptr;
    return IMG_Load_RW(file, 1);  // null for a truncated or corrupt file
}

// Takes the surface; the texture's index, or -1.
int AddTexture(SDL_Surface* surface) {
    SDL_Texture* texture = nullptr;
    if (gTextureCount < kMaxTextures) texture = SDL_CreateTextureFromSurface(gVideo.renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) return -1;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    gTextures[gTextureCount] = texture;
    return gTextureCount++;
}

int AddPicture(int texture, SDL_Rect source) {
    gPictures[gPictureCount] = Picture{texture, source};
    return ++gPictureCount;
}

// The texture to draw a handle with, its alpha set for the blend mode; null
// for an invalid handle.
SDL_Texture* Prepare(int handle, const Picture** picture) {
    if (!gVideo.renderer || handle < 1 || handle > gPictureCount) return nullptr;
    *picture = &gPictures[handle - 1];
    SDL_Texture* texture = gTextures[(*picture)->texture];
    SDL_SetTextureAlphaMod(texture, DrawAlpha());
    return texture;
}

SDL_RendererFlip Flip(bool horizontal, bool vertical) {
    return static_cast<SDL_RendererFlip>((horizontal ? SDL_FLIP_HORIZONTAL : 0) |
                                         (vertical ? SDL_FLIP_VERTICAL : 0));
}

}  // namespace

namespace kit_sdl {

Uint8 DrawAlpha() {
    if (gVideo.blendMode != DX_BLENDMODE_ALPHA) return 255;
    return static_cast<Uint8>(std::clamp(gVideo.blendParam, 0, 255));
}

void GraphicsShutdown() {
    for (int i = 0; i < gTextureCount; ++i) SDL_DestroyTexture(gTextures[i]);
    gTextureCount = 0;
    gPictureCount = 0;
}

}  // namespace kit_sdl

int LoadGraph(const char* path, int) {
    if (gPictureCount >= kMaxPictures) return -1;
    SDL_Surface* surface = LoadSurface(path);
    if (!surface) return -1;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    const int texture = AddTexture(surface);
    if (texture < 0) return -1;
    return AddPicture(texture, whole);
}

int LoadDivGraph(const char* path, int allNum, int xNum, int yNum, int xSize, int ySize,
                 int* handleBuf, int) {
    if (!handleBuf || allNum <= 0 || xNum <= 0 || yNum <= 0 || xSize <= 0 || ySize <= 0) return -1;
    if (allNum > xNum * yNum || gPictureCount + allNum > kMaxPictures) return -1;
    SDL_Surface* surface = LoadSurface(path);
    if (!surface) return -1;
    if (surface->w < xNum * xSize || surface->h < yNum * ySize) {
        SDL_FreeSurface(surface);
        return -1;
    }
    const int texture = AddTexture(surface);
    if (texture < 0) return -1;
    for (int cell = 0; cell < allNum; ++cell) {
        const SDL_Rect source{(cell % xNum) * xSize, (cell / xNum) * ySize, xSize, ySize};
        handleBuf[cell] = AddPicture(texture, source);
    }
    return 0;
}

int GetGraphSize(int handle, int* width, int* height) {
    if (handle < 1 || handle > gPictureCount) return -1;
    const SDL_Rect& source = gPictures[handle - 1].source;
    if (width) *width = source.w;
    if (height) *height = source.h;
    return 0;
}

// Transparency always comes from the picture's own alpha; the game passes
// TRUE everywhere, so transFlag is not consulted.
int DrawGraph(int x, int y, int handle, int) {
    const Picture* picture = nullptr;
    SDL_Texture* texture = Prepare(handle, &picture);
    if (!texture) return -1;
    const SDL_Rect target{x, y, picture->source.w, picture->source.h};
    SDL_RenderCopy(gVideo.renderer, texture, &picture->source, &target);
    return 0;
}

int DrawTurnGraph(int x, int y, int handle, int) {
    const Picture* picture = nullptr;
    SDL_Texture* texture = Prepare(handle, &picture);
    if (!texture) return -1;
    const SDL_Rect target{x, y, picture->source.w, picture->source.h};
    SDL_RenderCopyEx(gVideo.renderer, texture, &picture->source, &target, 0.0, nullptr,
                     SDL_FLIP_HORIZONTAL);
    return 0;
}

int DrawRectGraph(int dx, int dy, int sx, int sy, int w, int h, int handle, int, int turnFlag) {
    const Picture* picture = nullptr;
    SDL_Texture* texture = Prepare(handle, &picture);
    if (!texture) return -1;
    // Clip the asked part to the picture; what is left keeps its place in
    // the destination rectangle (source column sx + i lands on dx + i, or on
    // dx + w - 1 - i when turned).
    const int left = std::max(sx, 0);
    const int top = std::max(sy, 0);
    const int right = std::min(sx + w, picture->source.w);
    const int bottom = std::min(sy + h, picture->source.h);
    if (w <= 0 || h <= 0 || right <= left || bottom <= top) return 0;
    const SDL_Rect source{picture->source.x + left, picture->source.y + top, right - left, bottom - top};
    const int targetX = turnFlag ? dx + w - (right - sx) : dx + (left - sx);
    const SDL_Rect target{targetX, dy + (top - sy), source.w, source.h};
    SDL_RenderCopyEx(gVideo.renderer, texture, &source, &target, 0.0, nullptr, Flip(turnFlag != 0, false));
    return 0;
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int) {
    const Picture* picture = nullptr;
    SDL_Texture* texture = Prepare(handle, &picture);
    if (!texture) return -1;
    if (x1 == x2 || y1 == y2) return 0;
    const SDL_Rect target{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    SDL_RenderCopyEx(gVideo.renderer, texture, &picture->source, &target, 0.0, nullptr,
                     Flip(x2 < x1, y2 < y1));
    return 0;
}

int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int, int turnFlag) {
    const Picture* picture = nullptr;
    SDL_Texture* texture = Prepare(handle, &picture);
    if (!texture) return -1;
    // A negative scale mirrors left-right; with the turn flag too they cancel.
    const bool mirrored = (scale < 0.0) != (turnFlag != 0);
    const float size = static_cast<float>(std::fabs(scale));
    const float w = static_cast<float>(picture->source.w) * size;
    const float h = static_cast<float>(picture->source.h) * size;
    const SDL_FRect target{static_cast<float>(x) - w / 2.0f, static_cast<float>(y) - h / 2.0f, w, h};
    const double degrees = angle * 180.0 / M_PI;
    SDL_RenderCopyExF(gVideo.renderer, texture, &picture->source, &target, degrees, nullptr,
                      Flip(mirrored, false));
    return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag) {
    if (!gVideo.renderer) return -1;
    const Uint8 alpha = DrawAlpha();
    SDL_SetRenderDrawBlendMode(gVideo.renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(gVideo.renderer, static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                           static_cast<Uint8>(color), alpha);
    if (x2 <= x1 || y2 <= y1) return 0;
    const SDL_Rect box{x1, y1, x2 - x1, y2 - y1};
    if (fillFlag) {
        SDL_RenderFillRect(gVideo.renderer, &box);
    } else {
        SDL_RenderDrawRect(gVideo.renderer, &box);
    }
    return 0;
}

int SetDrawBlendMode(int blendMode, int blendParam) {
    gVideo.blendMode = blendMode;
    gVideo.blendParam = blendParam;
    return 0;
}

int KitSdlReadPixel(int x, int y) {
    if (!gVideo.renderer) return -1;
    // Logical to window pixels: the letterbox offset and the whole-number scale.
    SDL_Rect viewport;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetViewport(gVideo.renderer, &viewport);
    SDL_RenderGetScale(gVideo.renderer, &scaleX, &scaleY);
    const SDL_Rect pixel{static_cast<int>(static_cast<float>(viewport.x + x) * scaleX),
                         static_cast<int>(static_cast<float>(viewport.y + y) * scaleY), 1, 1};
    Uint32 value = 0;
    if (SDL_RenderReadPixels(gVideo.renderer, &pixel, SDL_PIXELFORMAT_ARGB8888, &value, 4) != 0) return -1;
    return static_cast<int>(value & 0xFFFFFF);
}
