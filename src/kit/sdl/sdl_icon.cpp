// The window icon, drawn in code so that no file is needed: a gold blade
// laid diagonally over a cyan diamond on a navy rounded square. The same
// drawing, at any size, is the installed game's icon in the desktop's menus.
#include <algorithm>
#include <cmath>

#include "kit/sdl/sdl_icon.h"
#include "kit/sdl/sdl_internal.h"
#include "kit/sdl/sdl_png.h"

namespace {

constexpr int kIconSize = 64;

struct Rgba {
    Uint8 r, g, b, a;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kNavy{18, 26, 70, 255};
constexpr Rgba kNavyRim{70, 92, 170, 255};
constexpr Rgba kCyan{48, 206, 232, 255};
constexpr Rgba kCyanDeep{12, 118, 160, 255};
constexpr Rgba kGold{236, 184, 40, 255};
constexpr Rgba kGoldLight{255, 236, 150, 255};
constexpr Rgba kGoldDark{150, 100, 20, 255};
constexpr Rgba kGrip{104, 56, 28, 255};

// Distance outside a square of half-side `half` with corners rounded by
// `radius` (negative inside).
float RoundedSquareDistance(float x, float y, float half, float radius) {
    const float qx = std::max(std::fabs(x) - (half - radius), 0.0f);
    const float qy = std::max(std::fabs(y) - (half - radius), 0.0f);
    return std::sqrt(qx * qx + qy * qy) - radius;
}

// The sword in its own frame: `along` runs from the pommel (bottom left) to
// the tip (top right), `across` is the distance from its centre line.
bool SwordPixel(float along, float across, Rgba* out) {
    const float side = std::fabs(across);
    if (along >= -13.0f && along <= 24.0f) {
        const float halfWidth = std::min(3.2f, (24.0f - along) * 0.55f);  // tapers to the tip
        if (side <= halfWidth) {
            *out = side < 0.9f ? kGoldLight : (side > halfWidth - 0.9f ? kGoldDark : kGold);
            return true;
        }
    }
    if (along >= -16.5f && along < -13.0f && side <= 9.0f) {  // cross-guard
        *out = side > 7.8f ? kGoldDark : kGold;
        return true;
    }
    if (along >= -24.0f && along < -16.5f && side <= 1.8f) {  // grip
        *out = kGrip;
        return true;
    }
    const float pommel = std::hypot(along + 26.0f, across);
    if (pommel <= 2.8f) {
        *out = pommel < 1.2f ? kGoldLight : kGold;
        return true;
    }
    return false;
}

// The pixel at (x, y) of a size x size icon, sampled from the drawing made
// on a 64 x 64 grid.
Rgba IconPixel(int x, int y, int size) {
    const float unit = static_cast<float>(kIconSize) / static_cast<float>(size);
    const float px = (static_cast<float>(x) + 0.5f) * unit - kIconSize / 2.0f;
    const float py = (static_cast<float>(y) + 0.5f) * unit - kIconSize / 2.0f;
    const float along = (px - py) / std::sqrt(2.0f);
    const float across = (px + py) / std::sqrt(2.0f);
    Rgba sword;
    if (SwordPixel(along, across, &sword)) return sword;
    const float diamond = std::fabs(px) + std::fabs(py);
    if (diamond <= 25.0f) return diamond > 21.5f || diamond < 5.0f ? kCyanDeep : kCyan;
    const float edge = RoundedSquareDistance(px, py, 31.0f, 10.0f);
    if (edge > 0.0f) return kClear;
    return edge > -2.0f ? kNavyRim : kNavy;
}

SDL_Surface* MakeIcon(int size) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return nullptr;
    for (int y = 0; y < size; ++y) {
        Uint8* row = static_cast<Uint8*>(icon->pixels) + y * icon->pitch;
        for (int x = 0; x < size; ++x) {
            const Rgba c = IconPixel(x, y, size);
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    return icon;
}

}  // namespace

namespace kit_sdl {

SDL_Surface* MakeWindowIcon() { return MakeIcon(kIconSize); }

}  // namespace kit_sdl

int KitSdlSaveIconPng(const char* path, int size) {
    if (!path || size < 1 || size > 1024) return -1;
    SDL_Surface* icon = MakeIcon(size);
    if (!icon) return -1;
    const bool ok = kit_sdl::WritePngRgba(path, static_cast<const Uint8*>(icon->pixels), icon->w, icon->h, icon->pitch);
    SDL_FreeSurface(icon);
    return ok ? 0 : -1;
}
