// Pictures: every way of drawing them, plus boxes and the blend mode. Their
// files and handles are kept by sdl_pictures.cpp.
#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// SDL's software renderer blends one pixel at a time. The kit blends four,
// with SDL's own arithmetic (that of its x86 blitter, BlitRGBtoRGBPixelAlpha):
// each channel becomes (s * a >> 8) + (d * (255 - a) >> 8), a pixel of alpha
// 0 leaves the picture alone and one of 255 replaces it. The pictures are
// the very same; the kit's tests compare them with SDL's.
Uint32 BlendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    Uint32 out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const Uint32 sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

__m128i Blend4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    // Each pixel's alpha in the four 16-bit lanes of its channels.
    const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i aLo = _mm_unpacklo_epi32(pairs, pairs), aHi = _mm_unpackhi_epi32(pairs, pairs);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), aLo), 8),
                                     _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, aLo)), 8));
    const __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), aHi), 8),
                                     _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, aHi)), 8));
    const __m128i blended = _mm_packus_epi16(lo, hi);
    const __m128i keep = _mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, d));
    return _mm_or_si128(keep, _mm_andnot_si128(_mm_or_si128(opaque, clear), blended));
}

// Under a blend opacity m below 255, SDL's arithmetic (its generic
// blitter's) is another: with A = a * m / 255, each channel becomes
// s * A / 255 + (255 - A) * d / 255, the divisions rounding down.
Uint32 BlendPixelFaded(Uint32 s, Uint32 d, Uint32 m) {
    const Uint32 a = (s >> 24) * m / 255;
    Uint32 out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const Uint32 sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        out |= (sc * a / 255 + (255 - a) * dc / 255) << shift;
    }
    return out;
}

// x / 255 rounded down, for every x up to 255 * 255, in 16-bit lanes.
__m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_add_epi16(x, _mm_add_epi16(_mm_set1_epi16(1), _mm_srli_epi16(x, 8))), 8); }

__m128i BlendHalfFaded(__m128i s, __m128i d, __m128i a) {
    return _mm_add_epi16(Div255(_mm_mullo_epi16(s, a)), Div255(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}

__m128i Blend4Faded(__m128i s, __m128i d, __m128i m) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i aLo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi32(pairs, pairs), m));
    const __m128i aHi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi32(pairs, pairs), m));
    return _mm_packus_epi16(BlendHalfFaded(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLo),
                            BlendHalfFaded(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHi));
}

// One row of n pixels onto the picture at opacity m: blended, faded when m is
// below 255; read from the source's end backwards when turned (src then
// points at the row's last pixel).
void DrawRowFaded(const Uint32* src, Uint32* dst, int n, bool turned, Uint32 m) {
    const __m128i opacity = _mm_set1_epi16(static_cast<short>(m));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = turned ? _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src - i - 3)), 0x1B)
                                 : _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(out, Blend4Faded(s, _mm_loadu_si128(out), opacity));
    }
    for (; i < n; ++i) dst[i] = BlendPixelFaded(turned ? src[-i] : src[i], dst[i], m);
}

// One row of n pixels onto the picture: copied, or blended; read from the
// source's end backwards when turned (src then points at the row's last pixel).
void DrawRow(const Uint32* src, Uint32* dst, int n, bool turned, bool blend) {
    if (!turned && !blend) {
        std::memcpy(dst, src, static_cast<size_t>(n) * 4);
        return;
    }
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = turned ? _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src - i - 3)), 0x1B)
                           : _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        if (blend) {
            // Four clear pixels change nothing; four opaque ones are copied.
            const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphas), alphas));
            if (opaque != 0xFFFF) {
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphas), _mm_setzero_si128())) == 0xFFFF) continue;
                s = Blend4(s, _mm_loadu_si128(out));
            }
        }
        _mm_storeu_si128(out, s);
    }
    for (; i < n; ++i) {
        const Uint32 s = turned ? src[-i] : src[i];
        dst[i] = blend ? BlendPixel(s, dst[i]) : s;
    }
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
        if (alpha == 255) {
            DrawRow(from, frame + y * framePitch + left, right - left, turned, blend);
        } else {
            DrawRowFaded(from, frame + y * framePitch + left, right - left, turned, alpha);
        }
    }
}

// A picture stretched to target (whole pixels, wholly on the frame), not
// turned, drawn by the kit itself as SDL's software renderer would: source
// column and row by nearest neighbour in steps of 16.16 fixed point from
// half a step, each pixel blended by SDL's generic arithmetic (above, under
// the opacity alpha, which may be 255).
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
    const __m128i opacity = _mm_set1_epi16(static_cast<short>(alpha));
    Uint32 row = stepY / 2;
    for (int y = 0; y < target.h; ++y, row += stepY) {
        const Uint32* from = pixels + static_cast<int>(row >> 16) * pitch;
        Uint32* to = frame + (target.y + y) * framePitch + target.x;
        int x = 0;
        for (; x + 4 <= target.w; x += 4) {
            const __m128i s = _mm_set_epi32(static_cast<int>(from[columns[x + 3]]), static_cast<int>(from[columns[x + 2]]),
                                            static_cast<int>(from[columns[x + 1]]), static_cast<int>(from[columns[x]]));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128())) == 0xFFFF) continue;
            __m128i* out = reinterpret_cast<__m128i*>(to + x);
            _mm_storeu_si128(out, Blend4Faded(s, _mm_loadu_si128(out), opacity));
        }
        for (; x < target.w; ++x) to[x] = BlendPixelFaded(from[columns[x]], to[x], alpha);
    }
}

// Whether the kit draws the part itself: onto the software renderer's
// picture in the textures' own channel order.
bool DrawsDirect(const Picture& picture) {
    int pitch = 0;
    return gVideo.frame && gVideo.frame->format->format == SDL_PIXELFORMAT_RGB888 &&
           PlainPixels(picture, &pitch) != nullptr;
}
#else
void DrawRowsDirect(const Picture&, const SDL_Rect&, const SDL_Rect&, int, int, bool, bool, Uint8) {}
void DrawScaledDirect(const Picture&, const SDL_Rect&, Uint8) {}
bool DrawsDirect(const Picture&) { return false; }
#endif

// Whether the rows top .. bottom - 1 of the picture, drawn at target, cover
// the whole frame with opaque pixels.
bool CoversFrame(const Picture& picture, const SDL_Rect& target, int top, int bottom) {
    if (target.x > 0 || target.y > 0 || target.x + target.w < kScreenWidth || target.y + target.h < kScreenHeight) {
        return false;
    }
    const int first = top - target.y, last = first + kScreenHeight;  // the rows that land on the frame
    for (const RowBand& band : picture.bands) {
        if (band.bottom > std::max(first, top) && band.top < std::min(last, bottom) && band.kind != ROWS_OPAQUE) {
            return false;
        }
    }
    return true;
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
    if (gVideo.clearPending && alpha == 255 && DrawsDirect(picture) && CoversFrame(picture, target, top, bottom)) {
        gVideo.clearPending = false;  // every pixel of the frame is drawn over
    }
    ClearIfPending();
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
