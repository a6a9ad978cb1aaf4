// Attack objects made of steel and fire: slashes, blades, spears, bombs,
// missiles, blocks. All face right (toward player 2); the game mirrors them
// for player 2.
#include <cmath>

#include "battle_draw.h"

using namespace bd;

namespace {

// A crescent along a circle: outer radius r from angle a0 to a1, thickness
// swelling to `thick` in the middle. `sweep` 0..1 draws only the leading part.
void Crescent(cairo_t* cr, double cx, double cy, double r, double a0, double a1, double thick, double sweep) {
    const int n = 40;
    const double end = a0 + (a1 - a0) * sweep;
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + (end - a0) * i / n;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    for (int i = n; i >= 0; --i) {
        const double s = static_cast<double>(i) / n;
        const double a = a0 + (end - a0) * s;
        const double w = thick * std::sin(kPi * s) + 0.5;
        cairo_line_to(cr, cx + (r - w) * std::cos(a), cy + (r - w) * std::sin(a));
    }
    cairo_close_path(cr);
}

// Fills the current path as a glowing slash: soft colour halo, bright core.
void FillSlash(cairo_t* cr, Col edge, double alpha) {
    cairo_path_t* path = cairo_copy_path(cr);
    SetSource(cr, edge, 0.35 * alpha);
    cairo_set_line_width(cr, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetSource(cr, edge, 0.7 * alpha);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    SetSource(cr, Lighter(edge, 0.6), alpha);
    cairo_fill(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    cairo_new_path(cr);
}

// The usual four steps of a slash: sweeping in, full, fading twice.
void SlashStep(int frame, double* sweep, double* alpha, double* thick) {
    const double sweeps[4] = {0.55, 1.0, 1.0, 1.0};
    const double alphas[4] = {1.0, 1.0, 0.7, 0.35};
    const double thicks[4] = {0.8, 1.0, 0.7, 0.45};
    *sweep = sweeps[frame];
    *alpha = alphas[frame];
    *thick = thicks[frame];
}

// ---- slashes -------------------------------------------------------------

// 爆斬's flame slash, drawn at (panel x + 24, panel y - 38): a blazing
// upward cut over the panel's middle.
void DrawBakuzanSlash(cairo_t* cr, int frame) {
    double sweep, alpha, thick;
    SlashStep(frame, &sweep, &alpha, &thick);
    GlowEllipse(cr, 24, 44, 22, 38, {1.0, 0.4, 0.05}, 0.5 * alpha);
    Crescent(cr, -46, 42, 74, 0.62, -0.62, 16 * thick, sweep);
    FillSlash(cr, {1.0, 0.35, 0.08}, alpha);
    Rng rng(4 + frame, kBattleRng);
    for (int k = 0; k < 6; ++k) {
        const double x = rng.Range(8, 40), y = rng.Range(10, 76) - frame * 6;
        SetSource(cr, {1.0, 0.85, 0.4}, alpha);
        cairo_arc(cr, x, y, 1.6, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// Wide slash over a column of three panels, drawn at (column x + 1,
// own panel y - 56): 95 x 172 covers rows -1..+1 of that column.
void DrawWideSword(cairo_t* cr, int frame) {
    double sweep, alpha, thick;
    SlashStep(frame, &sweep, &alpha, &thick);
    Crescent(cr, -40, 86, 122, -0.76, 0.76, 30 * thick, sweep);
    FillSlash(cr, kCyan, alpha);
    Crescent(cr, -44, 86, 108, -0.68, 0.68, 8 * thick, sweep);
    FillSlash(cr, kWhite, 0.6 * alpha);
}

// Big swings over the column +1 and +2 blocks, drawn at (posX + 116,
// posY + 30): 192 x 180 covers two columns and three rows.
void DrawMidis(cairo_t* cr, int frame) {
    double sweep, alpha, thick;
    SlashStep(frame, &sweep, &alpha, &thick);
    GlowEllipse(cr, 80, 90, 110, 90, {0.45, 0.1, 0.6}, 0.25 * alpha);
    Crescent(cr, 46, 98, 86, -2.1, 0.95, 34 * thick, sweep);
    FillSlash(cr, {0.70, 0.20, 0.90}, alpha);
    Crescent(cr, 46, 98, 66, -1.9, 0.8, 10 * thick, sweep);
    FillSlash(cr, {0.9, 0.5, 1.0}, 0.6 * alpha);
}

void DrawDreamSword(cairo_t* cr, int frame) {
    double sweep, alpha, thick;
    SlashStep(frame, &sweep, &alpha, &thick);
    GlowEllipse(cr, 90, 90, 110, 95, {1.0, 0.3, 0.45}, 0.3 * alpha);
    Crescent(cr, 60, 96, 86, -2.3, 1.15, 44 * thick, sweep);
    FillSlash(cr, {1.0, 0.25, 0.40}, alpha);
    Crescent(cr, 60, 96, 62, -2.1, 1.0, 14 * thick, sweep);
    FillSlash(cr, {1.0, 0.85, 0.6}, 0.8 * alpha);
    Rng rng(60 + frame, kBattleRng);
    for (int k = 0; k < 10; ++k) {
        const double x = rng.Range(40, 185), y = rng.Range(10, 170);
        StarPath(cr, x, y, 4, 1.5, 5, 0);
        SetSource(cr, kWhite, alpha * rng.Range(0.4, 1.0));
        cairo_fill(cr);
    }
}

// X slash around column +1, drawn at (panel x - 50, panel y - 74) of that
// column: 200 x 206 reaches from column 0 to column +2, rows -1..+1.
void DrawXSlash(cairo_t* cr, int frame) {
    const double alpha = frame == 2 ? 0.5 : 1.0;
    const double lines[2][4] = {{10, 14, 190, 192}, {190, 14, 10, 192}};
    for (int i = 0; i < 2; ++i) {
        if (frame == 0 && i == 1) break;
        const double* l = lines[i];
        const double nx = -(l[3] - l[1]), ny = l[2] - l[0];
        const double len = std::hypot(nx, ny), w = (frame == 2 ? 6 : 11) / len;
        PolyPath(cr, {{l[0], l[1]}, {(l[0] + l[2]) / 2 + nx * w, (l[1] + l[3]) / 2 + ny * w}, {l[2], l[3]},
                        {(l[0] + l[2]) / 2 - nx * w, (l[1] + l[3]) / 2 - ny * w}});
        FillSlash(cr, kGold, alpha);
    }
    Glow(cr, 100, 103, 40, kWhite, 0.6 * alpha);
}

// ---- blades and spears --------------------------------------------------------

// The super's long sword, drawn at (posX + 110, posY + 70): a blade of light
// thrust to the right along the fighter's row.
void DrawLongSword(cairo_t* cr, int frame) {
    const double lens[4] = {0.45, 1.0, 1.0, 1.0};
    const double alphas[4] = {0.9, 1.0, 1.0, 0.45};
    const double len = 196 * lens[frame], a = alphas[frame];
    GlowEllipse(cr, 40 + len / 2, 30, len / 2 + 14, 20, kGold, 0.35 * a);
    // Blade.
    PolyPath(cr, {{40, 22}, {40 + len - 16, 22}, {40 + len, 30}, {40 + len - 16, 38}, {40, 38}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 22, 0, 38);
    AddStop(p, 0, {1.0, 0.95, 0.75}, a);
    AddStop(p, 0.5, kWhite, a);
    AddStop(p, 1, {0.95, 0.70, 0.25}, a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    GlowStroke(cr, kGold, 1.5, a);
    if (frame == 2) Glow(cr, 40 + len, 30, 26, kWhite, 0.9);
    // Guard and grip.
    SetSource(cr, {0.55, 0.35, 0.10}, a);
    cairo_rectangle(cr, 6, 27, 28, 6);
    cairo_fill(cr);
    RoundRectPath(cr, 32, 10, 9, 40, 3);
    SetSource(cr, kGold, a);
    cairo_fill(cr);
    SetSource(cr, kP1, a);
    cairo_arc(cr, 36.5, 30, 3, 0, 2 * kPi);
    cairo_fill(cr);
}

// Thrust of the halberd, drawn right of the fighter's sprite (posX + 180,
// posY); the sprite is 180 x 144, its weapon line at y 78.
constexpr double kThrustY = 78;

void DrawSpearTip(cairo_t* cr, int cell) {
    const double lens[3] = {0.55, 1.0, 0.8};
    const double len = 150 * lens[cell % 3];
    for (int k = 0; k < 5; ++k) {
        const double y = kThrustY - 18 + k * 9;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, len * (0.5 + 0.1 * k), y);
        GlowStroke(cr, kCyan, 1.0, 0.4);
    }
    SetSource(cr, {0.45, 0.30, 0.18}, 1.0);
    cairo_rectangle(cr, 0, kThrustY - 3, len - 24, 6);
    cairo_fill(cr);
    // Spearhead.
    PolyPath(cr, {{len - 28, kThrustY - 9}, {len + 4, kThrustY}, {len - 28, kThrustY + 9}, {len - 22, kThrustY}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, kThrustY - 9, 0, kThrustY + 9);
    AddStop(p, 0, kWhite);
    AddStop(p, 1, {0.55, 0.60, 0.70});
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    GlowStroke(cr, kCyan, 1.2, 1.0);
    if (cell % 3 == 1) Glow(cr, len, kThrustY, 20, kWhite, 0.8);
}

// The thrust's shock wave, drawn like the tip (posX + 180 + offset, posY)
// and by the rush (posX + 90, posY): one sprite-sized picture, 180 x 144.
void DrawSpearEffect(cairo_t* cr) {
    for (int k = 0; k < 4; ++k) {
        const double x = 60 + k * 26, r = 22 + k * 8;
        cairo_arc(cr, x - r, kThrustY, r, -0.9, 0.9);
        GlowStroke(cr, k % 2 ? kWhite : kCyan, 2.4 - k * 0.3, 1.0 - k * 0.18);
    }
    Rng rng(13, kBattleRng);
    for (int k = 0; k < 10; ++k) {
        const double y = kThrustY + rng.Range(-30, 30), x = rng.Range(0, 90), len = rng.Range(30, 70);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + len, y);
        GlowStroke(cr, kCyan, 1.0, 0.5);
    }
    GlowEllipse(cr, 130, kThrustY, 40, 26, kCyan, 0.35);
}

// Three bamboo spears stabbing out of the opponent's back column. Drawn at
// (spearX, 188 / 249 / 309): for player 1 spearX slides from 640 to 544 (to
// 448 for the level-2 super) and back out to 640, for player 2 (mirrored)
// from -192, so the picture is 192 wide; at panel y + 8 a band of 48 covers
// the panel's face. Unmirrored the points face left, out of the right edge.
void DrawBambooSpear(cairo_t* cr) {
    const double ys[3] = {12, 25, 38}, xs[3] = {10, 0, 14};
    for (int i = 0; i < 3; ++i) {
        const double y = ys[i], x = xs[i];
        PolyPath(cr, {{x, y}, {x + 30, y - 6}, {192, y - 6}, {192, y + 5}, {x + 30, y + 5}});
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y - 6, 0, y + 5);
        AddStop(p, 0, {0.75, 0.90, 0.45});
        AddStop(p, 0.4, {0.45, 0.72, 0.25});
        AddStop(p, 1, {0.22, 0.42, 0.12});
        FillAndOutline(cr, p, {0.10, 0.22, 0.06}, 1.2);
        // Cut face of the point and the nodes.
        cairo_move_to(cr, x + 2, y);
        cairo_line_to(cr, x + 30, y - 5);
        SetSource(cr, {0.95, 0.92, 0.70}, 1.0);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        SetSource(cr, {0.20, 0.38, 0.10}, 1.0);
        for (double nx = x + 70; nx < 192; nx += 48) {
            cairo_rectangle(cr, nx, y - 6, 3, 11);
        }
        cairo_fill(cr);
    }
}

// 大鎌's sickle skimming along a row, drawn at (panel x - 40, panel y):
// a spinning blade with its wake behind (left).
void Sickle(cairo_t* cr, double cx, double cy, double angle, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        cairo_rotate(cr, k * kPi);
        Crescent(cr, 0, 0, 26, -0.3, 2.2, 9, 1.0);
        cairo_restore(cr);
        FillSlash(cr, {0.85, 0.15, 0.30}, alpha);
    }
    cairo_arc(cr, 0, 0, 5, 0, 2 * kPi);
    SetSource(cr, {0.25, 0.25, 0.3}, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawRitasize(cairo_t* cr, int cell) {
    const double angle = (cell % 8) * kPi / 8;
    GlowEllipse(cr, 100, 34, 60, 24, {0.9, 0.2, 0.35}, 0.3);
    for (int k = 3; k >= 1; --k) Sickle(cr, 120 - k * 22, 32, angle - k * 0.35, 0.18 * (4 - k));
    Sickle(cr, 120, 32, angle, 1.0);
}

// Shuriken of the charge shot: it flies toward the thrower's side (left for
// player 1), so its blur trails to the right.
void DrawShuriken(cairo_t* cr, int frame) {
    const double angle = frame * (kPi / 2) / 6;
    const double cx = 26, cy = 16.5;
    for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, cx + 8, cy - 10 + k * 6.5);
        cairo_line_to(cr, cx + 70 - k * 6, cy - 10 + k * 6.5);
        GlowStroke(cr, {0.75, 0.8, 0.9}, 1.0, 0.45);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    StarPath(cr, 0, 0, 4, 4.5, 15, 0);
    cairo_pattern_t* p = cairo_pattern_create_linear(-15, -15, 15, 15);
    AddStop(p, 0, kWhite);
    AddStop(p, 1, {0.40, 0.44, 0.52});
    FillAndOutline(cr, p, {0.10, 0.10, 0.14}, 1.2);
    cairo_arc(cr, 0, 0, 3, 0, 2 * kPi);
    SetSource(cr, {0.10, 0.10, 0.14}, 1.0);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Guillotine of キリングサービス over the panel three columns ahead.
// Frame: drawn at (x - 10, y - 125): centred on the 96-wide panel it is
// 116 wide, and from y - 125 down to the panel's lower edge (y + 55) 180 high.
void DrawGuillotineFrame(cairo_t* cr) {
    const Col wood = {0.22, 0.10, 0.12};
    for (double x : {0.0, 104.0}) {
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 12, 0);
        AddStop(p, 0, Darker(wood, 0.4));
        AddStop(p, 0.5, Lighter(wood, 0.2));
        AddStop(p, 1, Darker(wood, 0.5));
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x, 6, 12, 168);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        SetSource(cr, {0.9, 0.2, 0.2}, 0.8);
        cairo_rectangle(cr, x + 5, 14, 2, 150);
        cairo_fill(cr);
    }
    RoundRectPath(cr, 0, 0, 116, 14, 3);
    SetSource(cr, Lighter(wood, 0.1), 1.0);
    cairo_fill_preserve(cr);
    SetSource(cr, {0.9, 0.25, 0.2}, 1.0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundRectPath(cr, -0, 166, 116, 12, 3);
    SetSource(cr, Darker(wood, 0.3), 1.0);
    cairo_fill(cr);
    Glow(cr, 58, 7, 20, {1.0, 0.3, 0.2}, 0.6);
}

// Blade: drawn at (x + 10, ...) falling to y + 5, so 76 wide (centred in the
// frame); 48 high reaches into the face of the panel below it.
void DrawGuillotineBlade(cairo_t* cr) {
    cairo_rectangle(cr, 4, 0, 68, 14);
    SetSource(cr, {0.18, 0.10, 0.10}, 1.0);
    cairo_fill(cr);
    PolyPath(cr, {{2, 14}, {74, 14}, {74, 30}, {2, 46}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 14, 0, 46);
    AddStop(p, 0, {0.55, 0.58, 0.64});
    AddStop(p, 0.7, {0.85, 0.88, 0.94});
    AddStop(p, 1, kWhite);
    FillAndOutline(cr, p, {0.15, 0.15, 0.2}, 1.5);
    cairo_move_to(cr, 2, 46);
    cairo_line_to(cr, 74, 30);
    GlowStroke(cr, {1.0, 0.3, 0.25}, 1.2, 1.0);
}

// ---- spikes, bomb, block, fist -----------------------------------------------

// Spikes rising out of a panel, drawn at (panel x, panel y - 59): the face
// lies at y 59..119 of the cell.
void DrawSpikes(cairo_t* cr, int frame) {
    const double heights[5] = {0.35, 0.85, 1.0, 1.0, 0.45};
    const double h = heights[frame];
    GlowEllipse(cr, 48, 92, 44, 16, {0.6, 0.7, 0.9}, 0.35);
    const double spikes[5][3] = {{28, 78, 70}, {66, 78, 74}, {48, 84, 88}, {18, 100, 62}, {78, 100, 64}};
    for (auto& s : spikes) {
        const double x = s[0], base = s[1], len = s[2] * h;
        cairo_move_to(cr, x - 9, base);
        cairo_line_to(cr, x, base - len);
        cairo_line_to(cr, x + 9, base);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(x - 9, 0, x + 9, 0);
        AddStop(p, 0, {0.35, 0.38, 0.45});
        AddStop(p, 0.45, {0.95, 0.97, 1.0});
        AddStop(p, 1, {0.25, 0.27, 0.33});
        FillAndOutline(cr, p, {0.08, 0.09, 0.14}, 1.2);
        // Cracked ground at the foot.
        ScaledArc(cr, x, base, 1.0, 0.35, 11);
        SetSource(cr, kBlack, 0.35);
        cairo_fill(cr);
    }
}

// Bomb, drawn centred and rotated; the fuse spark flickers over the cells.
void DrawBomb(cairo_t* cr, int frame) {
    cairo_arc(cr, 19, 22, 13, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(14, 17, 1, 19, 22, 13);
    AddStop(p, 0, {0.55, 0.58, 0.70});
    AddStop(p, 0.5, {0.16, 0.17, 0.24});
    AddStop(p, 1, {0.04, 0.04, 0.08});
    FillWith(cr, p);
    cairo_rectangle(cr, 23, 6, 7, 6);
    SetSource(cr, {0.35, 0.36, 0.42}, 1.0);
    cairo_fill(cr);
    cairo_move_to(cr, 27, 7);
    cairo_curve_to(cr, 29, 2, 33, 3, 34, 5);
    SetSource(cr, {0.75, 0.6, 0.35}, 1.0);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    const double s = 3.5 + (frame % 2) * 2;
    Glow(cr, 34, 5, s * 2, {1.0, 0.6, 0.1}, 0.9);
    StarPath(cr, 34, 5, 5, s * 0.4, s, frame * 0.6);
    SetSource(cr, {1.0, 0.95, 0.6}, 1.0);
    cairo_fill(cr);
}

// Block of オンブロック, drawn at (panel x + 8, panel y - 53): its foot is on
// the panel's face around y 92. It builds up over cells 0..8, whole at 9.
void DrawBlock(cairo_t* cr, int cell) {
    const double grow = Ease(cell / 9.0);
    const double base = 92, fullH = 58, h = fullH * grow;
    const double x0 = 10, w = 60, depth = 14;
    GlowEllipse(cr, 40, base, 40, 10, kBlack, 0.5);
    if (h > 1) {
        // Front face.
        cairo_rectangle(cr, x0, base - h, w, h);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, base - h, 0, base);
        AddStop(p, 0, {0.48, 0.52, 0.62});
        AddStop(p, 1, {0.22, 0.24, 0.32});
        FillWith(cr, p);
        // Top face.
        PolyPath(cr, {{x0, base - h}, {x0 + 8, base - h - depth}, {x0 + w - 8, base - h - depth},
                        {x0 + w, base - h}});
        SetSource(cr, {0.68, 0.72, 0.82}, 1.0);
        cairo_fill(cr);
        // Energy seams and outline.
        cairo_rectangle(cr, x0 + 8, base - h + 8, w - 16, std::max(0.0, h - 16));
        GlowStroke(cr, kCyan, 1.2, cell == 9 ? 0.9 : 0.5);
        cairo_rectangle(cr, x0, base - h, w, h);
        SetSource(cr, {0.08, 0.09, 0.15}, 1.0);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    if (cell < 9) {
        // Construction light sweeping up.
        cairo_move_to(cr, x0 - 4, base - h);
        cairo_line_to(cr, x0 + w + 4, base - h);
        GlowStroke(cr, kCyan, 2.0, 1.0);
        Rng rng(cell + 1, kBattleRng);
        for (int k = 0; k < 5; ++k) {
            StarPath(cr, rng.Range(x0, x0 + w), base - h - rng.Range(0, 20), 4, 1, 4, 0);
            SetSource(cr, kWhite, 0.9);
            cairo_fill(cr);
        }
    }
}

// 殴反's flying fist: cell 0 player 1's (red), cell 1 player 2's (blue).
void DrawSmash(cairo_t* cr, int cell) {
    const Col c = cell == 0 ? kP1 : kP2;
    for (int k = 0; k < 5; ++k) {
        const double y = 14 + k * 8;
        cairo_move_to(cr, 6 + k * 4, y);
        cairo_line_to(cr, 84, y);
        GlowStroke(cr, Lighter(c, 0.3), 1.2, 0.5);
    }
    GlowEllipse(cr, 98, 30, 36, 28, c, 0.5);
    // Fist: knuckles to the right.
    RoundRectPath(cr, 80, 12, 40, 36, 10);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 12, 0, 48);
    AddStop(p, 0, Lighter(c, 0.6));
    AddStop(p, 1, Darker(c, 0.2));
    FillAndOutline(cr, p, Darker(c, 0.6), 2);
    cairo_set_line_width(cr, 1.5);
    for (int k = 1; k < 4; ++k) {
        cairo_move_to(cr, 106, 12 + k * 9);
        cairo_line_to(cr, 119, 12 + k * 9);
    }
    cairo_stroke(cr);
    SetSource(cr, kGold, 1.0);
    cairo_rectangle(cr, 76, 14, 6, 32);
    cairo_fill(cr);
}

// ---- missiles -----------------------------------------------------------------

// 双隕's missile flying right: cell 0 player 1's, cell 1 player 2's (the
// game mirrors that one, so it also points right here).
void DrawMissile(cairo_t* cr, int cell) {
    const Col c = cell == 0 ? kP1 : kP2;
    GlowEllipse(cr, 10, 8, 12, 5, {1.0, 0.6, 0.15}, 0.9);
    cairo_move_to(cr, 0, 8);
    cairo_line_to(cr, 16, 4);
    cairo_line_to(cr, 16, 12);
    cairo_close_path(cr);
    SetSource(cr, {1.0, 0.9, 0.5}, 1.0);
    cairo_fill(cr);
    RoundRectPath(cr, 16, 4, 62, 8, 3);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, 12);
    AddStop(p, 0, kWhite);
    AddStop(p, 1, {0.55, 0.58, 0.66});
    FillWith(cr, p);
    cairo_move_to(cr, 76, 4);
    cairo_line_to(cr, 91, 8);
    cairo_line_to(cr, 76, 12);
    cairo_close_path(cr);
    SetSource(cr, c, 1.0);
    cairo_fill(cr);
    cairo_rectangle(cr, 58, 4, 4, 8);
    cairo_fill(cr);
    cairo_move_to(cr, 16, 4);
    cairo_line_to(cr, 24, 0);
    cairo_line_to(cr, 30, 4);
    cairo_move_to(cr, 16, 12);
    cairo_line_to(cr, 24, 16);
    cairo_line_to(cr, 30, 12);
    SetSource(cr, Darker(c, 0.3), 1.0);
    cairo_fill(cr);
}

// Meteor of the 双隕 supers, falling down and to the right (30 px each way
// per frame): head bottom right, tail up left. Cell 1 is player 2's.
void DrawMeteor(cairo_t* cr, int cell) {
    const Col flame = cell == 0 ? Col{1.0, 0.45, 0.08} : Col{0.35, 0.55, 1.0};
    const double hx = 50, hy = 50;
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, hx - 16 + k * 7, hy + 14 - k * 7);
        cairo_line_to(cr, 2 + k * 8, 2 + k * 8);
        cairo_line_to(cr, hx + 14 - k * 7, hy - 16 + k * 7);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(hx, hy, 6, 6);
        AddStop(p, 0, k == 2 ? Col{1, 1, 0.85} : flame, 0.9);
        AddStop(p, 1, flame, 0);
        FillWith(cr, p);
    }
    Glow(cr, hx, hy, 28, flame, 0.8);
    Rng rng(cell + 3, kBattleRng);
    StarPath(cr, hx, hy, 7, 13, 18, 0.3, &rng);
    cairo_pattern_t* p = cairo_pattern_create_radial(hx - 5, hy - 5, 1, hx, hy, 18);
    AddStop(p, 0, {0.75, 0.55, 0.45});
    AddStop(p, 1, {0.25, 0.14, 0.12});
    FillAndOutline(cr, p, Lighter(flame, 0.4), 2);
}

}  // namespace

void AddWeaponEffectPictures(std::vector<PictureJob>& jobs) {
    jobs.push_back(CutPicture(gImgBakuzanSuper2, DrawBakuzanSlash));
    jobs.push_back(CutPicture(gImgSpikes, DrawSpikes));
    jobs.push_back(CutPicture(gImgBomb, DrawBomb));
    jobs.push_back(CutPicture(gImgLongSword, DrawLongSword));
    jobs.push_back(CutPicture(gImgBlock, DrawBlock));
    jobs.push_back(CutPicture(gImgSmash, DrawSmash));
    jobs.push_back(Picture(gImgBambooSpear, DrawBambooSpear));
    jobs.push_back(CutPicture(gImgMissile1, DrawMissile));
    jobs.push_back(CutPicture(gImgMissile2, DrawMeteor));
    jobs.push_back(CutPicture(gImgWideSword, DrawWideSword));
    jobs.push_back(CutPicture(gImgRitasize, DrawRitasize));
    jobs.push_back(CutPicture(gImgDreamSword, DrawDreamSword));
    jobs.push_back(CutPicture(gImgShuriken, DrawShuriken));
    jobs.push_back(CutPicture(gImgMidis, DrawMidis));
    jobs.push_back(Picture(gImgGuillotine1, DrawGuillotineFrame));
    jobs.push_back(Picture(gImgGuillotine2, DrawGuillotineBlade));
    jobs.push_back(CutPicture(gImgSpearTip, DrawSpearTip));
    jobs.push_back(Picture(gImgSpearEffect, DrawSpearEffect));
    jobs.push_back(CutPicture(gImgXSlash, DrawXSlash));
}
