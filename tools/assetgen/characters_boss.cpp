// The boss 終焉: a towering armoured wraith facing left, its cloak fading
// into embers at the bottom of the cell.
#include "characters_boss.h"

#include <cmath>
#include <initializer_list>

#include "characters_fx.h"

namespace {

// The boss palette comes from the shared design table; kEdge is the near-black outline colour
// every boss shape uses.
const Col kBody = ToCol(kBossBody);
const Col kGlow = ToCol(kBossGlow);
const Col kMetal = ToCol(kBossMetal);
const Col kEdge = {0.02, 0.01, 0.03, 1};

// Wraps OutlinedShade with the boss outline colour and a default width of 3, so each part passes
// only its fill colour and two shading points for the path it has just built.
void Solid(cairo_t* cr, Col c, Vec lit, Vec dark, double edge = 3) { OutlinedShade(cr, kEdge, edge, c, lit, dark); }

// The sway value moves the right side of the hem and the ragged tips, and dim scales the ember
// colours; the defeated cell passes 0.25.
void Cloak(cairo_t* cr, double sway, double dim) {
    // Tattered robe from the waist down, ending in ragged points.
    cairo_move_to(cr, 190, 200);
    cairo_line_to(cr, 330, 200);
    cairo_curve_to(cr, 360, 260, 370, 320, 372 + sway, 372);
    const double tips[][2] = {{350, 352}, {334, 392}, {312, 356}, {290, 396}, {268, 358},
                              {246, 394}, {222, 356}, {200, 390}, {184, 350}, {160, 376}};
    // Each tip moves by sway scaled by its depth below y 340. With sway 8, tip {334, 392} moves 8
    // × 52 / 60 ≈ 6.9 to x ≈ 340.9, while tip {350, 352} moves only 1.6, so the lowest tips swing
    // the most.
    for (const auto& t : tips) cairo_line_to(cr, t[0] + sway * (t[1] - 340) / 60, t[1]);
    cairo_curve_to(cr, 160, 320, 170, 250, 190, 200);
    cairo_close_path(cr);
    // The gradient runs from y 200, the waist, to y 396, the lowest tip, so the ember stop at 1
    // lands on the hem.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 200, 0, 396);
    cairo_pattern_add_color_stop_rgba(p, 0, kBody.r * 1.4, kBody.g * 1.4, kBody.b * 1.6, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.7, kBody.r, kBody.g, kBody.b, 0.95);
    // Only the red and green of this ember stop are scaled by dim, so the defeated cloak's hem
    // turns darker and less fiery.
    cairo_pattern_add_color_stop_rgba(p, 1, kGlow.r * 0.6 * dim, kGlow.g * 0.3 * dim, kGlow.b * 0.2, 0.55);
    // The path is stroked with preserve first, so the fill then covers the inner half of the
    // 5-wide outline and the same path is reused for FillWith.
    SetSource(cr, kEdge);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    FillWith(cr, p);
    // Ember seams running down the robe.
    for (int i = 0; i < 4; ++i) {
        // The four seams sit at x 215, 245, 275 and 305, and their lower ends follow half the hem
        // sway.
        const double x = 215 + i * 30;
        cairo_move_to(cr, x, 215);
        cairo_curve_to(cr, x - 6, 270, x + 8, 310, x + sway * 0.5, 350);
        SetFaded(cr, kGlow, 0.45 * dim);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

// The glow value, 0 to 1, drives the chest core: the halo radius runs from 32.2 at 0 to 55.2 at 1,
// and the core disk is tinted more strongly as it grows.
void Torso(cairo_t* cr, double glow) {
    PolyPath(cr, {{196, 110}, {326, 104}, {340, 160}, {322, 214}, {262, 230}, {200, 214}, {184, 160}});
    Solid(cr, kMetal, {220, 110}, {320, 220});
    // Chest plates and the burning core.
    PolyPath(cr, {{214, 124}, {258, 132}, {254, 190}, {220, 180}});
    Solid(cr, Shade(kMetal, 0.7), {216, 124}, {254, 190}, 2);
    PolyPath(cr, {{306, 120}, {266, 132}, {270, 190}, {304, 178}});
    Solid(cr, Shade(kMetal, 0.85), {300, 120}, {270, 190}, 2);
    // The halo is painted before the core disk so the outlined disk sits on top of its own light.
    Glow(cr, {262, 164}, 46 * (0.7 + 0.5 * glow), kGlow, 0.5 + 0.5 * glow);
    cairo_arc(cr, 262, 164, 12, 0, 2 * M_PI);
    Solid(cr, Tint(kGlow, 0.2 + 0.5 * glow), {258, 156}, {266, 172}, 2.5);
    PolyPath(cr, {{206, 198}, {318, 194}, {322, 212}, {202, 214}});
    Solid(cr, Shade(kMetal, 0.6), {260, 194}, {260, 214}, 2);
}

// Each pauldron is drawn in local units around c and scaled by size; save and restore keep that
// transform from reaching later parts.
void Pauldron(cairo_t* cr, Vec c, double size, bool front) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, size, size);
    PolyPath(cr, {{-34, 12}, {-30, -14}, {-6, -26}, {24, -20}, {36, 4}, {20, 22}, {-16, 24}});
    Solid(cr, front ? kMetal : Shade(kMetal, 0.7), {-10, -26}, {10, 24});
    for (int i = 0; i < 3; ++i) {
        const double x = -20 + i * 18;
        // The three spikes start at local x −20, −2 and 16, and each one is shorter and leans
        // differently from the last, with tips at y −52, −44 and −36.
        PolyPath(cr, {{x - 6, -20 + i * 2.0}, {x - 2 - i * 4.0, -52 + i * 8.0}, {x + 6, -18 + i * 2.0}});
        Solid(cr, Shade(kMetal, 1.2), {x - 4, -50}, {x + 6, -18}, 2);
    }
    cairo_restore(cr);
}

// A droop of 1, used only when defeated, lowers the helm by 30 and turns it by −0.5 radians around
// its own centre.
void Head(cairo_t* cr, double glow, double droop) {
    cairo_save(cr);
    cairo_translate(cr, 256, 72 + droop * 30);
    cairo_rotate(cr, -droop * 0.5);
    // Horns sweeping back, then the helm with its visor toward the left.
    PolyPath(cr, {{-10, -26}, {-6, -70}, {16, -96}, {8, -62}, {12, -28}});
    Solid(cr, Shade(kMetal, 1.1), {0, -90}, {10, -30});
    PolyPath(cr, {{18, -20}, {40, -58}, {70, -74}, {50, -44}, {34, -14}});
    Solid(cr, Shade(kMetal, 0.9), {40, -70}, {40, -14});
    PolyPath(cr, {{-34, 6}, {-28, -22}, {-6, -36}, {26, -30}, {38, -4}, {30, 30}, {-2, 40}, {-24, 30}});
    Solid(cr, Shade(kMetal, 0.95), {-20, -30}, {30, 40});
    // The dark visor slit holds two eyes, at x −26 and −12; each gets a glow of radius 14 × (0.6 +
    // glow), which is 8.4 when idle, with a lit slit on top.
    PolyPath(cr, {{-36, -6}, {-4, -10}, {-4, 6}, {-34, 8}});
    Solid(cr, {0.03, 0.02, 0.04, 1}, {-20, -8}, {-20, 8}, 2);
    for (double x : {-26.0, -12.0}) {
        Glow(cr, {x, -1}, 14 * (0.6 + glow), kGlow, 0.9);
        PolyPath(cr, {{x - 6, -3}, {x + 5, -4}, {x + 4, 1}, {x - 5, 2}});
        SetSource(cr, Tint(kGlow, 0.5));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The upper arm always uses the lightened body colour, while the forearm and claw use metal,
// darkened for the back arm.
void Arm(cairo_t* cr, Vec shoulder, Vec elbow, Vec hand, bool front, double glow) {
    const Col c = front ? kMetal : Shade(kMetal, 0.65);
    Capsule(cr, shoulder, 22, elbow, 17);
    Capsule(cr, elbow, 17, hand, 14);
    // Both capsules are stroked together at width 6 before either is filled, so the joint between
    // them shows no outline; the stroke consumes the path, so each capsule is rebuilt for its
    // fill.
    SetSource(cr, kEdge);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    Capsule(cr, shoulder, 22, elbow, 17);
    FillShaded(cr, shoulder + Vec{0, -22}, shoulder + Vec{0, 22}, Shade(kBody, 2.2));
    cairo_new_path(cr);
    Capsule(cr, elbow, 17, hand, 14);
    FillShaded(cr, elbow + Vec{0, -17}, elbow + Vec{0, 17}, c);
    cairo_new_path(cr);
    // Clawed hand reaching forward (left).
    const Vec d = hand - elbow;
    // The forearm angle turns the local frame so the three claws, i from −1 to 1, point along the
    // forearm and fan out toward their tips.
    const double a = std::atan2(d.y, d.x);
    cairo_save(cr);
    cairo_translate(cr, hand.x, hand.y);
    cairo_rotate(cr, a);
    for (int i = -1; i <= 1; ++i) {
        PolyPath(cr, {{4, i * 9.0 - 5}, {44, i * 14.0}, {50, i * 16.0 + 4}, {6, i * 9.0 + 5}});
        Solid(cr, Shade(c, 1.15), {20, i * 10.0 - 5}, {20, i * 10.0 + 5}, 2);
    }
    cairo_arc(cr, 0, 0, 18, 0, 2 * M_PI);
    Solid(cr, c, {-6, -16}, {6, 16});
    cairo_restore(cr);
    // Only the front arm glows, and the glow sits 40 units past the hand along the forearm; its
    // size and strength both scale with glow.
    if (front && glow > 0) Glow(cr, hand + Dir(a) * 40, 60 * glow, kGlow, 0.8 * glow);
}

// Twelve diamonds are spaced π/6 apart on an ellipse of 120 by 60 around {270, 96}, and turn
// rotates them along it.
void Halo(cairo_t* cr, double turn, double glow) {
    const Vec c = {270, 96};
    Glow(cr, c, 150, kGlow, 0.25 + 0.2 * glow);
    for (int i = 0; i < 12; ++i) {
        const double a = turn + i * M_PI / 6;
        const Vec p = c + Vec{std::cos(a) * 120, std::sin(a) * 60};
        PolyPath(cr, {p + Vec{-5, 0}, p + Vec{0, -14}, p + Vec{5, 0}, p + Vec{0, 10}});
        SetFaded(cr, Tint(kGlow, 0.3), 0.55 + 0.3 * glow);
        cairo_fill(cr);
    }
    // The 2.0, 1.0 and 60 arguments match the 120 by 60 ellipse that the diamonds sit on.
    ScaledArc(cr, c.x, c.y, 2.0, 1.0, 60);
    SetFaded(cr, kGlow, 0.5 + 0.3 * glow);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The fixed seed gives every cell the same 26 embers; only t moves them, so they rise between
// cells instead of jumping.
void Embers(cairo_t* cr, double t, double amount) {
    Rng rng(17, kFigureRng);
    for (int i = 0; i < 26; ++i) {
        const double x = 160 + rng.Uniform() * 220;
        // The fmod wraps each ember within a band from y 400 up to y 100; DrawBoss passes t × 8,
        // so each loop cell raises every ember by 40.
        const double y = 400 - std::fmod(rng.Uniform() * 300 + t * 40, 300);
        const double r = 1.5 + rng.Uniform() * 3;
        Glow(cr, {x, y}, r * 3, kGlow, 0.7 * amount);
    }
}

}  // namespace

// Cell 10 is the defeated pose and cell 0 is idle; for any other cell the charging loop is used.
void DrawBoss(cairo_t* cr, int cell) {
    const bool defeated = cell == 10;
    // Cells 1..9 loop: the front claw rises while the core and palm charge.
    const double t = cell == 0 ? 0 : (cell - 1) / 8.0;
    const double phase = 2 * M_PI * t;
    // The charge follows a cosine dip: 0 at cells 1 and 9 and 1 at cell 5. Idle holds a faint 0.2,
    // and defeated is 0.
    const double charge = cell == 0 ? 0.2 : (defeated ? 0 : 0.5 + 0.5 * std::sin(phase - M_PI / 2));
    const double bob = defeated ? 0 : 5 * std::sin(phase);
    const double dim = defeated ? 0.25 : 1.0;

    // The figure is built in a group so the defeated cell can fade it as a whole with one alpha,
    // while the smoke is painted afterwards at full strength.
    cairo_push_group(cr);
    // Drawn a little smaller than designed so the horns clear the top.
    cairo_translate(cr, 260, 400);
    cairo_scale(cr, 0.9, 0.9);
    cairo_translate(cr, -260, -400);
    cairo_translate(cr, 0, bob + (defeated ? 26 : 0));
    if (!defeated) Halo(cr, phase / 6, charge);
    Cloak(cr, defeated ? 10 : 8 * std::sin(phase + 1), dim);
    const Vec backShoulder = {340, 118};
    // The draw order layers the figure from back to front: halo, cloak, back arm, torso, head,
    // front arm, then both pauldrons over the shoulders.
    Arm(cr, backShoulder, {382, 176}, {364 - 10 * charge, 236 - 20 * charge}, false, 0);
    Torso(cr, charge * dim);
    Head(cr, charge * dim, defeated ? 1 : 0);
    const Vec frontShoulder = {194, 122};
    const Vec elbow = defeated ? Vec{170, 200} : Vec{150 - 10 * charge, 168 - 30 * charge};
    // At charge 0 the front hand is at {96, 170}; at charge 1 it rises to {82, 100}, and the elbow
    // lifts with it.
    const Vec hand = defeated ? Vec{150, 262} : Vec{96 - 14 * charge, 170 - 70 * charge};
    Arm(cr, frontShoulder, elbow, hand, true, defeated ? 0 : charge);
    Pauldron(cr, {330, 108}, 1.1, false);
    Pauldron(cr, {200, 112}, 1.25, true);
    if (!defeated) {
        Embers(cr, t * 8, 0.6 + 0.4 * charge);
        if (cell > 0) {
            // The orb hangs 40 units ahead of the front hand and is absent in idle.
            const Vec orb = hand + Vec{-40, 0};
            Spiral(cr, orb, 30 + 20 * charge, phase, kGlow, 0.5 + 0.5 * charge);
            Glow(cr, orb, 22 + 26 * charge, Tint(kGlow, 0.4), 0.9);
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, defeated ? 0.75 : 1.0);
    if (defeated) {
        // Crumbling into smoke.
        Smoke(cr, {260, 330}, 160, 0.9, 8);
        Smoke(cr, {230, 250}, 90, 0.6, 12);
        Smoke(cr, {300, 200}, 70, 0.5, 13);
    }
}
