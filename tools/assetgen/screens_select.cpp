// Selection screen: background, menu frame, player banners, control-type and
// stage panels, pointers and marks, decided flashes.
//
// Screen geometry these pictures follow: the character grid (drawn by the row
// layers) covers x 202..438, y 80..396; player 1's portrait (180 x 400) is
// drawn at (10, 70) and player 2's at (450, 70); the back area is x 0..100,
// y 0..60; the mode name goes at (512, 10); the tips frame at (202, 400); the
// code writes its guide texts at x 10.., y 240..330 over the open panels.
#include <cmath>

#include "screens_draw.h"

namespace screens {
namespace {

constexpr double kGridX0 = 202, kGridX1 = 438, kGridY0 = 80, kGridY1 = 396;

Color SideColor(int side) { return side == 0 ? kP1 : kP2; }

// ---- Background and overlays -------------------------------------------------

void PaintSelectBackground(cairo_t* cr) {
    Backdrop(cr, 640, 480, 0x5e1ec7);
    // Slanted speed stripes in the two player colours, behind the banners.
    cairo_save(cr);
    for (int i = 0; i < 7; ++i) {
        const double x = -120 + i * 34;
        BeamPath(cr, x, 160, 16, 480);
    }
    SetSource(cr, WithAlpha(kP1, 0.07));
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        const double x = 760 - i * 34;
        BeamPath(cr, x, -160, -16, 480);
    }
    SetSource(cr, WithAlpha(kP2, 0.07));
    cairo_fill(cr);
    cairo_restore(cr);
    // The column behind the grid is kept dark so the slots stand out.
    cairo_rectangle(cr, kGridX0 - 8, 0, kGridX1 - kGridX0 + 16, 480);
    SetSource(cr, Hex(0x05060f, 0.45));
    cairo_fill(cr);
    Glow(cr, 320, 240, 200, WithAlpha(kCyan, 0.10));
    LightBar(cr, kGridX0 - 9, 0, 2, 480, WithAlpha(kCyan, 0.25));
    LightBar(cr, kGridX1 + 7, 0, 2, 480, WithAlpha(kCyan, 0.25));
}

// The normal back button; the highlighted one is the separate back icon.
void BackButton(cairo_t* cr, bool lit) {
    PlateLook look;
    look.rim = lit ? kGold : Mix(kCyan, kNavy, 0.2);
    look.chamfer = 10;
    look.fillAlpha = lit ? 0.92 : 0.8;
    if (lit) {
        look.fillTop = Hex(0x5a4410);
        look.fillBottom = Hex(0x2a1e06);
    }
    Plate(cr, 6, 8, 88, 44, look);
    cairo_move_to(cr, 18, 30);
    cairo_line_to(cr, 30, 21);
    cairo_line_to(cr, 30, 39);
    cairo_close_path(cr);
    SetSource(cr, lit ? kGold : kCyan);
    cairo_fill(cr);
    Font font;
    font.px = 18;
    DrawText(cr, "戻る", font, lit ? HeadingLook() : BodyLook(), 36, 30, Align::Left);
}

// 24: drawn at (0, y), y sliding from -100 to 0: the top bar and the frame
// around the grid (the grid itself shows through).
void PaintSelectMenu(cairo_t* cr) {
    FillRectVertical(cr, 0, 0, 640, 54, {0.03, 0.04, 0.1, 0.92}, {0.07, 0.09, 0.22, 0.85});
    LightBar(cr, 0, 53, 640, 2, kGold);
    BackButton(cr, false);
    Font font;
    font.px = 24;
    DrawText(cr, "キャラクター選択", font, HeadingLook(), 310, 27, Align::Center);
    // Slot of the mode name picture (120 x 35 at 512, 10).
    PlateLook slot;
    slot.rim = Mix(kCyan, kNavy, 0.3);
    slot.chamfer = 6;
    slot.fillAlpha = 0.6;
    Plate(cr, 508, 6, 128, 43, slot);

    // Frame around the grid: a rim in the 4-6 px gap around the slots, with
    // bright corner brackets.
    cairo_save(cr);
    const double x0 = kGridX0 - 4, y0 = kGridY0 - 4, x1 = kGridX1 + 4, y1 = kGridY1 + 4;
    RoundRectPath(cr, x0, y0, x1 - x0, y1 - y0, 6);
    SetSource(cr, WithAlpha(kCyan, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    SetSource(cr, kGold);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double arm = 22;
    const double corners[4][4] = {{x0, y0, 1, 1}, {x1, y0, -1, 1}, {x0, y1, 1, -1}, {x1, y1, -1, -1}};
    for (const auto& c : corners) {
        cairo_move_to(cr, c[0], c[1] + c[3] * arm);
        cairo_line_to(cr, c[0], c[1]);
        cairo_line_to(cr, c[0] + c[2] * arm, c[1]);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    const Font small = LatinFont(10, 3);
    TextLook look = BodyLook();
    look.top = look.bottom = kCyan;
    DrawText(cr, "SELECT YOUR FIGHTER", small, look, 320, 68, Align::Center);
}

// The plate behind a player's portrait with its name strip on top.
void PortraitBanner(cairo_t* cr, int side, const char* label) {
    const double x = side == 0 ? 4 : 444;
    const Color c = SideColor(side);
    PlateLook look;
    look.rim = c;
    look.chamfer = 12;
    look.fillAlpha = 0.7;
    look.fillTop = Mix(c, kNavyDeep, 0.8);
    Plate(cr, x, 56, 192, 420, look);
    // Faint watermark shown while no portrait covers it.
    const Font mark = LatinFont(96);
    TextLook markLook;
    markLook.top = markLook.bottom = WithAlpha(c, 0.18);
    markLook.outlineWidth = 0;
    DrawText(cr, side == 0 ? "1P" : "2P", mark, markLook, x + 96, 280, Align::Center);
    // Name strip.
    cairo_save(cr);
    ClampedChamferPath(cr, x + 2, 56, 188, 14, 6);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 192, 0);
    const Color a = side == 0 ? c : Mix(c, kNavyDeep, 0.6), b = side == 0 ? Mix(c, kNavyDeep, 0.6) : c;
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, 0.95);
    FillWith(cr, p);
    cairo_restore(cr);
    const Font font = LatinFont(11, 3);
    DrawText(cr, label, font, BodyLook(), side == 0 ? x + 10 : x + 182, 63, side == 0 ? Align::Left : Align::Right);
}

// 25 and 26: drawn at (x, 0), sliding in from the side.
void PaintBannerP1(cairo_t* cr) { PortraitBanner(cr, 0, "PLAYER 1"); }
void PaintBannerP2(cairo_t* cr) { PortraitBanner(cr, 1, "PLAYER 2"); }

// Stars for the difficulty labels.
void Star(cairo_t* cr, double cx, double cy, double r, Color fill) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    SetSource(cr, fill);
    cairo_fill_preserve(cr);
    SetSource(cr, kInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Difficulty 1 has the computer act on every frame, 3 on one frame in 15:
// the first button is the hardest.
const char* const kDifficultyNames[3] = {"むずかしい", "ふつう", "かんたん"};

// One difficulty button, 78 x 60, top-left at (x, y), with as many stars as
// the computer is strong.
void DifficultyButton(cairo_t* cr, double x, double y, int level, bool lit) {
    PlateLook look;
    look.rim = lit ? kGold : Hex(0x4a5488);
    look.chamfer = 8;
    look.fillAlpha = lit ? 0.95 : 0.75;
    if (lit) {
        look.fillTop = Hex(0x6a4a10);
        look.fillBottom = Hex(0x2a1a04);
    }
    Plate(cr, x + 1, y + 1, 76, 58, look);
    Font font;
    font.px = level == 0 ? 13 : 15;
    TextLook text = lit ? HeadingLook() : BodyLook();
    if (!lit) text.top = text.bottom = Hex(0x9aa4c8);
    DrawText(cr, kDifficultyNames[level], font, text, x + 39, y + 22, Align::Center);
    const int stars = 3 - level;
    for (int s = 0; s < stars; ++s) {
        const double sx = x + 39 + (s - (stars - 1) / 2.0) * 14;
        Star(cr, sx, y + 44, 6, lit ? kGold : Hex(0x5a6490));
    }
}

// 11: the arcade right-hand banner: the computer side and the difficulty
// buttons at x 501..579, y 170 / 270 / 370 (the chosen one is lit by 18).
void PaintBannerP2Arcade(cairo_t* cr) {
    PlateLook look;
    look.rim = kP2;
    look.chamfer = 12;
    look.fillAlpha = 0.75;
    look.fillTop = Mix(kP2, kNavyDeep, 0.8);
    Plate(cr, 444, 56, 192, 420, look);
    const Font font = LatinFont(11, 3);
    cairo_save(cr);
    ClampedChamferPath(cr, 446, 56, 188, 14, 6);
    SetSource(cr, Mix(kP2, kNavyDeep, 0.2));
    cairo_fill(cr);
    cairo_restore(cr);
    DrawText(cr, "COM", font, BodyLook(), 626, 63, Align::Right);
    Font head;
    head.px = 22;
    DrawText(cr, "難易度", head, HeadingLook(), 540, 112, Align::Center);
    LightBar(cr, 470, 130, 140, 2, kGold);
    Font note;
    note.px = 12;
    note.bold = false;
    DrawLines(cr, {"選んで決定すると", "変更できます"}, note, BodyLook(), 540, 146, 14, Align::Center);
    for (int level = 0; level < 3; ++level) DifficultyButton(cr, 501, 170 + 100 * level, level, false);
    Font foot;
    foot.px = 12;
    foot.bold = false;
    DrawLines(cr, {"相手は5人＋ボス", "ランダムで登場"}, foot, BodyLook(), 540, 446, 14, Align::Center);
}

// 18: the chosen difficulty, drawn over its button.
void PaintDifficultyIcon(cairo_t* cr, int cell) {
    DifficultyButton(cr, 0, 0, cell, true);
    cairo_save(cr);
    RoundRectPath(cr, 1, 1, 76, 58, 8);
    cairo_clip(cr);
    Glow(cr, 39, 10, 40, Hex(0xfff2c4, 0.25));
    cairo_restore(cr);
}

// 28 and 29: flash over a side's portrait when it confirms its character,
// drawn at (0, 0) fading from full strength.
void PaintDecided(cairo_t* cr, int side) {
    const double x = side == 0 ? 4 : 444;
    const Color c = SideColor(side);
    cairo_save(cr);
    ClampedChamferPath(cr, x, 56, 192, 420, 12);
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(x + 96, 270, 10, x + 96, 270, 260);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.15);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    cairo_save(cr);
    ClampedChamferPath(cr, x + 1.5, 57.5, 189, 417, 11);
    SetSource(cr, kWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    Font font;
    font.px = 44;
    TextLook look = AccentLook(c);
    look.top = kWhite;
    look.outlineWidth = 4;
    look.glow = WithAlpha(kWhite, 0.8);
    look.glowWidth = 8;
    DrawText(cr, "決定！", font, look, x + 96, 270, Align::Center);
}

// ---- Panels ------------------------------------------------------------------

// Both panels are stretched open from the screen's centre to full screen:
// they dim the selection screen, show their choices in a row above y 175
// (where the marks are drawn) and keep a dark calm strip at y 232..338 for
// the guide texts the game writes there.
void PanelBase(cairo_t* cr, const char* title) {
    SetSource(cr, Hex(0x02030a, 0.55));
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 58, 640, 290);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 58, 0, 348);
    cairo_pattern_add_color_stop_rgba(band, 0, 0.11, 0.14, 0.32, 0.94);
    cairo_pattern_add_color_stop_rgba(band, 0.4, 0.06, 0.07, 0.18, 0.95);
    cairo_pattern_add_color_stop_rgba(band, 1, 0.04, 0.05, 0.13, 0.95);
    FillWith(cr, band);
    LightBar(cr, 0, 57, 640, 2, kGold);
    LightBar(cr, 0, 347, 640, 2, kGold);
    Font font;
    font.px = 22;
    DrawText(cr, title, font, HeadingLook(), 320, 78, Align::Center);
    LightBar(cr, 200, 94, 240, 1.5, WithAlpha(kCyan, 0.8));
    // Guide strip.
    cairo_rectangle(cr, 0, 232, 640, 106);
    SetSource(cr, Hex(0x03040c, 0.85));
    cairo_fill(cr);
    LightBar(cr, 0, 231, 640, 1.5, WithAlpha(kCyan, 0.6));
    LightBar(cr, 0, 338, 640, 1.5, WithAlpha(kCyan, 0.6));
}

// The key guide under a panel's choices.
void PanelHint(cairo_t* cr, const char* text) {
    Font hint;
    hint.px = 12;
    hint.bold = false;
    DrawText(cr, text, hint, BodyLook(), 320, 206, Align::Center);
}

// A choice tile, `w` wide, from y 102 to 170, centred on cx.
void ChoiceTile(cairo_t* cr, double cx, double w, Color rim) {
    PlateLook look;
    look.rim = rim;
    look.chamfer = 8;
    look.fillAlpha = 0.9;
    Plate(cr, cx - w / 2 + 3, 102, w - 6, 68, look);
}

void CpuIcon(cairo_t* cr, double cx, double cy) {
    cairo_save(cr);
    SetSource(cr, Hex(0xdfe6f5));
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 4; ++i) {
        const double t = -9 + i * 6;
        cairo_move_to(cr, cx + t, cy - 17);
        cairo_line_to(cr, cx + t, cy + 17);
        cairo_move_to(cr, cx - 17, cy + t);
        cairo_line_to(cr, cx + 17, cy + t);
    }
    cairo_stroke(cr);
    RoundRectPath(cr, cx - 13, cy - 13, 26, 26, 3);
    SetSource(cr, Hex(0x2a2f45));
    cairo_fill_preserve(cr);
    SetSource(cr, kCyan);
    cairo_stroke(cr);
    const Font font = LatinFont(10);
    TextLook look = BodyLook();
    look.top = look.bottom = kCyan;
    look.outlineWidth = 0;
    DrawText(cr, "AI", font, look, cx, cy, Align::Center);
    cairo_restore(cr);
}

void ControlTile(cairo_t* cr, double cx, int type) {
    const char* names[3] = {"キーボード", "PS2", "CPU"};
    ChoiceTile(cr, cx, 80, kCyan);
    if (type == 0) KeyboardIcon(cr, cx, 126);
    if (type == 1) PadIcon(cr, cx, 126);
    if (type == 2) CpuIcon(cr, cx, 125);
    Font font;
    font.px = type == 0 ? 12 : 14;
    DrawText(cr, names[type], font, BodyLook(), cx, 157, Align::Center);
}

// 8: versus; the marks are drawn at x 160 + 120 * type (80 wide), y 175.
void PaintControlSelect(cairo_t* cr) {
    PanelBase(cr, "操作タイプ選択");
    for (int type = 0; type < 3; ++type) ControlTile(cr, 200 + 120 * type, type);
    PanelHint(cr, "←→で選択　スペース / ○で決定　Esc / ×で戻る");
}

// 9: arcade; marks at x 180 + 200 * type, y 175, keyboard or pad only.
void PaintControlSelectArcade(cairo_t* cr) {
    PanelBase(cr, "操作タイプ選択（アーケード）");
    for (int type = 0; type < 2; ++type) ControlTile(cr, 220 + 200 * type, type);
    PanelHint(cr, "←→で選択　スペース / ○で決定　Esc / ×で戻る");
}

// Training: the same marks as the arcade's, keyboard or pad for the player.
void PaintControlSelectTraining(cairo_t* cr) {
    PanelBase(cr, "操作タイプ選択（トレーニング）");
    for (int type = 0; type < 2; ++type) ControlTile(cr, 220 + 200 * type, type);
    PanelHint(cr, "←→で選択　スペース / ○で決定　Esc / ×で戻る");
}

// 15: stage choices at x 80 * choice (80 wide); the mark goes at
// (80 * choice, 175).
void PaintStageSelect(cairo_t* cr) {
    PanelBase(cr, "ステージ選択");
    const char* names[8] = {"ノーマル", "炎", "水", "鉄", "光", "闇", "変", "ランダム"};
    for (int i = 0; i < 8; ++i) {
        const double cx = 40 + 80 * i;
        ChoiceTile(cr, cx, 80, i == 7 ? kGold : kCyan);
        PanelSwatch(cr, cx, 126, 44, 28, i);
        Font font;
        font.px = std::string(names[i]).size() > 3 ? 13 : 17;
        DrawText(cr, names[i], font, BodyLook(), cx, 157, Align::Center);
    }
    PanelHint(cr, "←→で選択　決定ボタンで戦闘開始");
}

// ---- Pointers, marks, mode names, back icon ------------------------------------

// 12: 56 x 56 pointers whose top-left corner is the hot spot that picks a
// slot: 0 player 1, 1 player 2, 2 and 3 the same two in the computer's look.
void PaintSelectIcon(cairo_t* cr, int cell) {
    const Color c = cell % 2 == 0 ? kP1 : kP2;
    const bool cpu = cell >= 2;
    cairo_save(cr);
    // Arrow with its tip at (2, 2).
    cairo_save(cr);
    cairo_translate(cr, 2, 2);
    cairo_scale(cr, 1.25, 1.25);
    cairo_translate(cr, -2, -2);
    PolyPath(cr, {{2, 2}, {30, 12}, {19, 17}, {30, 30}, {25, 34}, {14, 21}, {10, 31}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, 34);
    const Color top = Mix(c, kWhite, 0.45), bottom = Mix(c, kNavyDeep, cpu ? 0.5 : 0.2);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetSource(cr, kWhite);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Player tag.
    RoundRectPath(cr, 22, 34, 32, 18, 5);
    SetSource(cr, Mix(c, kNavyDeep, cpu ? 0.5 : 0.1));
    cairo_fill_preserve(cr);
    SetSource(cr, kWhite);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const Font font = LatinFont(cpu ? 10 : 12);
    TextLook look = BodyLook();
    look.outlineWidth = 1;
    DrawText(cr, cpu ? "COM" : (cell == 0 ? "1P" : "2P"), font, look, 38, 43, Align::Center);
    cairo_restore(cr);
}

// 13: 80 x 10 marks under a choice: 0 player 1, 1 player 2, 2 both players
// on the same choice, 3 the stage cursor.
void PaintSelectIcon2(cairo_t* cr, int cell) {
    cairo_save(cr);
    // Upward notch in the middle pointing at the tile above.
    auto shape = [&] {
        cairo_new_path(cr);
        PolyPath(cr, {{4, 4}, {33, 4}, {40, 0.5}, {47, 4}, {76, 4}, {79, 7}, {76, 9.5}, {4, 9.5}, {1, 7}});
    };
    shape();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 80, 0);
    auto stop = [&](double at, Color c) { cairo_pattern_add_color_stop_rgb(p, at, c.r, c.g, c.b); };
    if (cell == 0 || cell == 1) {
        const Color c = cell == 0 ? kP1 : kP2;
        stop(0, Mix(c, kNavyDeep, 0.2));
        stop(0.5, Mix(c, kWhite, 0.4));
        stop(1, Mix(c, kNavyDeep, 0.2));
    } else if (cell == 2) {
        stop(0, kP1);
        stop(0.49, Mix(kP1, kWhite, 0.3));
        stop(0.51, Mix(kP2, kWhite, 0.3));
        stop(1, kP2);
    } else {
        stop(0, Hex(0xb07a10));
        stop(0.5, kPaleGold);
        stop(1, Hex(0xb07a10));
    }
    FillAndOutline(cr, p, kInk, 1);
    cairo_restore(cr);
}

// 17: 120 x 35 mode names: 0 arcade, 1 versus, 2 training.
void PaintModeName(cairo_t* cr, int cell) {
    const char* names[3] = {"アーケード", "対戦", "トレーニング"};
    const Color rims[3] = {kGold, kCyan, kP1};
    PlateLook look;
    look.rim = rims[cell];
    look.chamfer = 7;
    look.fillAlpha = 0.92;
    Plate(cr, 1, 1, 118, 33, look);
    Font font;
    font.px = cell == 2 ? 15 : 18;
    DrawText(cr, names[cell], font, cell == 0 ? HeadingLook() : AccentLook(rims[cell]), 60, 17.5, Align::Center);
}

}  // namespace

void AddSelectPictures(std::vector<PictureJob>& jobs) {
    // Panels stretched over the screen rectangle, opened up to 640 x 480.
    jobs.push_back(Picture(gImgControlSelect, PaintControlSelect));
    jobs.push_back(Picture(gImgControlSelectArcade, PaintControlSelectArcade));
    jobs.push_back(Picture(gImgControlSelectTraining, PaintControlSelectTraining));
    // Background at (0, 0); banner at (x, 0), full-screen overlay.
    jobs.push_back(Picture(gImgCharSelect, PaintSelectBackground));
    jobs.push_back(Picture(gImgCharSelectP2Arcade, PaintBannerP2Arcade));
    jobs.push_back(CutPicture(gImgSelectIcon, PaintSelectIcon));
    jobs.push_back(CutPicture(gImgSelectIcon2, PaintSelectIcon2));
    jobs.push_back(Picture(gImgStageSelect, PaintStageSelect));
    // Drawn at (0, 0) while the pointer is in the back area x 0..100, y 0..60.
    jobs.push_back(Picture(gImgBackIcon, [](cairo_t* cr) { BackButton(cr, true); }));
    jobs.push_back(CutPicture(gImgModeName, PaintModeName));
    jobs.push_back(CutPicture(gImgDifficultyIcon, PaintDifficultyIcon));
    // Overlays drawn at (0, y) / (x, 0) while they slide in: full screen.
    jobs.push_back(Picture(gImgCharSelectMenu, PaintSelectMenu));
    jobs.push_back(Picture(gImgCharSelectP1, PaintBannerP1));
    jobs.push_back(Picture(gImgCharSelectP2, PaintBannerP2));
    jobs.push_back(Picture(gImgDecidedP1, [](cairo_t* cr) { PaintDecided(cr, 0); }));
    jobs.push_back(Picture(gImgDecidedP2, [](cairo_t* cr) { PaintDecided(cr, 1); }));
}

}  // namespace screens
