// Result screen: background (shared with the arcade versus screen), bars,
// menu panels and cursors, outcome texts, arcade clear and the boss warning.
//
// Screen geometry: the winner's portrait (260 x 260) settles at (350, 80);
// the menu cursor is drawn at (80, 115 + 85 * item), 236 x 58, over its
// panel; the outcome text (272 x 40) at (125, 400); the last-result text at
// (100, 310); the warning band at (0, 195) with stripes at y 153 and 303.
#include <cmath>

#include "screens_draw.h"

namespace screens {
namespace {

constexpr double kMenuX = 80, kMenuFirstY = 115, kMenuStep = 85;
constexpr double kItemW = 236, kItemH = 58;

// 1: background of the result and arcade versus screens.
void PaintResultBack(cairo_t* cr) {
    Backdrop(cr, 640, 480, 0x7e5017);
    // Broad diagonal beams.
    cairo_save(cr);
    for (int i = 0; i < 5; ++i) {
        const double x = -200 + i * 190;
        BeamPath(cr, x, 260, 70, 480);
        SetSource(cr, WithAlpha(i % 2 ? kCyan : Hex(0x6a7aff), 0.05));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Hexagon lattice fading out towards the top.
    cairo_save(cr);
    cairo_set_line_width(cr, 1.2);
    const double r = 22, dx = r * std::sqrt(3.0);
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 18; ++col) {
            const double cx = col * dx + (row % 2 ? dx / 2 : 0), cy = row * r * 1.5;
            for (int k = 0; k < 6; ++k) {
                const double a = M_PI / 6 + k * M_PI / 3;
                if (k == 0)
                    cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
                else
                    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            }
            cairo_close_path(cr);
        }
    }
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 480);
    cairo_pattern_add_color_stop_rgba(fade, 0, kCyan.r, kCyan.g, kCyan.b, 0.02);
    cairo_pattern_add_color_stop_rgba(fade, 1, kCyan.r, kCyan.g, kCyan.b, 0.12);
    cairo_set_source(cr, fade);
    cairo_stroke(cr);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
    Glow(cr, 480, 210, 220, Hex(0xf2c14e, 0.10));
    ArenaFloor(cr, 400, 640, 480, kCyan);
}

// 131: top bar, drawn at (x, 0) sliding in from the left.
void PaintResultTop(cairo_t* cr) {
    PolyPath(cr, {{0, 0}, {640, 0}, {640, 44}, {330, 44}, {310, 64}, {0, 64}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 640, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.06, 0.16, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.08, 0.10, 0.26, 0.75);
    FillAndOutline(cr, p, kGold, 2);
    const Font font = LatinFont(32, 4);
    TextLook look = HeadingLook();
    look.glow = WithAlpha(kGold, 0.5);
    look.glowWidth = 5;
    const TextBox box = DrawText(cr, "RESULT", font, look, 28, 32, Align::Left);
    Font sub;
    sub.px = 15;
    DrawText(cr, "リザルト", sub, AccentLook(kCyan), box.x + box.w + 14, 36, Align::Left);
    LightBar(cr, 340, 22, 290, 2, WithAlpha(kCyan, 0.7));
}

// 132: bottom bar with the seat of the outcome text, drawn at (x, 0)
// sliding in from the right.
void PaintResultBottom(cairo_t* cr) {
    PolyPath(cr, {{0, 392}, {410, 392}, {430, 378}, {640, 378}, {640, 480}, {0, 480}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 380, 0, 480);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.07, 0.09, 0.22, 0.92);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.02, 0.03, 0.08, 0.97);
    FillWith(cr, p);
    cairo_move_to(cr, 0, 392);
    cairo_line_to(cr, 410, 392);
    cairo_line_to(cr, 430, 378);
    cairo_line_to(cr, 640, 378);
    SetSource(cr, kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    PlateLook seat;
    seat.rim = kCyan;
    seat.chamfer = 10;
    seat.fillAlpha = 0.6;
    Plate(cr, 115, 396, 292, 48, seat);
    LightBar(cr, 20, 458, 600, 1.5, WithAlpha(kCyan, 0.5));
    const Font small = LatinFont(10, 3);
    TextLook look = BodyLook();
    look.top = look.bottom = kCyan;
    DrawText(cr, "BATTLE RESULT", small, look, 620, 420, Align::Right);
}

void MenuItemText(cairo_t* cr, double x, double y, const char* text, bool lit) {
    Font font;
    font.px = 24;
    font = FitFont(cr, text, font, kItemW - 56);
    TextLook look = lit ? HeadingLook() : BodyLook();
    if (!lit) look.outlineWidth = 2;
    DrawText(cr, text, font, look, x + kItemW / 2 + 8, y + kItemH / 2, Align::Center);
}

// 133..136: one menu panel each, drawn at (x, 0) sliding in; panel n sits
// where the cursor lands for item n.
void MenuPanel(cairo_t* cr, int item, const char* text) {
    const double y = kMenuFirstY + kMenuStep * item;
    PlateLook look;
    look.rim = Mix(kCyan, kNavy, 0.15);
    look.chamfer = 12;
    look.fillAlpha = 0.85;
    Plate(cr, kMenuX + 2, y + 3, kItemW - 4, kItemH - 6, look);
    // Item number on the left edge.
    const Font num = LatinFont(14);
    TextLook numLook = BodyLook();
    numLook.top = numLook.bottom = WithAlpha(kCyan, 0.8);
    DrawText(cr, std::to_string(item + 1), num, numLook, kMenuX + 18, y + kItemH / 2, Align::Center);
    MenuItemText(cr, kMenuX, y, text, false);
}

// 138 and 139: the highlighted item, 236 x 58, drawn over its panel.
void MenuCursor(cairo_t* cr, const char* text) {
    PlateLook look;
    look.rim = kGold;
    look.rimWidth = 3;
    look.chamfer = 12;
    look.fillAlpha = 0.95;
    look.fillTop = Hex(0x6a4a10);
    look.fillBottom = Hex(0x22160a);
    Plate(cr, 1.5, 1.5, kItemW - 3, kItemH - 3, look);
    Glow(cr, kItemW / 2, 6, 110, Hex(0xfff2c4, 0.18));
    // Arrow on the left edge.
    cairo_move_to(cr, 10, 18);
    cairo_line_to(cr, 24, 29);
    cairo_line_to(cr, 10, 40);
    cairo_close_path(cr);
    SetSource(cr, kPaleGold);
    cairo_fill_preserve(cr);
    SetSource(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    MenuItemText(cr, 0, 0, text, true);
}

const char* const kVersusItems[3] = {"再戦", "キャラクター選択へ", "タイトルへ"};
const char* const kArcadeItems[3] = {"次のステージへ", "キャラクター選択へ", "タイトルへ"};

// 140: outcome texts: 0 player 1 won, 1 player 2 won, 2 draw.
void PaintResultText(cairo_t* cr, int cell) {
    const char* texts[3] = {"1P の勝利！", "2P の勝利！", "引き分け！"};
    const Color tints[3] = {kP1, kP2, kGold};
    Font font;
    font.px = 32;
    TextLook look = AccentLook(Mix(tints[cell], kWhite, 0.1));
    look.top = kWhite;
    look.outlineWidth = 3;
    look.glow = WithAlpha(tints[cell], 0.8);
    look.glowWidth = 4;
    cairo_save(cr);
    cairo_matrix_t shear;
    cairo_matrix_init(&shear, 1, 0, -0.15, 1, 0, 0);
    cairo_translate(cr, 136, 20);
    cairo_transform(cr, &shear);
    DrawText(cr, texts[cell], font, look, 0, 0, Align::Center);
    cairo_restore(cr);
}

// 137: arcade clear, drawn at (x, 0) sliding in; left of the portrait and
// above the blinking last-result line at y 310.
void PaintArcadeClear(cairo_t* cr) {
    Glow(cr, 175, 200, 190, Hex(0xf2c14e, 0.22));
    // Ribbon of light.
    cairo_save(cr);
    cairo_rotate(cr, -0.08);
    LightBar(cr, -20, 200, 420, 10, WithAlpha(kGold, 0.5));
    cairo_restore(cr);
    const Font small = LatinFont(22, 8);
    TextLook cyanLook = AccentLook(kCyan);
    DrawText(cr, "ARCADE", small, cyanLook, 175, 118, Align::Center);
    const Font big = LatinFont(62, 2);
    TextLook gold;
    gold.top = Hex(0xfff8dc);
    gold.bottom = Hex(0xe08a1e);
    gold.outlineWidth = 4;
    gold.glow = WithAlpha(kGold, 0.8);
    gold.glowWidth = 8;
    DrawText(cr, "CLEAR!", big, gold, 175, 172, Align::Center);
    Font jp;
    jp.px = 26;
    DrawText(cr, "全ステージ制覇！", jp, HeadingLook(), 175, 232, Align::Center);
    Font note;
    note.px = 14;
    note.bold = false;
    DrawText(cr, "終焉を打ち倒した！", note, BodyLook(), 175, 268, Align::Center);
    // Three stars.
    for (int i = 0; i < 3; ++i) {
        const double cx = 135 + i * 40, cy = 72 - (i == 1 ? 6 : 0), r = i == 1 ? 15 : 12;
        cairo_new_path(cr);
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 5, rr = k % 2 ? r * 0.45 : r;
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        }
        cairo_close_path(cr);
        SetSource(cr, kGold);
        cairo_fill_preserve(cr);
        SetSource(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// 142: drawn at (100, 310), 30 frames of every 60; it fits left of the
// portrait (x 350).
void PaintLastResultText(cairo_t* cr) {
    Font font;
    font.px = 17;
    TextLook look = BodyLook();
    look.outlineWidth = 2.5;
    look.glow = WithAlpha(kGold, 0.6);
    look.glowWidth = 4;
    DrawText(cr, "ボタンでタイトルへ", font, look, 120, 18, Align::Center);
}

// Hazard stripes with a repeating WARNING, seamless every 640 pixels.
void PaintWarningStripe(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 640, 40);
    SetSource(cr, Hex(0x1a0406, 0.92));
    cairo_fill(cr);
    for (int band : {0, 1}) {
        const double y = band ? 33 : 0;
        cairo_save(cr);
        cairo_rectangle(cr, 0, y, 640, 7);
        cairo_clip(cr);
        SetSource(cr, Hex(0xf2c14e));
        cairo_paint(cr);
        for (double x = -20; x < 660; x += 20) PolyPath(cr, {{x, y}, {x + 10, y}, {x + 17, y + 7}, {x + 7, y + 7}});
        SetSource(cr, Hex(0x140406));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    const Font font = LatinFont(17, 5);
    TextLook look;
    look.top = Hex(0xff8a80);
    look.bottom = Hex(0xe8413c);
    look.outlineWidth = 1.5;
    for (int i = 0; i < 4; ++i) DrawText(cr, "WARNING", font, look, 80 + 160 * i, 20, Align::Center);
    for (int i = 0; i < 4; ++i) {
        const double x = 160 * i + 160;
        cairo_move_to(cr, x - 6, 15);
        cairo_line_to(cr, x + 2, 20);
        cairo_line_to(cr, x - 6, 25);
        SetSource(cr, Hex(0xe8413c));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// 143: the warning band: cell 0 the band, cell 1 its glow that blinks over it.
void PaintWarningBand(cairo_t* cr, int cell) {
    const Font font = LatinFont(56, 10);
    Font jp;
    jp.px = 15;
    if (cell == 0) {
        cairo_rectangle(cr, 0, 0, 640, 90);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 90);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.25, 0.02, 0.04, 0.92);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 0.45, 0.04, 0.06, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.25, 0.02, 0.04, 0.92);
        FillWith(cr, p);
        LightBar(cr, 0, 2, 640, 2, Hex(0xff6a5a));
        LightBar(cr, 0, 86, 640, 2, Hex(0xff6a5a));
        TextLook look;
        look.top = Hex(0xffd0c8);
        look.bottom = Hex(0xc02020);
        look.outlineWidth = 3;
        DrawText(cr, "WARNING", font, look, 320, 38, Align::Center);
        TextLook jpLook = BodyLook();
        DrawText(cr, "強大な敵が接近中", jp, jpLook, 320, 76, Align::Center);
    } else {
        Glow(cr, 320, 45, 300, Hex(0xff3020, 0.35));
        TextLook look;
        look.top = kWhite;
        look.bottom = Hex(0xffb0a0);
        look.outlineWidth = 0;
        look.glow = Hex(0xff4030, 0.9);
        look.glowWidth = 8;
        DrawText(cr, "WARNING", font, look, 320, 38, Align::Center);
    }
}

}  // namespace

void AddResultPictures(std::vector<PictureJob>& jobs) {
    jobs.push_back(Picture(gImgResultBack, PaintResultBack));
    // Bars, panels and the clear picture slide in at (x, 0): full-screen overlays.
    jobs.push_back(Picture(gImgResultTop, PaintResultTop));
    jobs.push_back(Picture(gImgResultBottom, PaintResultBottom));
    jobs.push_back(Picture(gImgResult1Normal, [](cairo_t* cr) { MenuPanel(cr, 0, kVersusItems[0]); }));
    jobs.push_back(Picture(gImgResult1Arcade, [](cairo_t* cr) { MenuPanel(cr, 0, kArcadeItems[0]); }));
    jobs.push_back(Picture(gImgResult2, [](cairo_t* cr) { MenuPanel(cr, 1, kVersusItems[1]); }));
    jobs.push_back(Picture(gImgResult3, [](cairo_t* cr) { MenuPanel(cr, 2, kVersusItems[2]); }));
    jobs.push_back(Picture(gImgArcadeClear, PaintArcadeClear));
    jobs.push_back(CutPicture(gImgResultCursor, [](cairo_t* cr, int cell) { MenuCursor(cr, kVersusItems[cell]); }));
    jobs.push_back(CutPicture(gImgArcadeResultCursor,
                              [](cairo_t* cr, int cell) { MenuCursor(cr, kArcadeItems[cell]); }));
    jobs.push_back(CutPicture(gImgResultText, PaintResultText));
    // At (100, 310): 240 wide so it ends before the portrait at x 350.
    jobs.push_back(Picture(gImgLastResultText, PaintLastResultText));
    jobs.push_back(CutPicture(gImgWarning1, PaintWarningBand));
    // Tiled at x -scroll and 640 - scroll, at y 153 and 303, just above and
    // below the 90-pixel band at y 195: 640 wide, 40 tall.
    jobs.push_back(Picture(gImgWarning2, PaintWarningStripe));
}

}  // namespace screens
