/*
 * Implements the shared drawing helpers for the screen pictures outside battle: colour parsing,
 * glass plates, light bars and glows, Pango text, and scenery pieces. Painting helpers wrap their
 * state changes in cairo_save and cairo_restore. The path builders only add to the current path
 * and leave filling to the caller. Text follows one route: MakeLayout builds a Pango layout, and
 * MeasureText and FitFont read its ink box. DrawText uses that same ink box to place the glyph
 * outline before stroking and filling it. Logo and the scenery are compositions of the smaller
 * helpers.
 */
#include "screens_draw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace screens {

// Each channel is masked to 8 bits and divided by 255, so bits above the low 24 are ignored; for
// example 0xff8000 gives r 1.0, g 128/255 ≈ 0.502, b 0.
Color Hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// The cut is clamped from above: w 40, h 12, c 10 gives min(10, 20, 6) = 6, so the two cuts on the
// short side meet but do not cross.
void ClampedChamferPath(cairo_t* cr, double x, double y, double w, double h, double c) {
    ChamferPath(cr, x, y, w, h, std::min({c, w / 2, h / 2}));
}

void Plate(cairo_t* cr, double x, double y, double w, double h, const PlateLook& look) {
    // Builds the outline shrunk by `inset` on every side. The chamfer shrinks by 0.4 of the inset
    // and the radius by 0.5, so nested outlines stay nearly parallel. For example, chamfer 10 at
    // inset 1.5 becomes a cut of 9.4 on a box 3 px narrower and shorter.
    auto path = [&](double inset) {
        if (look.chamfer > 0)
            ClampedChamferPath(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, look.chamfer - inset * 0.4);
        else
            RoundRectPath(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, look.radius - inset * 0.5);
    };
    cairo_save(cr);
    // Body: a vertical gradient, lighter at the top like glass catching light.
    path(0);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(fill, 0, WithAlpha(look.fillTop, look.fillAlpha));
    AddStop(fill, 1, WithAlpha(look.fillBottom, look.fillAlpha));
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    // Inner glow: the rim colour fading inwards.
    cairo_save(cr);
    // Clips to the body so the glow strokes and sheen cannot spill past the plate edge; the inner
    // save lets the restore below drop this clip before the rim is drawn.
    cairo_clip(cr);
    // Four 3.2 px strokes at insets 1.5, 3.1, 4.7 and 6.3 with alpha 0.16, 0.125, 0.09 and 0.055
    // overlap, so the rim colour is strongest just inside the edge.
    for (int i = 0; i < 4; ++i) {
        path(1.5 + i * 1.6);
        SetSource(cr, WithAlpha(look.rim, 0.16 - i * 0.035));
        cairo_set_line_width(cr, 3.2);
        cairo_stroke(cr);
    }
    // Sheen over the upper third.
    FillRectVertical(cr, x, y, w, h * 0.45, Hex(0xffffff, 0.10), Hex(0xffffff, 0.0));
    cairo_restore(cr);
    // Rim.
    path(look.rimWidth / 2);
    SetSource(cr, look.rim);
    cairo_set_line_width(cr, look.rimWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void BeamPath(cairo_t* cr, double x, double lean, double width, double h) {
    PolyPath(cr, {{x, h}, {x + lean, 0}, {x + lean + width, 0}, {x + width, h}});
}

void Glow(cairo_t* cr, double cx, double cy, double radius, Color c) {
    cairo_save(cr);
    RadialGlow(cr, cx, cy, radius, c, c.a, 0.4, 0.35);
    cairo_restore(cr);
}

// Only x varies in the gradient: transparent at x, full colour at x + w/2, transparent at x + w,
// whatever the height; w 640 peaks at x + 320.
void LightBar(cairo_t* cr, double x, double y, double w, double h, Color c) {
    cairo_save(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
    AddStop(p, 0, WithAlpha(c, 0));
    AddStop(p, 0.5, c);
    AddStop(p, 1, WithAlpha(c, 0));
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

Font LatinFont(double px, double spacing) {
    Font font;
    font.family = "DejaVu Sans";
    font.px = px;
    font.spacing = spacing;
    return font;
}

// DrawText strokes the outline at twice outlineWidth, so 3 here leaves about 3 px of kInk showing
// outside the glyphs.
TextLook HeadingLook() {
    TextLook look;
    look.top = Hex(0xffffff);
    look.bottom = Hex(0xf6d98a);
    look.outline = kInk;
    look.outlineWidth = 3;
    return look;
}

TextLook BodyLook() {
    TextLook look;
    look.outlineWidth = 1.6;
    return look;
}

TextLook AccentLook(Color tint) {
    TextLook look;
    look.top = Mix(kWhite, tint, 0.15);
    look.bottom = tint;
    look.outlineWidth = 3;
    return look;
}

// Returns a new layout that the caller must release with g_object_unref, as MeasureText and
// DrawText do.
static PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const Font& font) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, font.family.c_str());
    pango_font_description_set_weight(desc, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Absolute size is in device units times PANGO_SCALE (1024), so px 20 becomes 20480 and means
    // pixels rather than points.
    pango_font_description_set_absolute_size(desc, font.px * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    // Letter spacing is attached only when nonzero; a negative value, such as the logo's -3, pulls
    // letters together.
    if (font.spacing != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(int(font.spacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

TextBox MeasureText(cairo_t* cr, const std::string& text, const Font& font) {
    PangoLayout* layout = MakeLayout(cr, text, font);
    const PangoRectangle ink = InkExtents(layout);
    g_object_unref(layout);
    return {double(ink.x), double(ink.y), double(ink.width), double(ink.height)};
}

// Shrinks in 0.5 px steps, measuring afresh each time, until the ink width fits maxW or px is 6 or
// less. From 20 it tries 19.5, 19 and so on. At that floor it returns a font that may still be
// wider than maxW.
Font FitFont(cairo_t* cr, const std::string& text, Font font, double maxW) {
    while (font.px > 6 && MeasureText(cr, text, font).w > maxW) font.px -= 0.5;
    return font;
}

TextBox DrawText(cairo_t* cr, const std::string& text, const Font& font, const TextLook& look, double x, double cy,
                 Align align) {
    PangoLayout* layout = MakeLayout(cr, text, font);
    const PangoRectangle ink = InkExtents(layout);
    // ink.x is the ink's offset from the layout origin, so subtracting it puts the ink's left edge
    // at x. Centre and right alignment also subtract half or all of the ink width. For example,
    // ink.x 2 and width 100 centred on 320 give left 268 and ink from 270 to 370.
    double left = x - ink.x;
    if (align == Align::Center) left = x - ink.x - ink.width / 2.0;
    if (align == Align::Right) left = x - ink.x - ink.width;
    // The same offset logic centres the ink box vertically, so cy is the ink centre, not a
    // baseline.
    const double top = cy - ink.y - ink.height / 2.0;

    cairo_save(cr);
    cairo_new_path(cr);
    GlyphPath(cr, layout, left, top);
    // The glow needs both a visible colour and a width. Three strokes go from widest to narrowest
    // at 22% of the glow alpha each, so the overlaps build up near the glyphs. The logo's outline
    // 5 and glow 10 give widths 30, 23.3 and 16.7.
    if (look.glow.a > 0 && look.glowWidth > 0) {
        for (int i = 3; i >= 1; --i)
            StrokeKeep(cr, WithAlpha(look.glow, look.glow.a * 0.22), look.outlineWidth * 2 + look.glowWidth * i / 1.5);
    }
    // Twice the width because half of the stroke falls inside the glyphs and is covered by the
    // fill.
    if (look.outlineWidth > 0) StrokeKeep(cr, look.outline, look.outlineWidth * 2);
    const double inkTop = top + ink.y;
    // The gradient spans exactly the ink height, so look.top and look.bottom land on the glyphs'
    // own top and bottom whatever the font's ascent.
    cairo_pattern_t* fill = VerticalGradient(inkTop, inkTop + ink.height, look.top, look.bottom);
    cairo_set_source(cr, fill);
    // With shine, the fill keeps the path and then clips to it, so the highlight over the top 45%
    // shows only inside the letters. Its alpha goes from shine down to a fifth of it, and the
    // restore below drops the clip.
    if (look.shine > 0) {
        cairo_fill_preserve(cr);
        cairo_clip(cr);
        FillRectVertical(cr, left + ink.x, inkTop, ink.width, ink.height * 0.45, {1, 1, 1, look.shine},
                         {1, 1, 1, look.shine * 0.2});
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
    g_object_unref(layout);
    return {left + ink.x, inkTop, double(ink.width), double(ink.height)};
}

void DrawLines(cairo_t* cr, const std::vector<std::string>& lines, const Font& font, const TextLook& look, double x,
               double cy, double lineStep, Align align) {
    // Lines are placed by a fixed baseline grid, not by each line's ink, so
    // that a line of small kana does not sit higher than one of kanji.
    const TextBox ref = MeasureText(cr, "漢", font);
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line is skipped but still uses its lineStep, so blank entries leave gaps.
        if (lines[i].empty()) continue;
        const TextBox box = MeasureText(cr, lines[i], font);
        // DrawText centres each line's own ink on its cy, and adding the offset between this
        // line's ink centre and the reference's cancels that. If the kanji's ink centre sits 10 px
        // below the layout origin and a kana line's 13 px, shift is 3. The kana line then goes 3
        // px lower and shares the kanji's layout top.
        const double shift = (box.y + box.h / 2) - (ref.y + ref.h / 2);
        DrawText(cr, lines[i], font, look, x, cy + i * lineStep + shift, align);
    }
}

void Backdrop(cairo_t* cr, int w, int h, std::uint32_t seed) {
    cairo_save(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(sky, 0, kNavyDeep);
    AddStop(sky, 0.55, kNavy);
    AddStop(sky, 1, Hex(0x0d1030));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    Rng rng(seed, kScreenRng);
    // Distant haze of coloured light.
    Glow(cr, w * rng.Range(0.15, 0.35), h * rng.Range(0.2, 0.4), w * 0.45, Hex(0x2a3a9a, 0.35));
    Glow(cr, w * rng.Range(0.65, 0.85), h * rng.Range(0.3, 0.5), w * 0.4, Hex(0x5a2a8a, 0.22));

    // Fine grid.
    SetSource(cr, WithAlpha(kCyan, 0.05));
    // Lines start 16 px in at 32 px spacing and sit on half pixels so each 1 px line covers one
    // pixel column or row; all go out in the single stroke below.
    cairo_set_line_width(cr, 1);
    for (int x = 16; x < w; x += 32) {
        cairo_move_to(cr, x + 0.5, 0);
        cairo_line_to(cr, x + 0.5, h);
    }
    for (int y = 16; y < h; y += 32) {
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, w, y + 0.5);
    }
    cairo_stroke(cr);

    // Stars.
    for (int i = 0; i < w * h / 2500; ++i) {
        // Star count is w*h/2500 in integer division, 122 for 640 by 480, and stars stay in the
        // top 70% of the height.
        const double x = rng.Range(0, w), y = rng.Range(0, h * 0.7);
        const double r = rng.Range(0.5, 1.4);
        SetSource(cr, Hex(0xdfe8ff, rng.Range(0.15, 0.6)));
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void ArenaFloor(cairo_t* cr, double horizonY, double w, double h, Color tint) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, horizonY, w, h - horizonY);
    cairo_pattern_t* floor = cairo_pattern_create_linear(0, horizonY, 0, h);
    AddStop(floor, 0, Hex(0x141a44, 0.9));
    AddStop(floor, 1, Hex(0x070918, 1.0));
    FillWith(cr, floor);

    const double vx = w / 2;
    cairo_set_line_width(cr, 1.5);
    // 25 rays start 6 px apart on the horizon and end w*0.16 apart at the bottom edge; alpha falls
    // from 0.22 at the centre ray to 0.088 at the outermost.
    for (int i = -12; i <= 12; ++i) {
        const double a = std::abs(i) / 12.0;
        SetSource(cr, WithAlpha(tint, 0.22 * (1 - a * 0.6)));
        cairo_move_to(cr, vx + i * 6, horizonY);
        cairo_line_to(cr, vx + i * w * 0.16, h);
        cairo_stroke(cr);
    }
    for (int j = 1; j < 14; ++j) {
        // Squaring j/14 bunches the 13 cross lines near the horizon, t running from about 0.005 to
        // 0.86, and nearer lines are more opaque.
        const double t = std::pow(j / 14.0, 2.0);
        const double y = horizonY + (h - horizonY) * t;
        SetSource(cr, WithAlpha(tint, 0.06 + 0.2 * t));
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        cairo_stroke(cr);
    }
    LightBar(cr, 0, horizonY - 1, w, 2, WithAlpha(kCyan, 0.8));
    Glow(cr, vx, horizonY, w * 0.35, WithAlpha(kCyan, 0.18));
    cairo_restore(cr);
}

static void Quad(cairo_t* cr, const double* xs, const double* ys) {
    cairo_move_to(cr, xs[0], ys[0]);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr, xs[i], ys[i]);
    cairo_close_path(cr);
}

void PerspectiveField(cairo_t* cr, double cx, double farY, double farW, double nearY, double nearW, double alpha) {
    // Rows get deeper towards the back: place the row lines by a simple
    // perspective divide rather than evenly.
    auto rowY = [&](double t) {
        const double z = 1.0 / (1.0 + 1.2 * (1 - t));  // 1 at the near edge
        const double z0 = 1.0 / 2.2;
        // z runs from 1/2.2 ≈ 0.455 at t 0 to 1 at t 1, and subtracting z0 maps those to farY and
        // nearY. Row boundaries t 1/3 and 2/3 land 18.5% and 47.6% of the way down. The three rows
        // therefore take about 18.5%, 29% and 52% of the height.
        return farY + (nearY - farY) * (z - z0) / (1 - z0);
    };
    // Width changes linearly with y between the far and near edges, so farY and nearY must differ.
    auto widthAt = [&](double y) { return farW + (nearW - farW) * (y - farY) / (nearY - farY); };
    cairo_save(cr);
    for (int r = 0; r < 3; ++r) {
        const double y0 = rowY(r / 3.0), y1 = rowY((r + 1) / 3.0);
        for (int c = 0; c < 6; ++c) {
            const double u0 = c / 6.0, u1 = (c + 1) / 6.0;
            const double gap = 0.06;
            const double ya = y0 + (y1 - y0) * gap, yb = y1 - (y1 - y0) * gap;
            const double wa = widthAt(ya), wb = widthAt(yb);
            const double du = (u1 - u0) * gap;
            // Each corner is scaled by the width at its own y, so the side edges converge towards
            // the back.
            const double xs[4] = {cx + (u0 + du - 0.5) * wa, cx + (u1 - du - 0.5) * wa, cx + (u1 - du - 0.5) * wb,
                                  cx + (u0 + du - 0.5) * wb};
            const double ys[4] = {ya, ya, yb, yb};
            const Color side = c < 3 ? kP1 : kP2;
            Quad(cr, xs, ys);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, ya, 0, yb);
            AddStop(p, 0, WithAlpha(Mix(side, kNavyDeep, 0.55), alpha * 0.85));
            AddStop(p, 1, WithAlpha(Mix(side, kNavyDeep, 0.25), alpha * 0.95));
            cairo_set_source(cr, p);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
            SetSource(cr, WithAlpha(Mix(side, kWhite, 0.35), alpha));
            cairo_set_line_width(cr, 1.5 + 1.0 * (r / 2.0));
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
    }
    // Front edge of the stage.
    const double ny = rowY(1.0);
    // The front lip is 14 px deep and 6 px narrower on each side at the bottom; rowY(1.0) is
    // exactly nearY.
    const double xs[4] = {cx - nearW / 2, cx + nearW / 2, cx + nearW / 2 - 6, cx - nearW / 2 + 6};
    const double ys[4] = {ny, ny, ny + 14, ny + 14};
    Quad(cr, xs, ys);
    SetSource(cr, Hex(0x0a0d22, alpha));
    cairo_fill_preserve(cr);
    SetSource(cr, WithAlpha(kCyan, alpha * 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void FlatField(cairo_t* cr, double x, double y, double cellW, double cellH) {
    cairo_save(cr);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 6; ++c) {
            const Color side = c < 3 ? kP1 : kP2;
            const double px = x + c * cellW + 2, py = y + r * cellH + 2;
            RoundRectPath(cr, px, py, cellW - 4, cellH - 4, 4);
            // The gradient runs the whole cell height from the inset top, so it ends 4 px below
            // the panel's bottom edge.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, py, 0, py + cellH);
            AddStop(p, 0, Mix(side, kNavyDeep, 0.5));
            AddStop(p, 1, Mix(side, kNavyDeep, 0.75));
            FillAndOutline(cr, p, Mix(side, kWhite, 0.3), 2);
        }
    }
    cairo_restore(cr);
}

void FighterSilhouette(cairo_t* cr, double x, double y, double height, Color tint, bool faceRight) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    const double s = height / 100.0;
    cairo_scale(cr, faceRight ? s : -s, s);
    // Built from simple solids around feet at (0, 0), facing +x: a helmeted
    // fighter holding a blaster forward.
    cairo_new_path(cr);
    // Legs.
    PolyPath(cr, {{-14, 0}, {-8, -42}, {8, -42}, {16, 0}, {7, 0}, {1, -30}, {-4, 0}});
    // Torso.
    PolyPath(cr, {{-12, -40}, {-15, -70}, {14, -72}, {11, -40}});
    // Head (a visor helmet, no face).
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -83, 11, 0, 2 * M_PI);
    // Arm and blaster forward.
    PolyPath(cr, {{6, -68}, {34, -60}, {48, -61}, {48, -53}, {30, -52}, {4, -58}});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -95, 0, 0);
    AddStop(p, 0, Mix(tint, kWhite, 0.2));
    AddStop(p, 1, Mix(tint, kNavyDeep, 0.6));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetSource(cr, kInk);
    // Dividing by s keeps the outline 2.5 device px at any height: height 58 gives s 0.58 and a
    // user width of about 4.31.
    cairo_set_line_width(cr, 2.5 / s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Visor stripe.
    cairo_rectangle(cr, -2, -87, 13, 5);
    SetSource(cr, kCyan);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Logo(cairo_t* cr, double cx, double cy, double scale) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);

    // A blade of light cutting across behind the title.
    cairo_save(cr);
    cairo_rotate(cr, -0.16);
    LightBar(cr, -330, -6, 660, 12, WithAlpha(kCyan, 0.55));
    LightBar(cr, -260, -2, 520, 4, Hex(0xffffff, 0.9));
    cairo_restore(cr);
    Glow(cr, 0, 0, 260, WithAlpha(kCyan, 0.16));

    // Chevron wings either side.
    for (int sideSign : {-1, 1}) {
        cairo_save(cr);
        cairo_scale(cr, sideSign, 1);
        PolyPath(cr, {{262, -44}, {300, 0}, {262, 44}, {250, 44}, {284, 0}, {250, -44}});
        SetSource(cr, sideSign < 0 ? kP1 : kP2);
        cairo_fill_preserve(cr);
        SetSource(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }

    // The title, slanted forward for speed.
    cairo_save(cr);
    cairo_matrix_t shear;
    // This matrix maps x to x - 0.18y, so points above the centre move right and the title leans
    // forward; the surrounding save and restore keep the shear off the subtitle.
    cairo_matrix_init(&shear, 1, 0, -0.18, 1, 0, 0);
    cairo_transform(cr, &shear);
    Font title;
    title.px = 78;
    title.spacing = -3;
    TextLook look;
    look.top = Hex(0xfff8dc);
    look.bottom = Hex(0xe08a1e);
    look.outline = kInk;
    look.outlineWidth = 5;
    look.glow = WithAlpha(kCyan, 0.9);
    look.glowWidth = 10;
    look.shine = 0.45;
    DrawText(cr, "ガルヴェイン", title, look, 0, -6, Align::Center);
    cairo_restore(cr);

    // Latin subtitle between two thin rules.
    const Font sub = LatinFont(20, 12);
    TextLook subLook;
    subLook.top = Hex(0xe8fbff);
    subLook.bottom = kCyan;
    subLook.outlineWidth = 2;
    // The returned ink box places the two gold rules, each 150 px long and 20 px clear of the
    // subtitle's ink.
    const TextBox box = DrawText(cr, "GALVEIN", sub, subLook, 6, 62, Align::Center);
    LightBar(cr, box.x - 170, 61, 150, 2, kGold);
    LightBar(cr, box.x + box.w + 20, 61, 150, 2, kGold);
    cairo_restore(cr);
}

}  // namespace screens
