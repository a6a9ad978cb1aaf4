// Small colour and shape helpers shared by the character pictures.
#include <algorithm>
#include <cmath>

#include "characters_figure.h"

// Adds an alpha to a plain Rgb colour; the three channels pass through unchanged.
Col ToCol(Rgb c, double a) { return {c.r, c.g, c.b, a}; }

// Scales each channel toward black and keeps alpha: k = 0.62 turns a channel of 1.0 into 0.62.
Col Shade(Col c, double k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Col Tint(Col c, double k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// Multiplies the colour's own alpha by fade, so a half-transparent colour at fade 0.5 paints at a
// quarter.
void SetFaded(cairo_t* cr, Col c, double fade) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * fade); }

Vec Dir(double angle) { return {std::cos(angle), std::sin(angle)}; }

// A tapered capsule: round ends of radius ra at a and rb at b.
void Capsule(cairo_t* cr, Vec a, double ra, Vec b, double rb) {
    // The sub-path is started first so that no line joins it to a current point already in the
    // path.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    const double ang = std::atan2(dy, dx);
    cairo_new_sub_path(cr);
    // Coincident ends draw a single circle of the larger radius.
    if (len < 1e-6) {
        cairo_arc(cr, a.x, a.y, std::max(ra, rb), 0, 2 * M_PI);
        cairo_close_path(cr);
        return;
    }
    // Tangent angle offset for unequal radii.
    const double off = std::asin(std::clamp((ra - rb) / len, -0.99, 0.99));
    cairo_arc(cr, b.x, b.y, rb, ang - M_PI / 2 - off, ang + M_PI / 2 + off);
    cairo_arc(cr, a.x, a.y, ra, ang + M_PI / 2 + off, ang + 3 * M_PI / 2 - off);
    cairo_close_path(cr);
}

void Glow(cairo_t* cr, Vec c, double radius, Col colour, double strength) {
    // Clamps strength to 1; the glow keeps 45% of that alpha at 45% of the radius.
    if (radius <= 0 || strength <= 0) return;
    RadialGlow(cr, c.x, c.y, radius, colour, std::min(1.0, strength), 0.45, 0.45);
}

// Light side at `from`, shadow side at `to`, with a soft highlight band.
void FillShaded(cairo_t* cr, Vec from, Vec to, Col c) {
    // Stops run mid, highlight at 0.22, mid at 0.5, shadow at 1, all at c's alpha. The pattern is
    // destroyed once the fill is done, and the path is kept.
    cairo_pattern_t* p = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    const Col hi = Tint(c, 0.45), mid = c, lo = Shade(c, 0.62);
    cairo_pattern_add_color_stop_rgba(p, 0.0, mid.r, mid.g, mid.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.22, hi.r, hi.g, hi.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.5, mid.r, mid.g, mid.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1.0, lo.r, lo.g, lo.b, c.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// The stroke comes first so that the fill covers its inner half. Only the outer half of the
// outline shows, and the fill uses up the path.
void OutlineAndFill(cairo_t* cr, Col fill, Col outline, double outlineWidth) {
    SetSource(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetSource(cr, fill);
    cairo_fill(cr);
}

void OutlinedShade(cairo_t* cr, Col edgeColour, double edge, Col fill, Vec lit, Vec dark) {
    SetSource(cr, edgeColour);
    // Twice `edge` because the fill hides the inner half of the stroke, leaving `edge` visible.
    cairo_set_line_width(cr, edge * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    FillShaded(cr, lit, dark, fill);
    // Clears the path that FillShaded kept.
    cairo_new_path(cr);
}
