// Rows of pixels copied and blended by the kit itself, with SDL's software
// renderer's arithmetic (sdl_blend.h). SDL blends one pixel at a time; the
// kit blends eight at a time with AVX2 when the processor has it (picked
// when the program runs: the build targets plain x86-64) and four with SSE2
// otherwise. Every way gives the same pixels; the kit's tests compare them
// with each other and with SDL's.
#include "kit/sdl/sdl_blend.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Set only on x86 and x86-64 builds; everything under it, the SSE2 and AVX2 ways included, exists
// only there, and other builds blend one pixel at a time.
#define KIT_BLEND_X86 1
#endif

namespace {

using kit_sdl::BlendPixel;
using kit_sdl::BlendPixelFaded;

// When turned, src points at the source row's last pixel and src[-i] walks it backwards. The
// vector ways hand their last few pixels to this loop.
void BlendRowPlain(const Uint32* src, Uint32* dst, int n, bool turned) {
    for (int i = 0; i < n; ++i) dst[i] = BlendPixel(turned ? src[-i] : src[i], dst[i]);
}

void BlendRowFadedPlain(const Uint32* src, Uint32* dst, int n, bool turned, Uint32 m) {
    for (int i = 0; i < n; ++i) dst[i] = BlendPixelFaded(turned ? src[-i] : src[i], dst[i], m);
}

// The same as BlendPixel with black underneath, so dst is written without ever being read.
void BlendRowOverBlackPlain(const Uint32* src, Uint32* dst, int n, bool turned) {
    for (int i = 0; i < n; ++i) dst[i] = BlendPixel(turned ? src[-i] : src[i], 0);
}

#if defined(KIT_BLEND_X86)

// ---- four pixels at a time (SSE2, every x86-64) ----

// Each channel's (x * y) >> 8 for x and y up to 255: x sits in the high byte
// of its 16-bit lane, so the high half of the product is the shifted one.
__m128i MulShift8(__m128i xHigh, __m128i y) { return _mm_mulhi_epu16(xHigh, y); }

// The alphas of four pixels, each in the four 16-bit lanes of its channels:
// pixels 0 and 1 in the low half, 2 and 3 in the high.
void SpreadAlpha(__m128i alpha, __m128i* low, __m128i* high) {
    // Each 32-bit lane has its alpha in the low 16 bits; or-ing in a copy shifted up 16 fills both
    // halves. For example, alpha 0x80 gives 0x00800080. Unpacking the lanes with themselves then
    // repeats each pixel's alpha across the four 16-bit channel lanes that unpack_epi8 gives that
    // pixel.
    const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    *low = _mm_unpacklo_epi32(pairs, pairs);
    *high = _mm_unpackhi_epi32(pairs, pairs);
}

// Every byte of the four pixels is blended alike (the fourth lands in the
// picture's unused byte); alpha 0 keeps d and 255 takes s.
__m128i Blend4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i alpha = _mm_srli_epi32(s, 24);
    __m128i aLo, aHi;
    SpreadAlpha(alpha, &aLo, &aHi);
    // unpacklo_epi8(zero, s) leaves each channel x as x * 256, so mulhi's (x * 256 * a) >> 16 is
    // (x * a) >> 8, as in BlendPixel. For example, channel 200 at alpha 128 over 100 gives 100 +
    // (100 * 127 >> 8 = 49) = 149.
    const __m128i lo = _mm_add_epi16(MulShift8(_mm_unpacklo_epi8(zero, s), aLo),
                                     MulShift8(_mm_unpacklo_epi8(zero, d), _mm_sub_epi16(full, aLo)));
    const __m128i hi = _mm_add_epi16(MulShift8(_mm_unpackhi_epi8(zero, s), aHi),
                                     MulShift8(_mm_unpackhi_epi8(zero, d), _mm_sub_epi16(full, aHi)));
    const __m128i blended = _mm_packus_epi16(lo, hi);
    // The clear and opaque masks never overlap. They replace the blended value with d or s whole,
    // as BlendPixel's early returns do.
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const __m128i keep = _mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, d));
    return _mm_or_si128(keep, _mm_andnot_si128(_mm_or_si128(opaque, clear), blended));
}

// x / 255 rounded down, for every x up to 255 * 255, in 16-bit lanes.
__m128i Div255(__m128i x) {
    // Adds one plus x >> 8 before the shift. For example, 255 * 255 = 65025 gives (65025 + 1 +
    // 254) >> 8 = 255, 255 gives 1 and 254 gives 0. The largest sum, 65280, still fits an unsigned
    // 16-bit lane, and the shift is logical.
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_add_epi16(_mm_set1_epi16(1), _mm_srli_epi16(x, 8))), 8);
}

// Lanes hold channels zero-extended from 0 to 255 and a is at most 255, so each product fits 16
// bits. This is BlendPixelFaded's s * A / 255 + (255 - A) * d / 255 per lane.
__m128i BlendHalfFaded(__m128i s, __m128i d, __m128i a) {
    return _mm_add_epi16(Div255(_mm_mullo_epi16(s, a)), Div255(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}

// The channels go in the low byte here (unpack with zero second), because this path uses mullo and
// Div255 rather than mulhi. Each alpha first becomes alpha * m / 255, BlendPixelFaded's A. There
// are no clear or opaque shortcuts, since BlendPixelFaded has none.
__m128i Blend4Faded(__m128i s, __m128i d, __m128i m) {
    const __m128i zero = _mm_setzero_si128();
    __m128i aLo, aHi;
    SpreadAlpha(_mm_srli_epi32(s, 24), &aLo, &aHi);
    aLo = Div255(_mm_mullo_epi16(aLo, m));
    aHi = Div255(_mm_mullo_epi16(aHi, m));
    return _mm_packus_epi16(BlendHalfFaded(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLo),
                            BlendHalfFaded(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHi));
}

// Four source pixels from i on, or from i back when turned.
__m128i Load4(const Uint32* src, int i, bool turned) {
    if (!turned) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    // Loads src[-i-3] to src[-i] and reverses the four lanes, so lane 0 holds src[-i]. For
    // example, at i = 4 the lanes hold src[-4], src[-5], src[-6], src[-7].
    return _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src - i - 3)), 0x1B);
}

void BlendRowSse2(const Uint32* src, Uint32* dst, int n, bool turned) {
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = Load4(src, i, turned);
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        // Four clear pixels change nothing; four opaque ones are copied.
        const __m128i a = _mm_and_si128(s, alphas);
        // A byte mask of 0xFFFF means every pixel's alpha byte is 0xFF, so s is stored as it is.
        // When all four alphas are zero, dst is left untouched, as BlendPixel returns d. Mixed
        // groups go through Blend4, which handles each pixel's clear or opaque case itself.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphas)) != 0xFFFF) {
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF) continue;
            s = Blend4(s, _mm_loadu_si128(out));
        }
        _mm_storeu_si128(out, s);
    }
    // The zero to three pixels left over, with src moved to pixel i (backwards when turned), are
    // done one at a time in the same direction.
    BlendRowPlain(turned ? src - i : src + i, dst + i, n - i, turned);
}

// Over black each channel is s * a >> 8: alpha 0 gives black, 255 gives s.
__m128i Blend4OverBlack(__m128i s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_srli_epi32(s, 24);
    __m128i aLo, aHi;
    SpreadAlpha(alpha, &aLo, &aHi);
    const __m128i blended = _mm_packus_epi16(MulShift8(_mm_unpacklo_epi8(zero, s), aLo),
                                             MulShift8(_mm_unpackhi_epi8(zero, s), aHi));
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    // With d zero, alpha 0 already yields (x * 0) >> 8 = 0, which is black, so only the opaque
    // case needs selecting.
    return _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, blended));
}

void BlendRowOverBlackSse2(const Uint32* src, Uint32* dst, int n, bool turned) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Blend4OverBlack(Load4(src, i, turned)));
    }
    BlendRowOverBlackPlain(turned ? src - i : src + i, dst + i, n - i, turned);
}

// Every group is read, blended and written, with no skipping. A clear source gives A = 0 and
// Div255(d * 255) = d, so dst keeps its value anyway.
void BlendRowFadedSse2(const Uint32* src, Uint32* dst, int n, bool turned, Uint32 m) {
    const __m128i opacity = _mm_set1_epi16(static_cast<short>(m));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(out, Blend4Faded(Load4(src, i, turned), _mm_loadu_si128(out), opacity));
    }
    BlendRowFadedPlain(turned ? src - i : src + i, dst + i, n - i, turned, m);
}

// ---- eight pixels at a time (AVX2, picked when the program runs) ----
// The same steps as above on two 128-bit halves at once: AVX2's unpacks and
// packs work within each half, so the pixels keep their places.

#define KIT_AVX2 __attribute__((target("avx2")))

KIT_AVX2 __m256i Blend8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    const __m256i pairs = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    const __m256i aLo = _mm256_unpacklo_epi32(pairs, pairs), aHi = _mm256_unpackhi_epi32(pairs, pairs);
    const __m256i lo = _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, s), aLo),
                                        _mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, d), _mm256_sub_epi16(full, aLo)));
    const __m256i hi = _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, s), aHi),
                                        _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, d), _mm256_sub_epi16(full, aHi)));
    const __m256i blended = _mm256_packus_epi16(lo, hi);
    const __m256i opaque = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    // The masks are exclusive, so the order of the two selects does not change the result.
    return _mm256_blendv_epi8(_mm256_blendv_epi8(blended, s, opaque), d, clear);
}

KIT_AVX2 __m256i Div255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_add_epi16(_mm256_set1_epi16(1), _mm256_srli_epi16(x, 8))), 8);
}

KIT_AVX2 __m256i BlendHalfFaded8(__m256i s, __m256i d, __m256i a) {
    return _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(s, a)),
                            Div255x16(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a))));
}

KIT_AVX2 __m256i Blend8Faded(__m256i s, __m256i d, __m256i m) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    const __m256i pairs = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    const __m256i aLo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi32(pairs, pairs), m));
    const __m256i aHi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi32(pairs, pairs), m));
    return _mm256_packus_epi16(BlendHalfFaded8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), aLo),
                               BlendHalfFaded8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), aHi));
}

// Unlike the 128-bit shuffle, permutevar8x32 moves lanes across both halves, so all eight pixels
// are reversed. For example, at i = 8 it loads src[-15] to src[-8] and lane 0 gets src[-8].
KIT_AVX2 __m256i Load8(const Uint32* src, int i, bool turned) {
    if (!turned) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i backwards = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src - i - 7)), backwards);
}

KIT_AVX2 void BlendRowAvx2(const Uint32* src, Uint32* dst, int n, bool turned) {
    const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = Load8(src, i, turned);
        __m256i* out = reinterpret_cast<__m256i*>(dst + i);
        // Eight clear pixels change nothing; eight opaque ones are copied.
        if (_mm256_testz_si256(s, alphas)) continue;
        const __m256i a = _mm256_and_si256(s, alphas);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphas)) != -1) s = Blend8(s, _mm256_loadu_si256(out));
        _mm256_storeu_si256(out, s);
    }
    // Up to seven pixels remain; the SSE2 row takes one more group of four and hands its rest to
    // the plain loop.
    BlendRowSse2(turned ? src - i : src + i, dst + i, n - i, turned);
}

KIT_AVX2 __m256i Blend8OverBlack(__m256i s) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    const __m256i pairs = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    const __m256i aLo = _mm256_unpacklo_epi32(pairs, pairs), aHi = _mm256_unpackhi_epi32(pairs, pairs);
    const __m256i blended = _mm256_packus_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, s), aLo),
                                                _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, s), aHi));
    return _mm256_blendv_epi8(blended, s, _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255)));
}

KIT_AVX2 void BlendRowOverBlackAvx2(const Uint32* src, Uint32* dst, int n, bool turned) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Blend8OverBlack(Load8(src, i, turned)));
    }
    BlendRowOverBlackSse2(turned ? src - i : src + i, dst + i, n - i, turned);
}

KIT_AVX2 void BlendRowFadedAvx2(const Uint32* src, Uint32* dst, int n, bool turned, Uint32 m) {
    const __m256i opacity = _mm256_set1_epi16(static_cast<short>(m));
    const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = Load8(src, i, turned);
        // At any opacity, A = alpha * m / 255 is zero for clear pixels, so skipping them matches
        // Blend8Faded.
        if (_mm256_testz_si256(s, alphas)) continue;  // clear pixels change nothing at any opacity
        __m256i* out = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(out, Blend8Faded(s, _mm256_loadu_si256(out), opacity));
    }
    BlendRowFadedSse2(turned ? src - i : src + i, dst + i, n - i, turned, m);
}

bool HasAvx2() {
    // The function-local static asks the processor once, on the first call, and later calls only
    // read the stored answer.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif  // KIT_BLEND_X86

// On x86, SSE2 is taken as always present, so one pixel at a time is chosen only on other builds.
int FastestWay() {
#if defined(KIT_BLEND_X86)
    return HasAvx2() ? kit_sdl::BLEND_AVX2 : kit_sdl::BLEND_SSE2;
#else
    return kit_sdl::BLEND_PLAIN;
#endif
}

}  // namespace

namespace kit_sdl {

// Only shifts 0, 8 and 16 are blended, so a blended result has a zero top byte, while the early
// returns pass s or d whole.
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

Uint32 BlendPixelFaded(Uint32 s, Uint32 d, Uint32 m) {
    // For example, alpha 255 at m 128 gives A = 128. A channel of 200 over 100 then becomes 25600
    // / 255 = 100 plus 12700 / 255 = 49, which is 149. At A = 0 the result is d's channels.
    const Uint32 a = (s >> 24) * m / 255;
    Uint32 out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const Uint32 sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        out |= (sc * a / 255 + (255 - a) * dc / 255) << shift;
    }
    return out;
}

// AVX2 is reported present only if the processor supports it; BLEND_WAYS and any other value
// report false.
bool BlendWayAvailable(int way) {
    if (way == BLEND_PLAIN) return true;
#if defined(KIT_BLEND_X86)
    if (way == BLEND_SSE2) return true;
    if (way == BLEND_AVX2) return HasAvx2();
#endif
    return false;
}

void CopyRow(const Uint32* src, Uint32* dst, int n, bool turned) {
    if (!turned) {
        // n counts pixels, four bytes each.
        std::memcpy(dst, src, static_cast<size_t>(n) * 4);
        return;
    }
    for (int i = 0; i < n; ++i) dst[i] = src[-i];
}

void BlendRowBy(int way, const Uint32* src, Uint32* dst, int n, bool turned) {
#if defined(KIT_BLEND_X86)
    // An AVX2 request on a processor without it falls through past the SSE2 test to one pixel at a
    // time. `way` is otherwise unused on non-x86 builds, hence the void cast below.
    if (way == BLEND_AVX2 && HasAvx2()) return BlendRowAvx2(src, dst, n, turned);
    if (way == BLEND_SSE2) return BlendRowSse2(src, dst, n, turned);
#endif
    (void)way;
    BlendRowPlain(src, dst, n, turned);
}

void BlendRowFadedBy(int way, const Uint32* src, Uint32* dst, int n, bool turned, Uint32 m) {
#if defined(KIT_BLEND_X86)
    if (way == BLEND_AVX2 && HasAvx2()) return BlendRowFadedAvx2(src, dst, n, turned, m);
    if (way == BLEND_SSE2) return BlendRowFadedSse2(src, dst, n, turned, m);
#endif
    (void)way;
    BlendRowFadedPlain(src, dst, n, turned, m);
}

void BlendRowOverBlackBy(int way, const Uint32* src, Uint32* dst, int n, bool turned) {
#if defined(KIT_BLEND_X86)
    if (way == BLEND_AVX2 && HasAvx2()) return BlendRowOverBlackAvx2(src, dst, n, turned);
    if (way == BLEND_SSE2) return BlendRowOverBlackSse2(src, dst, n, turned);
#endif
    (void)way;
    BlendRowOverBlackPlain(src, dst, n, turned);
}

// The way is chosen on every call; after the first, that costs only a read of HasAvx2's stored
// answer.
void BlendRow(const Uint32* src, Uint32* dst, int n, bool turned) { BlendRowBy(FastestWay(), src, dst, n, turned); }

void BlendRowOverBlack(const Uint32* src, Uint32* dst, int n, bool turned) {
    BlendRowOverBlackBy(FastestWay(), src, dst, n, turned);
}

void BlendRowFaded(const Uint32* src, Uint32* dst, int n, bool turned, Uint32 m) {
    BlendRowFadedBy(FastestWay(), src, dst, n, turned, m);
}

// columns[i] picks the source pixel for dst[i]. m may be as high as 255 here, and every pixel uses
// the faded arithmetic.
void BlendScaledRow(const Uint32* src, const int* columns, Uint32* dst, int n, Uint32 m) {
    int x = 0;
#if defined(KIT_BLEND_X86)
    const __m128i opacity = _mm_set1_epi16(static_cast<short>(m));
    for (; x + 4 <= n; x += 4) {
        // _mm_set_epi32 takes its lanes highest first, so lane 0 holds src[columns[x]], matching
        // dst[x].
        const __m128i s = _mm_set_epi32(static_cast<int>(src[columns[x + 3]]), static_cast<int>(src[columns[x + 2]]),
                                        static_cast<int>(src[columns[x + 1]]), static_cast<int>(src[columns[x]]));
        // A group is skipped only when all four alphas are zero, which leaves dst unchanged at any
        // m.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128())) == 0xFFFF) continue;
        __m128i* out = reinterpret_cast<__m128i*>(dst + x);
        _mm_storeu_si128(out, Blend4Faded(s, _mm_loadu_si128(out), opacity));
    }
#endif
    // This handles the last zero to three pixels, or the whole row on builds without the x86 path.
    for (; x < n; ++x) dst[x] = BlendPixelFaded(src[columns[x]], dst[x], m);
}

}  // namespace kit_sdl
