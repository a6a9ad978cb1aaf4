// Pictures: every way of drawing them, plus boxes and the blend mode. Their
// files and handles are kept by sdl_pictures.cpp.
#include <algorithm>
#include <cmath>

#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"
#include "kit/sdl/sdl_kit_testing.h"
#include "kit/sdl/sdl_pictures.h"

using namespace kit_sdl;

namespace {

// The plain texture of a picture, its alpha set for the blend mode and
// blending on.
SDL_Texture* PrepareBlended(const Picture& picture) {
    SDL_Texture* texture = PlainTexture(picture);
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
    SDL_Rect source{picture.source.x + left, picture.source.y + top, target.w, target.h};
    SDL_Texture* texture = PlainTexture(picture);
    bool flip = turned;
    // The software renderer would mirror into fresh surfaces on every draw.
    if (turned && gVideo.software) {
        SDL_Texture* twin = MirroredTexture(picture);
        if (twin) {
            texture = twin;
            source.x = FileWidth(picture) - source.x - source.w;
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

}  // namespace kit_sdl

// Transparency always comes from the picture's own alpha; the game passes
// TRUE everywhere, so transFlag is not consulted.
int DrawGraph(int x, int y, int handle, int) {
    const Picture* picture = DrawablePicture(handle);
    if (!picture) return -1;
    CopyPart(*picture, 0, 0, picture->source.w, picture->source.h, x, y, false);
    return 0;
}

int DrawTurnGraph(int x, int y, int handle, int) {
    const Picture* picture = DrawablePicture(handle);
    if (!picture) return -1;
    CopyPart(*picture, 0, 0, picture->source.w, picture->source.h, x, y, true);
    return 0;
}

// The asked part is clipped to the picture; what is left keeps its place in
// the destination rectangle.
int DrawRectGraph(int dx, int dy, int sx, int sy, int w, int h, int handle, int, int turnFlag) {
    const Picture* picture = DrawablePicture(handle);
    if (!picture) return -1;
    if (w <= 0 || h <= 0) return 0;
    CopyPart(*picture, sx, sy, w, h, dx, dy, turnFlag != 0);
    return 0;
}

// At its own size (mirrored left-right or not) this is a plain copy; any
// other size is stretched by SDL from the whole picture.
int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int) {
    const Picture* picture = DrawablePicture(handle);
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
    const Picture* picture = DrawablePicture(handle);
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
