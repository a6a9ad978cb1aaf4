/*
 * Shared shape helpers drawn onto a cairo context. Noise2 hashes lattice corners with Lattice and
 * wraps them with Wrap, so the noise tiles. The drawing helpers layer gradients, clipped strokes
 * and glows, and place pango text by its ink box. PaintPixels converts straight colour into
 * cairo's premultiplied pixels.
 */
#include "battle_draw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace bd {

Col Lighter(Col c, double t) { return Mix(c, kWhite, t); }
Col Darker(Col c, double t) { return Mix(c, kBlack, t); }



namespace {
double Lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps the low 24 bits, so the value lies in [0, 1); the unsigned products wrap modulo 2^32
    // by the language's rules.
    return (h & 0xFFFFFF) / 16777216.0;
}
// % keeps the sign of v, hence the second add: Wrap(-1, 8) = 7. p must be positive.
int Wrap(int v, int p) { return ((v % p) + p) % p; }
}  // namespace

double Noise2(double x, double y, int px, int py, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = Ease(x - x0), fy = Ease(y - y0);
    // Corners are wrapped, so at x = 7.5 with period 8 the cell blends column 7 into column 0 and
    // the pattern repeats every 8 cells.
    const double a = Lattice(Wrap(x0, px), Wrap(y0, py), seed);
    const double b = Lattice(Wrap(x0 + 1, px), Wrap(y0, py), seed);
    const double c = Lattice(Wrap(x0, px), Wrap(y0 + 1, py), seed);
    const double d = Lattice(Wrap(x0 + 1, px), Wrap(y0 + 1, py), seed);
    // Blends the top pair and the bottom pair by the eased fx, then blends those two results by
    // fy.
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

void Plate(cairo_t* cr, double x, double y, double w, double h, double corner, Col line, double fillAlpha) {
    cairo_save(cr);
    // Inset by 1 px so the 2 px outline stays inside w × h.
    ChamferPath(cr, x + 1, y + 1, w - 2, h - 2, corner);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(fill, 0, kIndigo, fillAlpha);
    AddStop(fill, 1, kNight, fillAlpha);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    // Inner glow: a wide faint stroke clipped to the inside.
    cairo_save(cr);
    // Clipping to the plate leaves only the inner half of the 10 and 5 px strokes, a glow 5 and
    // 2.5 px deep.
    cairo_clip_preserve(cr);
    SetSource(cr, line, 0.18);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    SetSource(cr, line, 0.25);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    // Restoring lifts the clip but keeps the path, since cairo does not save the path; the final
    // outline needs it.
    cairo_restore(cr);
    SetSource(cr, line, 1.0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Col c, double a) {
    if (r <= 0) return;
    RadialGlow(cr, cx, cy, r, c, a, 0.4, 0.45);
}

void GlowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Col c, double a) {
    // A zero radius would make the scale matrix non-invertible.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    Glow(cr, 0, 0, 1, c, a);
    cairo_restore(cr);
}

void GlowStroke(cairo_t* cr, Col c, double width, double alpha) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // For width 2 the passes are 8, 4.8, 3 and 2 px; the last and brightest is lightened toward
    // white.
    const double widths[] = {4.0, 2.4, 1.5, 1.0};
    const double alphas[] = {0.12, 0.22, 0.5, 1.0};
    for (int i = 0; i < 4; ++i) {
        SetSource(cr, i == 3 ? Lighter(c, 0.55) : c, alpha * alphas[i]);
        cairo_set_line_width(cr, width * widths[i]);
        cairo_stroke_preserve(cr);
    }
    // Clears the path that the preserved strokes left, as cairo_stroke would.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void TextSize(cairo_t* cr, const std::string& text, const TextStyle& style, double* w, double* h) {
    PangoLayout* layout = TextLayout(cr, text, style.font.c_str());
    const PangoRectangle ink = InkExtents(layout);
    *w = ink.width;
    *h = ink.height;
    g_object_unref(layout);
}

void Text(cairo_t* cr, const std::string& text, double x, double y, double align, const TextStyle& style) {
    cairo_save(cr);
    PangoLayout* layout = TextLayout(cr, text, style.font.c_str());
    const PangoRectangle ink = InkExtents(layout);
    // Puts the ink's left edge at x − align × width and subtracts the ink's own offset in the
    // layout; align 0.5 and width 100 put the edge at x − 50.
    const double ox = x - align * ink.width - ink.x;
    const double oy = y - ink.y;
    if (style.glowAlpha > 0) {
        GlowEllipse(cr, x - align * ink.width + ink.width / 2.0, y + ink.height / 2.0, ink.width * 0.65 + 8,
                    ink.height * 0.9 + 6, style.glow, style.glowAlpha);
    }
    GlyphPath(cr, layout, ox, oy);
    // Stroked before the fill at twice the width, so the fill covers the stroke's inner half.
    if (style.outlineWidth > 0) StrokeKeep(cr, style.outline, style.outlineWidth * 2);
    cairo_pattern_t* fill = VerticalGradient(y, y + ink.height, style.top, style.bottom);
    FillWith(cr, fill);
    g_object_unref(layout);
    cairo_restore(cr);
}

void TextCentred(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) {
    double w, h;
    TextSize(cr, text, style, &w, &h);
    Text(cr, text, cx, cy - h / 2, 0.5, style);
}

void Stud(cairo_t* cr, double x, double y, double r, double reach, Col light, Col dark) {
    // The inner circle sits up and left of the centre, so the glint lands there.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - 1, y - 1, 0.5, x, y, reach);
    AddStop(p, 0, light);
    AddStop(p, 1, dark);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void StarPath(cairo_t* cr, double cx, double cy, int spikes, double rIn, double rOut, double rot, Rng* jitter) {
    cairo_new_sub_path(cr);
    // Makes 2 × spikes points, pi / spikes apart, alternating outer and inner radii; five spikes
    // give ten points 36° apart.
    for (int i = 0; i < spikes * 2; ++i) {
        double r = (i % 2 == 0) ? rOut : rIn;
        if (jitter) r *= jitter->Range(0.75, 1.15);
        const double a = rot + i * kPi / spikes;
        const double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

void PaintPixels(cairo_t* cr, double x, double y, int w, int h,
                 const std::function<void(int, int, double*)>& shade) {
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // cairo requires a flush before the data is written directly and mark_dirty after.
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (int py = 0; py < h; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + py * stride);
        for (int px = 0; px < w; ++px) {
            double c[4] = {0, 0, 0, 0};
            shade(px, py, c);
            const double a = Clamp01(c[3]);
            auto ch = [&](double v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * a * 255)); };
            // ARGB32 is premultiplied with alpha in the top byte, so {1, 0.5, 0, 0.5} gives alpha
            // 128, red 128, green 64 and blue 0, which is 0x80804000.
            row[px] = (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) | (ch(c[0]) << 16) | (ch(c[1]) << 8) |
                      ch(c[2]);
        }
    }
    cairo_surface_mark_dirty(img);
    cairo_set_source_surface(cr, img, x, y);
    cairo_paint(cr);
    cairo_surface_destroy(img);
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double Ease(double t) {
    t = Clamp01(t);
    // Computes 3t² − 2t³ on the clamped t, so Ease(0.25) = 0.15625.
    return t * t * (3 - 2 * t);
}

}  // namespace bd
