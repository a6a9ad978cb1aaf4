// Effects around the fighters and on panels: charging, explosions, sparks,
// statuses, panel changes and the sight. Attack objects are in
// effects_weapons.cpp and effects_magic.cpp, the boss's in effects_boss.cpp.
#include <cmath>

#include "battle_draw.h"

using namespace bd;

namespace {

// ---- charge ---------------------------------------------------------------

// The cell is drawn at (panel x - 20, panel y - 90): the fighter's body sits
// around (68, 80) in it.
constexpr double kChargeX = 68, kChargeY = 82;

// Draws the gathering phase: 14 streaks slide in toward the body and fade, over a cyan glow whose
// radius swings between 26 and 34 with p.
void ChargingLoop(cairo_t* cr, double p) {
    Glow(cr, kChargeX, kChargeY, 30 + 4 * std::sin(2 * kPi * p), kCyan, 0.5);
    // A constant seed gives every image the same angles and offsets, so only p moves the streaks
    // and the last image leads back into the first.
    Rng rng(12, kBattleRng);
    for (int k = 0; k < 14; ++k) {
        const double a = rng.Range(0, 2 * kPi), off = rng.Uniform();
        // Each streak has its own phase u. At u 0 it sits 70 px out and is 18 px long; near u 1 it
        // is 8 px out and 4 px long.
        const double u = std::fmod(p + off, 1.0);
        const double r = 62 * (1 - u) + 8, len = 14 * (1 - u) + 4;
        // The 0.9 factor on y squeezes the ring of streaks slightly in height.
        const double x = kChargeX + r * std::cos(a), y = kChargeY + r * std::sin(a) * 0.9;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - len * std::cos(a), y - len * std::sin(a) * 0.9);
        // Alpha sin(pi u) is 0 at both ends of u, so a streak jumping from the centre back to the
        // rim is never seen.
        GlowStroke(cr, kCyan, 2.4, std::sin(kPi * u));
    }
}

// Draws a held charge in one colour pair. size scales the halo, rim, orbit and flame travel, but
// not the line widths or the 12 px flame length.
void ChargedLoop(cairo_t* cr, double p, Col core, Col rim, double size) {
    // pulse runs between 0 and 1 once per loop, starting at 0.5 when p is 0.
    const double pulse = 0.5 + 0.5 * std::sin(2 * kPi * p);
    Glow(cr, kChargeX, kChargeY, 44 * size + 6 * pulse, core, 0.35 + 0.15 * pulse);
    // The rim ellipse is 10% taller than wide, with radius 40*size plus up to 4 with the pulse.
    ScaledArc(cr, kChargeX, kChargeY, 1.0, 1.1, 40 * size + 4 * pulse);
    GlowStroke(cr, rim, 2.2, 0.8);
    // Orbiting sparks.
    for (int k = 0; k < 6; ++k) {
        // Six sparks sit 60 degrees apart, and all of them turn one full circle as p goes from 0
        // to 1.
        const double a = 2 * kPi * (p + k / 6.0);
        const double x = kChargeX + 46 * size * std::cos(a), y = kChargeY + 50 * size * std::sin(a);
        Glow(cr, x, y, 9, rim, 0.8);
        SetSource(cr, kWhite, 1.0);
        cairo_arc(cr, x, y, 2, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // Rising flame licks.
    Rng rng(31, kBattleRng);
    for (int k = 0; k < 10; ++k) {
        const double x = kChargeX + rng.Range(-36, 36) * size, off = rng.Uniform();
        const double u = std::fmod(p + off, 1.0);
        // Each streak starts 40*size below the centre and climbs 80*size; at size 1 it goes from y
        // 122 up to 42.
        const double y = kChargeY + 40 * size - u * 80 * size;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - 12);
        GlowStroke(cr, core, 1.5, std::sin(kPi * u) * 0.8);
    }
}

// cell picks both the charge level (cell / 9) and the image in that level's 9-image loop (cell %
// 9). For example, cell 20 gives group 2 and p 2/9, the orange level at size 1.12.
void DrawCharge(cairo_t* cr, int cell) {
    const int group = cell / 9;
    // p is at most 8/9, so the loop never draws a p 1 image that would repeat p 0.
    const double p = (cell % 9) / 9.0;
    switch (group) {
        case 0: ChargingLoop(cr, p); break;
        case 1: ChargedLoop(cr, p, kCyan, {0.8, 1.0, 1.0}, 1.0); break;
        case 2: ChargedLoop(cr, p, {1.0, 0.55, 0.10}, kGold, 1.12); break;
        // Every cell from 27 up lands here, at the purple level.
        default: {
            ChargedLoop(cr, p, {0.85, 0.25, 1.0}, {1.0, 0.7, 1.0}, 1.25);
            // Crackling arcs at the strongest level.
            Rng rng(300 + cell, kBattleRng);
            // Each of the two arcs starts 30 px out and takes four 8 px steps, ending 62 px out,
            // and its angle drifts up to 0.4 rad per step.
            for (int k = 0; k < 2; ++k) {
                double a = rng.Range(0, 2 * kPi), r = 30;
                cairo_move_to(cr, kChargeX + r * std::cos(a), kChargeY + r * std::sin(a));
                for (int s = 0; s < 4; ++s) {
                    r += 8;
                    a += rng.Range(-0.4, 0.4);
                    cairo_line_to(cr, kChargeX + r * std::cos(a), kChargeY + r * std::sin(a));
                }
                GlowStroke(cr, {0.9, 0.6, 1.0}, 1.4, 1.0);
            }
        }
    }
}

// ---- explosion, debris, spark ------------------------------------------------

// Drawn at (panel x + 3, panel y - 29): the blast sits on the panel's face
// around (44, 58) and its smoke climbs.
void DrawExplosion(cairo_t* cr, int frame) {
    // t is 0 at frame 0 and reaches 1 at frame 13.
    const double t = frame / 13.0;
    const double cx = 44, cy = 58;
    // grow's argument reaches 1 at frame 5 (t 5/13, about 0.385), so the fireball swells fast.
    const double grow = Ease(std::min(1.0, t * 2.6));
    // The fire fades from t 0.30 on; its argument reaches 1 at t 0.85.
    const double fire = 1.0 - Ease((t - 0.30) / 0.55);
    // Smoke: grey puffs that rise and thin out.
    if (t > 0.25) {
        Rng rng(7, kBattleRng);
        // s goes from 0 to 1 over t 0.25 to 1. Over that span each puff spreads by (0.6 + s),
        // rises 26 px, grows from radius 14 to 26 and fades from alpha 0.75 to 0.
        const double s = (t - 0.25) / 0.75;
        for (int k = 0; k < 7; ++k) {
            const double a = rng.Range(0, 2 * kPi), d = rng.Range(10, 26);
            const double x = cx + d * std::cos(a) * (0.6 + s), y = cy - 6 + d * std::sin(a) * 0.6 - 26 * s;
            Glow(cr, x, y, 14 + 12 * s, {0.25, 0.22, 0.24}, 0.75 * (1 - s));
        }
    }
    // fire is the alpha of every fire layer, so the glow, star and gradient fade together.
    if (fire > 0) {
        Glow(cr, cx, cy, 14 + 34 * grow, {1.0, 0.45, 0.08}, 0.9 * fire);
        Rng rng(3, kBattleRng);
        StarPath(cr, cx, cy - 4 * grow, 11, 8 + 14 * grow, 14 + 20 * grow, frame * 0.2, &rng);
        // The gradient's radius matches the star's outer radius, so its dark orange stop falls on
        // the tips.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 14 + 20 * grow);
        AddStop(p, 0, {1.0, 1.0, 0.85}, fire);
        AddStop(p, 0.45, {1.0, 0.78, 0.25}, fire);
        AddStop(p, 1, {0.95, 0.30, 0.05}, fire * 0.9);
        FillWith(cr, p);
    }
    // The white flash shows only in the first quarter, with alpha 1 - 3t. For example, frame 3
    // gives t 0.23 and alpha 0.31.
    if (t < 0.25) Glow(cr, cx, cy, 30 + 40 * t, kWhite, 1.0 - t * 3);
    // Sparks flung out.
    Rng rng(11, kBattleRng);
    for (int k = 0; k < 10; ++k) {
        const double a = rng.Range(0, 2 * kPi), v = rng.Range(30, 44);
        // Each spark flies out to its own distance of 30 to 44 px.
        const double d = v * Ease(t * 1.4);
        // Frame 11 (t 0.846) still draws the sparks; from frame 12 on, none are drawn.
        if (t > 0.85) break;
        // y is flattened by 0.8 and lifted 10t px, so the spray drifts upward.
        const double x = cx + d * std::cos(a), y = cy + d * std::sin(a) * 0.8 - 10 * t;
        SetSource(cr, {1.0, 0.85, 0.4}, 1.0 - t);
        cairo_arc(cr, x, y, 1.8, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// Shards of a knocked-out fighter, drawn centred.
void DrawKo(cairo_t* cr, int cell) {
    // cell indexes this three-entry table, so only cells 0, 1 and 2 are valid; each shard has its
    // own core colour.
    const Col core[3] = {kWhite, {1.0, 0.65, 0.2}, {0.6, 0.95, 1.0}};
    Glow(cr, 20, 20, 19, core[cell], 0.7);
    cairo_save(cr);
    cairo_translate(cr, 20, 20);
    // Each cell turns its shard 0.9 rad further, so the three pieces differ in angle as well as
    // colour.
    cairo_rotate(cr, cell * 0.9);
    PolyPath(cr, {{-9, -7}, {3, -11}, {10, 2}, {2, 10}, {-8, 5}});
    cairo_pattern_t* p = cairo_pattern_create_linear(-9, -11, 10, 10);
    AddStop(p, 0, kWhite);
    AddStop(p, 1, core[cell]);
    FillAndOutline(cr, p, Darker(core[cell], 0.5), 1.2);
    cairo_restore(cr);
}

// Hit spark of a shot, drawn centred.
void DrawShotSpark(cairo_t* cr, int frame) {
    // t reaches 1 at frame 4.
    const double t = frame / 4.0;
    // The radius grows from 8 toward 24; the argument t*1.3 reaches 1 at t of about 0.77.
    const double r = 8 + 16 * Ease(t * 1.3);
    // The fade starts at t 0.4 and its argument reaches 1 at t 1.
    const double a = 1.0 - Ease((t - 0.4) / 0.6);
    Glow(cr, 25, 25, r + 6, {1.0, 0.8, 0.3}, 0.8 * a);
    StarPath(cr, 25, 25, 8, r * 0.3, r, frame * 0.35);
    SetSource(cr, {1.0, 0.95, 0.7}, a);
    cairo_fill(cr);
    cairo_arc(cr, 25, 25, r * 0.9, 0, 2 * kPi);
    SetSource(cr, kWhite, 0.7 * a);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// ---- statuses ----------------------------------------------------------------

void Cross(cairo_t* cr, double x, double y, double s) {
    // Builds a plus sign as two rectangles in one path, with arms 2s long and 0.6s thick; the
    // caller sets the source and fills.
    cairo_rectangle(cr, x - s * 0.3, y - s, s * 0.6, s * 2);
    cairo_rectangle(cr, x - s, y - s * 0.3, s * 2, s * 0.6);
}

// Drawn at (panel x, panel y - 66): the fighter stands over (48, 96).
void DrawHeal(cairo_t* cr, int frame) {
    const double t = frame / 7.0;
    const Col green = {0.35, 1.0, 0.45};
    // t reaches 1 at frame 7, and fading starts at t 0.6.
    const double fade = 1.0 - Ease((t - 0.6) / 0.4);
    // A ring flattened to 0.32 sits at the feet and widens from radius 20 to 40.
    ScaledArc(cr, 48, 96, 1.0, 0.32, 20 + 20 * t);
    GlowStroke(cr, green, 2.0, fade);
    GlowEllipse(cr, 48, 70, 34, 50, green, 0.25 * fade);
    Rng rng(5, kBattleRng);
    for (int k = 0; k < 7; ++k) {
        // Seven crosses sit at seeded spots, sized 3 to 6, starting 70 to 100 px down the cell.
        const double x = rng.Range(16, 80), y0 = rng.Range(70, 100), s = rng.Range(3, 6);
        // Each cross rises 70t times its own speed of 0.7 to 1.1. The Range calls come in the same
        // order every frame, so a cross keeps its speed from image to image.
        const double y = y0 - 70 * t * rng.Range(0.7, 1.1);
        Glow(cr, x, y, s * 2.5, green, 0.5 * fade);
        Cross(cr, x, y, s);
        SetSource(cr, {0.85, 1.0, 0.85}, fade);
        cairo_fill(cr);
    }
}

// Drawn at (panel x - 28, panel y - 75): a bubble centred on the fighter.
void DrawBarrier(cairo_t* cr, int frame) {
    const double p = frame / 10.0;
    const double cx = 75, cy = 72;
    cairo_arc(cr, cx, cy, 62, 0, 2 * kPi);
    // The gradient's inner circle sits up and left of the centre, giving the bubble a shine there.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 18, cy - 22, 6, cx, cy, 62);
    AddStop(g, 0, kWhite, 0.20);
    AddStop(g, 0.75, kCyan, 0.10);
    AddStop(g, 1, kCyan, 0.45);
    FillWith(cr, g);
    cairo_arc(cr, cx, cy, 62, 0, 2 * kPi);
    // The rim brightens and dims once per loop, between alpha 0.6 and 1.0.
    GlowStroke(cr, kCyan, 1.8, 0.8 + 0.2 * std::sin(2 * kPi * p));
    // Hex lattice shimmer, clipped to the bubble.
    cairo_save(cr);
    // The clip radius of 60 lies inside the 62 px rim, so the lattice stays within the outline.
    cairo_arc(cr, cx, cy, 60, 0, 2 * kPi);
    cairo_clip(cr);
    // band is the offset of the bright row from the centre, sweeping from -70 to +70 as p goes
    // from 0 to 1.
    const double band = -70 + 140 * p;
    for (double y = -70; y < 80; y += 14) {
        for (double x = -70; x < 80; x += 24) {
            // (y + 70) / 14 is the row number. Every other row shifts 12 px, half the 24 px column
            // step, so the cells interlock.
            const double hx = cx + x + (static_cast<int>((y + 70) / 14) % 2) * 12, hy = cy + y;
            // Brightness falls off as a Gaussian of distance from band. A cell on the band gets
            // alpha 0.43; one 18 px away gets 0.08 + 0.35/e, about 0.21.
            const double near = std::exp(-std::pow((hy - cy - band) / 18, 2));
            StarPath(cr, hx, hy, 3, 7, 7, kPi / 6);
            SetSource(cr, {0.7, 1.0, 1.0}, 0.08 + 0.35 * near);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // Sliding highlight.
    cairo_arc(cr, cx, cy, 55, -kPi * 0.85 + 2 * kPi * p, -kPi * 0.55 + 2 * kPi * p);
    GlowStroke(cr, kWhite, 2.0, 0.8);
}

// Poison and confusion are drawn above the head: about (52, 52) in the cell.
void DrawPoison(cairo_t* cr, int frame) {
    const double p = frame / 5.0;
    const Col purple = {0.70, 0.25, 0.95};
    GlowEllipse(cr, 52, 60, 36, 18, purple, 0.35);
    Rng rng(8, kBattleRng);
    for (int k = 0; k < 6; ++k) {
        // Bubbles sit 12 px apart from x 22, with phases k/6 plus up to 0.1, so they rise
        // staggered.
        const double x = 22 + 12 * k + rng.Range(-3, 3), off = k / 6.0 + rng.Range(0, 0.1), s = rng.Range(3, 7);
        const double u = std::fmod(p + off, 1.0);
        // Each bubble rises from y 72 to 26 per cycle, growing from 0.6 to its full size s and
        // wobbling 3 px sideways.
        const double y = 72 - 46 * u;
        cairo_arc(cr, x + 3 * std::sin(2 * kPi * u), y, s * (0.6 + 0.4 * u), 0, 2 * kPi);
        // sin(pi u) is 0 at both ends of u, which hides the jump back to the bottom.
        SetSource(cr, purple, 0.75 * std::sin(kPi * u));
        cairo_fill_preserve(cr);
        SetSource(cr, {0.95, 0.75, 1.0}, 0.9 * std::sin(kPi * u));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Skull mark.
    cairo_arc(cr, 52, 40, 9, 0, 2 * kPi);
    // The circle and the jaw rectangle share one path and are filled together as the skull.
    cairo_rectangle(cr, 46, 44, 12, 8);
    SetSource(cr, {0.93, 0.88, 1.0}, 1.0);
    cairo_fill(cr);
    SetSource(cr, {0.25, 0.05, 0.35}, 1.0);
    cairo_arc(cr, 48.5, 40, 2.6, 0, 2 * kPi);
    cairo_arc(cr, 55.5, 40, 2.6, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_rectangle(cr, 49, 48, 1.5, 4);
    cairo_rectangle(cr, 52, 48, 1.5, 4);
    cairo_rectangle(cr, 55, 48, 1.5, 4);
    cairo_fill(cr);
}

void DrawConfusion(cairo_t* cr, int frame) {
    const double p = frame / 5.0;
    ScaledArc(cr, 52, 56, 1.0, 0.32, 32);
    GlowStroke(cr, kGold, 1.2, 0.45);
    for (int k = 0; k < 3; ++k) {
        const double a = 2 * kPi * (p + k / 3.0);
        // Three stars 120 degrees apart orbit an ellipse 32 x 10 round (52, 56) once per loop,
        // matching the flattened ring above.
        const double x = 52 + 32 * std::cos(a), y = 56 + 10 * std::sin(a);
        // Stars grow to 9 where sin a is 1, on the lower side of the orbit, and shrink to 5 on the
        // upper side.
        const double s = 7 + 2 * std::sin(a);
        Glow(cr, x, y, s * 1.8, kGold, 0.5);
        // The star's rotation follows the orbit angle, so each star turns as it circles.
        StarPath(cr, x, y, 5, s * 0.45, s, -kPi / 2 + a);
        SetSource(cr, {1.0, 0.95, 0.5}, 1.0);
        cairo_fill_preserve(cr);
        SetSource(cr, {0.6, 0.35, 0.0}, 1.0);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// Panel face of the change animation: 96 x 60 at (12, 7), where the landed
// panel's face lies (the cell is drawn 7 px above the panel).
void ChangeTile(cairo_t* cr, double cx, double cy, double sx, double sy, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Both scales floor at 0.02, since a zero scale would leave cairo without an invertible
    // matrix.
    cairo_scale(cr, std::max(0.02, sx), std::max(0.02, sy));
    RoundRectPath(cr, -48, -30, 96, 60, 6);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -30, 0, 30);
    AddStop(p, 0, {0.85, 1.0, 1.0}, 0.85 * alpha);
    AddStop(p, 1, kCyan, 0.55 * alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // The outline is stroked after cairo_restore, so its line width is in unscaled units and does
    // not thin as the tile flattens.
    GlowStroke(cr, kWhite, 1.5, alpha);
}

// Frames 0 to 3 flip the tile; frames 4 to 10 burst it.
void DrawPanelChange(cairo_t* cr, int frame) {
    const double cx = 60, cy = 37;
    if (frame <= 3) {
        // 0: a glowing tile (also the darkening bomb in flight); 1..3 it flips
        // on its horizontal axis and waits edge-on while it falls.
        const double squash = frame == 0 ? 1.0 : std::cos(frame * kPi / 7);
        Glow(cr, cx, cy, 50, kCyan, 0.35);
        ChangeTile(cr, cx, cy, 1.0, squash, 1.0);
        return;
    }
    // t is 0 at frame 4 and 1 at frame 10.
    const double t = (frame - 4) / 6.0;
    // The white flash shows on the landing frame only.
    if (frame == 4) Glow(cr, cx, cy, 60, kWhite, 0.9);
    ChangeTile(cr, cx, cy, 1.0 + 0.1 * t, 1.0 + 0.1 * t, 1.0 - t);
    // A ring on the ground, 18 px below the tile centre, widens from radius 30 to 70.
    ScaledArc(cr, cx, cy + 18, 1.0, 0.35, 30 + 40 * t);
    GlowStroke(cr, kCyan, 2.0, 1.0 - t);
    Rng rng(19, kBattleRng);
    for (int k = 0; k < 8; ++k) {
        // The fixed seed keeps the eight sparkles in place from frame to frame; they only rise 22t
        // px and fade.
        const double x = cx + rng.Range(-50, 50), y = cy + rng.Range(-20, 25) - 22 * t;
        StarPath(cr, x, y, 4, 1.2, 4.5, 0);
        SetSource(cr, kWhite, 1.0 - t);
        cairo_fill(cr);
    }
}

// Drawn at (panel x, panel y - 66): a shield over the fighter's chest.
void DrawDamageHalf(cairo_t* cr, int frame) {
    const double t = frame / 7.0;
    // The shield scale goes from 0.6 to 1; its argument reaches 1 at t 1/3, between frames 2 and
    // 3.
    const double s = 0.6 + 0.4 * Ease(t * 3);
    const double a = 1.0 - Ease((t - 0.6) / 0.4);
    Glow(cr, 48, 56, 44 * s, kGold, 0.4 * a);
    cairo_save(cr);
    cairo_translate(cr, 48, 56);
    cairo_scale(cr, s, s);
    // The shield outline is symmetric about x 0 in the scaled space, running from the top notch at
    // y -30 to the point at y 32.
    cairo_move_to(cr, 0, -30);
    cairo_curve_to(cr, 14, -22, 24, -24, 26, -24);
    cairo_curve_to(cr, 26, 4, 18, 20, 0, 32);
    cairo_curve_to(cr, -18, 20, -26, 4, -26, -24);
    cairo_curve_to(cr, -24, -24, -14, -22, 0, -30);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -30, 0, 32);
    AddStop(p, 0, {1.0, 0.95, 0.7}, 0.9 * a);
    AddStop(p, 1, {0.85, 0.55, 0.1}, 0.9 * a);
    FillAndOutline(cr, p, WithAlpha(kWhite, a), 2.5);
    cairo_restore(cr);
    // The text is drawn into a group and painted once, so its fill and outline share one alpha.
    cairo_push_group(cr);
    TextStyle half;
    half.font = "DejaVu Sans Bold 20";
    half.top = kWhite;
    half.bottom = {1.0, 0.9, 0.8};
    half.outline = {0.45, 0.22, 0.0};
    TextCentred(cr, "½", 48, 54, half);
    cairo_pop_group_to_source(cr);
    // The ½ shows only once s exceeds 0.9, after the shield has almost grown, and then fades with
    // it.
    cairo_paint_with_alpha(cr, a * (s > 0.9 ? 1.0 : 0.0));
}

// Sight of the aimed blast, drawn at the panel's (x, y): over the face.
void DrawMagnum(cairo_t* cr) {
    // Draws a static sight with no frame: ring, centre dot, four ticks and four corner brackets,
    // all in red.
    const Col red = {1.0, 0.22, 0.18};
    GlowEllipse(cr, 48, 30, 40, 26, red, 0.25);
    cairo_arc(cr, 48, 30, 20, 0, 2 * kPi);
    GlowStroke(cr, red, 2.0, 1.0);
    cairo_arc(cr, 48, 30, 3, 0, 2 * kPi);
    SetSource(cr, {1.0, 0.8, 0.7}, 1.0);
    cairo_fill(cr);
    // Ticks on the four axes run from 12 to 30 px out, crossing the radius-20 ring.
    for (int k = 0; k < 4; ++k) {
        const double a = k * kPi / 2;
        cairo_move_to(cr, 48 + 12 * std::cos(a), 30 + 12 * std::sin(a));
        cairo_line_to(cr, 48 + 30 * std::cos(a), 30 + 30 * std::sin(a));
    }
    GlowStroke(cr, red, 1.6, 1.0);
    // Each row holds a corner's x and y, then the signs of its horizontal and vertical arms, which
    // point inward.
    const double c[][4] = {{6, 4, 1, 1}, {90, 4, -1, 1}, {6, 56, 1, -1}, {90, 56, -1, -1}};
    for (auto& k : c) {
        cairo_move_to(cr, k[0] + 12 * k[2], k[1]);
        cairo_line_to(cr, k[0], k[1]);
        cairo_line_to(cr, k[0], k[1] + 9 * k[3]);
    }
    GlowStroke(cr, red, 1.5, 1.0);
}

// Appends one job per status picture. Every draw here takes an image index except DrawMagnum,
// which is registered through Picture.
void AddStatusEffects(std::vector<PictureJob>& jobs) {
    jobs.push_back(CutPicture(gImgChargeEffect, DrawCharge));
    jobs.push_back(CutPicture(gImgExplosion, DrawExplosion));
    jobs.push_back(CutPicture(gImgKo, DrawKo));
    jobs.push_back(CutPicture(gImgShotDamage, DrawShotSpark));
    jobs.push_back(CutPicture(gImgHeal, DrawHeal));
    jobs.push_back(CutPicture(gImgBarrier, DrawBarrier));
    jobs.push_back(CutPicture(gImgPoison, DrawPoison));
    jobs.push_back(CutPicture(gImgConfusion, DrawConfusion));
    jobs.push_back(CutPicture(gImgPanelChange, DrawPanelChange));
    jobs.push_back(CutPicture(gImgDamageHalf, DrawDamageHalf));
    // Drawn at a panel's (x, y) like the panel: one panel image, 96 x 72.
    jobs.push_back(Picture(gImgMagnum, DrawMagnum));
}

}  // namespace

// Appends status pictures first, then weapon, magic and boss ones. It only adds to jobs and never
// clears them.
void AddEffectPictures(std::vector<PictureJob>& jobs) {
    AddStatusEffects(jobs);
    AddWeaponEffectPictures(jobs);
    AddMagicEffectPictures(jobs);
    AddBossEffectPictures(jobs);
}
