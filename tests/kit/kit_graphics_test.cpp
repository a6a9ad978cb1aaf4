// Pictures on the SDL kit: loading, cutting, failures, and where each way of
// drawing puts which pixel.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"
#include "kit/sdl/sdl_kit_testing.h"
#include "kit_test_support.h"

namespace {

// The 4 x 2 strip picture: every pixel has its own colour, so a read-back
// tells which source pixel landed where.
constexpr int kStripW = 4;
// `StripPixel` gives each of the 8 pixels its own colour and never black. For example, (1, 1) =
// 0x204080 + 0x300000 + 0x5000 = 0x509080. The largest, (3, 1), is 0xB09080, which still fits in
// 24 bits.
constexpr int kStripH = 2;
unsigned int StripPixel(int x, int y) { return 0x204080u + static_cast<unsigned>(x) * 0x300000u + static_cast<unsigned>(y) * 0x5000u; }

// The screen around (left, top) as strings: 'a'.. for a row-0 pixel of column
// 0.., 'A'.. for row 1, '.' for black, '?' for anything else.
std::vector<std::string> ReadStrip(int left, int top, int width, int height) {
    // Each screen pixel is compared against all 8 strip colours. '?' marks a blended or foreign
    // colour; a correct unblended draw never shows one.
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const int colour = KitSdlReadPixel(left + x, top + y);
            char c = colour == 0 ? '.' : '?';
            for (int sy = 0; sy < kStripH; ++sy) {
                for (int sx = 0; sx < kStripW; ++sx) {
                    if (colour == static_cast<int>(StripPixel(sx, sy))) c = static_cast<char>((sy ? 'A' : 'a') + sx);
                }
            }
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}

class GraphicsTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        WritePng(Scratch("strip.png"), kStripW, kStripH, StripPixel);
        // Loaded first, so in this fixture `strip_ + 1` has not been handed out. The
        // invalid-handle test relies on that.
        strip_ = LoadGraph(Scratch("strip.png").c_str(), FALSE);
        ASSERT_GT(strip_, 0);
    }
    int strip_ = -1;
};

// Each case draws the strip with its top-left meant at (10, 10) and reads
// 8 x 4 pixels from there.
struct DrawCase {
    // The label printed with a failure.
    const char* name;
    // Returns the kit's answer: 0 when it drew, -1 for a bad handle.
    std::function<int(int handle)> draw;
    // Four rows of 8 characters, read from (10, 10).
    std::vector<std::string> expected;
};

// A negative `sx` or `sy` pads with empty pixels inside the w x h box. For example, sx -2 with w 4
// puts a and b at columns 2 and 3. Turned, that box mirrors, giving "ba..". Past the right edge,
// sx 2 shows c and d in columns 0 and 1, and turned they land at 2 and 3 reversed.
const std::vector<DrawCase>& DrawCases() {
    // `DrawRotaGraph` centres on its point. With a 4 x 2 strip at (12, 11), the top-left is (10,
    // 10); at scale 2 and (14, 12) it is still (10, 10). A half turn reverses both rows and
    // columns, giving "DCBA" over "dcba". A negative scale mirrors, and together with the turn
    // flag the two cancel.
    static const std::vector<DrawCase> cases = {
        {"DrawGraph", [](int h) { return DrawGraph(10, 10, h, TRUE); },
         {"abcd....", "ABCD....", "........", "........"}},
        {"DrawTurnGraph mirrors in place", [](int h) { return DrawTurnGraph(10, 10, h, TRUE); },
         {"dcba....", "DCBA....", "........", "........"}},
        {"DrawRectGraph whole", [](int h) { return DrawRectGraph(10, 10, 0, 0, 4, 2, h, TRUE, FALSE); },
         {"abcd....", "ABCD....", "........", "........"}},
        {"DrawRectGraph inner part", [](int h) { return DrawRectGraph(10, 10, 1, 1, 2, 1, h, TRUE, FALSE); },
         {"BC......", "........", "........", "........"}},
        {"DrawRectGraph turned", [](int h) { return DrawRectGraph(10, 10, 0, 0, 4, 2, h, TRUE, TRUE); },
         {"dcba....", "DCBA....", "........", "........"}},
        {"DrawRectGraph negative sx", [](int h) { return DrawRectGraph(10, 10, -2, 0, 4, 2, h, TRUE, FALSE); },
         {"..ab....", "..AB....", "........", "........"}},
        {"DrawRectGraph negative sx turned", [](int h) { return DrawRectGraph(10, 10, -2, 0, 4, 2, h, TRUE, TRUE); },
         {"ba......", "BA......", "........", "........"}},
        {"DrawRectGraph past the right edge", [](int h) { return DrawRectGraph(10, 10, 2, 0, 4, 2, h, TRUE, FALSE); },
         {"cd......", "CD......", "........", "........"}},
        {"DrawRectGraph past the right edge turned", [](int h) { return DrawRectGraph(10, 10, 2, 0, 4, 2, h, TRUE, TRUE); },
         {"..dc....", "..DC....", "........", "........"}},
        {"DrawRectGraph negative sy", [](int h) { return DrawRectGraph(10, 10, 0, -1, 4, 3, h, TRUE, FALSE); },
         {"........", "abcd....", "ABCD....", "........"}},
        {"DrawRectGraph zero width", [](int h) { return DrawRectGraph(10, 10, 0, 0, 0, 2, h, TRUE, FALSE); },
         {"........", "........", "........", "........"}},
        {"DrawRectGraph negative width", [](int h) { return DrawRectGraph(10, 10, 0, 0, -3, 2, h, TRUE, TRUE); },
         {"........", "........", "........", "........"}},
        {"DrawRectGraph negative height", [](int h) { return DrawRectGraph(10, 10, 0, 0, 4, -1, h, TRUE, FALSE); },
         {"........", "........", "........", "........"}},
        {"DrawRectGraph wholly outside", [](int h) { return DrawRectGraph(10, 10, 4, 0, 3, 2, h, TRUE, FALSE); },
         {"........", "........", "........", "........"}},
        {"DrawExtendGraph doubles", [](int h) { return DrawExtendGraph(10, 10, 18, 14, h, TRUE); },
         {"aabbccdd", "aabbccdd", "AABBCCDD", "AABBCCDD"}},
        {"DrawExtendGraph x2 < x1 mirrors", [](int h) { return DrawExtendGraph(14, 10, 10, 12, h, TRUE); },
         {"dcba....", "DCBA....", "........", "........"}},
        {"DrawExtendGraph y2 < y1 flips", [](int h) { return DrawExtendGraph(10, 12, 14, 10, h, TRUE); },
         {"ABCD....", "abcd....", "........", "........"}},
        {"DrawRotaGraph plain, centred", [](int h) { return DrawRotaGraph(12, 11, 1.0, 0.0, h, TRUE, FALSE); },
         {"abcd....", "ABCD....", "........", "........"}},
        {"DrawRotaGraph scale 2", [](int h) { return DrawRotaGraph(14, 12, 2.0, 0.0, h, TRUE, FALSE); },
         {"aabbccdd", "aabbccdd", "AABBCCDD", "AABBCCDD"}},
        {"DrawRotaGraph negative scale mirrors, not a half turn",
         [](int h) { return DrawRotaGraph(12, 11, -1.0, 0.0, h, TRUE, FALSE); },
         {"dcba....", "DCBA....", "........", "........"}},
        {"DrawRotaGraph turn flag mirrors", [](int h) { return DrawRotaGraph(12, 11, 1.0, 0.0, h, TRUE, TRUE); },
         {"dcba....", "DCBA....", "........", "........"}},
        {"DrawRotaGraph negative scale and turn cancel",
         [](int h) { return DrawRotaGraph(12, 11, -1.0, 0.0, h, TRUE, TRUE); },
         {"abcd....", "ABCD....", "........", "........"}},
        {"DrawRotaGraph half turn", [](int h) { return DrawRotaGraph(12, 11, 1.0, M_PI, h, TRUE, FALSE); },
         {"DCBA....", "dcba....", "........", "........"}},
    };
    return cases;
}

TEST_F(GraphicsTest, EachWayOfDrawingPutsThePixelsWhereTheGameExpects) {
    for (const DrawCase& c : DrawCases()) {
        // Each case starts from black, so a case is never credited with pixels an earlier one
        // left.
        ClearDrawScreen(nullptr);
        EXPECT_EQ(c.draw(strip_), 0) << c.name;
        EXPECT_EQ(ReadStrip(10, 10, 8, 4), c.expected) << c.name;
        // (9, 9) is one pixel up and left of the target rectangle, which no case may touch.
        EXPECT_EQ(KitSdlReadPixel(9, 9), 0) << c.name << ": drew outside its rectangle";
    }
}

TEST_F(GraphicsTest, InvalidHandlesDrawNothingAndAnswerMinusOne) {
    // 0 and -1, the next handle after the only picture loaded, and a large number are all handles
    // the kit never gave out.
    for (int handle : {0, -1, strip_ + 1, 100000}) {
        for (const DrawCase& c : DrawCases()) {
            ClearDrawScreen(nullptr);
            EXPECT_EQ(c.draw(handle), -1) << c.name << " with handle " << handle;
            EXPECT_EQ(ReadStrip(10, 10, 8, 4)[0], "........") << c.name << " with handle " << handle;
        }
        int w = 7, h = 7;
        // On failure the kit must leave the outputs as they were, so 7 stays.
        EXPECT_EQ(GetGraphSize(handle, &w, &h), -1);
        EXPECT_EQ(w, 7);
    }
}

// A 3 x 2 sheet of 5 x 4 cells, one colour per cell, with a spare margin
// right and below that no cell may reach.
constexpr int kCellW = 5, kCellH = 4, kCols = 3, kRows = 2;
unsigned int SheetPixel(int x, int y) {
    // The spare margin is white, so a cell cut too large would show white at its edge.
    if (x >= kCols * kCellW || y >= kRows * kCellH) return 0xFFFFFF;
    // Cells are numbered across, then down. For example, (7, 5) lies in cell 1 * 3 + 1 = 4.
    const unsigned cell = static_cast<unsigned>((y / kCellH) * kCols + x / kCellW);
    return 0x100000u * (cell + 1) + 0x000C00u * (cell + 2) + 0x20u;
}

TEST_F(GraphicsTest, LoadDivGraphCutsCellsLeftToRightThenTopToBottom) {
    // The picture is 3 pixels wider and 2 taller than the grid, so a cutter that sized cells from
    // the picture would go wrong.
    WritePng(Scratch("sheet.png"), kCols * kCellW + 3, kRows * kCellH + 2, SheetPixel);
    int cells[kCols * kRows] = {};
    ASSERT_EQ(LoadDivGraph(Scratch("sheet.png").c_str(), kCols * kRows, kCols, kRows, kCellW, kCellH, cells, FALSE), 0);
    for (int i = 0; i < kCols * kRows; ++i) {
        SCOPED_TRACE(i);
        int w = 0, h = 0;
        ASSERT_EQ(GetGraphSize(cells[i], &w, &h), 0);
        EXPECT_EQ(w, kCellW);
        EXPECT_EQ(h, kCellH);
        ClearDrawScreen(nullptr);
        ASSERT_EQ(DrawGraph(20, 30, cells[i], TRUE), 0);
        // Cell i starts at column i % kCols and row i / kCols, so the handles must come in the
        // order across, then down.
        const int colour = static_cast<int>(SheetPixel((i % kCols) * kCellW, (i / kCols) * kCellH));
        EXPECT_EQ(KitSdlReadPixel(20, 30), colour);
        EXPECT_EQ(KitSdlReadPixel(20 + kCellW - 1, 30 + kCellH - 1), colour);
        // One pixel past the cell's right and bottom edges must still be black.
        EXPECT_EQ(KitSdlReadPixel(20 + kCellW, 30), 0);
        EXPECT_EQ(KitSdlReadPixel(20, 30 + kCellH), 0);
    }
}

TEST_F(GraphicsTest, LoadDivGraphMayTakeFewerCellsThanTheGridHolds) {
    // The picture is exactly the grid's size.
    WritePng(Scratch("sheet.png"), kCols * kCellW, kRows * kCellH, SheetPixel);
    int cells[4] = {-7, -7, -7, -7};
    // Asks for 3 of the 6 cells. Only `cells[0..2]` may be written.
    ASSERT_EQ(LoadDivGraph(Scratch("sheet.png").c_str(), 3, kCols, kRows, kCellW, kCellH, cells, FALSE), 0);
    EXPECT_GT(cells[0], 0);
    EXPECT_NE(cells[0], cells[1]);
    EXPECT_NE(cells[1], cells[2]);
    EXPECT_EQ(cells[3], -7) << "wrote past allNum";
}

TEST_F(GraphicsTest, LoadDivGraphRejectsGridsThePictureCannotHold) {
    // With no margin, any larger grid or cell goes past the picture. For example, cells one pixel
    // too wide need 3 * 6 = 18 columns of 15.
    WritePng(Scratch("sheet.png"), kCols * kCellW, kRows * kCellH, SheetPixel);
    const std::string path = Scratch("sheet.png");
    struct Case {
        const char* name;
        int all, cols, rows, w, h;
    };
    // In the first four cases `all` equals cols * rows, so size is the only thing wrong. The last
    // four are bad in count or size alone.
    const Case cases[] = {
        {"one column too many", 8, kCols + 1, kRows, kCellW, kCellH},
        {"one row too many", 9, kCols, kRows + 1, kCellW, kCellH},
        {"cells one pixel too wide", 6, kCols, kRows, kCellW + 1, kCellH},
        {"cells one pixel too tall", 6, kCols, kRows, kCellW, kCellH + 1},
        {"more cells than the grid", 7, kCols, kRows, kCellW, kCellH},
        {"no cells", 0, kCols, kRows, kCellW, kCellH},
        {"zero cell width", 6, kCols, kRows, 0, kCellH},
        {"zero columns", 6, 0, kRows, kCellW, kCellH},
    };
    for (const Case& c : cases) {
        // Room for 16 handles, so a rejected call that wrote cells anyway would not run off the
        // array.
        int cells[16] = {};
        EXPECT_EQ(LoadDivGraph(path.c_str(), c.all, c.cols, c.rows, c.w, c.h, cells, FALSE), -1) << c.name;
    }
}

TEST_F(GraphicsTest, BrokenOrMissingPicturesGiveMinusOne) {
    WritePng(Scratch("good.png"), 64, 64, SheetPixel);
    for (Damage damage : {Damage::Truncated, Damage::Scrambled, Damage::Empty, Damage::Text}) {
        const std::string path = Scratch(std::string(DamageName(damage)) + ".png");
        // Each damaged copy is made from the good file, so only the damage differs.
        WriteDamagedCopy(Scratch("good.png"), path, damage);
        int cells[4] = {};
        EXPECT_EQ(LoadGraph(path.c_str(), FALSE), -1) << DamageName(damage);
        EXPECT_EQ(LoadDivGraph(path.c_str(), 4, 2, 2, 8, 8, cells, FALSE), -1) << DamageName(damage);
    }
    int cells[4] = {};
    EXPECT_EQ(LoadGraph(Scratch("missing.png").c_str(), FALSE), -1);
    EXPECT_EQ(LoadDivGraph(Scratch("missing.png").c_str(), 4, 2, 2, 8, 8, cells, FALSE), -1);
    // An empty path must also fail.
    EXPECT_EQ(LoadGraph("", FALSE), -1);
    // Handles keep growing past the failures, so this later load must return a handle above
    // `strip_`.
    EXPECT_GT(LoadGraph(Scratch("good.png").c_str(), FALSE), strip_) << "a failure must not spoil later loads";
}

TEST_F(GraphicsTest, DrawBoxFillsUpToButNotIncludingItsFarCorner) {
    // The far corner (9, 8) is excluded: x runs 5 to 8 and y 6 to 7. The next reads check each
    // edge from both sides.
    ASSERT_EQ(DrawBox(5, 6, 9, 8, GetColor(255, 0, 0), TRUE), 0);
    EXPECT_EQ(KitSdlReadPixel(5, 6), 0xFF0000);
    EXPECT_EQ(KitSdlReadPixel(8, 7), 0xFF0000);
    EXPECT_EQ(KitSdlReadPixel(9, 7), 0);
    EXPECT_EQ(KitSdlReadPixel(8, 8), 0);
    EXPECT_EQ(KitSdlReadPixel(4, 6), 0);
    EXPECT_EQ(KitSdlReadPixel(5, 5), 0);
    // x1 == x2 gives zero width, which fills nothing.
    ASSERT_EQ(DrawBox(20, 20, 20, 30, GetColor(255, 255, 255), TRUE), 0);
    EXPECT_EQ(KitSdlReadPixel(20, 20), 0) << "an empty box draws nothing";
}

TEST_F(GraphicsTest, ClearDrawScreenClearsToBlack) {
    // Fills the whole 640 x 480 screen first, so both corners would show the colour if the clear
    // missed them.
    DrawBox(0, 0, 640, 480, GetColor(10, 200, 30), TRUE);
    ASSERT_EQ(ClearDrawScreen(nullptr), 0);
    EXPECT_EQ(KitSdlReadPixel(0, 0), 0);
    EXPECT_EQ(KitSdlReadPixel(639, 479), 0);
}

// The whole frame as ScreenFlip would show it: the fill still pending done.
std::vector<Uint32> ReadFrame() {
    // Forces the fill that the kit holds back after a clear. Without it, rows no draw touched
    // would read back with whatever lay there before.
    kit_sdl::ClearIfPending();
    std::vector<Uint32> pixels(640 * 480);
    SDL_RenderReadPixels(kit_sdl::gVideo.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 640 * 4);
    return pixels;
}

// The software renderer fills a row black only when something is first
// drawn on it after the clear, and not at all when a picture covers it with
// opaque pixels: every case must give the frame a black fill before the
// drawing gives, to the pixel.
TEST_F(GraphicsTest, AClearedFrameIsBlackWhereverThePictureDoesNotCover) {
    // Every pixel is opaque, so this picture can cover rows that then need no fill.
    WritePng(Scratch("full.png"), 640, 480, [](int, int) { return 0x3366CCu; });
    SDL_Surface* holed = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(holed, nullptr);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // A half-transparent row, and a band of clear rows the kit skips.
            const Uint32 pixel = y == 300 ? 0x80FFFFFFu : y >= 100 && y < 140 ? 0x00FFFFFFu : 0xFF3366CCu;
            static_cast<Uint32*>(holed->pixels)[y * (holed->pitch / 4) + x] = pixel;
        }
    }
    ASSERT_EQ(IMG_SavePNG(holed, Scratch("holed.png").c_str()), 0);
    SDL_FreeSurface(holed);
    const int full = LoadGraph(Scratch("full.png").c_str(), FALSE);
    const int hole = LoadGraph(Scratch("holed.png").c_str(), FALSE);
    ASSERT_GT(full, 0);
    ASSERT_GT(hole, 0);
    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    const std::vector<Case> cases = {
        {"the whole frame covered", [&] { DrawGraph(0, 0, full, TRUE); }},
        {"one row short", [&] { DrawGraph(0, 1, full, TRUE); }},
        {"one column short", [&] { DrawGraph(-1, 0, full, TRUE); }},
        {"two halves that tile it", [&] {
             // The two pictures cover rows 0 to 239 and 240 to 479 between them.
             DrawGraph(0, -240, full, TRUE);
             DrawGraph(0, 240, full, TRUE);
         }},
        {"half-transparent and clear rows", [&] { DrawGraph(0, 0, hole, TRUE); }},
        {"covered, but faded", [&] {
             // Faded over the screen, so the black underneath shows through and must already be
             // filled.
             SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
             DrawGraph(0, 0, full, TRUE);
             SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
         }},
        {"a half-transparent part, turned, across part of the rows",
         [&] { DrawRectGraph(101, 50, 0, 295, 301, 10, hole, TRUE, TRUE); }},
        {"half-transparent parts side by side, with a gap, then over one another", [&] {
             DrawRectGraph(200, 0, 0, 295, 300, 10, hole, TRUE, FALSE);
             DrawRectGraph(0, 0, 0, 295, 200, 10, hole, TRUE, TRUE);
             DrawRectGraph(550, 0, 0, 295, 60, 10, hole, TRUE, FALSE);
             DrawRectGraph(450, 3, 0, 295, 140, 10, hole, TRUE, FALSE);
         }},
        {"small pictures around a box", [&] {
             DrawGraph(10, 10, strip_, TRUE);
             DrawTurnGraph(600, 11, strip_, TRUE);
             DrawBox(100, 5, 120, 300, GetColor(200, 0, 0), TRUE);
             DrawGraph(300, 299, strip_, TRUE);
         }},
    };
    for (const Case& c : cases) {
        // The white fill is what an unfilled row would show, so a missed fill shows up as a
        // mismatch.
        DrawBox(0, 0, 640, 480, GetColor(255, 255, 255), TRUE);
        ClearDrawScreen(nullptr);
        c.draw();
        const std::vector<Uint32> drawn = ReadFrame();
        // For the expected frame, black is drawn at once instead of through a clear, then the same
        // calls run on it.
        DrawBox(0, 0, 640, 480, GetColor(0, 0, 0), TRUE);  // the fill done at once
        c.draw();
        const std::vector<Uint32> expected = ReadFrame();
        int differing = 0;
        for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i] ? 1 : 0;
        EXPECT_EQ(differing, 0) << c.name;
        // `drawn[5]` is pixel (5, 0), read in ARGB, where opaque white is 0xFFFFFFFF.
        EXPECT_NE(drawn[5], 0xFFFFFFFFu) << c.name << ": the white below shows";
    }
}

bool Near(int colour, int r, int g, int b) {
    // Blending at 128 may round either way, so each channel is allowed 3 steps off.
    const int tolerance = 3;
    return std::abs(((colour >> 16) & 255) - r) <= tolerance && std::abs(((colour >> 8) & 255) - g) <= tolerance &&
           std::abs((colour & 255) - b) <= tolerance;
}

TEST_F(GraphicsTest, AlphaBlendModeAppliesToBoxesAndPicturesUntilReset) {
    DrawBox(0, 0, 100, 100, GetColor(255, 255, 255), TRUE);
    // The mode stays in force for every later box and picture until it is set again.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    DrawBox(0, 0, 10, 10, GetColor(0, 0, 0), TRUE);
    DrawGraph(20, 20, strip_, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 0);
    DrawBox(40, 40, 50, 50, GetColor(0, 0, 0), TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawBox(60, 60, 70, 70, GetColor(0, 0, 255), TRUE);

    // Black at 128 over white comes to about 127 in each channel.
    EXPECT_TRUE(Near(KitSdlReadPixel(5, 5), 127, 127, 127)) << std::hex << KitSdlReadPixel(5, 5);
    const unsigned int source = StripPixel(0, 0);
    const int r = ((source >> 16) & 255), g = ((source >> 8) & 255), b = (source & 255);
    // The strip is opaque, so at 128 it sits halfway between its own colour and the white below.
    EXPECT_TRUE(Near(KitSdlReadPixel(20, 20), (r + 255) / 2, (g + 255) / 2, (b + 255) / 2))
        << std::hex << KitSdlReadPixel(20, 20);
    // `KitSdlReadPixel` answers in 0xRRGGBB without alpha.
    EXPECT_EQ(KitSdlReadPixel(45, 45), 0xFFFFFF) << "alpha 0 is invisible";
    EXPECT_EQ(KitSdlReadPixel(65, 65), 0x0000FF) << "NOBLEND draws opaque again";
}

TEST_F(GraphicsTest, PicturesKeepTheirOwnTransparency) {
    DrawBox(0, 0, 20, 20, GetColor(255, 0, 0), TRUE);
    // A picture whose left half is see-through.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    // The clear pixel still carries blue colour bits, so it would show blue if its alpha were
    // ignored.
    static_cast<Uint32*>(surface->pixels)[0] = 0x000000FFu;
    static_cast<Uint32*>(surface->pixels)[1] = 0xFF0000FFu;
    ASSERT_EQ(IMG_SavePNG(surface, Scratch("half.png").c_str()), 0);
    SDL_FreeSurface(surface);
    const int half = LoadGraph(Scratch("half.png").c_str(), FALSE);
    ASSERT_GT(half, 0);
    DrawGraph(5, 5, half, TRUE);
    // The see-through pixel leaves the red box showing.
    EXPECT_EQ(KitSdlReadPixel(5, 5), 0xFF0000);
    EXPECT_EQ(KitSdlReadPixel(6, 5), 0x0000FF);
}

}  // namespace
