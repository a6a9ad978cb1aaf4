// Text on the SDL kit: drawn with a Japanese font, at the set size, blended.
#include <algorithm>
#include <string>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit_testing.h"
#include "kit_test_support.h"

namespace {

using TextTest = KitTest;

// The bounding box of non-black pixels in a region of the screen.
struct Ink {
    // The bounds start past any real pixel so the first pixel of ink replaces them; while count is
    // 0 they mean nothing.
    int count = 0;
    int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;
};

// Black counts as no ink; with onlyColour at -1 every other colour counts, otherwise only that
// exact 0xRRGGBB.
Ink InkIn(int x0, int y0, int w, int h, int onlyColour = -1) {
    Ink ink;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const int c = KitSdlReadPixel(x, y);
            if (c == 0 || (onlyColour >= 0 && c != onlyColour)) continue;
            ++ink.count;
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

TEST_F(TextTest, JapaneseTextDrawsInkAtItsPlace) {
    ASSERT_EQ(DrawString(100, 50, "ガルヴェイン 対戦", GetColor(255, 255, 255), 0), 0);
    // The region starts 10 pixels left of and above the text's origin, so ink drawn before that
    // origin would be caught.
    const Ink ink = InkIn(90, 40, 220, 40);
    EXPECT_GT(ink.count, 60);
    EXPECT_GE(ink.left, 100);
    EXPECT_GE(ink.top, 50);
    EXPECT_LT(ink.bottom, 50 + 22) << "default size is 15";
    // This requires the right edge past 172: six wide characters at 12 pixels each, after the
    // start at 100.
    EXPECT_GT(ink.right, 100 + 6 * 12) << "each of the wide characters takes room";
    EXPECT_EQ(InkIn(0, 0, 90, 40).count, 0);
}

TEST_F(TextTest, TheSameLineDrawnAgainLooksTheSame) {
    DrawString(10, 10, "スコア 12345", GetColor(255, 200, 0), 0);
    const Ink first = InkIn(0, 0, 200, 40);
    ClearDrawScreen(nullptr);
    DrawString(10, 10, "スコア 12345", GetColor(255, 200, 0), 0);
    const Ink second = InkIn(0, 0, 200, 40);
    EXPECT_EQ(first.count, second.count);
    EXPECT_EQ(first.right, second.right);
    DrawString(10, 60, "スコア 12345", GetColor(0, 200, 255), 0);
    EXPECT_GT(InkIn(0, 50, 200, 40).count, 0) << "another colour is another string";
}

TEST_F(TextTest, FontSizeSetsTheHeightOfText) {
    SetFontSize(30);
    DrawString(10, 10, "大", GetColor(255, 255, 255), 0);
    const Ink large = InkIn(0, 0, 100, 100);
    SetFontSize(15);
    DrawString(10, 200, "大", GetColor(255, 255, 255), 0);
    const Ink normal = InkIn(0, 190, 100, 100);
    ASSERT_GT(normal.count, 0);
    // For example, if the size-15 glyph is 12 pixels tall, the size-30 glyph must be taller than
    // 18.
    EXPECT_GT(large.bottom - large.top, (normal.bottom - normal.top) * 3 / 2);
}

TEST_F(TextTest, TextHonoursTheBlendMode) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 0);
    DrawString(10, 10, "見えない", GetColor(255, 255, 255), 0);
    // At alpha 0 the white text must leave the black screen untouched.
    EXPECT_EQ(InkIn(0, 0, 120, 40).count, 0);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    DrawString(10, 10, "半分", GetColor(255, 255, 255), 0);
    // At alpha 128, white over black lands about halfway, so no pixel may be full white while some
    // ink still shows.
    const Ink half = InkIn(0, 0, 120, 40, 0xFFFFFF);
    EXPECT_EQ(half.count, 0) << "no pixel at full white";
    EXPECT_GT(InkIn(0, 0, 120, 40).count, 0);
}

TEST_F(TextTest, AnEdgeColourDrawsAnOutline) {
    DrawString(10, 10, "枠", GetColor(255, 255, 255), GetColor(255, 0, 0));
    // Both the red outline and the white fill must appear within the glyph's region.
    EXPECT_GT(InkIn(0, 0, 60, 40, 0xFF0000).count, 0);
    EXPECT_GT(InkIn(0, 0, 60, 40, 0xFFFFFF).count, 0);
}

TEST_F(TextTest, EmptyTextDrawsNothing) {
    EXPECT_EQ(DrawString(10, 10, "", GetColor(255, 255, 255), 0), 0);
    EXPECT_EQ(InkIn(0, 0, 60, 40).count, 0);
}

// Each of the 600 lines is a different string, and every draw must still succeed after that many.
TEST_F(TextTest, ManyDifferentLinesOutgrowTheCacheWithoutHarm) {
    for (int i = 0; i < 600; ++i) {
        ClearDrawScreen(nullptr);
        const std::string line = "行 " + std::to_string(i);
        ASSERT_EQ(DrawString(10, 10, line.c_str(), GetColor(255, 255, 255), 0), 0);
    }
    EXPECT_GT(InkIn(0, 0, 100, 40).count, 0);
}

}  // namespace
