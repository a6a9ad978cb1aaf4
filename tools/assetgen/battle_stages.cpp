// Stage backgrounds. The field (x 32..608, y 180..372) is covered by the
// panels, so the pictures put their detail in the sky band above it, the
// sides and the strip below, and keep the middle calm.
#include <cmath>

#include "battle_draw.h"

using namespace bd;

namespace {

constexpr double kHorizon = 166;

// Perspective floor lines converging on a point above the horizon.
void FloorGrid(cairo_t* cr, Col line, double alpha) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, kHorizon, 640, 480 - kHorizon);
    cairo_clip(cr);
    const double vx = 320, vy = kHorizon - 140;
    SetSource(cr, line, alpha);
    cairo_set_line_width(cr, 1.2);
    for (int i = -14; i <= 14; ++i) {
        cairo_move_to(cr, vx, vy);
        cairo_line_to(cr, vx + i * 70, 480);
    }
    cairo_stroke(cr);
    for (int k = 0; k < 9; ++k) {
        const double y = kHorizon + 4 + 310 * std::pow(k / 8.0, 1.7);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 640, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, Col top, double aTop, Col bottom, double aBottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0, top, aTop);
    AddStop(p, 1, bottom, aBottom);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, y0, 640, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A row of tower silhouettes on the horizon with window lights.
void Skyline(cairo_t* cr, std::uint32_t seed, Col body, Col light, double lightAlpha) {
    Rng rng(seed, kBattleRng);
    for (double x = -10; x < 650;) {
        const double w = rng.Range(22, 60), h = rng.Range(18, 62);
        SetSource(cr, body, 1.0);
        cairo_rectangle(cr, x, kHorizon - h, w, h + 1);
        cairo_fill(cr);
        SetSource(cr, light, lightAlpha);
        for (double wy = kHorizon - h + 5; wy < kHorizon - 4; wy += 7) {
            for (double wx = x + 4; wx < x + w - 4; wx += 7) {
                if (rng.Uniform() < 0.35) cairo_rectangle(cr, wx, wy, 3, 2);
            }
        }
        cairo_fill(cr);
        x += w + rng.Range(-6, 10);
    }
}

// The loop phase of animated backgrounds is p in 0..1; particles live for
// one loop each with their own offset, so the last frame runs into the first.
struct Particle {
    double x, y, rise, size, offset, drift;
};
std::vector<Particle> MakeParticles(std::uint32_t seed, int count, double y0, double y1, double rise0,
                                    double rise1, double s0, double s1) {
    Rng rng(seed, kBattleRng);
    std::vector<Particle> out;
    for (int i = 0; i < count; ++i) {
        out.push_back({rng.Range(0, 640), rng.Range(y0, y1), rng.Range(rise0, rise1), rng.Range(s0, s1),
                       rng.Uniform(), rng.Range(-12, 12)});
    }
    return out;
}

// ---- normal -------------------------------------------------------------

// Front layer: sky veil (the streaks of the scrolling layer show through),
// skyline, and the arena floor.
void DrawNormal1(cairo_t* cr) {
    VerticalGradient(cr, 0, kHorizon, kNight, 0.35, kIndigo, 0.70);
    Glow(cr, 320, kHorizon, 260, {0.25, 0.35, 0.85}, 0.25);
    Skyline(cr, 5, {0.06, 0.07, 0.18}, kCyan, 0.55);
    VerticalGradient(cr, kHorizon, 480, {0.09, 0.11, 0.27}, 1.0, kNight, 1.0);
    FloorGrid(cr, kCyan, 0.22);
    GlowEllipse(cr, 320, 276, 340, 130, {0.20, 0.30, 0.80}, 0.18);
    cairo_move_to(cr, 0, kHorizon);
    cairo_line_to(cr, 640, kHorizon);
    GlowStroke(cr, kCyan, 1.6, 0.9);
    // Gold light strips at the floor's edges.
    cairo_move_to(cr, 0, 392);
    cairo_line_to(cr, 640, 392);
    GlowStroke(cr, kGold, 1.2, 0.6);
}

// The cloud layer's own opacity. The game draws the layer as it is, so its
// half strength is baked into the picture's alpha here: drawing a picture
// with its own alpha costs SDL's software renderer a quarter of what an
// extra opacity on top of it does.
constexpr double kCloudOpacity = 127.0 / 255.0;

// Back layer: 320 wide, tiles left-right; light streaks flowing sideways on
// a transparent ground, at half strength.
void DrawNormal2(cairo_t* cr) {
    cairo_push_group(cr);
    PaintPixels(cr, 0, 0, 320, 480, [](int x, int y, double* c) {
        const double n = Noise2(x / 40.0, y / 40.0, 8, 12, 17) * 0.6 + Noise2(x / 20.0, y / 20.0, 16, 24, 18) * 0.4;
        const double band = std::exp(-std::pow((y - 95) / 70.0, 2));
        c[0] = 0.25;
        c[1] = 0.30 + 0.3 * n;
        c[2] = 0.85;
        c[3] = band * std::pow(n, 2.0) * 0.7;
    });
    Rng rng(23, kBattleRng);
    for (int i = 0; i < 46; ++i) {
        const double y = i < 34 ? rng.Range(20, 175) : rng.Range(175, 470);
        const double len = rng.Range(40, 170), x = rng.Range(0, 320), th = rng.Range(1.0, 3.0);
        const Col c = rng.Uniform() < 0.7 ? kCyan : (rng.Uniform() < 0.5 ? kWhite : kGold);
        const double a = rng.Range(0.5, 0.95);
        for (int wrap = -1; wrap <= 1; ++wrap) {
            const double sx = x + wrap * 320;
            cairo_pattern_t* p = cairo_pattern_create_linear(sx, 0, sx + len, 0);
            AddStop(p, 0, c, 0);
            AddStop(p, 0.85, c, a);
            AddStop(p, 1, kWhite, a);
            cairo_set_source(cr, p);
            RoundRectPath(cr, sx, y - th / 2, len, th, th / 2);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, kCloudOpacity);
}

// ---- light --------------------------------------------------------------

void DrawLight(cairo_t* cr) {
    VerticalGradient(cr, 0, kHorizon, {1.0, 0.97, 0.88}, 1.0, {1.0, 0.86, 0.55}, 1.0);
    for (int i = 0; i < 18; ++i) {
        const double a = kPi * (0.05 + 0.9 * i / 17.0);
        cairo_move_to(cr, 320, 20);
        cairo_line_to(cr, 320 + 800 * std::cos(a - 0.035), 20 + 800 * std::sin(a - 0.035));
        cairo_line_to(cr, 320 + 800 * std::cos(a + 0.035), 20 + 800 * std::sin(a + 0.035));
        cairo_close_path(cr);
    }
    SetSource(cr, kWhite, 0.25);
    cairo_fill(cr);
    Glow(cr, 320, 20, 200, kWhite, 0.95);
    Rng rng(9, kBattleRng);
    for (int i = 0; i < 14; ++i) {
        GlowEllipse(cr, rng.Range(0, 640), rng.Range(100, 160), rng.Range(60, 120), rng.Range(10, 20), kWhite, 0.7);
    }
    // Pale colonnade on the horizon.
    for (int i = 0; i < 14; ++i) {
        const double x = 12 + i * 48, h = 46;
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 14, 0);
        AddStop(p, 0, {0.95, 0.90, 0.78});
        AddStop(p, 0.5, kWhite);
        AddStop(p, 1, {0.85, 0.75, 0.55});
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x, kHorizon - h, 14, h);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        SetSource(cr, kGold, 1.0);
        cairo_rectangle(cr, x - 3, kHorizon - h - 4, 20, 5);
        cairo_fill(cr);
    }
    VerticalGradient(cr, kHorizon, 480, {0.98, 0.93, 0.80}, 1.0, {0.86, 0.72, 0.45}, 1.0);
    FloorGrid(cr, {0.80, 0.60, 0.20}, 0.45);
    GlowEllipse(cr, 320, 276, 330, 120, kWhite, 0.35);
    cairo_move_to(cr, 0, kHorizon);
    cairo_line_to(cr, 640, kHorizon);
    GlowStroke(cr, kGold, 1.6, 0.9);
}

// ---- fire ---------------------------------------------------------------

void DrawFire(cairo_t* cr, int frame) {
    const double p = frame / 12.0;
    const double flicker = 0.85 + 0.10 * std::sin(2 * kPi * (2 * p)) + 0.05 * std::sin(2 * kPi * (5 * p + 0.3));
    VerticalGradient(cr, 0, kHorizon, {0.07, 0.01, 0.02}, 1.0, {0.40, 0.08, 0.04}, 1.0);
    Glow(cr, 320, kHorizon, 330, {1.0, 0.35, 0.05}, 0.45 * flicker);
    // Volcanic ridge with lava runs.
    Rng rng(41, kBattleRng);
    cairo_move_to(cr, 0, kHorizon);
    for (double x = 0; x <= 640; x += 20) cairo_line_to(cr, x, kHorizon - 20 - 45 * std::pow(std::abs(std::sin(x / 110.0 + 0.6)), 1.5) - rng.Range(0, 12));
    cairo_line_to(cr, 640, kHorizon + 1);
    cairo_line_to(cr, 0, kHorizon + 1);
    cairo_close_path(cr);
    SetSource(cr, {0.13, 0.03, 0.03}, 1.0);
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        double x = rng.Range(20, 620), y = kHorizon - rng.Range(25, 55);
        cairo_move_to(cr, x, y);
        while (y < kHorizon) {
            x += rng.Range(-6, 6);
            y += rng.Range(6, 12);
            cairo_line_to(cr, x, std::min(y, kHorizon));
        }
        GlowStroke(cr, {1.0, 0.45, 0.05}, 1.3, 0.8 * flicker);
    }
    // Basalt floor with glowing seams.
    VerticalGradient(cr, kHorizon, 480, {0.22, 0.06, 0.04}, 1.0, {0.08, 0.02, 0.02}, 1.0);
    FloorGrid(cr, {1.0, 0.40, 0.08}, 0.30 * flicker);
    cairo_move_to(cr, 0, kHorizon);
    cairo_line_to(cr, 640, kHorizon);
    GlowStroke(cr, {1.0, 0.55, 0.10}, 2.0, flicker);
    // Lava pools at the sides, below the field.
    for (int side = 0; side < 2; ++side) {
        const double cx = side == 0 ? 10 : 630;
        GlowEllipse(cr, cx, 300, 44, 150, {1.0, 0.40, 0.05}, 0.55 * flicker);
    }
    GlowEllipse(cr, 320, 385, 330, 16, {1.0, 0.45, 0.08}, 0.55 * flicker);
    // Embers: each rises and fades over one loop.
    for (const Particle& e : MakeParticles(77, 90, 60, 480, 60, 160, 1.2, 3.2)) {
        const double t = std::fmod(p + e.offset, 1.0);
        const double x = e.x + e.drift * std::sin(2 * kPi * t), y = e.y - e.rise * t;
        const double a = std::sin(kPi * t);
        Glow(cr, x, y, e.size * 3.5, {1.0, 0.5, 0.1}, 0.5 * a);
        SetSource(cr, {1.0, 0.85, 0.45}, a);
        cairo_arc(cr, x, y, e.size * 0.6, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// ---- water --------------------------------------------------------------

void DrawWater(cairo_t* cr, int frame) {
    const double p = frame / 6.0;
    const double t = 2 * kPi * p;
    VerticalGradient(cr, 0, kHorizon, {0.05, 0.40, 0.62}, 1.0, {0.04, 0.22, 0.45}, 1.0);
    // Rippling surface light near the top.
    PaintPixels(cr, 0, 0, 640, 480, [t](int x, int y, double* c) {
        const double a = std::sin(x * 0.045 + t + std::sin(y * 0.03 - t) * 1.5);
        const double b = std::sin(y * 0.06 - x * 0.02 - t + std::sin(x * 0.02 + t));
        const double web = std::pow(1.0 - std::abs(a + b) / 2.0, 6.0);
        const double fall = y < kHorizon ? 0.55 * (1.0 - y / kHorizon) + 0.2 : 0.18;
        c[0] = 0.6;
        c[1] = 0.95;
        c[2] = 1.0;
        c[3] = web * fall;
    });
    // Swaying light shafts from the surface.
    for (int i = 0; i < 6; ++i) {
        const double x = 50 + i * 110 + 20 * std::sin(t + i * 1.3);
        PolyPath(cr, {{x - 12, 0}, {x + 12, 0}, {x + 70, kHorizon}, {x + 20, kHorizon}});
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kHorizon);
        AddStop(g, 0, kWhite, 0.28);
        AddStop(g, 1, kWhite, 0);
        FillWith(cr, g);
    }
    // Reef silhouettes and seaweed on the horizon.
    Rng rng(52, kBattleRng);
    for (int i = 0; i < 16; ++i) {
        const double x = rng.Range(0, 640), h = rng.Range(25, 70), sway = 8 * std::sin(t + i);
        cairo_move_to(cr, x - 5, kHorizon);
        cairo_curve_to(cr, x - 8 + sway * 0.3, kHorizon - h * 0.5, x + sway, kHorizon - h * 0.7, x + sway * 1.2,
                       kHorizon - h);
        cairo_curve_to(cr, x + 6 + sway, kHorizon - h * 0.6, x + 4, kHorizon - h * 0.4, x + 6, kHorizon);
        cairo_close_path(cr);
    }
    SetSource(cr, {0.02, 0.16, 0.25}, 1.0);
    cairo_fill(cr);
    VerticalGradient(cr, kHorizon, 480, {0.05, 0.25, 0.42}, 0.92, {0.02, 0.09, 0.20}, 0.97);
    FloorGrid(cr, {0.5, 0.9, 1.0}, 0.18);
    cairo_move_to(cr, 0, kHorizon);
    cairo_line_to(cr, 640, kHorizon);
    GlowStroke(cr, {0.5, 0.95, 1.0}, 1.4, 0.7);
    // Bubbles rise for one loop each.
    for (const Particle& b : MakeParticles(88, 45, 40, 480, 50, 140, 2, 6)) {
        const double u = std::fmod(p + b.offset, 1.0);
        const double x = b.x + 5 * std::sin(2 * kPi * u * 2), y = b.y - b.rise * u;
        const double a = std::sin(kPi * u);
        cairo_arc(cr, x, y, b.size, 0, 2 * kPi);
        SetSource(cr, {0.7, 0.95, 1.0}, 0.20 * a);
        cairo_fill_preserve(cr);
        SetSource(cr, {0.85, 1.0, 1.0}, 0.8 * a);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        SetSource(cr, kWhite, 0.9 * a);
        cairo_arc(cr, x - b.size * 0.35, y - b.size * 0.35, b.size * 0.25, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// ---- iron ---------------------------------------------------------------

void Rivets(cairo_t* cr, double x0, double x1, double y, double step) {
    for (double x = x0; x <= x1; x += step) Stud(cr, x, y, 2.6, 3, {0.9, 0.9, 0.95}, {0.25, 0.27, 0.32});
}

void SteelFill(cairo_t* cr, double x, double y, double w, double h, Col light, Col dark) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x, y + h);
    AddStop(p, 0, light);
    AddStop(p, 1, dark);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void HazardStripes(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    SetSource(cr, {0.95, 0.72, 0.10}, 1.0);
    cairo_paint(cr);
    SetSource(cr, {0.08, 0.08, 0.10}, 1.0);
    for (double s = x - h; s < x + w + h; s += 20) {
        PolyPath(cr, {{s, y + h}, {s + 10, y + h}, {s + 10 + h, y}, {s + h, y}});
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Front layer: the lift's deck and frame; the window above the deck shows the
// shaft scrolling past.
void DrawIron1(cairo_t* cr) {
    // Header beam.
    SteelFill(cr, 0, 0, 640, 56, {0.34, 0.37, 0.44}, {0.16, 0.18, 0.23});
    Rivets(cr, 14, 630, 10, 24);
    HazardStripes(cr, 0, 48, 640, 8);
    // Side columns.
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 0 : 612;
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 28, 0);
        AddStop(p, 0, {0.20, 0.22, 0.27});
        AddStop(p, 0.5, {0.46, 0.49, 0.56});
        AddStop(p, 1, {0.18, 0.20, 0.25});
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x, 0, 28, 480);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        for (double y = 70; y < 480; y += 40) Rivets(cr, x + 14, x + 14, y, 1);
    }
    // Deck.
    SteelFill(cr, 28, kHorizon, 584, 480 - kHorizon, {0.30, 0.33, 0.40}, {0.12, 0.13, 0.17});
    SetSource(cr, kBlack, 0.35);
    cairo_set_line_width(cr, 2);
    for (double x = 28; x < 612; x += 96) {
        cairo_move_to(cr, x, kHorizon);
        cairo_line_to(cr, x, 480);
    }
    for (double y = kHorizon + 60; y < 480; y += 60) {
        cairo_move_to(cr, 28, y);
        cairo_line_to(cr, 612, y);
    }
    cairo_stroke(cr);
    HazardStripes(cr, 28, kHorizon, 584, 9);
    SetSource(cr, kBlack, 0.5);
    cairo_rectangle(cr, 28, kHorizon + 9, 584, 3);
    cairo_fill(cr);
    // Warning lamps on the columns.
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 14 : 626;
        Glow(cr, x, 120, 22, {1.0, 0.55, 0.10}, 0.8);
        SetSource(cr, {1.0, 0.85, 0.5}, 1.0);
        cairo_arc(cr, x, 120, 4, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// Back layer: 640 x 960 of lift shaft, tiling top to bottom (two copies
// 960 apart scroll down one pixel per frame).
void DrawIron2(cairo_t* cr) {
    SteelFill(cr, 0, 0, 640, 960, {0.10, 0.12, 0.17}, {0.10, 0.12, 0.17});
    // Wall panels with seams.
    SetSource(cr, {0.14, 0.16, 0.22}, 1.0);
    for (double x = 40; x < 640; x += 140) cairo_rectangle(cr, x, 0, 120, 960);
    cairo_fill(cr);
    // Pipes.
    for (double x : {90.0, 330.0, 560.0}) {
        cairo_pattern_t* p = cairo_pattern_create_linear(x - 7, 0, x + 7, 0);
        AddStop(p, 0, {0.25, 0.20, 0.16});
        AddStop(p, 0.4, {0.62, 0.50, 0.36});
        AddStop(p, 1, {0.20, 0.16, 0.12});
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x - 7, 0, 14, 960);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Girders every 240 px with cross braces between them; y repeats in 960.
    for (double y = 0; y < 960; y += 240) {
        for (double x = 0; x < 640; x += 160) {
            cairo_move_to(cr, x, y + 24);
            cairo_line_to(cr, x + 160, y + 240);
            cairo_move_to(cr, x + 160, y + 24);
            cairo_line_to(cr, x, y + 240);
        }
        SetSource(cr, {0.22, 0.25, 0.31}, 1.0);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        SteelFill(cr, 0, y, 640, 24, {0.45, 0.48, 0.55}, {0.20, 0.22, 0.28});
        Rivets(cr, 10, 630, y + 12, 20);
        for (double x = 60; x < 640; x += 180) {
            Glow(cr, x, y + 36, 14, {1.0, 0.55, 0.1}, 0.9);
            SetSource(cr, {1.0, 0.9, 0.6}, 1.0);
            cairo_arc(cr, x, y + 32, 3, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
}

// ---- dark ---------------------------------------------------------------

constexpr int kDarkH = 4128;  // 43 noise cells of 96

// 640 x 4128 of void, tiling top to bottom (scrolls up one pixel per frame).
void DrawDark(cairo_t* cr) {
    PaintPixels(cr, 0, 0, 640, kDarkH, [](int x, int y, double* c) {
        const double n = Noise2(x / 96.0, y / 96.0, 1000, 43, 5) * 0.55 + Noise2(x / 48.0, y / 48.0, 1000, 86, 6) * 0.3 +
                         Noise2(x / 24.0, y / 24.0, 1000, 172, 7) * 0.15;
        const double neb = std::pow(Clamp01((n - 0.42) / 0.5), 1.6);
        const double w = Noise2(x / 160.0, y / 172.0, 1000, 24, 8);
        c[0] = 0.03 + 0.30 * neb * w + 0.05 * neb;
        c[1] = 0.01 + 0.05 * neb;
        c[2] = 0.06 + 0.40 * neb;
        c[3] = 1.0;
    });
    Rng rng(99, kBattleRng);
    for (int i = 0; i < 900; ++i) {
        const double x = rng.Range(0, 640), y = rng.Range(0, kDarkH), r = rng.Range(0.5, 1.6);
        const double a = rng.Range(0.3, 1.0);
        const Col c = rng.Uniform() < 0.3 ? Col{0.85, 0.70, 1.0} : kWhite;
        for (double wy : {y - kDarkH, y, y + kDarkH}) {
            if (r > 1.3) Glow(cr, x, wy, r * 4, c, a * 0.4);
            SetSource(cr, c, a);
            cairo_arc(cr, x, wy, r, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    // A few drifting rift-glows.
    for (int i = 0; i < 14; ++i) {
        const double x = rng.Range(0, 640), y = rng.Range(0, kDarkH);
        for (double wy : {y - kDarkH, y, y + kDarkH}) GlowEllipse(cr, x, wy, 90, 40, {0.6, 0.2, 0.9}, 0.25);
    }
}

}  // namespace

void AddStagePictures(std::vector<PictureJob>& jobs) {
    // Full screen, drawn at (0, 0) over the scrolling layer: 640 x 480.
    jobs.push_back(Picture(gImgStageNormal1, DrawNormal1));
    // Drawn as two copies 320 apart on each half (one at s, one at s - 320),
    // the right half mirrored, each 480 high: 320 x 480, tiling sideways.
    jobs.push_back(Picture(gImgStageNormal2, DrawNormal2));
    jobs.push_back(CutPicture(gImgStageFire, DrawFire));
    jobs.push_back(CutPicture(gImgStageWater, DrawWater));
    // Full screen, drawn at (0, 0) over the shaft: 640 x 480.
    jobs.push_back(Picture(gImgStageIron1, DrawIron1));
    // Drawn at (0, m - 960) and (0, m) with m = scroll mod 960: 640 x 960.
    jobs.push_back(Picture(gImgStageIron2, DrawIron2));
    // Full screen, drawn at (0, 0): 640 x 480.
    jobs.push_back(Picture(gImgStageLight, DrawLight));
    // Drawn at (0, m + 4128) and (0, m) with m = scroll mod 4128: 640 x 4128.
    jobs.push_back(Picture(gImgStageDark, DrawDark));
}
