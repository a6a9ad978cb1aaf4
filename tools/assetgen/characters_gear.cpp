// Weapons, fists and the things fighters carry. A held weapon is drawn in
// its own space: x along the weapon from the grip, y across it.
#include <cmath>
#include <initializer_list>

#include "characters_parts.h"

namespace {

// Fixed colours for bare metal and wood. The rest of each weapon takes its colours from the
// fighter's Look, so steel looks the same in every palette.
const Col kSteel = {0.78, 0.82, 0.88, 1};
const Col kDarkMetal = {0.22, 0.23, 0.27, 1};
const Col kWood = {0.45, 0.30, 0.18, 1};

// Builds a round-ended rod along the weapon's x axis from `from` to `to` with radius r. It then
// passes Shape two points straight across the rod, (0, -r) and (0, r), together with the colour c.
void Shaft(cairo_t* cr, const Look& look, double from, double to, double r, Col c) {
    Capsule(cr, {from, 0}, r, {to, 0}, r);
    Shape(cr, look, c, {0, -r}, {0, r});
}

// A shine line along a blade edge.
void Shine(cairo_t* cr, Vec a, Vec b, double alpha) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

// Laid out from the grip at x = 0: a handle from -13 to 4, a blade from x = 6 to its point at x =
// 80, a cross guard spanning x 2..8 and y -11..11, and a round pommel at -14. The point at 80 is
// the reach WeaponLength reports for this weapon.
void Greatsword(cairo_t* cr, const Look& look) {
    Shaft(cr, look, -13, 4, 2.6, Shade(look.trim, 0.5));
    // The blade is 19 wide at its base and narrows to 13 at x = 70 before the point. The Shape
    // points at x = 40 run across it.
    PolyPath(cr, {{6, -9.5}, {6, 9.5}, {70, 6.5}, {80, 0}, {70, -6.5}});
    Shape(cr, look, kSteel, {40, -8}, {40, 8});
    Shine(cr, {10, -3.5}, {68, -2.5}, 0.8);
    RoundRectPath(cr, 2, -11, 6, 22, 2);
    Shape(cr, look, look.trim, {4, -11}, {4, 11});
    cairo_arc(cr, -14, 0, 3.2, 0, 2 * M_PI);
    Shape(cr, look, look.trim, {-14, -3}, {-14, 3});
}

// A long shaft from -42 to 52 with node rings, a leaf tip ending at x = 66 (WeaponLength's value)
// and a trim ribbon tied just below the tip.
void BambooSpear(cairo_t* cr, const Look& look) {
    const Col bamboo = {0.55, 0.75, 0.30, 1};
    Shaft(cr, look, -42, 52, 2.8, bamboo);
    // Node rings are placed every 15 units from -34: x = -34, -19, -4, 11, 26 and 41. The next
    // value, 56, fails x < 50, so there are six rings. Each is a short cross stroke as tall as the
    // shaft.
    for (double x = -34; x < 50; x += 15) {
        cairo_move_to(cr, x, -2.8);
        cairo_line_to(cr, x, 2.8);
        SetSource(cr, Shade(bamboo, 0.5));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    // The head starts at the shaft end, x = 50, and points at x = 66.
    PolyPath(cr, {{50, -3}, {66, 0.5}, {50, 3}});
    Shape(cr, look, Tint(bamboo, 0.3), {58, -3}, {58, 3});
    // A ribbon in the trim colour below the tip.
    PolyPath(cr, {{46, -3}, {42, -11}, {38, -9}, {42, -3}});
    Shape(cr, look, look.trim, {42, -10}, {42, -3}, 1.5);
}

// The stock sits behind x = -2, with wood mixed 30% toward the body colour. Next come the receiver
// from -4 to 32, a barrel capsule from 30 to 66 on the line y = -1, a scope above, an eye-coloured
// lens and a magazine below. The barrel's end at 66 on y = -1 is why WeaponMuzzle puts the rifle
// muzzle 68 along and 1 across from the hand.
void Rifle(cairo_t* cr, const Look& look) {
    PolyPath(cr, {{-22, 1}, {-22, 8}, {-14, 6}, {-2, 4}, {-2, -2}, {-16, -2}});
    Shape(cr, look, Mix(kWood, look.body, 0.3), {-12, -2}, {-12, 8});
    RoundRectPath(cr, -4, -4.5, 36, 8, 2);
    Shape(cr, look, kDarkMetal, {12, -4}, {12, 4});
    Capsule(cr, {30, -1}, 2.0, {66, -1}, 1.8);
    Shape(cr, look, kDarkMetal, {40, -3}, {40, 1});
    // The scope body lies on the -y side over x 4..22, with the lens circle at its front end, x =
    // 22.
    RoundRectPath(cr, 4, -10.5, 18, 5, 2);
    Shape(cr, look, look.trim, {12, -10}, {12, -5}, 1.6);
    cairo_arc(cr, 22, -8, 2.2, 0, 2 * M_PI);
    SetSource(cr, look.eyes);
    cairo_fill(cr);
    // The magazine slants down and back from under the receiver.
    PolyPath(cr, {{6, 3}, {10, 3}, {8, 10}, {4, 10}});
    Shape(cr, look, kDarkMetal, {6, 3}, {8, 10}, 1.5);
}

// A staff with a water ring at its head. The shaft runs to 60, and the ring of radius 9 is centred
// at x = 70. That 70 is both WeaponLength's value and the WaveStaff muzzle distance.
void WaveStaff(cairo_t* cr, const Look& look) {
    Shaft(cr, look, -32, 60, 2.4, Tint(look.trim, 0.1));
    const Col water = {0.35, 0.85, 1.0, 1};
    Glow(cr, {70, 0}, 18, water, 0.55);
    // The ring is stroked twice on the same circle. The first pass uses the outline colour at 2 ×
    // kOutline wider; the second uses water at 4.6. This leaves a border of kOutline on each side.
    // The circle is rebuilt because cairo_stroke consumes the path.
    cairo_arc(cr, 70, 0, 9, 0, 2 * M_PI);
    cairo_set_line_width(cr, 4.6 + kOutline * 2);
    SetSource(cr, look.outline);
    cairo_stroke(cr);
    cairo_arc(cr, 70, 0, 9, 0, 2 * M_PI);
    cairo_set_line_width(cr, 4.6);
    SetSource(cr, water);
    cairo_stroke(cr);
    // A short white arc from -2.4 to -1.2 radians on the ring's -y side serves as a highlight.
    cairo_arc(cr, 70, 0, 9, -2.4, -1.2);
    cairo_set_line_width(cr, 1.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_stroke(cr);
    // A small gem in the body colour sits at the ring's centre.
    cairo_arc(cr, 70, 0, 3.2, 0, 2 * M_PI);
    Shape(cr, look, look.body, {68, -3}, {72, 3}, 1.4);
}

// The scale shrinks everything drawn after it by 0.88. The blade's outer point at x = 76 therefore
// lands at 76 × 0.88 ≈ 67, the reach WeaponLength reports. The scale stays in effect for the rest
// of this weapon's drawing.
void Scythe(cairo_t* cr, const Look& look) {
    cairo_scale(cr, 0.88, 0.88);
    Shaft(cr, look, -34, 74, 2.5, Shade(kWood, 0.6));
    // The crescent blade hangs off the shaft end on the +y side. Its outer curve runs from (76, 2)
    // to the point at (46, 48), and its inner curve returns to (66, 2).
    cairo_move_to(cr, 76, 2);
    cairo_curve_to(cr, 78, 18, 68, 36, 46, 48);
    cairo_curve_to(cr, 60, 34, 66, 20, 66, 2);
    cairo_close_path(cr);
    Shape(cr, look, kSteel, {74, 10}, {64, 10});
    // A trim edge line follows just inside the outer curve of the blade.
    cairo_move_to(cr, 75, 6);
    cairo_curve_to(cr, 76, 20, 68, 34, 48, 46);
    SetFaded(cr, look.trim, 0.9);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    RoundRectPath(cr, 64, -4.5, 14, 9, 2.5);
    Shape(cr, look, look.trim, {70, -4}, {70, 4}, 1.6);
}

// Scaled by 0.85, so the spear point at x = 94 ends at about 80, WeaponLength's value for the
// halberd.
void Halberd(cairo_t* cr, const Look& look) {
    cairo_scale(cr, 0.85, 0.85);
    Shaft(cr, look, -36, 74, 2.5, Shade(kWood, 0.8));
    // The spear point runs from the shaft end at 74 out to 94.
    PolyPath(cr, {{74, -3}, {94, 0}, {74, 3}});
    Shape(cr, look, kSteel, {84, -3}, {84, 3});
    // The axe blade lies on the +y side, with its cutting edge along y = 24 from x 52 to 76.
    cairo_move_to(cr, 58, 2);
    cairo_curve_to(cr, 56, 12, 58, 20, 52, 24);
    cairo_line_to(cr, 76, 24);
    cairo_curve_to(cr, 72, 16, 72, 8, 72, 2);
    cairo_close_path(cr);
    Shape(cr, look, kSteel, {64, 4}, {64, 24});
    // A back spike on the -y side, opposite the axe blade.
    PolyPath(cr, {{62, -2}, {66, -13}, {70, -2}});
    Shape(cr, look, kSteel, {66, -12}, {66, -2}, 1.6);
    RoundRectPath(cr, 56, -4, 18, 8, 2);
    Shape(cr, look, look.trim, {64, -4}, {64, 4}, 1.6);
}

// A single-edged blade of the given length that curves toward -y, ending at its tip (length, -10).
// The top edge starts at (4, -2.5) and the belly returns to (4, 3). Control points sit at 0.4 and
// 0.8 of the length: for the katana's 44 they are x = 17.6 and 35.2. The guard colour is a
// parameter so the back-hand twin blade can pass a darker one.
void CurvedBlade(cairo_t* cr, const Look& look, double length, Col guard) {
    Shaft(cr, look, -9, 3, 2.2, Shade(look.trim, 0.45));
    cairo_move_to(cr, 4, -2.5);
    cairo_curve_to(cr, length * 0.4, -4, length * 0.8, -6, length, -10);
    cairo_curve_to(cr, length * 0.8, -1, length * 0.4, 3, 4, 3);
    cairo_close_path(cr);
    Shape(cr, look, kSteel, {length / 2, -6}, {length / 2, 3});
    Shine(cr, {7, -1.5}, {length * 0.8, -5}, 0.75);
    RoundRectPath(cr, 1.5, -5, 4, 10, 1.5);
    Shape(cr, look, guard, {3, -5}, {3, 5}, 1.5);
}

// A glowing sphere held ahead of the hand at (16, -4). WeaponMuzzle uses the same 16 along and -4
// across, so shots start from the sphere.
void Orb(cairo_t* cr, const Look& look) {
    const Vec c = {16, -4};
    Glow(cr, c, 20, look.eyes, 0.6);
    cairo_arc(cr, c.x, c.y, 7.5, 0, 2 * M_PI);
    Shape(cr, look, Tint(look.eyes, 0.35), {c.x + 4, c.y - 5}, {c.x - 4, c.y + 5}, 1.8);
    // A white highlight placed up and forward of the sphere's centre.
    cairo_arc(cr, c.x + 2, c.y - 2.5, 2.2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    // An orbiting ring of radius 12.5 around the sphere, squashed by the 0.35 factor and stroked
    // in faded trim.
    ScaledArc(cr, c.x, c.y, 1.0, 0.35, 12.5);
    SetFaded(cr, look.trim, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// An energy blade: a glow centred at x = 28 and a seven-point outline from the grip to the point
// at x = 54 (WeaponLength's value). White circuit lines follow: a spine along y = 0 and two
// forward-pointing chevrons at x 22 and 40, all stroked in one call.
void MorphBlade(cairo_t* cr, const Look& look) {
    Glow(cr, {28, 0}, 26, look.trim, 0.35);
    PolyPath(cr, {{-2, -5}, {14, -7}, {40, -4}, {54, 0}, {40, 5}, {16, 7}, {-2, 5}});
    Shape(cr, look, Tint(look.trim, 0.15), {28, -6}, {28, 6});
    cairo_move_to(cr, 2, 0);
    cairo_line_to(cr, 50, 0);
    cairo_move_to(cr, 16, -6);
    cairo_line_to(cr, 22, 0);
    cairo_line_to(cr, 16, 6);
    cairo_move_to(cr, 34, -4.5);
    cairo_line_to(cr, 40, 0);
    cairo_line_to(cr, 34, 4.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The book has two states. Open shows a glowing spread of pages with a spine line, then returns
// early so the closed cover is not drawn over it. Closed is a 14 × 19 cover with an eye-coloured
// gem.
void Grimoire(cairo_t* cr, const Look& look, bool open) {
    if (open) {
        Glow(cr, {2, -8}, 22, look.eyes, 0.55);
        PolyPath(cr, {{-12, -4}, {0, 0}, {12, -4}, {12, 8}, {0, 12}, {-12, 8}});
        Shape(cr, look, {0.95, 0.92, 0.82, 1}, {0, -4}, {0, 12}, 1.8);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, 12);
        SetSource(cr, look.outline);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        return;
    }
    RoundRectPath(cr, -7, -10, 14, 19, 2);
    Shape(cr, look, Shade(look.trim, 0.75), {-7, -10}, {7, 9}, 1.8);
    cairo_arc(cr, 0, -0.5, 3.2, 0, 2 * M_PI);
    SetSource(cr, look.eyes);
    cairo_fill(cr);
}

}  // namespace

// Reach from the grip to the far end of each weapon as drawn, matching the tip coordinates of the
// drawers above. This includes the scythe and halberd after their 0.88 and 0.85 scales. Every kind
// without a case, such as the orb, gets 14.
double WeaponLength(Weapon w) {
    switch (w) {
        case Weapon::Greatsword: return 80;
        case Weapon::BambooSpear: return 66;
        case Weapon::Rifle: return 66;
        case Weapon::WaveStaff: return 70;
        case Weapon::Scythe: return 67;
        case Weapon::Halberd: return 80;
        case Weapon::Katana: return 44;
        case Weapon::TwinBlades: return 40;
        case Weapon::Morph: return 54;
        default: return 14;
    }
}

// A second per-weapon distance: 9 for the greatsword, 14 for the rifle, 22 shared by the scythe,
// halberd and bamboo spear, 18 for the wave staff, and 10 for every other kind.
double WeaponGripGap(Weapon w) {
    switch (w) {
        case Weapon::Greatsword: return 9;
        case Weapon::Rifle: return 14;
        case Weapon::Scythe:
        case Weapon::Halberd:
        case Weapon::BambooSpear: return 22;
        case Weapon::WaveStaff: return 18;
        default: return 10;
    }
}

// Sets up the weapon space at the grip, rotated by angle, and draws the fighter's weapon in it.
// Katana and TwinBlades share CurvedBlade at lengths 44 and 40. Kinds without a case, such as the
// grimoire, gauntlets, arm cannon and missile pods, draw nothing here; other functions in this
// file draw them.
void DrawHeldWeapon(cairo_t* cr, const Look& look, Vec grip, double angle) {
    LocalSpace ws(cr, grip, angle);
    switch (look.design->weapon) {
        case Weapon::Greatsword: Greatsword(cr, look); break;
        case Weapon::BambooSpear: BambooSpear(cr, look); break;
        case Weapon::Rifle: Rifle(cr, look); break;
        case Weapon::WaveStaff: WaveStaff(cr, look); break;
        case Weapon::Scythe: Scythe(cr, look); break;
        case Weapon::Halberd: Halberd(cr, look); break;
        case Weapon::Katana: CurvedBlade(cr, look, 44, look.trim); break;
        case Weapon::TwinBlades: CurvedBlade(cr, look, 40, look.trim); break;
        case Weapon::Orb: Orb(cr, look); break;
        case Weapon::Morph: MorphBlade(cr, look); break;
        default: break;
    }
}

// Draws what the back hand holds, for only two kinds. TwinBlades gets the second blade, its guard
// shaded to 0.8. Grimoire gets the book. Any other weapon draws nothing.
void DrawBackHandItem(cairo_t* cr, const Look& look, Vec hand, double angle, double angleFront) {
    if (look.design->weapon == Weapon::TwinBlades) {
        LocalSpace ws(cr, hand, angle);
        CurvedBlade(cr, look, 40, Shade(look.trim, 0.8));
    } else if (look.design->weapon == Weapon::Grimoire) {
        // The book opens when the front hand is raised to cast.
        LocalSpace ws(cr, hand + Vec{3, -4}, angle * 0.3);
        // The book sits 3 forward and 4 up from the hand and turns only 30% as far as the arm. An
        // angleFront below -0.5 opens it: at -1.5 it is open, at 0 it is closed.
        Grimoire(cr, look, angleFront < -0.5);
    }
}

void DrawBeltItems(cairo_t* cr, const Look& look, Vec hip, double lean) {
    // A point behind the hip: 9 × cos(lean) back and 2 down. At lean 0 it is 9 behind; at lean 0.4
    // it is about 8.3 behind.
    const Vec back = hip + Vec{-std::cos(lean) * 9, 2};
    if (look.design->weapon == Weapon::Greatsword) {
        // Two dark round items hang on the belt, the second 5 along and 3 down from the first.
        // Each has a short trim stroke from its upper right.
        for (int i = 0; i < 2; ++i) {
            const Vec c = back + Vec{i * 5.0, i * 3.0};
            cairo_arc(cr, c.x, c.y, 4.3, 0, 2 * M_PI);
            Shape(cr, look, {0.2, 0.2, 0.24, 1}, c + Vec{-2, -3}, c + Vec{2, 3}, 1.5);
            cairo_move_to(cr, c.x + 2, c.y - 3.5);
            cairo_line_to(cr, c.x + 4, c.y - 6.5);
            SetSource(cr, look.trim);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
    } else if (look.design->weapon == Weapon::Katana) {
        // Save and restore wrap the translate so the star at the hip does not shift anything drawn
        // later.
        cairo_save(cr);
        cairo_translate(cr, back.x, back.y);
        // An eight-point star, with tips 5 out on the axes and 1.5 out on the diagonals.
        PolyPath(cr, {{0, -5}, {1.5, -1.5}, {5, 0}, {1.5, 1.5}, {0, 5}, {-1.5, 1.5}, {-5, 0}, {-1.5, -1.5}});
        Shape(cr, look, kSteel, {0, -5}, {0, 5}, 1.3);
        cairo_restore(cr);
    } else if (look.design->weapon == Weapon::Rifle) {
        // An 8 × 8 pouch starting 3 behind and 4 above the belt point.
        RoundRectPath(cr, back.x - 3, back.y - 4, 8, 8, 2);
        Shape(cr, look, Shade(look.trim, 0.7), back, back + Vec{4, 6}, 1.5);
    }
}

void DrawShoulderPod(cairo_t* cr, const Look& look, Vec shoulder, double pitch, bool back) {
    // A back pod is shaded to 0.75, darker than the front one at full brightness.
    const double dim = back ? 0.75 : 1.0;
    LocalSpace ws(cr, shoulder, pitch);
    // The casing is 30 long, from x = -16 to 14. A body-coloured side plate sits near its rear,
    // and two launch holes sit at the front end, x = 14, y = -3 and 3.
    RoundRectPath(cr, -16, -7, 30, 13, 3);
    Shape(cr, look, Shade(look.trim, dim), {0, -7}, {0, 6});
    RoundRectPath(cr, -12, -8.5, 9, 16, 2);
    Shape(cr, look, Shade(look.body, dim), {-8, -8}, {-8, 8}, 1.6);
    for (int i = 0; i < 2; ++i) {
        const double y = -3 + i * 6;
        ScaledArc(cr, 14, y, 0.55, 1, 2.6);
        SetSource(cr, Col{0.1, 0.08, 0.1, 1});
        cairo_fill(cr);
    }
}

void DrawArmCannon(cairo_t* cr, const Look& look, Vec elbow, Vec hand) {
    // The cannon lies along the forearm, in a space rotated to the elbow-to-hand direction, and
    // runs 18 past the hand. Example: elbow (0, 0) and hand (12, 16) give a distance of 20 and len
    // 38. The bands then fall at 9.5 and about 23.6, and the bore at 42.
    const double a = std::atan2(hand.y - elbow.y, hand.x - elbow.x);
    const double len = std::hypot(hand.x - elbow.x, hand.y - elbow.y) + 18;
    LocalSpace ws(cr, elbow, a);
    // The radius scales with thickness: 7.5 at look.thick 1, tapering to 95% at the muzzle end.
    const double r = 7.5 * look.thick;
    Capsule(cr, {-2, 0}, r, {len, 0}, r * 0.95);
    Shape(cr, look, Mix(kDarkMetal, look.trim, 0.5), {len / 2, -r}, {len / 2, r});
    for (double x : {len * 0.25, len * 0.62}) {
        RoundRectPath(cr, x - 2.5, -r - 1.5, 5, 2 * r + 3, 1.5);
        Shape(cr, look, look.body, {x, -r}, {x, r}, 1.6);
    }
    // The muzzle collar is 8 long and centred on len. The dark bore sits at len + 4, which is 22
    // past the hand, the same 22 that WeaponMuzzle adds for the arm cannon.
    RoundRectPath(cr, len - 4, -r - 2, 8, 2 * r + 4, 2);
    Shape(cr, look, look.trim, {len, -r}, {len, r}, 1.8);
    ScaledArc(cr, len + 4, 0, 0.4, 1, r * 0.6);
    SetSource(cr, Col{0.08, 0.06, 0.06, 1});
    cairo_fill(cr);
}

void DrawFist(cairo_t* cr, const Look& look, Vec hand, double angle, bool back) {
    // A back fist is shaded to 0.72.
    const double dim = back ? 0.72 : 1.0;
    if (look.design->weapon == Weapon::Gauntlets) {
        LocalSpace ws(cr, hand, angle);
        // Gauntlet size follows thickness: r = 8 when look.thick is 1.3.
        const double r = 8.0 * look.thick / 1.3;
        // First a cuff behind the hand, then a rounded block 2r + 1 long. Then three knuckle lines
        // at -0.55r, 0 and +0.55r, stroked in one call.
        Capsule(cr, {-7, 0}, r * 0.72, {-1, 0}, r * 0.8);
        Shape(cr, look, Shade(look.body, dim), {-4, -r}, {-4, r});
        RoundRectPath(cr, -2, -r, 2 * r + 1, 2 * r, r * 0.55);
        Shape(cr, look, Shade(look.trim, dim), {r, -r}, {r, r});
        for (int i = 0; i < 3; ++i) {
            const double y = -r * 0.55 + i * r * 0.55;
            cairo_move_to(cr, r * 1.2, y);
            cairo_line_to(cr, r * 2 - 1.5, y);
        }
        SetFaded(cr, Shade(look.outline, 1.0), 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        return;
    }
    // Without gauntlets the fist is a plain glove circle of radius 3.7 × thick, in trim mixed 35%
    // toward the outline colour.
    const Col glove = Shade(Mix(look.trim, look.outline, 0.35), dim);
    cairo_arc(cr, hand.x, hand.y, 3.7 * look.thick, 0, 2 * M_PI);
    Shape(cr, look, glove, hand + Vec{-2, -3}, hand + Vec{2, 3}, 1.8);
}

// Returns the point where shots and effects start for the front hand at weapon angle `angle`. The
// offsets mirror the weapon drawings: the rifle's 68 along and 1 toward -y follows its barrel, the
// staff's 70 is its ring centre, and the orb's 16 and -4 are its sphere centre. Kinds without a
// case, such as the scythe and katana, get a point 6 ahead of the hand.
Vec WeaponMuzzle(const Look& look, const Joints& j, double angle) {
    switch (look.design->weapon) {
        case Weapon::Rifle: return j.handF + Dir(angle) * 68 + Dir(angle + M_PI / 2) * -1;
        case Weapon::ArmCannon: {
            const Vec d = j.handF - j.elbowF;
            // The 1e-6 floor keeps the division finite when hand and elbow coincide. In that case
            // d is zero and the muzzle falls on the hand.
            const double len = std::hypot(d.x, d.y);
            return j.handF + d * (22.0 / std::max(1e-6, len));
        }
        case Weapon::WaveStaff: return j.handF + Dir(angle) * 70;
        case Weapon::Orb: return j.handF + Dir(angle) * 16 + Dir(angle + M_PI / 2) * -4;
        // Missile pods fire from the front shoulder, not from the hand.
        case Weapon::MissilePods: return j.shoulderF + Dir(angle) * 16 + Vec{0, -3};
        case Weapon::Halberd:
        // These two weapons read their tip from the joints instead of using a fixed length.
        case Weapon::BambooSpear: return j.weaponTip;
        default: return j.handF + Vec{6, 0};
    }
}
