// Drawing primitives shared by every picture topic (screens, characters,
// battle, effects): one colour and point type, the common paths and fills,
// radial glows and the core of outlined gradient text. Each topic keeps its
// own look on top of these.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "random.h"

// ---- Colour ----

// Straight (not premultiplied) colour, each channel 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

Rgba Mix(Rgba a, Rgba b, double t);  // a..b, alpha included
Rgba WithAlpha(Rgba c, double alpha);
void SetSource(cairo_t* cr, Rgba c);
void SetSource(cairo_t* cr, Rgba c, double alpha);  // c's colour, alpha instead of c.a
void AddStop(cairo_pattern_t* p, double at, Rgba c);
void AddStop(cairo_pattern_t* p, double at, Rgba c, double alpha);

// ---- Paths (added to the current path) ----

struct Vec {
    double x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }

// A closed polygon through the points (move to the first, lines to the rest).
void PolyPath(cairo_t* cr, std::initializer_list<Vec> pts);
// New sub-paths. The rounded corner radius is clamped to half the shorter
// side; the chamfer (all four corners cut by c) is not.
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void ChamferPath(cairo_t* cr, double x, double y, double w, double h, double c);
// An arc of radius r about (cx, cy) traced in a space scaled by (sx, sy):
// an upright ellipse, or part of one.
void ScaledArc(cairo_t* cr, double cx, double cy, double sx, double sy, double r, double a0 = 0,
               double a1 = 2 * M_PI);

// ---- Fills ----

// A vertical gradient, top at y0, bottom at y1; the caller destroys it.
cairo_pattern_t* VerticalGradient(double y0, double y1, Rgba top, Rgba bottom);
// Fills the current path with `fill` and destroys that pattern.
void FillWith(cairo_t* cr, cairo_pattern_t* fill);
// Fills the rectangle with a vertical gradient, top at y, bottom at y + h.
void FillRectVertical(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom);
// Fills the current path with `fill` (and destroys that pattern), then
// strokes it `width` wide in `line`: the usual gradient plate with a rim.
void FillAndOutline(cairo_t* cr, cairo_pattern_t* fill, Rgba line, double width);
// Strokes the current path `width` wide in c and keeps the path.
void StrokeKeep(cairo_t* cr, Rgba c, double width);

// A filled disc of c's colour: `alpha` at the centre, alpha * midFade at
// midAt of the radius, nothing at the rim. The topics differ in where
// their glows soften, so those two stay parameters.
void RadialGlow(cairo_t* cr, double cx, double cy, double r, Rgba c, double alpha, double midAt, double midFade);

// ---- Text as paths through pango ----

// A layout in a font given as a pango description string
// ("Noto Sans CJK JP Black 24"); the caller unrefs it.
PangoLayout* TextLayout(cairo_t* cr, const std::string& text, const char* font);
PangoRectangle InkExtents(PangoLayout* layout);  // in pixels
// Adds the glyph outlines to the current path with the layout's top-left at
// (x, y), and sets round joins so that the outline stroke has no spikes.
void GlyphPath(cairo_t* cr, PangoLayout* layout, double x, double y);
