// The field's panels and what is drawn straight onto a panel: the hit-mark
// overlay and the fighter's shadow.
#include <cmath>

#include "battle_draw.h"

using namespace bd;

namespace {

constexpr int kPanelW = 96, kPanelH = 72;
constexpr int kFaceH = 60;  // top face; the 12 px below it is the front edge

enum PanelType { kNormal, kFire, kWater, kIron, kLight, kDark };

// Inner area of the top face, inside the owner-coloured rim.
constexpr double kInX = 6, kInY = 5, kInW = 84, kInH = 50;

void InnerPath(cairo_t* cr) { RoundRectPath(cr, kInX, kInY, kInW, kInH, 4); }
void ClipInner(cairo_t* cr) {
    InnerPath(cr);
    cairo_clip(cr);
}
// Paints the inner face with `p` and destroys it.
void FillInner(cairo_t* cr, cairo_pattern_t* p) {
    cairo_set_source(cr, p);
    InnerPath(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void NormalFace(cairo_t* cr, Col owner) {
    FillInner(cr, VerticalGradient(kInY, kInY + kInH, {0.20, 0.24, 0.38}, {0.10, 0.12, 0.24}));
    GlowEllipse(cr, 48, 30, 40, 22, owner, 0.22);
    // Faint circuit grid.
    SetSource(cr, kCyan, 0.16);
    cairo_set_line_width(cr, 1);
    for (int x = 20; x < 90; x += 14) {
        cairo_move_to(cr, x + 0.5, kInY + 2);
        cairo_line_to(cr, x + 0.5, kInY + kInH - 2);
    }
    for (int y = 15; y < 55; y += 12) {
        cairo_move_to(cr, kInX + 2, y + 0.5);
        cairo_line_to(cr, kInX + kInW - 2, y + 0.5);
    }
    cairo_stroke(cr);
    SetSource(cr, kWhite, 0.10);
    RoundRectPath(cr, 30, 20, 36, 20, 3);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void FireFace(cairo_t* cr) {
    FillInner(cr, VerticalGradient(kInY, kInY + kInH, {0.32, 0.09, 0.05}, {0.16, 0.04, 0.03}));
    GlowEllipse(cr, 48, 30, 38, 22, {1.0, 0.45, 0.05}, 0.45);
    // Glowing cracks: a few jagged branching lines.
    Rng rng(71, kBattleRng);
    cairo_save(cr);
    ClipInner(cr);
    const double starts[][2] = {{8, 14}, {88, 20}, {30, 54}, {70, 6}, {10, 44}};
    for (auto& s : starts) {
        double x = s[0], y = s[1];
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 6; ++k) {
            x += (48 - x) * 0.28 + rng.Range(-7, 7);
            y += (30 - y) * 0.28 + rng.Range(-5, 5);
            cairo_line_to(cr, x, y);
        }
    }
    GlowStroke(cr, {1.0, 0.50, 0.08}, 2.0, 1.0);
    Glow(cr, 48, 30, 10, {1.0, 0.85, 0.35}, 0.9);
    cairo_restore(cr);
}

void WaterFace(cairo_t* cr) {
    FillInner(cr, VerticalGradient(kInY, kInY + kInH, {0.10, 0.42, 0.78}, {0.04, 0.20, 0.52}));
    cairo_save(cr);
    ClipInner(cr);
    // Ripples: concentric ellipses around two drops.
    const double drops[][2] = {{34, 26}, {66, 38}};
    for (auto& d : drops) {
        for (int k = 1; k <= 3; ++k) {
            ScaledArc(cr, d[0], d[1], 1.0, 0.45, 7.0 * k);
            SetSource(cr, {0.75, 0.95, 1.0}, 0.75 - 0.18 * k);
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
        }
    }
    // Sheen band.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(10, 0, 86, 60);
    AddStop(sheen, 0.30, kWhite, 0);
    AddStop(sheen, 0.42, kWhite, 0.22);
    AddStop(sheen, 0.54, kWhite, 0);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);
}

void IronFace(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_linear(kInX, kInY, kInX + kInW, kInY + kInH);
    AddStop(p, 0, {0.66, 0.68, 0.72});
    AddStop(p, 0.5, {0.46, 0.48, 0.53});
    AddStop(p, 1, {0.36, 0.38, 0.42});
    FillInner(cr, p);
    cairo_save(cr);
    ClipInner(cr);
    // Brushed streaks.
    Rng rng(33, kBattleRng);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 26; ++i) {
        const double y = kInY + rng.Range(0, kInH);
        SetSource(cr, rng.Uniform() < 0.5 ? kWhite : kBlack, 0.08);
        cairo_move_to(cr, kInX, y);
        cairo_line_to(cr, kInX + kInW, y + rng.Range(-1, 1));
        cairo_stroke(cr);
    }
    // Seam plates.
    SetSource(cr, {0.20, 0.21, 0.24}, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 48, kInY);
    cairo_line_to(cr, 48, kInY + kInH);
    cairo_stroke(cr);
    SetSource(cr, kWhite, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 49.5, kInY);
    cairo_line_to(cr, 49.5, kInY + kInH);
    cairo_stroke(cr);
    cairo_restore(cr);
    const double rivets[][2] = {{13, 11}, {83, 11}, {13, 49}, {83, 49}, {41, 11}, {55, 11}, {41, 49}, {55, 49}};
    for (auto& r : rivets) Stud(cr, r[0], r[1], 3.0, 3.2, {0.95, 0.95, 0.97}, {0.30, 0.32, 0.36});
}

void LightFace(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_radial(48, 30, 4, 48, 30, 52);
    AddStop(p, 0, {1.0, 1.0, 0.95});
    AddStop(p, 0.45, {1.0, 0.93, 0.66});
    AddStop(p, 1, {0.92, 0.72, 0.30});
    FillInner(cr, p);
    // Rays.
    cairo_save(cr);
    ClipInner(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6 + 0.13;
        cairo_move_to(cr, 48, 30);
        cairo_line_to(cr, 48 + 70 * std::cos(a - 0.07), 30 + 40 * std::sin(a - 0.07));
        cairo_line_to(cr, 48 + 70 * std::cos(a + 0.07), 30 + 40 * std::sin(a + 0.07));
        cairo_close_path(cr);
    }
    SetSource(cr, kWhite, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    Glow(cr, 48, 30, 16, kWhite, 0.9);
}

void DarkFace(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_radial(48, 30, 2, 48, 30, 50);
    AddStop(p, 0, {0.18, 0.05, 0.26});
    AddStop(p, 1, {0.05, 0.02, 0.08});
    FillInner(cr, p);
    cairo_save(cr);
    ClipInner(cr);
    // Faint spiral arms.
    cairo_translate(cr, 48, 30);
    cairo_scale(cr, 1.0, 0.6);
    for (int arm = 0; arm < 3; ++arm) {
        for (int i = 0; i <= 40; ++i) {
            const double t = i / 40.0;
            const double a = arm * 2 * kPi / 3 + t * 4.2;
            const double r = 4 + t * 44;
            if (i == 0) cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
            else cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
        }
    }
    GlowStroke(cr, {0.62, 0.30, 0.90}, 1.4, 0.35);
    cairo_restore(cr);
    Glow(cr, 48, 30, 9, {0.80, 0.45, 1.0}, 0.45);
}

void DrawPanel(cairo_t* cr, int type, int owner) {
    const Col own = owner == 0 ? kP1 : kP2;
    // Front edge: the tile's thickness, shaded and tinted by the owner.
    cairo_pattern_t* edge = cairo_pattern_create_linear(0, kFaceH, 0, kPanelH);
    AddStop(edge, 0, Darker(own, 0.35));
    AddStop(edge, 1, Darker(own, 0.75));
    cairo_set_source(cr, edge);
    cairo_rectangle(cr, 1, kFaceH - 2, kPanelW - 2, kPanelH - kFaceH + 1);
    cairo_fill(cr);
    cairo_pattern_destroy(edge);
    SetSource(cr, kBlack, 0.45);
    cairo_rectangle(cr, 1, kPanelH - 2, kPanelW - 2, 2);
    cairo_fill(cr);
    // Owner rim of the top face.
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, 0, kFaceH);
    AddStop(rim, 0, Lighter(own, 0.35));
    AddStop(rim, 0.5, own);
    AddStop(rim, 1, Darker(own, 0.30));
    cairo_set_source(cr, rim);
    RoundRectPath(cr, 1, 0, kPanelW - 2, kFaceH, 5);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    SetSource(cr, Darker(own, 0.6), 1.0);
    RoundRectPath(cr, 1.5, 0.5, kPanelW - 3, kFaceH - 1, 5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Dark groove between rim and face.
    SetSource(cr, kBlack, 0.6);
    RoundRectPath(cr, kInX - 1.5, kInY - 1.5, kInW + 3, kInH + 3, 5);
    cairo_fill(cr);
    switch (type) {
        case kNormal: NormalFace(cr, own); break;
        case kFire: FireFace(cr); break;
        case kWater: WaterFace(cr); break;
        case kIron: IronFace(cr); break;
        case kLight: LightFace(cr); break;
        default: DarkFace(cr); break;
    }
    // Top light catch on the rim.
    SetSource(cr, kWhite, 0.45);
    cairo_move_to(cr, 7, 1.8);
    cairo_line_to(cr, kPanelW - 7, 1.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Owner tick marks on the front edge so the colour reads even on a light face.
    SetSource(cr, Lighter(own, 0.5), 0.9);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 30 + i * 14, kFaceH + 3, 8, 3);
    }
    cairo_fill(cr);
}

// A warning frame over the top face: hot amber fill with hazard corners.
void DrawHitMark(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_radial(48, 30, 6, 48, 30, 56);
    AddStop(p, 0, {1.0, 0.85, 0.20}, 0.30);
    AddStop(p, 1, {1.0, 0.35, 0.10}, 0.55);
    cairo_set_source(cr, p);
    RoundRectPath(cr, 3, 2, 90, 56, 5);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    RoundRectPath(cr, 4, 3, 88, 54, 5);
    GlowStroke(cr, {1.0, 0.75, 0.15}, 2.0, 1.0);
    // Corner brackets.
    SetSource(cr, {1.0, 0.95, 0.70}, 1.0);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double c[][4] = {{9, 8, 1, 1}, {87, 8, -1, 1}, {9, 52, 1, -1}, {87, 52, -1, -1}};
    for (auto& k : c) {
        cairo_move_to(cr, k[0] + 12 * k[2], k[1]);
        cairo_line_to(cr, k[0], k[1]);
        cairo_line_to(cr, k[0], k[1] + 9 * k[3]);
    }
    cairo_stroke(cr);
}

void DrawShadow(cairo_t* cr) {
    // Under the fighter's feet, which stand on the middle of the top face.
    cairo_save(cr);
    cairo_translate(cr, 48, 36);
    cairo_scale(cr, 32, 10);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    AddStop(p, 0, kBlack, 0.60);
    AddStop(p, 0.6, kBlack, 0.40);
    AddStop(p, 1, kBlack, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

}  // namespace

void AddPanelPictures(std::vector<PictureJob>& jobs) {
    // Image 2 * type + owner: rows are the types, columns the owners.
    jobs.push_back(CutPicture(gImgPanel, [](cairo_t* cr, int cell) { DrawPanel(cr, cell / 2, cell % 2); }));
    // Drawn at a panel's (x, y) like the panel itself: one panel image, 96 x 72.
    jobs.push_back(Picture(gImgHitMark, DrawHitMark));
    // Drawn at the fighter's own panel (x, y): the size of a panel image, 96 x 72.
    jobs.push_back(Picture(gImgShadow, DrawShadow));
}
