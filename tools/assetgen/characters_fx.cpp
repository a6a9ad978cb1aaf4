// Flourishes around the fighters: flashes, bolts, swooshes and dust.
#include "characters_fx.h"

#include <cmath>
#include <initializer_list>

// The star has 16 vertices at π/8 steps. Even vertices alternate between full and 0.7 size, giving
// four long and four medium rays, and odd vertices sit at 0.32. x is stretched 1.3 so the burst is
// wider than tall, and a white core of 0.35 size tops it.
void MuzzleFlash(cairo_t* cr, Vec at, double size, Col colour) {
    Glow(cr, at, size * 1.6, colour, 0.7);
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_new_path(cr);
    const int points = 8;
    for (int i = 0; i < points * 2; ++i) {
        const double a = i * M_PI / points;
        const double r = (i % 2 == 0) ? size * (i % 4 == 0 ? 1.0 : 0.7) : size * 0.32;
        const Vec p = Dir(a) * r;
        if (i == 0)
            cairo_move_to(cr, p.x * 1.3, p.y);
        else
            cairo_line_to(cr, p.x * 1.3, p.y);
    }
    cairo_close_path(cr);
    SetSource(cr, Tint(colour, 0.4));
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, size * 0.35, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
}

void EnergyBolt(cairo_t* cr, Vec at, double length, double radius, Col colour) {
    // A comet: bright head at `at`, tail trailing back.
    cairo_pattern_t* p = cairo_pattern_create_linear(at.x - length, at.y, at.x, at.y);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0.85);
    cairo_set_source(cr, p);
    cairo_move_to(cr, at.x - length, at.y);
    // The path runs from the tail tip along the upper edge to the top of the head, round the front
    // half circle, then along the lower edge back to the tail.
    cairo_curve_to(cr, at.x - length * 0.5, at.y - radius, at.x - radius, at.y - radius * 1.1, at.x, at.y - radius);
    cairo_arc(cr, at.x, at.y, radius, -M_PI / 2, M_PI / 2);
    cairo_curve_to(cr, at.x - radius, at.y + radius * 1.1, at.x - length * 0.5, at.y + radius, at.x - length, at.y);
    cairo_fill(cr);
    // The pattern is freed after the fill; cairo keeps its own reference while the pattern is the
    // source.
    cairo_pattern_destroy(p);
    Glow(cr, at, radius * 2.4, colour, 0.6);
    cairo_arc(cr, at.x, at.y, radius * 0.55, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
}

void Swoosh(cairo_t* cr, Vec c, double radius, double from, double to, double width, Col colour) {
    // A crescent thick in the middle, fading toward its start.
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        const double t0 = double(i) / steps, t1 = double(i + 1) / steps;
        const double a0 = from + (to - from) * t0, a1 = from + (to - from) * t1;
        // Width follows sin(π(0.15+0.85t)): about 0.54 of width at the first step, full near t
        // 0.41 and zero at the last, so the crescent tapers to a point at to.
        const double w = width * std::sin(M_PI * (0.15 + 0.85 * t1));
        cairo_new_path(cr);
        // When to < from, the outer arc runs with decreasing angle and the inner arc returns the
        // other way, so each slice stays a closed band.
        const bool ccw = to < from;
        if (ccw) {
            cairo_arc_negative(cr, c.x, c.y, radius + w / 2, a0, a1);
            cairo_arc(cr, c.x, c.y, radius - w / 2, a1, a0);
        } else {
            cairo_arc(cr, c.x, c.y, radius + w / 2, a0, a1);
            cairo_arc_negative(cr, c.x, c.y, radius - w / 2, a1, a0);
        }
        cairo_close_path(cr);
        // Later slices are whiter and more opaque (fade 0.15 rising to 0.95), so the crescent
        // fades out toward from.
        SetFaded(cr, Tint(colour, 0.35 + 0.5 * t1), 0.15 + 0.8 * t1);
        cairo_fill(cr);
    }
    // Bright leading edge.
    cairo_new_path(cr);
    // The white edge covers the last 55% of the sweep, just outside the middle of the band.
    const double lead = from + (to - from) * 0.45;
    if (to < from)
        cairo_arc_negative(cr, c.x, c.y, radius + width * 0.3, lead, to);
    else
        cairo_arc(cr, c.x, c.y, radius + width * 0.3, lead, to);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void Aura(cairo_t* cr, Vec c, double rx, double ry, Col colour, double strength) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    // Scaling x by rx/ry turns the round glow of radius ry into an ellipse rx wide and ry tall.
    cairo_scale(cr, rx / ry, 1.0);
    Glow(cr, {0, 0}, ry, colour, strength);
    cairo_restore(cr);
}

void SpeedLines(cairo_t* cr, Vec c, double length, int count, Col colour, unsigned seed) {
    // Lines scatter within 35 above or below c.y, start up to 30 left of c.x, and run leftward for
    // 50 to 100% of length.
    Rng rng(seed, kFigureRng);
    for (int i = 0; i < count; ++i) {
        const double y = c.y + (rng.Uniform() - 0.5) * 70;
        const double x = c.x - rng.Uniform() * 30;
        const double l = length * (0.5 + rng.Uniform() * 0.5);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - l, y);
        // Each line is stroked alone so it keeps its own fade and width.
        SetFaded(cr, colour, 0.35 + 0.4 * rng.Uniform());
        cairo_set_line_width(cr, 1.5 + rng.Uniform() * 1.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void Dust(cairo_t* cr, Vec at, double size, double alpha) {
    // Two mirrored groups of three puffs, each puff farther out, higher, smaller and fainter than
    // the last. For size 10: k 0 sits at ±6 with radius 4.2 and 0.8 alpha; k 2 sits at ±15, 6 up,
    // with radius 2.4 and 0.4 alpha.
    for (int i = -1; i <= 1; i += 2) {
        for (int k = 0; k < 3; ++k) {
            const Vec p = at + Vec{i * (6.0 + k * size * 0.45), -2.0 - k * 2.0};
            const double r = size * (0.42 - k * 0.09);
            cairo_arc(cr, p.x, p.y, r, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 0.85, 0.82, 0.78, alpha * (0.8 - k * 0.2));
            cairo_fill(cr);
        }
    }
}

void HitStar(cairo_t* cr, Vec at, double size, double alpha) {
    Glow(cr, at, size * 1.5, {1, 0.85, 0.4, 1}, 0.6 * alpha);
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        const double r = (i % 2 == 0) ? size : size * 0.35;
        // Twelve vertices alternating between full and 0.35 size give a six-pointed star, turned
        // by 0.2 rad.
        const Vec p = at + Dir(i * M_PI / 6 + 0.2) * r;
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 0.95, 0.7, alpha);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 0.55, 0.1, alpha);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void MagicCircle(cairo_t* cr, Vec c, double rx, double ry, Col colour, double alpha, double turn) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, rx / ry, 1.0);
    Glow(cr, {0, 0}, ry * 1.2, colour, 0.35 * alpha);
    // The width is divided by the x scale, so strokes come out 2 wide across x after scaling.
    cairo_set_line_width(cr, 2.0 * ry / rx);
    for (double r : {ry, ry * 0.72}) {
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        SetFaded(cr, Tint(colour, 0.3), alpha);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        // The vertices lie on the inner ring at steps of 2π/3 from turn, so changing turn spins
        // the figure.
        const Vec p = Dir(turn + i * 2 * M_PI / 3 * 1.0) * (ry * 0.72);
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    SetFaded(cr, Tint(colour, 0.5), alpha * 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Bomb(cairo_t* cr, Vec at, double r, Col fuse, bool dark) {
    cairo_arc(cr, at.x, at.y, r, 0, 2 * M_PI);
    const Col body = dark ? Col{0.25, 0.12, 0.35, 1} : Col{0.18, 0.18, 0.22, 1};
    SetSource(cr, {0.03, 0.03, 0.05, 1});
    cairo_set_line_width(cr, 3.5);
    cairo_stroke_preserve(cr);
    // Shaded from the upper-left corner to the lower-right, inside a 3.5-wide dark outline.
    FillShaded(cr, at + Vec{-r, -r}, at + Vec{r, r}, body);
    cairo_new_path(cr);
    cairo_arc(cr, at.x - r * 0.35, at.y - r * 0.4, r * 0.25, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    const Vec f = at + Vec{r * 0.5, -r * 0.9};
    cairo_move_to(cr, f.x, f.y);
    cairo_curve_to(cr, f.x + 2, f.y - 3, f.x + 4, f.y - 2, f.x + 5, f.y - 5);
    SetSource(cr, {0.75, 0.6, 0.4, 1});
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    Glow(cr, f + Vec{5, -5}, 6, fuse, 0.9);
}

void Leaves(cairo_t* cr, Vec c, double radius, int count, double turn, unsigned seed) {
    Rng rng(seed, kFigureRng);
    for (int i = 0; i < count; ++i) {
        // Leaves are spaced evenly round the ring with up to 0.5 rad of jitter and 60 to 100% of
        // radius; the ring is squashed to 0.55 in y.
        const double a = turn + i * 2 * M_PI / count + rng.Uniform() * 0.5;
        const double r = radius * (0.6 + rng.Uniform() * 0.4);
        const Vec p = c + Vec{std::cos(a) * r, std::sin(a) * r * 0.55};
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, a + 1.2);
        cairo_scale(cr, 1.0, 0.45);
        cairo_arc(cr, 0, 0, 4.5, 0, 2 * M_PI);
        // The path is built under the rotate and scale, and restore runs before fill and stroke.
        // The leaf keeps its ellipse shape (about 9 by 4) while the 1.0 outline stays even.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.35 + rng.Uniform() * 0.2, 0.75, 0.3, 0.95);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.1, 0.3, 0.1, 0.9);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
}

void Spiral(cairo_t* cr, Vec c, double radius, double turn, Col colour, double alpha) {
    for (int arm = 0; arm < 3; ++arm) {
        cairo_new_path(cr);
        for (int i = 0; i <= 30; ++i) {
            const double t = i / 30.0;
            // Three arms 2π/3 apart, each turning 3.5 rad inward while its radius falls to 15%; y
            // is squashed to 0.8.
            const double a = turn + arm * 2 * M_PI / 3 + t * 3.5;
            const Vec p = c + Vec{std::cos(a), std::sin(a) * 0.8} * (radius * (1 - t * 0.85));
            if (i == 0)
                cairo_move_to(cr, p.x, p.y);
            else
                cairo_line_to(cr, p.x, p.y);
        }
        SetFaded(cr, Tint(colour, 0.3), alpha);
        cairo_set_line_width(cr, 2.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    Glow(cr, c, radius * 0.5, colour, alpha * 0.8);
}

void Hexes(cairo_t* cr, Vec c, double h, Col colour, double alpha) {
    // A curved wall of hexagons, seen from the side: a tall lens.
    ScaledArc(cr, c.x, c.y, 0.38, 1.0, h);
    SetFaded(cr, colour, 0.3 * alpha);
    cairo_fill_preserve(cr);
    SetFaded(cr, Tint(colour, 0.5), alpha);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    for (int i = -2; i <= 2; ++i) {
        const double y = c.y + i * h * 0.36;
        // Five bars 0.36h apart, each half-width following a circle of radius 0.36h. The outer
        // bars (i ±2) get 0.36h·sqrt(1-0.5184) ≈ 0.25h. All five are stroked together as one path.
        const double w = h * 0.36 * std::sqrt(std::max(0.0, 1 - (i * 0.36) * (i * 0.36)));
        cairo_move_to(cr, c.x - w, y);
        cairo_line_to(cr, c.x + w, y);
    }
    SetFaded(cr, Tint(colour, 0.6), alpha * 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void Smoke(cairo_t* cr, Vec at, double size, double alpha, unsigned seed) {
    Rng rng(seed, kFigureRng);
    for (int i = 0; i < 5; ++i) {
        // Five puffs scattered over a box size wide and 0.6·size tall, with radii 25 to 45% of
        // size and grey 0.55 to 0.75 lifted slightly toward blue.
        const Vec p = at + Vec{(rng.Uniform() - 0.5) * size, (rng.Uniform() - 0.5) * size * 0.6};
        const double r = size * (0.25 + rng.Uniform() * 0.2);
        cairo_arc(cr, p.x, p.y, r, 0, 2 * M_PI);
        const double g = 0.55 + rng.Uniform() * 0.2;
        cairo_set_source_rgba(cr, g, g, g + 0.03, alpha * 0.6);
        cairo_fill(cr);
    }
}

void Missile(cairo_t* cr, Vec at, double angle, double length, Col body, Col trim) {
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    // In a frame turned by angle, the body runs from -0.5L to a nose at 0.55L and is 6 high, with
    // the exhaust glow behind at -0.6L.
    cairo_rotate(cr, angle);
    Glow(cr, {-length * 0.6, 0}, 9, {1, 0.6, 0.2, 1}, 0.9);
    cairo_move_to(cr, -length * 0.5, -3);
    cairo_line_to(cr, length * 0.3, -3);
    cairo_curve_to(cr, length * 0.45, -3, length * 0.5, -1, length * 0.55, 0);
    cairo_curve_to(cr, length * 0.5, 1, length * 0.45, 3, length * 0.3, 3);
    cairo_line_to(cr, -length * 0.5, 3);
    cairo_close_path(cr);
    SetSource(cr, {0.05, 0.04, 0.06, 1});
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    FillShaded(cr, {0, -3}, {0, 3}, body);
    cairo_new_path(cr);
    // Two fins as open strokes in trim, each running from a tail corner out to ±6 at -0.6L and
    // back in at -0.35L.
    cairo_move_to(cr, -length * 0.5, -3);
    cairo_line_to(cr, -length * 0.6, -6);
    cairo_line_to(cr, -length * 0.35, -3);
    cairo_move_to(cr, -length * 0.5, 3);
    cairo_line_to(cr, -length * 0.6, 6);
    cairo_line_to(cr, -length * 0.35, 3);
    SetSource(cr, trim);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}
