// Private to the SDL backend: the rows of pixels the kit copies and blends
// itself onto the software renderer's picture, with SDL's own arithmetic.
// Pixels are 32-bit ARGB; the picture drawn on has no alpha of its own, so
// only the low 24 bits of what lands there count.
#pragma once

#include <SDL.h>

namespace kit_sdl {

// SDL's arithmetic for one pixel s over d: at full opacity (that of its x86
// blitter) each channel becomes (s * a >> 8) + (d * (255 - a) >> 8), alpha 0
// leaving d and 255 giving s; under an opacity m below 255 (its generic
// blitter) A = a * m / 255 and each channel s * A / 255 + (255 - A) * d / 255.
Uint32 BlendPixel(Uint32 s, Uint32 d);
Uint32 BlendPixelFaded(Uint32 s, Uint32 d, Uint32 m);

// The ways a row can be blended, each giving the same pixels: one at a time,
// four at a time (SSE2), eight at a time (AVX2, when the processor has it).
enum BlendWay { BLEND_PLAIN, BLEND_SSE2, BLEND_AVX2, BLEND_WAYS };
bool BlendWayAvailable(int way);

// One row of n pixels of src onto dst: copied, blended, or blended at
// opacity m (1..254; 255 is BlendRow). When turned the row is read from its
// end backwards: src then points at the source row's last pixel.
void CopyRow(const Uint32* src, Uint32* dst, int n, bool turned);
void BlendRow(const Uint32* src, Uint32* dst, int n, bool turned);
void BlendRowFaded(const Uint32* src, Uint32* dst, int n, bool turned, Uint32 m);
// BlendRow onto black, whatever dst holds: dst is only written.
void BlendRowOverBlack(const Uint32* src, Uint32* dst, int n, bool turned);
// A stretched row: dst[i] gets src[columns[i]] blended at opacity m (1..255).
void BlendScaledRow(const Uint32* src, const int* columns, Uint32* dst, int n, Uint32 m);

// The same rows the one way asked for, for the kit's tests; the calls above
// take the fastest way available.
void BlendRowBy(int way, const Uint32* src, Uint32* dst, int n, bool turned);
void BlendRowFadedBy(int way, const Uint32* src, Uint32* dst, int n, bool turned, Uint32 m);
void BlendRowOverBlackBy(int way, const Uint32* src, Uint32* dst, int n, bool turned);

}  // namespace kit_sdl
