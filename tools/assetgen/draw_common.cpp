/*
 * Builds the shared cairo and pango helpers: colour mixing and source setting, path builders that
 * only add to the current path, gradient and radial fills, and text as glyph outlines. The fill
 * helpers use up the current path, while StrokeKeep keeps it for more drawing. FillWith and
 * FillAndOutline take ownership of the pattern they are given and destroy it after use.
 * VerticalGradient hands its pattern to the caller, who must pass it on or destroy it.
 */
#include "draw_common.h"

#include <algorithm>
#include <cmath>

Rgba Mix(Rgba a, Rgba b, double t) {
    // Linear per channel, alpha included: t = 0.25 from r = 0 to r = 1 gives 0.25. t is not
    // clamped, so values outside 0..1 extrapolate.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(Rgba c, double alpha) {
    c.a = alpha;
    return c;
}

void SetSource(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
// Ignores c.a entirely.
void SetSource(cairo_t* cr, Rgba c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void AddStop(cairo_pattern_t* p, double at, Rgba c) { cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a); }
void AddStop(cairo_pattern_t* p, double at, Rgba c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

// The first point moves and the rest draw lines. An empty list adds only the close.
void PolyPath(cairo_t* cr, std::initializer_list<Vec> pts) {
    bool first = true;
    for (Vec p : pts) {
        if (first)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // w = 40, h = 10, r = 8 clamps r to 5, so the short ends become semicircles. Each cairo_arc
    // draws a line from the previous arc's end, and those lines form the straight sides.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// c is not clamped, so c above half of w or h makes the edges cross.
void ChamferPath(cairo_t* cr, double x, double y, double w, double h, double c) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + c, y);
    cairo_line_to(cr, x + w - c, y);
    cairo_line_to(cr, x + w, y + c);
    cairo_line_to(cr, x + w, y + h - c);
    cairo_line_to(cr, x + w - c, y + h);
    cairo_line_to(cr, x + c, y + h);
    cairo_line_to(cr, x, y + h - c);
    cairo_line_to(cr, x, y + c);
    cairo_close_path(cr);
}

void ScaledArc(cairo_t* cr, double cx, double cy, double sx, double sy, double r, double a0, double a1) {
    // The path is stored in device space, so restoring the matrix keeps the ellipse. sx = 2, sy =
    // 1, r = 10 gives half-axes of 20 and 10.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, sy);
    cairo_arc(cr, 0, 0, r, a0, a1);
    cairo_restore(cr);
}

cairo_pattern_t* VerticalGradient(double y0, double y1, Rgba top, Rgba bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0, top);
    AddStop(p, 1, bottom);
    return p;
}

void FillWith(cairo_t* cr, cairo_pattern_t* fill) {
    // cairo keeps its own reference while the pattern is the source, so the pattern can be
    // destroyed straight after the fill.
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

void FillRectVertical(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom) {
    cairo_rectangle(cr, x, y, w, h);
    FillWith(cr, VerticalGradient(y, y + h, top, bottom));
}

void FillAndOutline(cairo_t* cr, cairo_pattern_t* fill, Rgba line, double width) {
    cairo_set_source(cr, fill);
    // The path is kept for the stroke, which is centred on the edge and drawn over the fill.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    SetSource(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void StrokeKeep(cairo_t* cr, Rgba c, double width) {
    SetSource(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

void RadialGlow(cairo_t* cr, double cx, double cy, double r, Rgba c, double alpha, double midAt, double midFade) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    // With alpha 1, midAt 0.45 and midFade 0.45, the alpha is 1 at the centre, 0.45 at 0.45r and 0
    // at the rim.
    AddStop(p, 0, c, alpha);
    AddStop(p, midAt, c, alpha * midFade);
    AddStop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

PangoLayout* TextLayout(cairo_t* cr, const std::string& text, const char* font) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, desc);
    // The layout keeps its own copy of the description, so it can be freed here; -1 means the text
    // runs to its terminating NUL.
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

PangoRectangle InkExtents(PangoLayout* layout) {
    PangoRectangle ink;
    // Only the ink box is asked for; its x and y can be offset from the layout origin.
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    return ink;
}

void GlyphPath(cairo_t* cr, PangoLayout* layout, double x, double y) {
    // The current point sets where the layout's top-left lands. The round join stays set on the
    // context for later strokes.
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}
