// Heads, faces and headgear. Coordinates are the head's own: x forward,
// y down, the skull a circle of radius 10.5 about the origin.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "characters_parts.h"

namespace {

// The skull radius. The head is drawn in its own space around the origin, and the offsets below
// are in those units.
constexpr double kR = 10.5;

// Smooth closed shape through points (Catmull-Rom turned into Béziers).
void Blob(cairo_t* cr, std::initializer_list<Vec> list) {
    // Copies the list so points can be read by index with wraparound. Each segment from p[i] to
    // p[i+1] gets control points a sixth of the neighbouring chord away: c1 = p1 + (p2 − p0)/6 and
    // c2 = p2 − (p3 − p1)/6. Indices run modulo n, so the last segment, i = n − 1, curves from
    // p[n−1] back to p[0] and the outline closes smoothly. The list must hold at least one point.
    std::vector<Vec> p(list);
    const size_t n = p.size();
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        const Vec p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
        const Vec c1 = p1 + (p2 - p0) * (1.0 / 6), c2 = p2 - (p3 - p1) * (1.0 / 6);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

// Hair covering the top and back of the skull. The inner points (-3, -1) and (3, -4) bring the
// hairline back above the face.
void HairCap(cairo_t* cr, const Look& look) {
    Blob(cr, {{7.5, -6}, {3, -11.5}, {-5, -11.5}, {-11.5, -4}, {-11, 5}, {-6, 6}, {-3, -1}, {3, -4}});
    Shape(cr, look, look.hair, {4, -12}, {-8, 6});
}

void Spikes(cairo_t* cr, const Look& look) {
    // The outer points alternate between peaks, reaching up to y = -19, and notches. The last four
    // points run back along the hairline above the face.
    PolyPath(cr, {{8, -5}, {6, -13}, {1, -10}, {-1, -19}, {-5, -11}, {-12, -16}, {-10.5, -8}, {-19, -7},
              {-12, -2}, {-17, 4}, {-10, 5}, {-6, 6}, {-3, -1}, {3, -3}, {7, -2}});
    Shape(cr, look, look.hair, {4, -16}, {-12, 6});
}

void Band(cairo_t* cr, const Look& look) {
    // A headband across the forehead in trim, drawn for the bandana and the mask.
    Blob(cr, {{9.5, -5}, {2, -8.5}, {-9, -6.5}, {-11.5, -1.5}, {-8, -2}, {2, -4.2}, {9.5, -1.5}});
    Shape(cr, look, look.trim, {4, -9}, {-6, -1});
}

void Eye(cairo_t* cr, const Look& look, Vec at) {
    // An ellipse of radius 2 with the 1.45 factor, outlined, plus a white catchlight offset 0.6
    // forward and 1.1 up.
    ScaledArc(cr, at.x, at.y, 1.0, 1.45, 2.0);
    OutlineAndFill(cr, look.eyes, look.outline, 1.3);
    cairo_arc(cr, at.x + 0.6, at.y - 1.1, 0.75, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
}

void Scarf(cairo_t* cr, const Look& look, Col c) {
    // Scarf tails trailing behind the head toward negative x. This is drawn only for the mask,
    // from the back layer.
    Blob(cr, {{-8, 2}, {-17, 5}, {-27, 12}, {-24, 15}, {-15, 10}, {-22, 19}, {-17, 20}, {-7, 8}});
    Shape(cr, look, c, {-12, 2}, {-20, 18});
}

}  // namespace

// Draws the headgear parts that lie at negative x, behind the skull: long hair, the ponytail, the
// back of the hood, the mask's scarf, the bandana tails and the witch hat's back hair. Kinds
// without a case, such as spiky hair or the helmet, draw nothing here.
void DrawHeadgearBack(cairo_t* cr, const Look& look, Vec head, double tilt) {
    LocalSpace hs(cr, head, tilt);
    switch (look.design->headgear) {
        case Headgear::LongHair:
            // Long hair falls to y = 33, about three skull radii below the centre.
            Blob(cr, {{-3, -11}, {-11, -6}, {-14, 8}, {-15, 24}, {-11, 33}, {-4, 30}, {-3, 16}, {0, 4}});
            Shape(cr, look, look.hair, {-4, -10}, {-14, 28});
            break;
        case Headgear::Ponytail:
            Blob(cr, {{-8, -9}, {-16, -9}, {-24, -3}, {-26, 8}, {-22, 18}, {-19, 10}, {-17, 1}, {-9, -2}});
            Shape(cr, look, look.hair, {-12, -10}, {-24, 14});
            break;
        case Headgear::Hood:
            Blob(cr, {{-4, -12}, {-13, -6}, {-15, 6}, {-12, 16}, {-2, 14}, {4, 8}});
            Shape(cr, look, Shade(look.body, 0.8), {-6, -12}, {-12, 14});
            break;
        case Headgear::Mask:
            Scarf(cr, look, look.trim);
            break;
        case Headgear::Bandana:
            PolyPath(cr, {{-9, -4}, {-19, -1}, {-21, 5}, {-15, 2}, {-18, 9}, {-11, 2}});
            Shape(cr, look, look.trim, {-10, -4}, {-18, 8});
            break;
        case Headgear::WitchHat:
            Blob(cr, {{-3, -10}, {-12, -4}, {-13, 8}, {-10, 16}, {-3, 10}});
            Shape(cr, look, look.hair, {-4, -10}, {-12, 14});
            break;
        default:
            break;
    }
}

// Draws the neck, skull, jaw, face details and eye in head space. A mask covers the face in a
// shade of the body colour and leaves a skin band around the eye. Otherwise the face is skin, with
// an ear and a mouth.
void DrawHead(cairo_t* cr, const Look& look, Vec head, double tilt) {
    LocalSpace hs(cr, head, tilt);
    const bool covered = look.design->headgear == Headgear::Mask;
    const Col skin = look.skin;
    // Neck, then skull and jaw outlined together.
    Capsule(cr, {-1, 12}, 4.2, {0, 4}, 4.2);
    Shape(cr, look, Shade(skin, 0.85), {3, 4}, {-4, 12});
    // The skull circle and jaw blob are stroked together at twice kOutline. The same path is then
    // rebuilt and filled, covering the inner half of the stroke. Because the shapes overlap, the
    // fill hides the line where they meet, leaving one outline around both. The rebuild is needed
    // because cairo_stroke consumes the path.
    cairo_arc(cr, 0, 0, kR, 0, 2 * M_PI);
    Blob(cr, {{1, 5}, {9.8, 3.5}, {8.8, 9.5}, {2, 11.5}});
    SetSource(cr, look.outline);
    cairo_set_line_width(cr, kOutline * 2);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, kR, 0, 2 * M_PI);
    Blob(cr, {{1, 5}, {9.8, 3.5}, {8.8, 9.5}, {2, 11.5}});
    FillShaded(cr, {8, -8}, {-8, 8}, covered ? Shade(look.body, 0.9) : skin);
    // Clears the path so the next shape starts on an empty one.
    cairo_new_path(cr);
    if (covered) {
        // The ninja's mask leaves a band of skin around the eyes.
        Blob(cr, {{10.5, -3.8}, {4, -4.8}, {0, -3}, {1, 2.2}, {5, 2.6}, {10.5, 2}});
        SetSource(cr, skin);
        cairo_fill(cr);
    } else {
        // Ear and mouth.
        cairo_arc(cr, -2.5, 1.5, 2.4, 0, 2 * M_PI);
        OutlineAndFill(cr, Shade(skin, 0.9), look.outline, 1.2);
        // A short mouth line at the front of the jaw.
        cairo_move_to(cr, 6.5, 7.2);
        cairo_line_to(cr, 8.8, 7.0);
        SetSource(cr, Shade(skin, 0.45));
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
    }
    // The eye is drawn in both cases, and last, so it sits on top of the mask band or the bare
    // face.
    Eye(cr, look, {5.6, -0.6});
}

// Draws headgear on top of the head, with several kinds layering helpers. The bandana puts its
// band over spiky hair. The cap and witch hat draw over HairCap. Long hair and the ponytail share
// the short-hair cap here, and their length comes from the back layer. Kinds without a case draw
// nothing.
void DrawHeadgearFront(cairo_t* cr, const Look& look, Vec head, double tilt) {
    LocalSpace hs(cr, head, tilt);
    switch (look.design->headgear) {
        case Headgear::SpikyHair:
            Spikes(cr, look);
            break;
        case Headgear::ShortHair:
        case Headgear::LongHair:
        case Headgear::Ponytail:
            HairCap(cr, look);
            break;
        case Headgear::Bandana:
            Spikes(cr, look);
            Band(cr, look);
            break;
        case Headgear::Hood: {
            Blob(cr, {{9, -9}, {2, -14.5}, {-9, -12.5}, {-14, -2}, {-12, 10}, {-4, 12}, {-2, 4}, {1, -5}, {8, -5}});
            Shape(cr, look, look.body, {2, -14}, {-10, 10});
            // A trim rim along the front edge of the hood.
            Blob(cr, {{9.5, -8.5}, {2, -13}, {-1, -9}, {2, -6}, {8.5, -5.5}});
            SetFaded(cr, look.trim, 0.9);
            cairo_fill(cr);
            break;
        }
        case Headgear::Helmet: {
            Blob(cr, {{10.5, -3}, {8, -11}, {-1, -15}, {-11, -10}, {-13, 1}, {-10, 9}, {-4, 8}, {-2, 1}, {3, -3}});
            // The helmet shell is the body colour mixed a quarter of the way toward pale steel.
            Shape(cr, look, Mix(look.body, Col{0.75, 0.77, 0.8}, 0.25), {4, -15}, {-10, 8});
            // Visor glowing in the eye colour, and a crest in the trim colour.
            RoundRectPath(cr, 1.5, -4.2, 10.5, 4.4, 1.8);
            OutlineAndFill(cr, Tint(look.eyes, 0.25), look.outline, 1.6);
            Blob(cr, {{6, -12}, {-1, -18.5}, {-9, -15}, {-3, -13}});
            Shape(cr, look, look.trim, {0, -18}, {-6, -12});
            break;
        }
        case Headgear::Cap: {
            HairCap(cr, look);
            Blob(cr, {{8, -6}, {5, -13}, {-4, -14}, {-11, -7}, {-10, -4}, {0, -6}});
            Shape(cr, look, look.body, {2, -14}, {-8, -5});
            // The brim reaches forward to x = 16.5, past the skull's front at 10.5.
            Blob(cr, {{6, -7.5}, {16.5, -6}, {16, -3.5}, {6, -4.5}});
            Shape(cr, look, look.trim, {10, -8}, {10, -3});
            break;
        }
        case Headgear::Mask: {
            Band(cr, look);
            // A small disc on the band at the forehead, in trim mixed halfway toward pale grey.
            cairo_arc(cr, 6.5, -6.8, 2.0, 0, 2 * M_PI);
            OutlineAndFill(cr, Mix(look.trim, Col{0.8, 0.8, 0.85}, 0.5), look.outline, 1.2);
            break;
        }
        case Headgear::WitchHat: {
            HairCap(cr, look);
            // The witch hat has three parts: a wide brim from x -19 to 19, a cone rising to y =
            // -36 and bending back, and a trim band at its base.
            Blob(cr, {{-19, -7}, {-4, -11}, {14, -9}, {19, -5.5}, {2, -5}, {-18, -4}});
            Shape(cr, look, look.body, {0, -11}, {0, -4});
            Blob(cr, {{8, -9}, {3, -19}, {-4, -28}, {-14, -36}, {-11, -27}, {-9, -18}, {-8, -9}});
            Shape(cr, look, look.body, {4, -24}, {-10, -10});
            Blob(cr, {{8.5, -9.5}, {7, -13}, {-8.5, -13}, {-8.5, -9.5}});
            SetSource(cr, look.trim);
            cairo_fill(cr);
            break;
        }
    }
}
