// Attack objects of wind, water, wood and spirit: cyclone, waves, tree,
// energy shots, aura and draining thrust. They face right (toward player 2).
#include <cmath>

#include "battle_draw.h"

using namespace bd;

namespace {

// Cyclone, drawn at (panel x + 13, panel y - 90): a funnel standing on the
// panel's face (its foot around y 108 of the cell). Also the whirlwinds.
void DrawKogarashi(cairo_t* cr, int frame) {
    // p is frame/3, so a loop is three images.
    const double p = frame / 3.0;
    const Col wind = {0.70, 1.0, 0.80};
    GlowEllipse(cr, 36, 108, 26, 8, wind, 0.4);
    GlowEllipse(cr, 36, 60, 30, 52, wind, 0.18);
    // Nine rings climb from y 108 to 14 while their radius widens from 6 to 32, forming the
    // funnel.
    for (int k = 0; k < 9; ++k) {
        const double u = k / 8.0;
        const double y = 108 - u * 94, r = 6 + u * 26;
        // Each ring's 4.2 rad arc starts further round the higher the ring is, and all the rings
        // turn once per loop.
        const double a0 = 2 * kPi * (p + u * 0.7);
        // Rings are flattened to 0.28 and sway 3 px sideways, giving a wavy column.
        ScaledArc(cr, 36 + 3 * std::sin(2 * kPi * (p + u)), y, 1.0, 0.28, r, a0, a0 + 4.2);
        GlowStroke(cr, k % 2 ? kWhite : wind, 1.4, 0.85);
    }
    Rng rng(21, kBattleRng);
    for (int k = 0; k < 6; ++k) {
        // The six seeded leaves keep their height and phase on every frame; only p moves them
        // round.
        const double a = 2 * kPi * (p + rng.Uniform()), y = rng.Range(20, 100);
        // Leaf orbit radius follows the funnel's widening. At y 20 it is about 32.6, just outside
        // that height's ring of about 30.
        const double r = 8 + (108 - y) * 0.28;
        cairo_save(cr);
        cairo_translate(cr, 36 + r * std::cos(a), y);
        cairo_rotate(cr, a);
        // The rotate and half-height scale make each leaf a tilted ellipse; the path outlives
        // cairo_restore and is filled afterward.
        cairo_scale(cr, 1.0, 0.5);
        cairo_arc(cr, 0, 0, 3, 0, 2 * kPi);
        cairo_restore(cr);
        SetSource(cr, {0.45, 0.85, 0.35}, 0.9);
        cairo_fill(cr);
    }
}

// Water wave, drawn at (panel x + 8, panel y - 35): it rises and crashes
// over one loop, moving one panel per loop.
void DrawWave(cairo_t* cr, int frame) {
    // p is frame/8.
    const double p = frame / 8.0;
    // The crest is about 40 high at frame 0, peaks near 64 at frame 3 (p + 0.12 near 0.5) and
    // sinks to about 27 at frame 7.
    const double h = 26 + 38 * std::sin(kPi * (p + 0.12));
    // lean pushes the crest up to 10 px forward and back once per loop.
    const double lean = 10 * std::sin(2 * kPi * p);
    const double base = 84;
    // The outline goes up a slope to the crest, curls forward, dips into an inner hollow, then
    // drops to the base at x 78.
    cairo_move_to(cr, 2, base);
    cairo_curve_to(cr, 18, base - h * 0.2, 34, base - h * 0.9, 52 + lean, base - h);
    cairo_curve_to(cr, 66 + lean, base - h - 4, 78, base - h * 0.7, 72 + lean * 0.5, base - h * 0.45);
    cairo_curve_to(cr, 66, base - h * 0.55, 60 + lean, base - h * 0.5, 64, base - h * 0.25);
    cairo_curve_to(cr, 68, base - 8, 76, base - 2, 78, base);
    cairo_close_path(cr);
    // The gradient spans crest to base, so its colours follow the wave's current height.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, base - h, 0, base);
    AddStop(g, 0, {0.75, 0.95, 1.0}, 0.95);
    AddStop(g, 0.4, {0.20, 0.65, 0.95}, 0.9);
    AddStop(g, 1, {0.05, 0.30, 0.70}, 0.85);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    GlowStroke(cr, {0.7, 0.95, 1.0}, 1.4, 0.8);
    // The seed changes with the frame, so the foam scatters differently on each image.
    Rng rng(frame + 40, kBattleRng);
    for (int k = 0; k < 8; ++k) {
        const double x = 52 + lean + rng.Range(-14, 18), y = base - h + rng.Range(-8, 10);
        cairo_arc(cr, x, y, rng.Range(1.2, 3), 0, 2 * kPi);
        SetSource(cr, kWhite, 0.9);
        cairo_fill(cr);
    }
}

// Energy orb of a special charge shot.
void DrawSpecialChargeShot(cairo_t* cr, int frame) {
    const double a = frame * kPi / 4;
    Glow(cr, 25, 25, 24, {0.95, 0.40, 0.95}, 0.7);
    cairo_arc(cr, 25, 25, 11, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(22, 22, 1, 25, 25, 11);
    AddStop(p, 0, kWhite);
    AddStop(p, 1, {0.95, 0.45, 0.95});
    FillWith(cr, p);
    // Two flattened rings sit at right angles, and a turns pi/4 per frame. A flattened ellipse
    // looks the same turned by pi, so the pair repeats every two frames.
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 25, 25);
        cairo_rotate(cr, a + k * kPi / 2);
        cairo_scale(cr, 1.0, 0.35);
        cairo_arc(cr, 0, 0, 19, 0, 2 * kPi);
        cairo_restore(cr);
        GlowStroke(cr, kCyan, 1.3, 0.9);
    }
}

// Tree of 竹風, drawn at (panel x + 16, panel y - 100): it springs from the
// panel's face (foot at y 138 of the cell) and sways.
void DrawBigTree(cairo_t* cr, int frame) {
    // frame indexes these five-entry tables, so it must be 0 to 4.
    const double grows[5] = {0.35, 0.75, 1.0, 1.0, 0.9};
    const double sways[5] = {0, -2, 2, -3, 1};
    const double g = grows[frame], sway = sways[frame];
    // At full growth the top sits at y 10; at frame 0 (g 0.35) it is near y 93.
    const double foot = 138, top = foot - 128 * g;
    GlowEllipse(cr, 32, foot, 28, 7, {0.35, 0.25, 0.1}, 0.6);
    // The trunk is 17 px wide at the foot and narrows to 4 px just below the crown, bending with
    // sway.
    cairo_move_to(cr, 24, foot);
    cairo_curve_to(cr, 27, foot - 40 * g, 28 + sway, top + 40 * g, 31 + sway, top + 20);
    cairo_line_to(cr, 35 + sway, top + 20);
    cairo_curve_to(cr, 37 + sway, top + 40 * g, 37, foot - 40 * g, 41, foot);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(24, 0, 41, 0);
    AddStop(p, 0, {0.30, 0.18, 0.08});
    AddStop(p, 0.5, {0.58, 0.38, 0.18});
    AddStop(p, 1, {0.25, 0.14, 0.06});
    FillWith(cr, p);
    // Each blob is x, y and radius for a full-grown crown; g pulls them toward x 32 and scales
    // them down from top.
    const double blobs[][3] = {{32, 30, 22}, {16, 48, 15}, {48, 46, 15}, {22, 20, 13}, {42, 18, 13}, {32, 56, 14}};
    // Layer 0 paints dark discs 2 px larger under all blobs as an outline, and layer 1 lays the
    // lit blobs on top.
    for (int layer = 0; layer < 2; ++layer) {
        for (auto& b : blobs) {
            const double x = 32 + (b[0] - 32) * g + sway * 1.5, y = top + b[1] * g, r = b[2] * g;
            cairo_arc(cr, x, y, r + (layer == 0 ? 2 : 0), 0, 2 * kPi);
            if (layer == 0) SetSource(cr, {0.08, 0.25, 0.08}, 1.0);
            else {
                cairo_pattern_t* l = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, 1, x, y, r);
                AddStop(l, 0, {0.55, 0.90, 0.40});
                AddStop(l, 1, {0.16, 0.50, 0.16});
                FillWith(cr, l);
                // FillWith has already filled the blob, so the continue skips the plain fill
                // below.
                continue;
            }
            cairo_fill(cr);
        }
    }
    // Dirt is thrown up only on the first, sprouting frame.
    if (frame == 0) {
        Rng rng(2, kBattleRng);
        for (int k = 0; k < 8; ++k) {
            Glow(cr, 32 + rng.Range(-26, 26), foot - rng.Range(0, 12), 6, {0.6, 0.45, 0.25}, 0.8);
        }
    }
}

// Poison wave over columns +1 and +2, drawn at (panel x, own panel y - 30):
// a toxic surge sweeping right over both panels' faces (y 30..90).
void DrawPoisonWave(cairo_t* cr, int frame) {
    const double t = frame / 7.0;
    const Col tox = {0.62, 0.20, 0.85};
    // t reaches 1 at frame 7. The front moves from x 30 to 190, and its argument reaches 1 at t of
    // about 0.71, frame 5.
    const double front = 30 + 160 * Ease(t * 1.4);
    const double fade = 1.0 - Ease((t - 0.65) / 0.35);
    for (int layer = 0; layer < 3; ++layer) {
        // Three layers, each 14 px lower and 18 px behind the last; the last drawn sits in front.
        const double h = 56 - layer * 14, x1 = front - layer * 18;
        cairo_move_to(cr, 0, 88);
        cairo_line_to(cr, 0, 88 - h * 0.4);
        cairo_curve_to(cr, x1 * 0.4, 88 - h * 0.5, x1 * 0.8, 88 - h * 1.1, x1, 88 - h);
        cairo_curve_to(cr, x1 + 10, 88 - h * 0.7, x1 + 6, 88 - h * 0.3, x1 + 16, 88);
        cairo_close_path(cr);
        // Layers 0 and 1 mix 40% and 20% of dark purple into the toxic colour. Alpha rises through
        // 0.55, 0.70 and 0.85.
        SetSource(cr, layer == 2 ? Col{0.85, 0.55, 1.0} : Mix(tox, {0.2, 0.05, 0.3}, 0.4 - layer * 0.2), (0.55 + 0.15 * layer) * fade);
        cairo_fill(cr);
    }
    Rng rng(frame + 90, kBattleRng);
    for (int k = 0; k < 10; ++k) {
        // Bubbles appear only behind the front, and the frame-dependent seed moves them on every
        // image.
        const double x = rng.Range(4, std::max(8.0, front)), y = rng.Range(36, 86);
        cairo_arc(cr, x, y, rng.Range(2, 5), 0, 2 * kPi);
        SetSource(cr, {0.9, 0.7, 1.0}, 0.8 * fade);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// Haste aura, drawn at the sprite's (posX, posY): flames around the body,
// which stands around x 66 with its feet at y 122.
void DrawAura(cairo_t* cr, int frame) {
    // p is frame/6.
    const double p = frame / 6.0;
    GlowEllipse(cr, 66, 82, 42, 56, {1.0, 0.6, 0.1}, 0.35 + 0.1 * std::sin(2 * kPi * p));
    ScaledArc(cr, 66, 122, 1.0, 0.3, 36);
    GlowStroke(cr, kGold, 1.5, 0.8);
    Rng rng(66, kBattleRng);
    for (int k = 0; k < 16; ++k) {
        // Odd flames sit on the right, even ones on the left.
        const double side = k % 2 ? 1 : -1;
        const double x0 = 66 + side * rng.Range(16, 34), off = rng.Uniform();
        const double u = std::fmod(p + off, 1.0);
        // Each flame rises from y 124 to 28 over one cycle and drifts 8 px in toward the body.
        const double y = 124 - u * 96, x = x0 - side * u * 8;
        const double len = 16 + 10 * std::sin(kPi * u);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x - side * 4, y - len * 0.4, x + side * 3, y - len * 0.7, x, y - len);
        // Flames are gold during the lower half of the rise and orange above; alpha sin(pi u)
        // hides the wrap.
        GlowStroke(cr, u < 0.5 ? kGold : Col{1.0, 0.45, 0.1}, 2.6, std::sin(kPi * u));
    }
}

// Released shot of 放受, drawn centred (scaled by its charge level).
void DrawAccumulation(cairo_t* cr, int frame) {
    const double p = frame / 8.0;
    const double cx = 64, cy = 66;
    const Col pink = {1.0, 0.45, 0.75};
    Glow(cr, cx, cy, 62, pink, 0.45);
    Rng rng(14, kBattleRng);
    // The 12-point star turns 1/12 of a circle per loop, one point's spacing, so the last image
    // leads into the first.
    StarPath(cr, cx, cy, 12, 28, 44 + 4 * std::sin(2 * kPi * p), 2 * kPi * p / 12, &rng);
    SetSource(cr, Lighter(pink, 0.3), 0.45);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 26, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 8, cy - 8, 2, cx, cy, 26);
    AddStop(g, 0, kWhite);
    AddStop(g, 0.6, {1.0, 0.80, 0.92});
    AddStop(g, 1, pink);
    FillWith(cr, g);
    for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Each ring turns a third of a circle per loop, landing where the next ring started, so
        // the loop has no seam.
        cairo_rotate(cr, 2 * kPi * (p / 3 + k / 3.0));
        cairo_scale(cr, 1.0, 0.32);
        cairo_arc(cr, 0, 0, 40, 0, 2 * kPi);
        cairo_restore(cr);
        GlowStroke(cr, kWhite, 1.2, 0.7);
    }
}

// Draining thrust over columns +1 and +2, drawn at (panel x, panel y - 30):
// spectral spikes stab right across both faces, then the stolen life flows
// back to the left.
void DrawAbsorption(cairo_t* cr, int frame) {
    const double t = frame / 7.0;
    const Col ghost = {0.45, 1.0, 0.55}, dark = {0.45, 0.15, 0.65};
    // t reaches 1 at frame 7. The spikes reach their full 190 px at t 0.4, between frames 2 and 3.
    const double reach = 190 * Ease(std::min(1.0, t * 2.5));
    const double fade = 1.0 - Ease((t - 0.55) / 0.45);
    const double rows[3] = {44, 60, 76};
    for (int i = 0; i < 3; ++i) {
        // The middle spike is full length; the upper and lower ones are 85%.
        const double y = rows[i], len = reach * (i == 1 ? 1.0 : 0.85);
        cairo_move_to(cr, 0, y - 11);
        cairo_line_to(cr, len, y);
        cairo_line_to(cr, 0, y + 11);
        cairo_close_path(cr);
        // The gradient end is kept at least 1 px out, so its axis has length while len is near 0.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, std::max(1.0, len), 0);
        AddStop(g, 0, dark, 0.5 * fade);
        AddStop(g, 0.7, ghost, 0.85 * fade);
        AddStop(g, 1, kWhite, fade);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        GlowStroke(cr, ghost, 1.0, 0.6 * fade);
    }
    if (t > 0.3) {
        // The drain starts after t 0.3. The fixed seed draws the same twelve motes on every frame.
        Rng rng(50, kBattleRng);
        const double s = (t - 0.3) / 0.7;
        for (int k = 0; k < 12; ++k) {
            const double x0 = rng.Range(60, 190), y = rng.Range(34, 86);
            // Each mote slides from its start x toward 0 as s goes from 0 to 1, so at t 1 all of
            // them reach the left edge.
            const double x = x0 * (1 - s);
            Glow(cr, x, y, 7, ghost, 0.8 * fade);
            SetSource(cr, kWhite, fade);
            cairo_arc(cr, x, y, 1.6, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
}

}  // namespace

// Appends one job per magic picture. Every draw here takes a frame and goes through CutPicture.
void AddMagicEffectPictures(std::vector<PictureJob>& jobs) {
    jobs.push_back(CutPicture(gImgKogarashi, DrawKogarashi));
    jobs.push_back(CutPicture(gImgWave, DrawWave));
    jobs.push_back(CutPicture(gImgSpecialChargeShot, DrawSpecialChargeShot));
    jobs.push_back(CutPicture(gImgBigTree, DrawBigTree));
    jobs.push_back(CutPicture(gImgPoisonWave, DrawPoisonWave));
    jobs.push_back(CutPicture(gImgAura, DrawAura));
    jobs.push_back(CutPicture(gImgAccumulation, DrawAccumulation));
    jobs.push_back(CutPicture(gImgAbsorption, DrawAbsorption));
}
