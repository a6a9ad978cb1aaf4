// The boss's attacks, in its black and ember colours. The boss always fights
// from the right and its effects are never mirrored, so they face left.
#include <cmath>

#include "battle_draw.h"

using namespace bd;

namespace {

const Col kEmber = {0.95, 0.25, 0.10};
const Col kFlame = {1.0, 0.60, 0.15};

void FlameTongue(cairo_t* cr, double x, double base, double h, double w, double bend) {
    cairo_move_to(cr, x - w, base);
    cairo_curve_to(cr, x - w, base - h * 0.5, x + bend - w * 0.3, base - h * 0.7, x + bend, base - h);
    cairo_curve_to(cr, x + bend * 0.5 + w * 0.4, base - h * 0.6, x + w, base - h * 0.4, x + w, base);
    cairo_close_path(cr);
}

void FillFlame(cairo_t* cr, double top, double base, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, base);
    AddStop(g, 0, {1.0, 0.95, 0.6}, alpha);
    AddStop(g, 0.45, kFlame, alpha);
    AddStop(g, 1, kEmber, alpha * 0.9);
    FillWith(cr, g);
}

// Orb (タルドゥス), drawn centred; it rolls left toward the player.
void DrawTardus(cairo_t* cr, int frame) {
    const double a = frame * kPi / 8;
    const double c = 37.5;
    // Flame trail to the right (behind it).
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, c, c - 14 + k * 4);
        cairo_line_to(cr, 74, c - 4 + k * 4 + (frame % 2) * 2);
        cairo_line_to(cr, c, c + 14 - k * 4);
        cairo_close_path(cr);
        SetSource(cr, k == 2 ? kFlame : kEmber, 0.35 + 0.2 * k);
        cairo_fill(cr);
    }
    Glow(cr, c, c, 34, kEmber, 0.7);
    StarPath(cr, c, c, 10, 16, 24, a);
    SetSource(cr, kFlame, 0.85);
    cairo_fill(cr);
    cairo_arc(cr, c, c, 15, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(c - 4, c - 4, 1, c, c, 15);
    AddStop(g, 0, {0.5, 0.1, 0.1});
    AddStop(g, 1, {0.05, 0.02, 0.04});
    FillWith(cr, g);
    cairo_arc(cr, c, c, 15, a, a + 2.0);
    GlowStroke(cr, kFlame, 1.6, 1.0);
}

// Beam (ラディウス 1), drawn centred at (panel x + 92, panel y) of the
// player's front column: the struck panel's face is around (52, 95). The beam
// comes down from the boss's side (upper right), strikes on image 3 and dies.
void DrawRadius1(cairo_t* cr, int frame) {
    const double ix = 52, iy = 95;
    const double sx = 193, sy = 18;
    const double widths[7] = {3, 7, 12, 18, 12, 6, 2};
    const double reach[7] = {0.35, 0.7, 1.0, 1.0, 1.0, 1.0, 1.0};
    const double alpha = frame >= 5 ? 0.6 : 1.0;
    const double ex = sx + (ix - sx) * reach[frame], ey = sy + (iy - sy) * reach[frame];
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, ex, ey);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetSource(cr, kEmber, 0.35 * alpha);
    cairo_set_line_width(cr, widths[frame] * 2.4);
    cairo_stroke_preserve(cr);
    SetSource(cr, kFlame, 0.8 * alpha);
    cairo_set_line_width(cr, widths[frame] * 1.3);
    cairo_stroke_preserve(cr);
    SetSource(cr, {1.0, 0.95, 0.8}, alpha);
    cairo_set_line_width(cr, widths[frame] * 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (frame >= 3) {
        const double t = (frame - 3) / 3.0;
        Glow(cr, ix, iy - 6, 48 - 16 * t, kFlame, 0.9 - 0.5 * t);
        Rng rng(frame, kBattleRng);
        StarPath(cr, ix, iy - 6, 9, 10 + 10 * t, 26 + 14 * t, frame * 0.4, &rng);
        SetSource(cr, {1.0, 0.9, 0.6}, 0.9 - 0.6 * t);
        cairo_fill(cr);
        ScaledArc(cr, ix, iy + 4, 1.0, 0.3, 30 + 20 * t);
        GlowStroke(cr, kEmber, 2.0, 1.0 - t);
    } else {
        Glow(cr, ex, ey, 10 + 4 * frame, kFlame, 0.8);
    }
}

// Wave (ラディウス 2), drawn centred at (panel x + 50, panel y): the panel's
// face is the lower half. Centred on a 96-wide panel, reaching from 60
// above the panel's top to its face's foot: 96 x 120. It runs left.
void DrawRadius2(cairo_t* cr) {
    GlowEllipse(cr, 48, 96, 46, 20, kEmber, 0.6);
    const double tongues[][4] = {{70, 74, 14, 8}, {56, 98, 16, 14}, {40, 110, 15, -6}, {26, 80, 12, -14}, {80, 50, 10, 6}};
    for (auto& f : tongues) {
        FlameTongue(cr, f[0], 112, f[1], f[2], -std::abs(f[3]));
        FillFlame(cr, 112 - f[1], 112, 0.9);
    }
    for (auto& f : tongues) {
        FlameTongue(cr, f[0], 112, f[1] * 0.55, f[2] * 0.5, -std::abs(f[3]) * 0.5);
        SetSource(cr, {1.0, 0.97, 0.75}, 0.85);
        cairo_fill(cr);
    }
}

// Burst centre (ロンド), drawn centred on the panel's face: a ring of sigils
// that forms over images 0..2 and pulses over 3..6.
void DrawRondo(cairo_t* cr, int frame) {
    const double cx = 48, cy = 31;
    const double form = frame < 3 ? (frame + 1) / 3.0 : 1.0;
    const double pulse = frame >= 3 ? 0.5 + 0.5 * std::sin((frame - 3) * kPi / 2) : 0.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.6);
    Glow(cr, 0, 0, 46 * form, kEmber, 0.35 + 0.25 * pulse);
    cairo_arc(cr, 0, 0, 42 * form, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 30 * form, 0, 2 * kPi);
    StarPath(cr, 0, 0, 6, 14 * form, 30 * form, frame * kPi / 12);
    cairo_restore(cr);
    GlowStroke(cr, kFlame, 1.4, 0.9);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.6);
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4 + frame * kPi / 16;
        cairo_rectangle(cr, 36 * form * std::cos(a) - 2, 36 * form * std::sin(a) - 2, 4, 4);
    }
    cairo_restore(cr);
    SetSource(cr, {1.0, 0.9, 0.6}, 1.0);
    cairo_fill(cr);
    Glow(cr, cx, cy, 10 + 6 * pulse, {1.0, 0.9, 0.6}, 0.8);
}

// Requiem fire, drawn at (panel x + 3, panel y - 44): a pillar of flame on
// the panel's face (its foot around y 92), rising, raging and dying down.
void DrawRequiem(cairo_t* cr, int frame) {
    const double hs[8] = {0.25, 0.6, 0.9, 1.0, 1.0, 0.85, 0.55, 0.25};
    const double h = hs[frame];
    const double alpha = frame >= 6 ? 0.75 : 1.0;
    GlowEllipse(cr, 50, 88, 46, 14, kEmber, 0.7 * alpha);
    Rng rng(120 + frame, kBattleRng);
    for (int k = 0; k < 7; ++k) {
        const double x = 14 + k * 12 + rng.Range(-3, 3);
        const double fh = (44 + 40 * std::sin(kPi * (k + 0.5) / 7)) * h * rng.Range(0.85, 1.1);
        FlameTongue(cr, x, 92, fh, 9, rng.Range(-6, 6));
        FillFlame(cr, 92 - fh, 92, 0.85 * alpha);
    }
    for (int k = 0; k < 4; ++k) {
        const double x = 26 + k * 16;
        FlameTongue(cr, x, 92, 40 * h, 6, rng.Range(-4, 4));
        SetSource(cr, {1.0, 0.97, 0.8}, 0.8 * alpha);
        cairo_fill(cr);
    }
    for (int k = 0; k < 6; ++k) {
        SetSource(cr, {1.0, 0.8, 0.4}, alpha);
        cairo_arc(cr, rng.Range(10, 90), rng.Range(4, 60), 1.5, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

}  // namespace

void AddBossEffectPictures(std::vector<PictureJob>& jobs) {
    jobs.push_back(CutPicture(gImgTardus, DrawTardus));
    jobs.push_back(CutPicture(gImgRadius1, DrawRadius1));
    jobs.push_back(Picture(gImgRadius2, DrawRadius2));
    jobs.push_back(CutPicture(gImgRondo, DrawRondo));
    jobs.push_back(CutPicture(gImgRequiem, DrawRequiem));
}
