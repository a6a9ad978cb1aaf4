// The kit's rows blended several pixels at a time (SSE2, AVX2) against the
// same rows one pixel at a time, whose arithmetic the draw-shortcut tests tie
// to SDL's own. The wide ways work in blocks and hand the rest of a row to a
// narrower way, skip blocks that are wholly clear and copy wholly opaque
// ones: each of those edges is where they could part from the plain way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/sdl/sdl_blend.h"

namespace {

using kit_sdl::BLEND_AVX2;
using kit_sdl::BLEND_PLAIN;
using kit_sdl::BLEND_SSE2;

constexpr Uint32 kGuard = 0x5A5A5A5Au;  // written around each row: nothing may touch it
constexpr int kSlack = 9;               // guard pixels on each side, more than one block

// A source row of runs: clear, opaque and half-transparent ones, longer and
// shorter than a block, then single pixels of every alpha in turn.
Uint32 SourcePixel(int i) {
    const Uint32 colour = static_cast<Uint32>(i * 0x3B1F5 + 0x102030) & 0xFFFFFF;
    Uint32 alpha = static_cast<Uint32>(i * 37 + 11) % 256;
    if (i < 20) alpha = 0;                    // a clear run over two blocks of eight
    else if (i < 37) alpha = 255;             // an opaque run
    else if (i < 45) alpha = i % 2 ? 0 : 255; // clear and opaque pixels mixed in one block
    else if (i < 53) alpha = 0;               // a lone clear block, unaligned
    return (alpha << 24) | colour;
}

Uint32 BackdropPixel(int i) { return static_cast<Uint32>(i * 0x2A3B7 + 0x908070) & 0xFFFFFF; }

// What lies under the row: the backdrop, or black.
enum Under { UNDER_BACKDROP, UNDER_BLACK };

// n pixels of the source from `start` on (or from start + n - 1 back when
// turned) over a fresh backdrop with guards each side, blended the one way:
// at the opacity, or (BlendRowOverBlack, under black) as if over black.
std::vector<Uint32> Blend(int way, int start, int n, bool turned, Uint32 opacity, Under under) {
    std::vector<Uint32> source(static_cast<size_t>(start + n + kSlack));
    for (size_t i = 0; i < source.size(); ++i) source[i] = SourcePixel(static_cast<int>(i));
    std::vector<Uint32> target(static_cast<size_t>(n + 2 * kSlack), kGuard);
    for (int i = 0; i < n; ++i) target[kSlack + i] = BackdropPixel(i);
    const Uint32* from = turned ? source.data() + start + n - 1 : source.data() + start;
    if (under == UNDER_BLACK) {
        kit_sdl::BlendRowOverBlackBy(way, from, target.data() + kSlack, n, turned);
    } else if (opacity == 255) {
        kit_sdl::BlendRowBy(way, from, target.data() + kSlack, n, turned);
    } else {
        kit_sdl::BlendRowFadedBy(way, from, target.data() + kSlack, n, turned, opacity);
    }
    return target;
}

// The plain way's row over an actual black backdrop.
std::vector<Uint32> BlendOverBlackBackdrop(int start, int n, bool turned) {
    std::vector<Uint32> source(static_cast<size_t>(start + n + kSlack));
    for (size_t i = 0; i < source.size(); ++i) source[i] = SourcePixel(static_cast<int>(i));
    std::vector<Uint32> target(static_cast<size_t>(n + 2 * kSlack), kGuard);
    for (int i = 0; i < n; ++i) target[kSlack + i] = 0;
    kit_sdl::BlendRowBy(BLEND_PLAIN, turned ? source.data() + start + n - 1 : source.data() + start,
                        target.data() + kSlack, n, turned);
    return target;
}

// The picture drawn on has no alpha: only the colour of a blended pixel
// counts, but every bit of a guard.
void ExpectSameRows(const std::vector<Uint32>& wide, const std::vector<Uint32>& plain) {
    ASSERT_EQ(wide.size(), plain.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        const bool guard = i < kSlack || i >= wide.size() - kSlack;
        const Uint32 mask = guard ? 0xFFFFFFFFu : 0xFFFFFFu;
        ASSERT_EQ(wide[i] & mask, plain[i] & mask) << "at pixel " << static_cast<int>(i) - kSlack;
    }
}

std::vector<int> WideWays() {
    std::vector<int> ways;
    for (int way : {BLEND_SSE2, BLEND_AVX2}) {
        if (kit_sdl::BlendWayAvailable(way)) ways.push_back(way);
    }
    return ways;
}

TEST(BlendRowTest, WideWaysGiveThePlainPixelsWhateverTheRowsLengthStartAndOpacity) {
    if (WideWays().empty()) GTEST_SKIP() << "no wide way on this processor";
    const int lengths[] = {0, 1, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 23, 31, 33, 64, 101, 301};
    const Uint32 opacities[] = {255, 254, 200, 128, 77, 1};
    for (int way : WideWays()) {
        for (int n : lengths) {
            for (int start : {0, 1, 3, 5}) {
                for (bool turned : {false, true}) {
                    for (Uint32 opacity : opacities) {
                        SCOPED_TRACE("way " + std::to_string(way) + ", " + std::to_string(n) + " pixels from " +
                                     std::to_string(start) + (turned ? " turned" : "") + " at opacity " +
                                     std::to_string(opacity));
                        ExpectSameRows(Blend(way, start, n, turned, opacity, UNDER_BACKDROP),
                                       Blend(BLEND_PLAIN, start, n, turned, opacity, UNDER_BACKDROP));
                    }
                    SCOPED_TRACE("way " + std::to_string(way) + ", " + std::to_string(n) + " pixels from " +
                                 std::to_string(start) + (turned ? " turned" : "") + " over black");
                    ExpectSameRows(Blend(way, start, n, turned, 255, UNDER_BLACK),
                                   BlendOverBlackBackdrop(start, n, turned));
                }
            }
        }
    }
}

// Every alpha over every shade of every channel; the alpha changes from
// pixel to pixel, so clear and opaque pixels sit inside blended blocks.
TEST(BlendRowTest, WideWaysBlendEveryAlphaOverEveryShadeAsThePlainWay) {
    std::vector<Uint32> source(256 * 256), backdrop(256 * 256);
    for (Uint32 a = 0; a < 256; ++a) {
        for (Uint32 shade = 0; shade < 256; ++shade) {
            source[shade * 256 + a] = (a << 24) | ((255 - shade) << 16) | (shade << 8) | ((shade * 7 + a) & 255);
            backdrop[shade * 256 + a] = (shade << 16) | ((shade * 13 + a) & 255) << 8 | (255 - shade);
        }
    }
    for (int way : WideWays()) {
        for (Uint32 opacity : {255u, 160u, 1u}) {
            SCOPED_TRACE("way " + std::to_string(way) + " at opacity " + std::to_string(opacity));
            std::vector<Uint32> wide = backdrop, plain = backdrop;
            const int n = static_cast<int>(source.size());
            if (opacity == 255) {
                kit_sdl::BlendRowBy(way, source.data(), wide.data(), n, false);
                kit_sdl::BlendRowBy(BLEND_PLAIN, source.data(), plain.data(), n, false);
            } else {
                kit_sdl::BlendRowFadedBy(way, source.data(), wide.data(), n, false, opacity);
                kit_sdl::BlendRowFadedBy(BLEND_PLAIN, source.data(), plain.data(), n, false, opacity);
            }
            int differing = 0;
            for (size_t i = 0; i < wide.size(); ++i) differing += (wide[i] & 0xFFFFFF) != (plain[i] & 0xFFFFFF);
            EXPECT_EQ(differing, 0);
        }
    }
}

}  // namespace
