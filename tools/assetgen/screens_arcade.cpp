// Arcade versus screen: the frame over the two portraits, the VS emblem, the
// button prompt and the stage numbers.
//
// Screen geometry: portraits (260 x 260) at (10, 110) and (370, 110); the
// stage number (200 x 41) at (90, 15); the opponents' name icons (25 x 52)
// at (345 + 30 * i, 10) for up to six stages; the prompt at (45, 425); the
// emblem drawn centred on (320, 240).
#include <cmath>

#include "screens_draw.h"

namespace screens {
namespace {

// 145: drawn at (0, 0) over the portraits.
void PaintArcadeUi(cairo_t* cr) {
    // Top bar.
    FillRectVertical(cr, 0, 0, 640, 72, {0.03, 0.04, 0.11, 0.95}, {0.07, 0.09, 0.22, 0.88});
    LightBar(cr, 0, 71, 640, 2, kGold);
    // Seat of the stage number and of the opponent row.
    PlateLook seat;
    seat.rim = kGold;
    seat.chamfer = 8;
    seat.fillAlpha = 0.7;
    Plate(cr, 84, 10, 212, 51, seat);
    seat.rim = kCyan;
    Plate(cr, 338, 5, 6 * 30 + 9, 62, seat);
    const Font tiny = LatinFont(9, 2);
    TextLook tinyLook = BodyLook();
    tinyLook.top = tinyLook.bottom = kCyan;
    tinyLook.outlineWidth = 1;
    DrawText(cr, "ROUTE", tiny, tinyLook, 534, 36, Align::Left);
    const Font arcade = LatinFont(10, 2);
    TextLook arcadeLook = AccentLook(kGold);
    arcadeLook.outlineWidth = 1.5;
    DrawText(cr, "ARCADE", arcade, arcadeLook, 8, 36, Align::Left);

    // Name seats under the portraits.
    for (int side : {0, 1}) {
        const double x = side == 0 ? 10 : 370;
        const Color c = side == 0 ? kP1 : kP2;
        cairo_save(cr);
        ClampedChamferPath(cr, x, 372, 260, 30, 10);
        cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + 260, 0);
        const Color a = Mix(c, kNavyDeep, side == 0 ? 0.1 : 0.7), b = Mix(c, kNavyDeep, side == 0 ? 0.7 : 0.1);
        cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, 0.95);
        FillAndOutline(cr, g, Mix(c, kWhite, 0.4), 2);
        cairo_restore(cr);
        const Font font = LatinFont(16, 4);
        DrawText(cr, side == 0 ? "PLAYER 1" : "CHALLENGER", font, BodyLook(), side == 0 ? x + 16 : x + 244, 387,
                 side == 0 ? Align::Left : Align::Right);
    }
    // Bottom bar behind the prompt.
    FillRectVertical(cr, 0, 414, 640, 66, {0.07, 0.09, 0.22, 0.85}, {0.02, 0.03, 0.08, 0.95});
    LightBar(cr, 0, 413, 640, 2, kGold);
}

// 146: the emblem, drawn rotated-and-scaled about its centre at (320, 240)
// from five times its size down to its own; it fits in the 100-pixel gap
// between the portraits, overlapping them a little.
void PaintArcadeVs(cairo_t* cr) {
    const double cx = 90, cy = 70;
    Glow(cr, cx, cy, 88, Hex(0xfff2c4, 0.35));
    // Lightning bolt behind the letters.
    PolyPath(cr, {{cx + 14, 4}, {cx - 20, cy + 4}, {cx + 2, cy + 4}, {cx - 14, 136}, {cx + 24, cy - 8},
                    {cx + 2, cy - 8}});
    SetSource(cr, WithAlpha(kCyan, 0.9));
    cairo_fill_preserve(cr);
    SetSource(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const Font font = LatinFont(78, -6);
    TextLook look;
    look.top = Hex(0xfff8dc);
    look.bottom = Hex(0xe0501e);
    look.outlineWidth = 5;
    look.glow = WithAlpha(kGold, 0.7);
    look.glowWidth = 6;
    cairo_save(cr);
    cairo_matrix_t shear;
    cairo_matrix_init(&shear, 1, 0, -0.2, 1, 0, 0);
    cairo_translate(cr, cx, cy);
    cairo_transform(cr, &shear);
    DrawText(cr, "VS", font, look, 0, 0, Align::Center);
    cairo_restore(cr);
}

// 147: drawn at (45, 425), 30 frames of every 60, inside the bottom bar.
void PaintPressButton(cairo_t* cr) {
    Font font;
    font.px = 22;
    TextLook look = HeadingLook();
    look.glow = WithAlpha(kGold, 0.6);
    look.glowWidth = 5;
    DrawText(cr, "決定ボタンで バトルスタート！", font, look, 275, 20, Align::Center);
}

// 148: cell n - 1 for stage n; the sixth is the boss stage.
void PaintStageNumber(cairo_t* cr, int cell) {
    const Font font = LatinFont(32, cell == 5 ? 1 : 3);
    TextLook look;
    if (cell == 5) {
        look.top = Hex(0xffe0d8);
        look.bottom = Hex(0xe8413c);
        look.glow = Hex(0xff3020, 0.7);
    } else {
        look.top = Hex(0xfff8dc);
        look.bottom = Hex(0xe0a030);
        look.glow = WithAlpha(kGold, 0.5);
    }
    look.outlineWidth = 3;
    look.glowWidth = 4;
    const std::string text = cell == 5 ? "FINAL STAGE" : "STAGE " + std::to_string(cell + 1);
    DrawText(cr, text, FitFont(cr, text, font, 184), look, 100, 20.5, Align::Center);
}

}  // namespace

void AddArcadePictures(std::vector<PictureJob>& jobs) {
    jobs.push_back(Picture(gImgArcadeUi, PaintArcadeUi));
    jobs.push_back(Picture(gImgArcadeVs, PaintArcadeVs));
    // 550 x 40: the prompt's line from x 45 to 595 inside the bottom bar.
    jobs.push_back(Picture(gImgPressButton, PaintPressButton));
    jobs.push_back(CutPicture(gImgStageNumber, PaintStageNumber));
}

}  // namespace screens
