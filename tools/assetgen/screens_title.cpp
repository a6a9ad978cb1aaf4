// Opening logo and title screen.
#include <cmath>

#include "screens_draw.h"
#include "services/title_menu.h"

namespace screens {
namespace {

// The title menu's entries and their places come from the game's own table
// (services/title_menu.h): the screen draws the two cursor marks beside
// each entry at x 200 and 420.
constexpr double kMenuCenterX = 320;
constexpr double kMenuPlatePad = 8;  // the plate's rim beyond the first and last entry's half-step

// The arena behind the title: night sky, floor grid, the panel field and the
// two fighters squaring up. `dim` darkens it for the menu stage.
void TitleScene(cairo_t* cr, double fieldTop, double dim) {
    Backdrop(cr, 640, 480, 0x71713);
    ArenaFloor(cr, fieldTop - 20, 640, 480, kCyan);
    // Searchlights from the two corners of the arena.
    for (int s : {0, 1}) {
        cairo_save(cr);
        const double x = s ? 620 : 20;
        cairo_move_to(cr, x, 480);
        cairo_line_to(cr, s ? 180 : 300, 0);
        cairo_line_to(cr, s ? 340 : 460, 0);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 480, 0, 0);
        const Color c = s ? kP2 : kP1;
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.22);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.0);
        FillWith(cr, p);
        cairo_restore(cr);
    }
    PerspectiveField(cr, 320, fieldTop, 360, fieldTop + 120, 600, 0.95);
    // Each fighter on the middle column of its own half, on the front row.
    Glow(cr, 180, fieldTop + 98, 54, WithAlpha(kP1, 0.35));
    Glow(cr, 460, fieldTop + 98, 54, WithAlpha(kP2, 0.35));
    FighterSilhouette(cr, 180, fieldTop + 98, 104, kP1, true);
    FighterSilhouette(cr, 460, fieldTop + 98, 104, kP2, false);
    if (dim > 0) {
        SetSource(cr, Hex(0x05060f, dim));
        cairo_paint(cr);
    }
}

void PaintOpeningLogo(cairo_t* cr) {
    Backdrop(cr, 640, 480, 0x10605);
    // Rings of light radiating from the centre.
    cairo_save(cr);
    for (int i = 0; i < 6; ++i) {
        SetSource(cr, WithAlpha(kCyan, 0.14 - i * 0.02));
        cairo_set_line_width(cr, 2);
        cairo_arc(cr, 320, 225, 110 + i * 38, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    // Rays.
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12 + 0.1;
        cairo_move_to(cr, 320, 225);
        cairo_line_to(cr, 320 + std::cos(a - 0.03) * 520, 225 + std::sin(a - 0.03) * 520);
        cairo_line_to(cr, 320 + std::cos(a + 0.03) * 520, 225 + std::sin(a + 0.03) * 520);
        cairo_close_path(cr);
    }
    SetSource(cr, Hex(0x8fb8ff, 0.05));
    cairo_fill(cr);
    cairo_restore(cr);
    Logo(cr, 320, 225, 1.0);
    LightBar(cr, 120, 330, 400, 2, WithAlpha(kGold, 0.6));
}

void PaintTitle1(cairo_t* cr) {
    TitleScene(cr, 262, 0);
    Logo(cr, 320, 140, 1.0);
    // A dark strip for the blinking PRESS START line.
    cairo_rectangle(cr, 0, 398, 640, 46);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 640, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.02, 0.02, 0.06, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.02, 0.02, 0.06, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.02, 0.02, 0.06, 0.0);
    FillWith(cr, p);
    LightBar(cr, 80, 398, 480, 1.5, WithAlpha(kGold, 0.7));
    LightBar(cr, 80, 442.5, 480, 1.5, WithAlpha(kGold, 0.7));
}

void PaintTitle2(cairo_t* cr) {
    TitleScene(cr, 262, 0.45);
    Logo(cr, 320, 118, 0.82);
}

// 6: drawn at (0, 0) over the first title picture, inside its dark strip.
void PaintPressStart(cairo_t* cr) {
    const Font font = LatinFont(28, 6);
    TextLook look = HeadingLook();
    look.glow = WithAlpha(kGold, 0.7);
    look.glowWidth = 6;
    DrawText(cr, "PRESS START", font, look, 320, 421, Align::Center);
}

// 7: drawn at (x, 0), x sliding from 50 to 0, under the two cursor marks:
// one entry per row of TITLE_ITEMS, the plate as tall as the list.
void PaintTitleMenu(cairo_t* cr) {
    const double step = TITLE_ITEM_STEP;
    const double top = TitleItemY(0) - step / 2 - kMenuPlatePad;
    const double bottom = TitleItemY(TITLE_ITEM_COUNT - 1) + step / 2 + kMenuPlatePad;
    PlateLook plate;
    plate.rim = kGold;
    plate.chamfer = 14;
    plate.fillAlpha = 0.88;
    Plate(cr, 176, top, 288, bottom - top, plate);
    const Font small = LatinFont(11, 4);
    TextLook smallLook = BodyLook();
    smallLook.bottom = kCyan;
    smallLook.top = kCyan;
    DrawText(cr, "MODE SELECT", small, smallLook, 320, top - 8, Align::Center);

    Font font;
    font.px = 22;
    for (int i = 0; i < TITLE_ITEM_COUNT; ++i) {
        const double cy = TitleItemY(i);
        if (i > 0) LightBar(cr, 206, cy - step / 2, 228, 1.5, WithAlpha(kCyan, 0.5));
        DrawText(cr, TITLE_ITEMS[i].label, font, HeadingLook(), kMenuCenterX, cy, Align::Center);
    }
}

// 5: two 20 x 26 marks; cell 0 stands left of the item and points right,
// cell 1 stands right of it and points left.
void PaintTitleIcon(cairo_t* cr, int cell) {
    cairo_save(cr);
    if (cell == 1) {
        cairo_translate(cr, 20, 0);
        cairo_scale(cr, -1, 1);
    }
    PolyPath(cr, {{3, 3}, {18, 13}, {3, 23}, {7, 13}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 3, 0, 23);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.96, 0.8);
    cairo_pattern_add_color_stop_rgb(p, 1, kGold.r, kGold.g * 0.8, kGold.b * 0.5);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetSource(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void AddTitlePictures(std::vector<PictureJob>& jobs) {
    // Full-screen pictures are drawn at (0, 0) on the 640 x 480 screen.
    jobs.push_back(Picture(gImgLogo, PaintOpeningLogo));
    jobs.push_back(Picture(gImgTitle1, PaintTitle1));
    jobs.push_back(Picture(gImgTitle2, PaintTitle2));
    jobs.push_back(CutPicture(gImgTitleIcon, PaintTitleIcon));
    // Overlays drawn at (0, 0) and (menu x, 0): full screen, mostly clear.
    jobs.push_back(Picture(gImgPressStart, PaintPressStart));
    jobs.push_back(Picture(gImgTitleMenu, PaintTitleMenu));
}

}  // namespace screens
