// Pictures: loading whole or cut into cells, and every way of drawing them,
// plus boxes and the blend mode.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"
#include "kit/sdl/sdl_kit_testing.h"

using namespace kit_sdl;

namespace {

constexpr int kMaxTextures = 1024;  // one per loaded file
constexpr int kMaxPictures = 8192;  // one per handle: whole pictures and cut cells

// One loaded file. The software renderer mirrors a picture by copying it
// into fresh surfaces on every draw, so there a mirrored twin is made once,
// at the first mirrored draw, from the file again (most files are never
// drawn mirrored, so keeping a twin of each would double the memory).
// SDL mirrors a whole 32-bit picture with alpha in its own pixel format and
// anything else after converting it to ARGB8888, and the two blend with a
// different rounding; a twin of each kind keeps the pixels exactly as SDL's.
enum Twin { TWIN_AS_IS, TWIN_ARGB, TWIN_KINDS };

struct Texture {
    SDL_Texture* plain = nullptr;
    SDL_Texture* mirrored[TWIN_KINDS] = {};
    bool mirrorFailed[TWIN_KINDS] = {};
    int width = 0, height = 0;
    bool mirrorsAsIs = false;  // SDL mirrors the whole picture in its own format
    std::string path;
};

// A handle's picture: a rectangle of one texture (cells of a cut picture
// share their file's texture). Drawing skips the see-through margin around
// `content`, and an opaque picture drawn at full opacity is copied without
// blending: both give the very same pixels, only sooner.
struct Picture {
    int texture = 0;         // index into gTextures
    SDL_Rect source{};       // the whole cell; GetGraphSize reports its size
    SDL_Rect content{};      // bounding box of the visible pixels, relative to source; empty when none
    bool opaque = false;     // every pixel fully opaque
};

Texture gTextures[kMaxTextures];
int gTextureCount = 0;
Picture gPictures[kMaxPictures];  // handle h lives at gPictures[h - 1]
int gPictureCount = 0;

SDL_Surface* LoadSurface(const char* path) {
    if (!gVideo.renderer) return nullptr;
    SDL_RWops* file = OpenDataFile(path);
    if (!file) return nullptr;
    return IMG_Load_RW(file, 1);  // null for a truncated or corrupt file
}

// The surface's pixels as 32-bit ARGB, to read their alpha; null on failure.
SDL_Surface* ArgbCopy(SDL_Surface* surface) {
    return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
}

// Fills content and opaque of a picture from its cell of the ARGB copy.
void Measure(const SDL_Surface* argb, Picture& picture) {
    const SDL_Rect& cell = picture.source;
    int left = cell.w, top = cell.h, right = 0, bottom = 0;
    bool opaque = true;
    for (int y = 0; y < cell.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          (cell.y + y) * argb->pitch) + cell.x;
        for (int x = 0; x < cell.w; ++x) {
            const Uint32 alpha = row[x] >> 24;
            if (alpha != 255) opaque = false;
            if (alpha == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    picture.opaque = opaque;
    picture.content = right > left ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{0, 0, 0, 0};
}

// Without a copy to measure, every pixel counts as visible and blended.
void MeasureAll(const SDL_Surface* argb, Picture& picture) {
    if (argb) {
        Measure(argb, picture);
    } else {
        picture.opaque = false;
        picture.content = SDL_Rect{0, 0, picture.source.w, picture.source.h};
    }
}

SDL_Texture* MakeTexture(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(gVideo.renderer, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

bool MirrorsAsIs(const SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    return surface->format->BitsPerPixel == 32 && SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888 &&
           surface->format->Amask != 0;
}

// Takes the surface; the texture's index, or -1.
int AddTexture(SDL_Surface* surface, const char* path) {
    SDL_Texture* texture = nullptr;
    if (gTextureCount < kMaxTextures) texture = MakeTexture(surface);
    Texture entry;
    entry.plain = texture;
    entry.width = surface->w;
    entry.height = surface->h;
    entry.mirrorsAsIs = MirrorsAsIs(surface);
    entry.path = path;
    SDL_FreeSurface(surface);
    if (!texture) return -1;
    gTextures[gTextureCount] = entry;
    return gTextureCount++;
}

int AddPicture(int texture, SDL_Rect source, const SDL_Surface* argb) {
    Picture picture{texture, source, {}, false};
    MeasureAll(argb, picture);
    gPictures[gPictureCount] = picture;
    return ++gPictureCount;
}

// Reverses every row of the surface in place, whatever its pixel size.
void MirrorRows(SDL_Surface* surface) {
    const int size = surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
        Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int l = 0, r = surface->w - 1; l < r; ++l, --r) {
            for (int b = 0; b < size; ++b) std::swap(row[l * size + b], row[r * size + b]);
        }
    }
}

// The mirrored twin of a texture, made on first use; null when it cannot be.
SDL_Texture* MirroredTexture(Texture& texture, Twin twin) {
    if (texture.mirrored[twin] || texture.mirrorFailed[twin]) return texture.mirrored[twin];
    texture.mirrorFailed[twin] = true;
    SDL_Surface* surface = LoadSurface(texture.path.c_str());
    if (surface && twin == TWIN_ARGB) {
        SDL_Surface* argb = ArgbCopy(surface);
        SDL_FreeSurface(surface);
        surface = argb;
    }
    if (!surface) return nullptr;
    if (surface->w == texture.width && surface->h == texture.height && SDL_LockSurface(surface) == 0) {
        MirrorRows(surface);
        SDL_UnlockSurface(surface);
        texture.mirrored[twin] = MakeTexture(surface);
    }
    SDL_FreeSurface(surface);
    texture.mirrorFailed[twin] = texture.mirrored[twin] == nullptr;
    return texture.mirrored[twin];
}

// The twin that copies like SDL's own mirrored copy of the w x h part at
// (sx, sy): the picture as it is only when the part is the whole file.
Twin TwinFor(const Texture& file, const Picture& picture, int sx, int sy, int w, int h) {
    const int left = std::max(sx, 0);
    const int top = std::max(sy, 0);
    const int right = std::min(sx + w, picture.source.w);
    const int bottom = std::min(sy + h, picture.source.h);
    const bool whole = picture.source.x + left == 0 && picture.source.y + top == 0 && right - left == file.width &&
                       bottom - top == file.height;
    return whole && file.mirrorsAsIs ? TWIN_AS_IS : TWIN_ARGB;
}

const Picture* FindPicture(int handle) {
    if (!gVideo.renderer || handle < 1 || handle > gPictureCount) return nullptr;
    return &gPictures[handle - 1];
}

// The plain texture of a handle, its alpha set for the blend mode and
// blending on.
SDL_Texture* PrepareBlended(const Picture& picture) {
    SDL_Texture* texture = gTextures[picture.texture].plain;
    SDL_SetTextureAlphaMod(texture, DrawAlpha());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_RendererFlip Flip(bool horizontal, bool vertical) {
    return static_cast<SDL_RendererFlip>((horizontal ? SDL_FLIP_HORIZONTAL : 0) |
                                         (vertical ? SDL_FLIP_VERTICAL : 0));
}

// Draws the w x h part at (sx, sy) of the picture unscaled at (dx, dy):
// source column sx + i lands on dx + i, or on dx + w - 1 - i when turned.
// Only the part that is both inside the picture's visible pixels and on the
// screen is drawn; transparent pixels would change nothing.
void CopyPart(const Picture& picture, int sx, int sy, int w, int h, int dx, int dy, bool turned) {
    const Uint8 alpha = DrawAlpha();
    if (alpha == 0) return;
    const SDL_Rect& content = picture.content;
    const int left = std::max(sx, content.x);
    const int top = std::max(sy, content.y);
    const int right = std::min(sx + w, content.x + content.w);
    const int bottom = std::min(sy + h, content.y + content.h);
    if (right <= left || bottom <= top) return;
    const SDL_Rect target{turned ? dx + w - (right - sx) : dx + (left - sx), dy + (top - sy), right - left,
                          bottom - top};
    if (target.x >= kScreenWidth || target.y >= kScreenHeight || target.x + target.w <= 0 ||
        target.y + target.h <= 0) {
        return;
    }
    Texture& file = gTextures[picture.texture];
    SDL_Rect source{picture.source.x + left, picture.source.y + top, target.w, target.h};
    SDL_Texture* texture = file.plain;
    bool flip = turned;
    if (turned && gVideo.software) {
        SDL_Texture* twin = MirroredTexture(file, TwinFor(file, picture, sx, sy, w, h));
        if (twin) {
            texture = twin;
            source.x = file.width - source.x - source.w;
            flip = false;
        }
    }
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureBlendMode(texture, picture.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (flip) {
        SDL_RenderCopyEx(gVideo.renderer, texture, &source, &target, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
    } else {
        SDL_RenderCopy(gVideo.renderer, texture, &source, &target);
    }
}

}  // namespace

namespace kit_sdl {

Uint8 DrawAlpha() {
    if (gVideo.blendMode != DX_BLENDMODE_ALPHA) return 255;
    return static_cast<Uint8>(std::clamp(gVideo.blendParam, 0, 255));
}

void GraphicsShutdown() {
    for (int i = 0; i < gTextureCount; ++i) {
        SDL_DestroyTexture(gTextures[i].plain);
        for (SDL_Texture* twin : gTextures[i].mirrored) {
            if (twin) SDL_DestroyTexture(twin);
        }
        gTextures[i] = Texture();
    }
    gTextureCount = 0;
    gPictureCount = 0;
}

}  // namespace kit_sdl

int LoadGraph(const char* path, int) {
    if (gPictureCount >= kMaxPictures) return -1;
    SDL_Surface* surface = LoadSurface(path);
    if (!surface) return -1;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Surface* argb = ArgbCopy(surface);
    const int texture = AddTexture(surface, path);
    const int handle = texture < 0 ? -1 : AddPicture(texture, whole, argb);
    SDL_FreeSurface(argb);
    return handle;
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
    SDL_Surface* argb = ArgbCopy(surface);
    const int texture = AddTexture(surface, path);
    if (texture >= 0) {
        for (int cell = 0; cell < allNum; ++cell) {
            const SDL_Rect source{(cell % xNum) * xSize, (cell / xNum) * ySize, xSize, ySize};
            handleBuf[cell] = AddPicture(texture, source, argb);
        }
    }
    SDL_FreeSurface(argb);
    return texture < 0 ? -1 : 0;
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
    const Picture* picture = FindPicture(handle);
    if (!picture) return -1;
    CopyPart(*picture, 0, 0, picture->source.w, picture->source.h, x, y, false);
    return 0;
}

int DrawTurnGraph(int x, int y, int handle, int) {
    const Picture* picture = FindPicture(handle);
    if (!picture) return -1;
    CopyPart(*picture, 0, 0, picture->source.w, picture->source.h, x, y, true);
    return 0;
}

// The asked part is clipped to the picture; what is left keeps its place in
// the destination rectangle.
int DrawRectGraph(int dx, int dy, int sx, int sy, int w, int h, int handle, int, int turnFlag) {
    const Picture* picture = FindPicture(handle);
    if (!picture) return -1;
    if (w <= 0 || h <= 0) return 0;
    CopyPart(*picture, sx, sy, w, h, dx, dy, turnFlag != 0);
    return 0;
}

// At its own size (mirrored left-right or not) this is a plain copy; any
// other size is stretched by SDL from the whole picture.
int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int) {
    const Picture* picture = FindPicture(handle);
    if (!picture) return -1;
    if (x1 == x2 || y1 == y2) return 0;
    const SDL_Rect target{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    if (y2 > y1 && target.w == picture->source.w && target.h == picture->source.h) {
        CopyPart(*picture, 0, 0, target.w, target.h, target.x, target.y, x2 < x1);
        return 0;
    }
    SDL_RenderCopyEx(gVideo.renderer, PrepareBlended(*picture), &picture->source, &target, 0.0, nullptr,
                     Flip(x2 < x1, y2 < y1));
    return 0;
}

int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int, int turnFlag) {
    const Picture* picture = FindPicture(handle);
    if (!picture) return -1;
    // A negative scale mirrors left-right; with the turn flag too they cancel.
    const bool mirrored = (scale < 0.0) != (turnFlag != 0);
    const float size = static_cast<float>(std::fabs(scale));
    const float w = static_cast<float>(picture->source.w) * size;
    const float h = static_cast<float>(picture->source.h) * size;
    const SDL_FRect target{static_cast<float>(x) - w / 2.0f, static_cast<float>(y) - h / 2.0f, w, h};
    const double degrees = angle * 180.0 / M_PI;
    SDL_RenderCopyExF(gVideo.renderer, PrepareBlended(*picture), &picture->source, &target, degrees, nullptr,
                      Flip(mirrored, false));
    return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag) {
    if (!gVideo.renderer) return -1;
    const Uint8 alpha = DrawAlpha();
    SDL_SetRenderDrawBlendMode(gVideo.renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(gVideo.renderer, static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                           static_cast<Uint8>(color), alpha);
    // A see-through box changes no pixel (the fade box is one most frames).
    if (x2 <= x1 || y2 <= y1 || alpha == 0) return 0;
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
