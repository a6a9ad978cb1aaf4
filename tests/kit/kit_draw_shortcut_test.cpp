// The kit draws pictures by shortcuts on the software renderer: only the
// visible part, opaque pictures unblended, mirrored draws from a mirrored
// twin. Each way of drawing must still give exactly the pixels of SDL's own
// plain drawing of the whole asked part, as the kit first drew them.
#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"
#include "kit_test_support.h"

namespace {

// The sheet is two cells wide, and `cells_[1]` is its right cell, so `refCell_` is made with
// `cell.x = kW`. Because `SpritePixel` colours by the full x rather than the cell column, that
// cell's colours differ from the lone sprite's even though its margins and holes are the same.
constexpr int kW = 14, kH = 10;  // one sprite cell; the sheet holds two side by side

// A sprite with a see-through margin, see-through holes, half-transparent
// and opaque pixels, each of its own colour.
Uint32 SpritePixel(int x, int y) {
    // With `cx = x % kW`, columns 0 to 1 and kW-3 to kW-1, and rows 0, kH-2 and kH-1, are fully
    // clear in both cells. The shortcut that draws only the visible part must still leave those
    // pixels as the backdrop.
    const int cx = x % kW;
    if (cx < 2 || cx >= kW - 3 || y < 1 || y >= kH - 2) return 0;
    // Every fourth diagonal is opaque. The rest take an alpha from the formula, so a block mixes
    // clear, opaque and half-transparent pixels. For example, (3, 1) gives (111 + 59 + 3) % 256 =
    // 173.
    const Uint32 alpha = (cx + y) % 4 == 0 ? 255u : static_cast<Uint32>((cx * 37 + y * 59 + x) % 256);
    return (alpha << 24) | (static_cast<Uint32>(x * 17 + 40) << 16) | (static_cast<Uint32>(y * 23 + 10) << 8) |
           static_cast<Uint32>((x * y * 7) % 256);
}

// Every pixel has alpha FF, so the kit may copy this picture unblended. At any opacity below 255
// it must still match SDL's blended copy.
Uint32 OpaquePixel(int x, int y) {
    return 0xFF000000u | (static_cast<Uint32>(x * 40) << 16) | (static_cast<Uint32>(y * 50) << 8) | 0x33u;
}

// An `ASSERT` here returns from this helper only. A file that was never written shows up as a
// failed `LoadGraph` in the caller's checks.
void WriteArgbPng(const std::string& path, int width, int height, Uint32 (*pixel)(int, int)) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < height; ++y) {
        // `pitch` counts bytes, so each row start is found through a byte pointer before it is
        // read as 32-bit pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) row[x] = pixel(x, y);
    }
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// A picture as SDL draws it without shortcuts: one texture of the file in
// the kit's pixel order (ARGB), always blended.
struct Reference {
    // Made by `MakeReference` and null when the file could not be loaded or converted. The
    // fixture's three are destroyed in `TearDown`; a test that makes its own destroys it itself.
    SDL_Texture* texture = nullptr;
    // The part of the texture that stands for the kit's handle: the whole file, or one cell of the
    // sheet.
    SDL_Rect cell{};

    void Copy(const SDL_Rect& source, const SDL_Rect& target, bool mirrored, Uint8 alpha) const {
        // The alpha mod is set on every copy because one texture is drawn at several alphas in
        // turn.
        SDL_SetTextureAlphaMod(texture, alpha);
        SDL_RenderCopyEx(kit_sdl::gVideo.renderer, texture, &source, &target, 0.0, nullptr,
                         mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    // The w x h part at (sx, sy) clipped to the cell, at (dx, dy).
    void Part(int dx, int dy, int sx, int sy, int w, int h, bool turned, Uint8 alpha) const {
        // Clips the asked part to the cell the way the kit's `DrawRectGraph` does. Rows and
        // columns outside the cell draw nothing, but they still take up room in the w x h box at
        // (dx, dy).
        const int left = std::max(sx, 0), top = std::max(sy, 0);
        const int right = std::min(sx + w, cell.w), bottom = std::min(sy + h, cell.h);
        // A zero or negative size, or a part wholly outside the cell, draws nothing. The kit's
        // side must then leave the backdrop too.
        if (w <= 0 || h <= 0 || right <= left || bottom <= top) return;
        const SDL_Rect source{cell.x + left, cell.y + top, right - left, bottom - top};
        // When turned, the whole w-wide box is mirrored, so the clipped-off columns move to the
        // other side. For `Part(30, 40, -2, 0, 9, 10, true)`: left 0, right 7, and x = 30 + 9 - (7
        // + 2) = 30, not 32. For the cell part (6, 1, 20, 8) turned at 50: right = 14, so x = 50 +
        // 20 - 8 = 62.
        const int x = turned ? dx + w - (right - sx) : dx + (left - sx);
        Copy(source, SDL_Rect{x, dy + (top - sy), source.w, source.h}, turned, alpha);
    }
};

// Reads the whole 640 x 480 target in ARGB order, pitch 640 * 4 bytes, so both sides are compared
// bit for bit, alpha byte included.
std::vector<Uint32> ReadScreen() {
    std::vector<Uint32> pixels(640 * 480);
    SDL_RenderReadPixels(kit_sdl::gVideo.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 640 * 4);
    return pixels;
}

// Counts exact mismatches with no tolerance. A shortcut that is off by one in any channel fails.
int DifferingPixels(const std::vector<Uint32>& drawn, const std::vector<Uint32>& expected) {
    int differing = 0;
    for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i] ? 1 : 0;
    return differing;
}

// Every picture lands on stripes of colour, so blending shows.
void DrawBackdrop() {
    // `NOBLEND` makes the stripes replace whatever the previous draw left, so the kit's frame and
    // SDL's frame start from the same pixels. It also leaves that mode set, so callers set
    // `DX_BLENDMODE_ALPHA` after it.
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    // Each 4-row stripe has its own colour, so a picture drawn a row too high or low, or not
    // blended, changes the result.
    for (int y = 0; y < 480; y += 4) DrawBox(0, y, 640, y + 4, GetColor(y % 256, 255 - y % 256, (y * 3) % 256), TRUE);
}

class DrawShortcutTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The same sprite is written twice: alone, and as both cells of a sheet twice as wide.
        // This lets a cut cell be checked against the whole-file case.
        WriteArgbPng(Scratch("sprite.png"), kW, kH, SpritePixel);
        WriteArgbPng(Scratch("sheet.png"), 2 * kW, kH, SpritePixel);
        WriteArgbPng(Scratch("opaque.png"), 6, 5, OpaquePixel);
        sprite_ = LoadGraph(Scratch("sprite.png").c_str(), FALSE);
        opaque_ = LoadGraph(Scratch("opaque.png").c_str(), FALSE);
        // Cuts the sheet into 2 cells, 2 across and 1 down, each kW x kH. Only the right one,
        // `cells_[1]`, is drawn, so the cell's offset in the sheet matters.
        ASSERT_EQ(LoadDivGraph(Scratch("sheet.png").c_str(), 2, 2, 1, kW, kH, cells_, FALSE), 0);
        ASSERT_GT(sprite_, 0);
        ASSERT_GT(opaque_, 0);
        // The references are read from the same PNG files straight through SDL_image, bypassing
        // the kit's loader.
        refSprite_ = MakeReference("sprite.png", SDL_Rect{0, 0, kW, kH});
        refOpaque_ = MakeReference("opaque.png", SDL_Rect{0, 0, 6, 5});
        refCell_ = MakeReference("sheet.png", SDL_Rect{kW, 0, kW, kH});
    }
    void TearDown() override {
        // Skips null textures, which `MakeReference` leaves when a file failed.
        for (SDL_Texture* t : {refSprite_.texture, refOpaque_.texture, refCell_.texture}) {
            if (t) SDL_DestroyTexture(t);
        }
        KitTest::TearDown();
    }
    Reference MakeReference(const char* file, SDL_Rect cell) {
        SDL_Surface* loaded = IMG_Load(Scratch(file).c_str());
        Reference ref;
        if (!loaded) return ref;
        // Converting to ARGB8888 puts the texture in the kit's pixel order, so any difference
        // comes from the drawing and not from a format change.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!surface) return ref;
        ref.texture = SDL_CreateTextureFromSurface(kit_sdl::gVideo.renderer, surface);
        SDL_FreeSurface(surface);
        // Blending is set even for the opaque file, so the reference never takes an unblended path
        // of its own.
        SDL_SetTextureBlendMode(ref.texture, SDL_BLENDMODE_BLEND);
        ref.cell = cell;
        return ref;
    }

    // Stay -1 until `SetUp` loads them. Cases get the handles by value.
    int sprite_ = -1, opaque_ = -1;
    int cells_[2] = {};
    Reference refSprite_, refOpaque_, refCell_;
};

// Pairs the kit's calls with the SDL copies that must give the same frame. The alpha is passed
// only to the SDL side because the kit takes it from `SetDrawBlendMode`.
struct ShortcutCase {
    const char* name;
    std::function<void(int sprite, int opaque, int cell)> kit;
    std::function<void(const Reference& sprite, const Reference& opaque, const Reference& cell, Uint8 alpha)> sdl;
};

const std::vector<ShortcutCase>& ShortcutCases() {
    // Built once and shared by every run of the test.
    static const std::vector<ShortcutCase> cases = {
        {"DrawGraph", [](int s, int, int) { DrawGraph(10, 10, s, TRUE); },
         [](const Reference& s, const Reference&, const Reference&, Uint8 a) { s.Part(10, 10, 0, 0, kW, kH, false, a); }},
        {"DrawGraph off the corners",
         [](int s, int, int) {
             // Clipped at the screen's left and top edges.
             DrawGraph(-4, -3, s, TRUE);
             // Only the top-left 8 x 5 pixels of this one land on the 640 x 480 screen.
             DrawGraph(632, 475, s, TRUE);
             // Wholly off the screen. The SDL side has no matching copy, so the kit must draw
             // nothing here.
             DrawGraph(700, 10, s, TRUE);
         },
         [](const Reference& s, const Reference&, const Reference&, Uint8 a) {
             s.Part(-4, -3, 0, 0, kW, kH, false, a);
             s.Part(632, 475, 0, 0, kW, kH, false, a);
         }},
        {"DrawTurnGraph of a whole file", [](int s, int, int) { DrawTurnGraph(30, 12, s, TRUE); },
         [](const Reference& s, const Reference&, const Reference&, Uint8 a) { s.Part(30, 12, 0, 0, kW, kH, true, a); }},
        {"DrawGraph and DrawTurnGraph of a cell",
         [](int, int, int c) {
             DrawGraph(50, 20, c, TRUE);
             // A mirrored cell must take its columns from the right cell, not from the sheet's
             // other half.
             DrawTurnGraph(70, 20, c, TRUE);
         },
         [](const Reference&, const Reference&, const Reference& c, Uint8 a) {
             c.Part(50, 20, 0, 0, kW, kH, false, a);
             c.Part(70, 20, 0, 0, kW, kH, true, a);
         }},
        {"DrawRectGraph parts, plain and turned",
         [](int s, int, int c) {
             DrawRectGraph(10, 40, 3, 2, 7, 5, s, TRUE, FALSE);
             // A negative `sx` leaves two empty columns. With the turn flag set they end up on the
             // right, as in the `Part` trace above.
             DrawRectGraph(30, 40, -2, 0, 9, 10, s, TRUE, TRUE);
             // Reaches 12 columns past the cell's right edge. Those must not read into anything
             // beyond the cell.
             DrawRectGraph(50, 40, 6, 1, 20, 8, c, TRUE, TRUE);
             DrawRectGraph(80, 40, 0, 0, kW, kH, s, TRUE, TRUE);
         },
         [](const Reference& s, const Reference&, const Reference& c, Uint8 a) {
             s.Part(10, 40, 3, 2, 7, 5, false, a);
             s.Part(30, 40, -2, 0, 9, 10, true, a);
             c.Part(50, 40, 6, 1, 20, 8, true, a);
             s.Part(80, 40, 0, 0, kW, kH, true, a);
         }},
        {"DrawExtendGraph at its own size, plain and mirrored",
         [](int s, int, int c) {
             DrawExtendGraph(10, 60, 10 + kW, 60 + kH, s, TRUE);
             // x2 < x1 mirrors, so this draws the cell turned at 40 to 40 + kW, as the turned
             // `Part` at 40 does.
             DrawExtendGraph(40 + kW, 60, 40, 60 + kH, c, TRUE);
         },
         [](const Reference& s, const Reference&, const Reference& c, Uint8 a) {
             s.Part(10, 60, 0, 0, kW, kH, false, a);
             c.Part(40, 60, 0, 0, kW, kH, true, a);
         }},
        {"an opaque picture, plain, turned and in part",
         [](int, int o, int) {
             DrawGraph(10, 80, o, TRUE);
             DrawTurnGraph(20, 80, o, TRUE);
             // Wholly inside the picture: columns and rows 1 to 3, mirrored.
             DrawRectGraph(30, 80, 1, 1, 3, 3, o, TRUE, TRUE);
         },
         [](const Reference&, const Reference& o, const Reference&, Uint8 a) {
             o.Part(10, 80, 0, 0, 6, 5, false, a);
             o.Part(20, 80, 0, 0, 6, 5, true, a);
             o.Part(30, 80, 1, 1, 3, 3, true, a);
         }},
    };
    return cases;
}

// Every alpha over every shade, at full opacity and faded, drawn by the kit
// (which blends four pixels at a time itself on the software renderer) and
// by SDL.
Uint32 RampPixel(int x, int y) {
    // Alpha runs with x and the shade with y, each 0 to 255 on a 256 x 256 picture. Every column
    // has one alpha and every row one shade.
    return (static_cast<Uint32>(x) << 24) | (static_cast<Uint32>(y) << 16) | (static_cast<Uint32>(255 - y) << 8) |
           static_cast<Uint32>((x * 7 + y * 13) % 256);
}

TEST_F(DrawShortcutTest, EveryAlphaOverEveryShadeBlendsAsSdlDoes) {
    WriteArgbPng(Scratch("ramp.png"), 256, 256, RampPixel);
    const int ramp = LoadGraph(Scratch("ramp.png").c_str(), FALSE);
    ASSERT_GT(ramp, 0);
    const Reference reference = MakeReference("ramp.png", SDL_Rect{0, 0, 256, 256});
    ASSERT_NE(reference.texture, nullptr);
    for (int opacity : {255, 200, 77, 1}) {
        SCOPED_TRACE(opacity);
        DrawBackdrop();
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, opacity);
        DrawGraph(3, 0, ramp, TRUE);
        DrawTurnGraph(300, 200, ramp, TRUE);
        // Source part (17, 5) with size 101 x 150, turned. `Part` gives x = 270 + 101 - 101 = 270,
        // and its top 20 rows lie above the screen, so clipping to the screen is tested as well.
        DrawRectGraph(270, -20, 17, 5, 101, 150, ramp, TRUE, TRUE);
        const std::vector<Uint32> drawn = ReadScreen();
        DrawBackdrop();
        // Opacity 1 checks the faint end, where rounding differences show most easily.
        const Uint8 alpha = static_cast<Uint8>(opacity);
        reference.Part(3, 0, 0, 0, 256, 256, false, alpha);
        reference.Part(300, 200, 0, 0, 256, 256, true, alpha);
        reference.Part(270, -20, 17, 5, 101, 150, true, alpha);
        const std::vector<Uint32> expected = ReadScreen();
        EXPECT_EQ(DifferingPixels(drawn, expected), 0);
    }
    // Resets the mode so the next test's first draws are not faded. The ramp's reference texture
    // is not one the fixture tracks, so it is freed here.
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SDL_DestroyTexture(reference.texture);
}

// Stretched by DrawRotaGraph at an angle of 0 and wholly on the screen, the
// kit scales and blends as SDL does, at every opacity.
TEST_F(DrawShortcutTest, StretchedPicturesGiveSdlsOwnPixels) {
    WriteArgbPng(Scratch("ramp.png"), 256, 256, RampPixel);
    const int ramp = LoadGraph(Scratch("ramp.png").c_str(), FALSE);
    ASSERT_GT(ramp, 0);
    const Reference reference = MakeReference("ramp.png", SDL_Rect{0, 0, 256, 256});
    ASSERT_NE(reference.texture, nullptr);
    struct Place {
        int x, y;
        double scale;
    };
    // Scales below and above 1 give fractional edges. For example, 0.37 gives a 94.72-pixel square
    // from 52.64 to 147.36, so the kit must round the edges as `SDL_RenderCopyF` does.
    const Place places[] = {{200, 200, 0.6}, {321, 171, 1.5}, {100, 400, 0.37}, {500, 300, 0.95}, {320, 240, 1.7}};
    for (int opacity : {255, 160, 1}) {
        SCOPED_TRACE(opacity);
        DrawBackdrop();
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, opacity);
        for (const Place& p : places) DrawRotaGraph(p.x, p.y, p.scale, 0.0, ramp, TRUE, FALSE);
        const std::vector<Uint32> drawn = ReadScreen();
        DrawBackdrop();
        // Sets the alpha mod directly, since these copies go through `SDL_RenderCopyF` and not
        // through `Part`.
        SDL_SetTextureAlphaMod(reference.texture, static_cast<Uint8>(opacity));
        for (const Place& p : places) {
            // Angle 0 centres the scaled picture on (x, y). 1.5 at (321, 171) gives a 384 square
            // from -21.
            const float size = static_cast<float>(256 * p.scale);
            const SDL_FRect target{static_cast<float>(p.x) - size / 2.0f, static_cast<float>(p.y) - size / 2.0f, size,
                                   size};
            SDL_RenderCopyF(kit_sdl::gVideo.renderer, reference.texture, &reference.cell, &target);
        }
        const std::vector<Uint32> expected = ReadScreen();
        EXPECT_EQ(DifferingPixels(drawn, expected), 0);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SDL_DestroyTexture(reference.texture);
}

TEST_F(DrawShortcutTest, EveryWayOfDrawingGivesSdlsOwnPixels) {
    ASSERT_NE(refSprite_.texture, nullptr);
    for (const ShortcutCase& c : ShortcutCases()) {
        // Alpha 0 is included: the kit must then draw nothing at all.
        for (int alpha : {255, 160, 1, 0}) {
            SCOPED_TRACE(std::string(c.name) + " at alpha " + std::to_string(alpha));
            DrawBackdrop();
            SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
            c.kit(sprite_, opaque_, cells_[1]);
            const std::vector<Uint32> drawn = ReadScreen();
            DrawBackdrop();
            // At alpha 0 no SDL copy is made, so the expected frame is the bare backdrop.
            if (alpha > 0) c.sdl(refSprite_, refOpaque_, refCell_, static_cast<Uint8>(alpha));
            const std::vector<Uint32> expected = ReadScreen();
            EXPECT_EQ(DifferingPixels(drawn, expected), 0);
        }
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

}  // namespace
