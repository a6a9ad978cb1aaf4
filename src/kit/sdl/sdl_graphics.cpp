// Pictures: every way of drawing them, plus boxes and the blend mode. Their
// files and handles are kept by sdl_pictures.cpp.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "kit/kit.h"
#include "kit/sdl/sdl_blend.h"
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

// Rows first .. last - 1 of the source rectangle drawn by the kit itself
// onto the software renderer's picture, clipped to it, at opacity alpha.
void DrawRowsDirect(const Picture& picture, const SDL_Rect& source, const SDL_Rect& target, int first, int last,
                    bool turned, bool blend, Uint8 alpha) {
    int pitch = 0;
    const Uint32* pixels = PlainPixels(picture, &pitch);
    const int left = std::max(target.x, 0), right = std::min(target.x + target.w, kScreenWidth);
    const int top = std::max(target.y + first, 0), bottom = std::min(target.y + last, kScreenHeight);
    if (right <= left || bottom <= top) return;
    auto* frame = static_cast<Uint32*>(gVideo.frame->pixels);
    const int framePitch = gVideo.frame->pitch / 4;
    for (int y = top; y < bottom; ++y) {
        const Uint32* row = pixels + (source.y + y - target.y) * pitch;
        // Target column x shows source column source.x + (x - target.x), or
        // the mirror of it within the rectangle when turned.
        const Uint32* from = turned ? row + source.x + (target.x + target.w - 1 - left) : row + source.x + (left - target.x);
        Uint32* to = frame + y * framePitch + left;
        const int n = right - left;
        // On a row still to be filled black, the fill is left out where the
        // picture lands: copies cover it, blends take black for what is under.
        const bool overBlack = TakePendingRow(y, left, right);
        if (!blend && alpha == 255) {
            CopyRow(from, to, n, turned);
        } else if (alpha == 255 && overBlack) {
            BlendRowOverBlack(from, to, n, turned);
        } else if (alpha == 255) {
            BlendRow(from, to, n, turned);
        } else {
            if (overBlack) std::memset(to, 0, static_cast<size_t>(n) * 4);
            BlendRowFaded(from, to, n, turned, alpha);
        }
    }
}

// A picture stretched to target (whole pixels, wholly on the frame), not
// turned, drawn by the kit itself as SDL's software renderer would: source
// column and row by nearest neighbour in steps of 16.16 fixed point from
// half a step, each pixel blended by SDL's generic arithmetic (that of an
// opacity below 255, even at 255).
void DrawScaledDirect(const Picture& picture, const SDL_Rect& target, Uint8 alpha) {
    int pitch = 0;
    const Uint32* pixels = PlainPixels(picture, &pitch) + picture.source.y * pitch + picture.source.x;
    auto* frame = static_cast<Uint32*>(gVideo.frame->pixels);
    const int framePitch = gVideo.frame->pitch / 4;
    const Uint32 stepX = static_cast<Uint32>((static_cast<Uint64>(picture.source.w) << 16) / static_cast<Uint64>(target.w));
    const Uint32 stepY = static_cast<Uint32>((static_cast<Uint64>(picture.source.h) << 16) / static_cast<Uint64>(target.h));
    int columns[kScreenWidth];
    Uint32 at = stepX / 2;
    for (int x = 0; x < target.w; ++x, at += stepX) columns[x] = static_cast<int>(at >> 16);
    Uint32 row = stepY / 2;
    for (int y = 0; y < target.h; ++y, row += stepY) {
        BlendScaledRow(pixels + static_cast<int>(row >> 16) * pitch, columns,
                       frame + (target.y + y) * framePitch + target.x, target.w, alpha);
    }
}

// Whether the kit draws the part itself: onto the software renderer's
// picture in the textures' own channel order, on a processor where it blends
// several pixels at once (one at a time, SDL is as quick).
bool DrawsDirect(const Picture& picture) {
    int pitch = 0;
    return gVideo.frame && gVideo.frame->format->format == SDL_PIXELFORMAT_RGB888 && BlendWayAvailable(BLEND_SSE2) &&
           PlainPixels(picture, &pitch) != nullptr;
}

// Rows first .. last - 1 of the source rectangle onto the same rows of the
// target, in one blend mode.
void CopyRows(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target, int first, int last, bool flip,
              int blend) {
    const SDL_Rect from{source.x, source.y + first, source.w, last - first};
    const SDL_Rect to{target.x, target.y + first, target.w, last - first};
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blend));
    if (flip) {
        SDL_RenderCopyEx(gVideo.renderer, texture, &from, &to, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
    } else {
        SDL_RenderCopy(gVideo.renderer, texture, &from, &to);
    }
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
    if (DrawsDirect(picture)) {
        SDL_RenderFlush(gVideo.renderer);  // whatever SDL still holds is drawn first
        for (const RowBand& band : picture.bands) {
            const int bandTop = std::max(band.top, top), bandBottom = std::min(band.bottom, bottom);
            if (bandBottom <= bandTop || band.kind == ROWS_CLEAR) continue;
            DrawRowsDirect(picture, source, target, bandTop - top, bandBottom - top, turned, band.kind == ROWS_MIXED,
                           alpha);
        }
        return;
    }
    ClearIfPending();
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
    // Band by band down the part: clear rows are left out, opaque ones
    // copied at full opacity, the rest blended; neighbours drawn alike go
    // in one copy.
    int from = top;
    int blend = -1;  // SDL_BlendMode of the rows from `from` on; -1 before the first drawn band
    for (const RowBand& band : picture.bands) {
        const int bandTop = std::max(band.top, top), bandBottom = std::min(band.bottom, bottom);
        if (bandBottom <= bandTop) continue;
        const int mode = band.kind == ROWS_CLEAR    ? -1
                         : band.kind == ROWS_OPAQUE && alpha == 255 ? SDL_BLENDMODE_NONE
                                                                    : SDL_BLENDMODE_BLEND;
        if (mode != blend) {
            if (blend != -1) CopyRows(texture, source, target, from - top, bandTop - top, flip, blend);
            from = bandTop;
            blend = mode;
        }
    }
    if (blend != -1) CopyRows(texture, source, target, from - top, bottom - top, flip, blend);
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
    ClearIfPending();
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
    ClearIfPending();
    // Unturned, unrotated and wholly on the frame, the kit stretches it
    // itself; SDL's software renderer takes the rectangle's whole pixels.
    const SDL_Rect whole{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                         static_cast<int>(target.h)};
    if (!mirrored && angle == 0.0 && DrawsDirect(*picture) && whole.x >= 0 && whole.y >= 0 && whole.w > 0 &&
        whole.h > 0 && whole.x + whole.w <= kScreenWidth && whole.y + whole.h <= kScreenHeight) {
        if (DrawAlpha() == 0) return 0;
        SDL_RenderFlush(gVideo.renderer);
        DrawScaledDirect(*picture, whole, DrawAlpha());
        return 0;
    }
    SDL_RenderCopyExF(gVideo.renderer, PrepareBlended(*picture), &picture->source, &target, degrees, nullptr,
                      Flip(mirrored, false));
    return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag) {
    if (!gVideo.renderer) return -1;
    ClearIfPending();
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
    ClearIfPending();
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
