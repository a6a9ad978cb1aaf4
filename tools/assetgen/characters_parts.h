// Private to the figure: headgear and weapon painters, drawn in the figure's
// own coordinates (nominal pixels, feet at the origin, facing +x).
#pragma once

#include "characters_figure.h"

constexpr double kOutline = 2.2;  // half of the stroke width: the visible dark edge

// Draws in a part's own space: origin at `at`, x along `angle`; the
// previous space comes back when this goes out of scope.
struct LocalSpace {
    cairo_t* cr;
    LocalSpace(cairo_t* c, Vec at, double angle) : cr(c) {
        cairo_save(cr);
        cairo_translate(cr, at.x, at.y);
        cairo_rotate(cr, angle);
    }
    ~LocalSpace() { cairo_restore(cr); }
    LocalSpace(const LocalSpace&) = delete;
    LocalSpace& operator=(const LocalSpace&) = delete;
};

// A solid part of a fighter: the fighter's outline, then shading.
inline void Shape(cairo_t* cr, const Look& look, Col c, Vec lit, Vec dark, double ow = kOutline) {
    OutlinedShade(cr, look.outline, ow, c, lit, dark);
}

// Head and hair/hat pieces: the back layer goes behind the body, the front
// layer over the head. `tilt` is the head's angle.
void DrawHeadgearBack(cairo_t* cr, const Look& look, Vec head, double tilt);
void DrawHead(cairo_t* cr, const Look& look, Vec head, double tilt);
void DrawHeadgearFront(cairo_t* cr, const Look& look, Vec head, double tilt);

// Weapons. The item in hand is drawn with its grip at `grip`, its axis along
// `angle`; `secondAngle` is the back-hand blade of twin weapons.
double WeaponLength(Weapon w);
double WeaponGripGap(Weapon w);  // distance from the front hand to the back hand on two-handed grips
void DrawHeldWeapon(cairo_t* cr, const Look& look, Vec grip, double angle);
void DrawBackHandItem(cairo_t* cr, const Look& look, Vec hand, double angle, double angleFront);
void DrawBeltItems(cairo_t* cr, const Look& look, Vec hip, double lean);
void DrawShoulderPod(cairo_t* cr, const Look& look, Vec shoulder, double pitch, bool back);
void DrawArmCannon(cairo_t* cr, const Look& look, Vec elbow, Vec hand);
void DrawFist(cairo_t* cr, const Look& look, Vec hand, double angle, bool back);
Vec WeaponMuzzle(const Look& look, const Joints& j, double angle);
