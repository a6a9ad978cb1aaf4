// Small pictograms shared by the selection panels and the how-to-play pages:
// input devices, pad face buttons, key caps and panel-type swatches.
#include <cmath>

#include "screens_draw.h"

namespace screens {

// Draws a 48 x 26 keyboard centred on (cx, cy): a light rounded body outlined in ink, then three
// rows of seven 4.5-pixel keys on a 6-pixel pitch, with the middle row shifted 2 pixels right, and
// a space bar below. All keys and the bar go into one path and take a single dark fill. The
// save/restore pair keeps the line width and source from reaching the caller.
void KeyboardIcon(cairo_t* cr, double cx, double cy) {
    cairo_save(cr);
    RoundRectPath(cr, cx - 24, cy - 13, 48, 26, 4);
    SetSource(cr, Hex(0xdfe6f5));
    cairo_fill_preserve(cr);
    SetSource(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    SetSource(cr, Hex(0x2a3158));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) cairo_rectangle(cr, cx - 21 + c * 6 + (r == 1 ? 2 : 0), cy - 10 + r * 6, 4.5, 4.5);
    cairo_rectangle(cr, cx - 12, cy + 8, 24, 3.5);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Two grips of radius 10 and a rounded body form one path. The winding rule fills their overlaps
// as a single dark silhouette, and the light stroke then traces each piece's own outline.
void PadIcon(cairo_t* cr, double cx, double cy) {
    cairo_save(cr);
    // Clears any path the caller left, so the first arc does not get a connecting line from an
    // earlier current point.
    cairo_new_path(cr);
    cairo_arc(cr, cx - 16, cy + 3, 10, 0, 2 * M_PI);
    // Without a new sub-path, cairo would join the end of the first grip to the start of the
    // second with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + 16, cy + 3, 10, 0, 2 * M_PI);
    RoundRectPath(cr, cx - 20, cy - 10, 40, 18, 7);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetSource(cr, Hex(0x2a2f45));
    cairo_fill_preserve(cr);
    SetSource(cr, Hex(0xdfe6f5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Cross pad.
    SetSource(cr, Hex(0xdfe6f5));
    cairo_rectangle(cr, cx - 21, cy - 1.5, 10, 3);
    cairo_rectangle(cr, cx - 17.5, cy - 5, 3, 10);
    cairo_fill(cr);
    // Face buttons in their colours: triangle top, circle right, cross
    // bottom, square left.
    const PadButton order[4] = {PadButton::Triangle, PadButton::Circle, PadButton::Cross, PadButton::Square};
    // These offsets follow the same order as `order`: up, right, down, left, each 4.5 pixels from
    // the right grip's centre at cx + 16. Each dot is filled on its own because its colour
    // differs, and each fill clears the path before the next arc.
    const double off[4][2] = {{0, -4.5}, {4.5, 0}, {0, 4.5}, {-4.5, 0}};
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, cx + 16 + off[i][0], cy + off[i][1], 2.2, 0, 2 * M_PI);
        SetSource(cr, PadButtonColor(order[i]));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// If the value is none of the four cases, the switch falls through and kWhite is returned.
Color PadButtonColor(PadButton b) {
    switch (b) {
        case PadButton::Triangle: return Hex(0x3fd0a0);
        case PadButton::Circle: return Hex(0xf06070);
        case PadButton::Cross: return Hex(0x7090ff);
        case PadButton::Square: return Hex(0xf080d0);
    }
    return kWhite;
}

// Draws a disc of radius r with a dark vertical gradient and a light outline, then strokes the
// symbol in its button colour at half the radius (s). The line width is r * 0.2 but never below
// 1.6: r = 12 gives 2.4, while r = 6 gives 1.2 and is raised to 1.6.
void PadButtonGlyph(cairo_t* cr, double cx, double cy, double r, PadButton b) {
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.25, 0.27, 0.36);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.09, 0.14);
    FillAndOutline(cr, p, Hex(0xdfe6f5), 1.5);
    SetSource(cr, PadButtonColor(b));
    cairo_set_line_width(cr, std::max(1.6, r * 0.2));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double s = r * 0.5;
    switch (b) {
        case PadButton::Triangle:
            cairo_move_to(cr, cx, cy - s);
            cairo_line_to(cr, cx + s * 0.95, cy + s * 0.65);
            cairo_line_to(cr, cx - s * 0.95, cy + s * 0.65);
            cairo_close_path(cr);
            break;
        case PadButton::Circle: cairo_arc(cr, cx, cy, s * 0.85, 0, 2 * M_PI); break;
        // The two move_to calls make two open strokes forming an X, not a closed shape.
        case PadButton::Cross:
            cairo_move_to(cr, cx - s * 0.75, cy - s * 0.75);
            cairo_line_to(cr, cx + s * 0.75, cy + s * 0.75);
            cairo_move_to(cr, cx + s * 0.75, cy - s * 0.75);
            cairo_line_to(cr, cx - s * 0.75, cy + s * 0.75);
            break;
        case PadButton::Square: cairo_rectangle(cr, cx - s * 0.7, cy - s * 0.7, s * 1.4, s * 1.4); break;
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws a key cap with its left edge at x, vertically centred on cy. The text is set at h / 2
// pixels with 0.3h of padding on each side, and the cap is never narrower than h, so short labels
// give a square cap. For h = 24 and a label 30 wide, w = max(24, 30 + 14.4) = 44.4. The width is
// returned so the next element can be placed after it.
double KeyCap(cairo_t* cr, double x, double cy, const std::string& label, double h) {
    Font font;
    font.px = h * 0.5;
    const TextBox box = MeasureText(cr, label, font);
    const double w = std::max(h, box.w + h * 0.6);
    cairo_save(cr);
    RoundRectPath(cr, x, cy - h / 2, w, h, 4);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - h / 2, 0, cy + h / 2);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.93, 0.95, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.66, 0.78);
    FillAndOutline(cr, p, kInk, 1.5);
    cairo_restore(cr);
    TextLook look;
    look.top = look.bottom = Hex(0x141830);
    look.outlineWidth = 0;
    DrawText(cr, label, font, look, x + w / 2, cy, Align::Center);
    return w;
}

// The index is clamped to 0..7, so a negative kind gets the first tint and kind 9 gets kGold.
Color PanelTypeColor(int kind) {
    const Color tints[8] = {Hex(0x8a94b8), Hex(0xff6a2a), Hex(0x3aa8ff), Hex(0x9aa2ae),
                            Hex(0xfff0a0), Hex(0x8a3ad0), kCyan,        kGold};
    return tints[std::clamp(kind, 0, 7)];
}

// Motif of each panel type, drawn inside a swatch of height h.
static void PanelMotif(cairo_t* cr, double cx, double cy, double h, int kind) {
    // The motifs are laid out for a 28-pixel-tall swatch. The scale s resizes them along with the
    // 2-pixel line width, which is set after the scale; h = 56 doubles everything.
    const double s = h / 28.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Only kinds 1 to 5 have a motif; every other kind draws nothing here.
    switch (kind) {
        case 1:  // fire: a flame
            cairo_move_to(cr, 0, -10);
            cairo_curve_to(cr, 8, -2, 8, 8, 0, 9);
            cairo_curve_to(cr, -8, 8, -8, -1, -2, -4);
            cairo_curve_to(cr, -1, 0, 1, 1, 0, -10);
            SetSource(cr, Hex(0xfff0a0));
            cairo_fill_preserve(cr);
            SetSource(cr, Hex(0x7a1e00));
            cairo_stroke(cr);
            break;
        case 2:  // water: two waves
            for (int i = 0; i < 2; ++i) {
                const double y = -3 + i * 7;
                cairo_move_to(cr, -13, y);
                cairo_curve_to(cr, -8, y - 5, -4, y + 5, 0, y);
                cairo_curve_to(cr, 4, y - 5, 8, y + 5, 13, y);
            }
            SetSource(cr, Hex(0xe8f8ff));
            cairo_stroke(cr);
            break;
        case 3:  // iron: plate with rivets
            for (int i = 0; i < 4; ++i) {
                // i % 2 chooses x = ±11 and i / 2 chooses y = ±6, placing one rivet at each
                // corner.
                cairo_arc(cr, (i % 2 ? 11 : -11), (i / 2 ? 6 : -6), 2.2, 0, 2 * M_PI);
                SetSource(cr, Hex(0x3a3f4a));
                cairo_fill(cr);
            }
            cairo_move_to(cr, -6, -6);
            cairo_line_to(cr, 6, 6);
            SetSource(cr, Hex(0xffffff, 0.7));
            cairo_stroke(cr);
            break;
        case 4:  // light: a sparkle
            for (int i = 0; i < 8; ++i) {
                // Eight rays at 45-degree steps, alternating long (10) and short (5).
                const double a = i * M_PI / 4, r = i % 2 ? 5 : 10;
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
            }
            SetSource(cr, Hex(0xb07a10));
            cairo_stroke(cr);
            break;
        case 5:  // dark: a crescent
            cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            // This second circle is offset by (4, -3) with radius 7.5. Under the even-odd rule its
            // overlap with the radius-9 disc is left empty, so only a crescent is filled.
            cairo_arc_negative(cr, 4, -3, 7.5, 2 * M_PI, 0);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            SetSource(cr, Hex(0xe6d0ff));
            cairo_fill(cr);
            break;
        default: break;
    }
    cairo_restore(cr);
}

void PanelSwatch(cairo_t* cr, double cx, double cy, double w, double h, int kind) {
    const Color t = PanelTypeColor(kind);
    cairo_save(cr);
    RoundRectPath(cr, cx - w / 2, cy - h / 2, w, h, 4);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - h / 2, 0, cy + h / 2);
    // The top colour is the tint mixed 25% toward white and the bottom is mixed 55% toward deep
    // navy. For kinds outside 0..7, the colour comes from the clamped tint.
    const Color top = Mix(t, kWhite, 0.25), bottom = Mix(t, kNavyDeep, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (kind == 6) {
        // The random-panel stage: a patchwork of panel colours.
        cairo_save(cr);
        cairo_clip_preserve(cr);
        // i % 2 picks the column and i / 2 the row, giving four quadrants in the tints of kinds 1
        // to 4.
        for (int i = 0; i < 4; ++i) {
            cairo_rectangle(cr, cx - w / 2 + (i % 2) * w / 2, cy - h / 2 + (i / 2) * h / 2, w / 2, h / 2);
            SetSource(cr, WithAlpha(PanelTypeColor(1 + i), 0.9));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    SetSource(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The motif is drawn after the restore, on top of the swatch, with its own saved state.
    PanelMotif(cr, cx, cy, h, kind);
    // Kind 7 has no motif and instead gets a question mark at 0.7 of the swatch height.
    if (kind == 7) {
        const Font q = LatinFont(h * 0.7);
        DrawText(cr, "?", q, BodyLook(), cx, cy, Align::Center);
    }
}

}  // namespace screens
