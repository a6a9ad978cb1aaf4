// Battle HUD: the two strips, gauges, numbers, banners and the pause window.
#include <cmath>
#include <string>

#include "battle_draw.h"

using namespace bd;

namespace {

const Col kHpTop = {0.55, 1.0, 0.55}, kHpBottom = {0.10, 0.70, 0.35};

// A recessed slot that a gauge is drawn into.
void Trough(cairo_t* cr, double x, double y, double w, double h, Col line) {
    ChamferPath(cr, x, y, w, h, 4);
    SetSource(cr, {0.01, 0.02, 0.06}, 0.85);
    cairo_fill_preserve(cr);
    SetSource(cr, line, 1.0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

TextStyle Small(Col c) {
    TextStyle s;
    s.font = "DejaVu Sans Bold 10";
    s.top = Lighter(c, 0.4);
    s.bottom = c;
    s.outlineWidth = 1.5;
    return s;
}

// Top strip: name slots at (12, 20) and (558, 20), HP gauges at 80..280 and
// 360..560 on y 20..40.
void DrawTopStrip(cairo_t* cr) {
    cairo_new_path(cr);
    PolyPath(cr, {{0, 0}, {640, 0}, {640, 86}, {552, 86}, {540, 50}, {100, 50}, {88, 86}, {0, 86}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 86);
    AddStop(p, 0, kIndigo, 0.92);
    AddStop(p, 1, kNight, 0.80);
    FillAndOutline(cr, p, kGold, 2);
    // Cyan hairline accent under the gauges.
    SetSource(cr, kCyan, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 110, 46);
    cairo_line_to(cr, 530, 46);
    cairo_stroke(cr);
    // Name slots.
    Plate(cr, 8, 16, 78, 66, 6, kP1);
    Plate(cr, 554, 16, 78, 66, 6, kP2);
    // HP troughs.
    Trough(cr, 77, 17, 206, 26, kP1);
    Trough(cr, 357, 17, 206, 26, kP2);
    Text(cr, "1P", 96, 4, 0, Small(kP1));
    Text(cr, "2P", 544, 4, 1, Small(kP2));
    Text(cr, "HP", 262, 4, 0, Small(kCyan));
    Text(cr, "HP", 378, 4, 1, Small(kCyan));
    // Centre emblem between the gauges.
    PolyPath(cr, {{320, 10}, {344, 30}, {320, 50}, {296, 30}});
    cairo_pattern_t* e = cairo_pattern_create_linear(0, 10, 0, 50);
    AddStop(e, 0, {0.30, 0.24, 0.10});
    AddStop(e, 1, {0.10, 0.08, 0.05});
    FillAndOutline(cr, e, kGold, 2);
    TextStyle vs;
    vs.font = "DejaVu Sans Bold 13";
    vs.top = {1.0, 0.95, 0.75};
    vs.bottom = kGold;
    vs.outlineWidth = 2;
    TextCentred(cr, "VS", 320, 30, vs);
}

// Bottom strip: super icon sockets at (26, 398) and (554, 398), super gauges
// at 100..200 and 440..540 on y 440..455, the move name line at y 415.
void DrawBottomStrip(cairo_t* cr) {
    cairo_new_path(cr);
    PolyPath(cr, {{0, 392}, {96, 392}, {110, 432}, {530, 432}, {544, 392}, {640, 392}, {640, 480}, {0, 480}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 392, 0, 480);
    AddStop(p, 0, kNight, 0.80);
    AddStop(p, 1, kIndigo, 0.92);
    FillAndOutline(cr, p, kGold, 2);
    // Band behind the super move names.
    cairo_pattern_t* band = cairo_pattern_create_linear(100, 0, 540, 0);
    AddStop(band, 0, kNight, 0);
    AddStop(band, 0.15, kNight, 0.55);
    AddStop(band, 0.85, kNight, 0.55);
    AddStop(band, 1, kNight, 0);
    cairo_set_source(cr, band);
    cairo_rectangle(cr, 100, 410, 440, 22);
    cairo_fill(cr);
    // Icon sockets.
    for (int i = 0; i < 2; ++i) {
        const double cx = i == 0 ? 56 : 584;
        const Col own = i == 0 ? kP1 : kP2;
        cairo_arc(cr, cx, 428, 33, 0, 2 * kPi);
        SetSource(cr, {0.01, 0.02, 0.06}, 0.9);
        cairo_fill_preserve(cr);
        SetSource(cr, own, 1.0);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_arc(cr, cx, 428, 28, 0, 2 * kPi);
        SetSource(cr, kGold, 0.5);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    Trough(cr, 97, 437, 106, 21, kP1);
    Trough(cr, 437, 437, 106, 21, kP2);
    TextStyle lab = Small(kGold);
    lab.font = "Noto Sans CJK JP Bold 10";
    Text(cr, "必殺ゲージ", 208, 442, 0, lab);
    Text(cr, "必殺ゲージ", 432, 442, 1, lab);
    // Centre ornament.
    SetSource(cr, kCyan, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 270, 466);
    cairo_line_to(cr, 370, 466);
    cairo_stroke(cr);
    SetSource(cr, kGold, 1.0);
    for (int i = -1; i <= 1; ++i) {
        const double cx = 320 + i * 16;
        PolyPath(cr, {{cx, 461}, {cx + 5, 466}, {cx, 471}, {cx - 5, 466}});
    }
    cairo_fill(cr);
}

// A gauge bar: glossy vertical gradient, a chamfered tip at x 0 (the end
// that stays visible as the gauge empties toward the centre) and segment ticks.
void GaugeBar(cairo_t* cr, double w, double h, Col top, Col bottom, double tick) {
    cairo_new_path(cr);
    PolyPath(cr, {{h * 0.5, 0}, {w, 0}, {w, h}, {0, h}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(p, 0, Lighter(top, 0.5));
    AddStop(p, 0.35, top);
    AddStop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);
    SetSource(cr, kWhite, 0.35);
    cairo_rectangle(cr, 0, 1, w, h * 0.22);
    cairo_fill(cr);
    SetSource(cr, kBlack, 0.25);
    for (double x = tick; x < w; x += tick) cairo_rectangle(cr, x, 0, 1, h);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawHpGauge(cairo_t* cr) { GaugeBar(cr, 200, 20, kHpTop, kHpBottom, 20); }
void DrawSpGauge(cairo_t* cr) { GaugeBar(cr, 100, 15, {1.0, 0.85, 0.35}, {0.90, 0.45, 0.08}, 10); }
void DrawReadyGauge(cairo_t* cr) { GaugeBar(cr, 370, 15, kCyan, {0.05, 0.40, 0.70}, 37); }

TextStyle Digits(const char* font, Col top, Col bottom, double outline) {
    TextStyle s;
    s.font = font;
    s.top = top;
    s.bottom = bottom;
    s.outlineWidth = outline;
    return s;
}

void DrawHpDigit(cairo_t* cr, int d) {
    TextCentred(cr, std::to_string(d), 10, 13.5, Digits("DejaVu Sans Bold 15", kWhite, {0.75, 0.90, 1.0}, 2.2));
}

void DrawComboDigit(cairo_t* cr, int d) {
    cairo_save(cr);
    // A slight forward lean for speed.
    cairo_matrix_t m = {1, 0, -0.12, 1, 2.5, 0};
    cairo_transform(cr, &m);
    TextCentred(cr, std::to_string(d), 15, 20, Digits("DejaVu Sans Bold 24", {1.0, 0.97, 0.80}, {0.95, 0.55, 0.10}, 3));
    cairo_restore(cr);
}

void DrawComboLabel(cairo_t* cr) {
    cairo_save(cr);
    cairo_matrix_t m = {1, 0, -0.12, 1, 2, 0};
    cairo_transform(cr, &m);
    Text(cr, "COMBO", 4, 5, 0, Digits("DejaVu Sans Bold 15", kWhite, kCyan, 2.5));
    cairo_restore(cr);
    SetSource(cr, kGold, 0.9);
    cairo_rectangle(cr, 4, 25, 80, 2);
    cairo_fill(cr);
}

// Super icons: cell 0 level 1 ready, cell 1 level 2 ready.
void DrawSpIcon(cairo_t* cr, int cell) {
    const Col core = cell == 0 ? kCyan : Col{1.0, 0.45, 0.15};
    Glow(cr, 30, 30, 30, cell == 0 ? kCyan : kGold, 0.55);
    cairo_arc(cr, 30, 30, 24, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(26, 24, 2, 30, 30, 24);
    AddStop(p, 0, Lighter(core, 0.6));
    AddStop(p, 0.6, core);
    AddStop(p, 1, Darker(core, 0.5));
    FillAndOutline(cr, p, kGold, 2.5);
    // Star points around the rim, one ring for level 1, two for level 2.
    for (int ring = 0; ring <= cell; ++ring) {
        StarPath(cr, 30, 30, 8, 22 + ring * 3, 28 + ring * 2, ring * kPi / 8);
        SetSource(cr, kGold, 0.35 + 0.2 * ring);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    TextStyle lv = Digits("DejaVu Sans Bold 8", kWhite, kWhite, 1.5);
    TextCentred(cr, "LV", 30, 16, lv);
    TextCentred(cr, cell == 0 ? "1" : "2", 30, 35, Digits("DejaVu Sans Bold 17", kWhite, {1.0, 0.9, 0.6}, 2.5));
}

// Special-point bar: 0 the empty frame, 1 the fill (drawn into the frame's
// inside, 1 px in from its left, cropped to the points), 2 the full bar.
void DrawCtg(cairo_t* cr, int cell) {
    if (cell == 0) {
        cairo_rectangle(cr, 0.5, 0.5, 49, 6);
        SetSource(cr, {0.02, 0.03, 0.08}, 0.85);
        cairo_fill_preserve(cr);
        SetSource(cr, {0.75, 0.80, 0.90}, 1.0);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        return;
    }
    if (cell == 1) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 1, 0, 6);
        AddStop(p, 0, {0.7, 0.98, 1.0});
        AddStop(p, 1, {0.05, 0.55, 0.80});
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, 1, 50, 5);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        return;
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 7);
    AddStop(p, 0, {1.0, 1.0, 0.8});
    AddStop(p, 0.5, kGold);
    AddStop(p, 1, {0.85, 0.45, 0.05});
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, 50, 7);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SetSource(cr, kWhite, 0.9);
    cairo_rectangle(cr, 0.5, 0.5, 49, 6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

TextStyle Heading(int size) {
    TextStyle s;
    s.font = "Noto Sans CJK JP Black " + std::to_string(size);
    s.top = {1.0, 1.0, 1.0};
    s.bottom = {0.75, 0.88, 1.0};
    s.outline = {0.02, 0.03, 0.12};
    s.outlineWidth = 3.5;
    return s;
}

// Ready picture: a plate with the heading and the slot of the 3-second
// gauge, which is drawn at (136, 290), i.e. (16, 120) inside the picture.
void DrawReady(cairo_t* cr) {
    Plate(cr, 0, 0, 400, 140, 14, kCyan);
    Glow(cr, 200, 58, 120, kCyan, 0.18);
    TextStyle t = Heading(40);
    t.glowAlpha = 0.25;
    TextCentred(cr, "戦闘準備", 200, 54, t);
    TextStyle sub = Small(kGold);
    sub.font = "DejaVu Sans Bold 11";
    TextCentred(cr, "GET READY", 200, 98, sub);
    Trough(cr, 13, 117, 376, 21, kGold);
}

// Start banner, two halves that meet in the middle: "戦闘" slides in from
// the left, "開始" rises from below.
void DrawStartHalf(cairo_t* cr, int cell) {
    const Col accent = cell == 0 ? kP1 : kP2;
    cairo_save(cr);
    cairo_new_path(cr);
    PolyPath(cr, {{22, 14}, {178, 14}, {158, 134}, {2, 134}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 14, 0, 134);
    AddStop(p, 0, kIndigo, 0.85);
    AddStop(p, 1, kNight, 0.85);
    FillAndOutline(cr, p, kGold, 3);
    SetSource(cr, accent, 0.9);
    cairo_rectangle(cr, 24, 20, 140, 5);
    cairo_rectangle(cr, 16, 123, 140, 5);
    cairo_fill(cr);
    cairo_restore(cr);
    TextStyle t = Heading(60);
    t.top = {1.0, 0.98, 0.85};
    t.bottom = kGold;
    t.glowAlpha = 0.3;
    t.glow = accent;
    TextCentred(cr, cell == 0 ? "戦闘" : "開始", 90, 72, t);
    TextStyle sub = Small(kCyan);
    TextCentred(cr, cell == 0 ? "BATTLE" : "START", 90, 113, sub);
}

void DrawEndBanner(cairo_t* cr) {
    cairo_new_path(cr);
    PolyPath(cr, {{30, 18}, {440, 18}, {410, 112}, {0, 112}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 18, 0, 112);
    AddStop(p, 0, {0.30, 0.06, 0.08}, 0.88);
    AddStop(p, 1, kNight, 0.88);
    FillAndOutline(cr, p, kGold, 3);
    SetSource(cr, kGold, 0.6);
    cairo_rectangle(cr, 40, 26, 300, 3);
    cairo_rectangle(cr, 90, 101, 300, 3);
    cairo_fill(cr);
    TextStyle t = Heading(56);
    t.top = {1.0, 0.96, 0.85};
    t.bottom = {1.0, 0.55, 0.25};
    t.glowAlpha = 0.3;
    t.glow = {1.0, 0.4, 0.2};
    TextCentred(cr, "戦闘終了", 220, 62, t);
}

const char* const kPauseItems[3] = {"再開", "キャラクター選択へ", "タイトルへ"};

// Pause window, stretched over 180..460 x 120..360 (280 x 240); the items sit
// where the cursor picture goes, at (20, 49 + 58 i) inside the window.
void DrawPauseBack(cairo_t* cr) {
    Plate(cr, 0, 0, 280, 240, 16, kGold, 0.88);
    TextStyle t = Heading(22);
    TextCentred(cr, "ポーズ", 140, 24, t);
    SetSource(cr, kCyan, 0.7);
    cairo_rectangle(cr, 30, 42, 220, 2);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        RoundRectPath(cr, 24, 53 + 58 * i, 228, 50, 6);
        SetSource(cr, kIndigo, 0.6);
        cairo_fill(cr);
        TextStyle item = Heading(15);
        item.top = {0.70, 0.74, 0.85};
        item.bottom = {0.55, 0.58, 0.70};
        item.outlineWidth = 2.5;
        TextCentred(cr, kPauseItems[i], 140, 78 + 58 * i, item);
    }
}

void DrawPauseCursor(cairo_t* cr, int cell) {
    RoundRectPath(cr, 3, 4, 230, 50, 7);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, 54);
    AddStop(p, 0, {0.25, 0.32, 0.62}, 0.95);
    AddStop(p, 1, {0.08, 0.10, 0.28}, 0.95);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    GlowStroke(cr, kGold, 2.0, 1.0);
    // Arrow marker at the left.
    cairo_move_to(cr, 12, 19);
    cairo_line_to(cr, 24, 29);
    cairo_line_to(cr, 12, 39);
    cairo_close_path(cr);
    SetSource(cr, kGold, 1.0);
    cairo_fill(cr);
    TextStyle item = Heading(15);
    item.top = kWhite;
    item.bottom = {1.0, 0.90, 0.60};
    item.outlineWidth = 2.5;
    item.glowAlpha = 0.2;
    TextCentred(cr, kPauseItems[cell], 124, 29, item);
}

}  // namespace

void AddHudPictures(std::vector<PictureJob>& jobs) {
    // Both strips are drawn at (0, slide offset) over the whole screen: the top
    // one slides down from -50 to 0, the bottom one up from 50 to 0. So each is
    // a full-screen overlay, 640 x 480, transparent where the field shows.
    jobs.push_back(Picture(gImgBattleUi1, DrawTopStrip));
    jobs.push_back(Picture(gImgBattleUi2, DrawBottomStrip));
    // Drawn at (120, 170), centred on the screen: 640 - 2*120 = 400 wide,
    // 480 - 2*170 = 140 high.
    jobs.push_back(Picture(gImgReady, DrawReady));
    // Drawn from (136, 290) with the width of the phase timer (0..365 in
    // steps of 5, reset at 370) and a height of 15: 370 x 15.
    jobs.push_back(Picture(gImgReadyGauge, DrawReadyGauge));
    jobs.push_back(CutPicture(gImgBattleStart, DrawStartHalf));
    // Drawn at (x, 175) while x rests where x + 220 is 280..360, i.e. centred
    // when x + 220 = 320: 440 wide; 480 - 2*175 = 130 high.
    jobs.push_back(Picture(gImgBattleEnd, DrawEndBanner));
    jobs.push_back(CutPicture(gImgDigitsHp, DrawHpDigit));
    jobs.push_back(CutPicture(gImgDigitsCombo, DrawComboDigit));
    // Drawn at (combo x + 30, 110) right after the last digit (digits are
    // 30 x 40 at y 100); the right side's combo x is 510, so 640 - 540 = 100
    // wide at most; 30 high keeps it level with the digits' lower part.
    jobs.push_back(Picture(gImgComboLabel, DrawComboLabel));
    // Drawn as a strip 200 wide (source x w - 200 .. w) and 20 high
    // (the strip height equals the gauge y, 20 once the HUD is in): 200 x 20.
    jobs.push_back(Picture(gImgHpGauge, DrawHpGauge));
    // Drawn as a strip of 100 x 15 (source w - 100 .. w, height 15): 100 x 15.
    jobs.push_back(Picture(gImgSpGauge, DrawSpGauge));
    jobs.push_back(CutPicture(gImgSpIcon, DrawSpIcon));
    jobs.push_back(CutPicture(gImgCtg, DrawCtg));
    // Stretched over the open window 180..460 x 120..360: drawn 1:1 at 280 x 240.
    jobs.push_back(Picture(gImgPauseBack, DrawPauseBack));
    jobs.push_back(CutPicture(gImgPauseCursor, DrawPauseCursor));
}

void AddBattlePictures(std::vector<PictureJob>& jobs) {
    AddHudPictures(jobs);
    AddPanelPictures(jobs);
    AddStagePictures(jobs);
}
