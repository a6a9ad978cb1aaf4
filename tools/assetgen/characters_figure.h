// The procedural fighter: a jointed figure posed by a few targets (hip,
// hands, feet, weapon angle) and drawn as outlined, shaded shapes. The sprite
// sheets, the clone, the portraits and the name plates all draw fighters
// through this one routine so that every picture of a fighter agrees.
#pragma once

#include <cairo.h>

#include "character_design.h"
#include "draw_common.h"

using Col = Rgba;

Col ToCol(Rgb c, double a = 1.0);
Col Shade(Col c, double k);          // k < 1 darker
Col Tint(Col c, double k);           // mix toward white by k
void SetFaded(cairo_t* cr, Col c, double fade);  // c with its alpha scaled by fade

Vec Dir(double angle);  // unit vector; 0 = forward (+x), -pi/2 = up

// Colours and proportions of one fighter in one dye.
struct Look {
    const CharacterDesign* design = nullptr;
    Col body, trim, skin, hair, eyes, pants, boots, outline;
    bool armouredArms = false;  // forearms in cloth/armour rather than bare skin
    double thick = 1.0;         // limb and torso thickness factor
    double height = 1.0;        // overall size factor
    double chest = 24;          // torso depth at the shoulders
    double waist = 18;          // torso depth at the hips
};

Look MakeLook(const CharacterDesign& design, int dye);  // dye 1 or 2

// A pose, in pixels of a nominal fighter standing with its feet at (0, 0),
// facing +x (y grows downward). Every value interpolates linearly.
struct Pose {
    double hipX = 0, hipY = -47;
    double lean = 0.06;          // torso tilt, radians, + = forward
    double head = 0.0;           // head tilt on top of the torso
    double hfX = 10, hfY = 30;   // front hand, relative to the front shoulder
    double hbX = -6, hbY = 32;   // back hand, relative to the back shoulder
    double ffX = 8, ffY = 0;     // front ankle
    double fbX = -10, fbY = 0;   // back ankle
    double weapon = -1.0;        // weapon direction (radians)
    double weapon2 = 1.2;        // back-hand item direction (second blade, book)
    double twoHand = 0;          // > 0.5: the back hand also grips the weapon
    double weaponBack = 0;       // > 0.5: the weapon sits in the back hand
    double rot = 0;              // whole-body rotation about the hip (knock-out)
    double alpha = 1;            // overall opacity (warps)
    double offX = 0, offY = 0;   // whole-body offset
    double stretch = 1;          // horizontal squash of the whole figure
};

Pose Lerp(const Pose& a, const Pose& b, double t);

// Points of the posed figure, in cell pixels, for the effects.
struct Joints {
    Vec hip, neck, headC;
    Vec shoulderF, shoulderB, elbowF, elbowB, handF, handB;
    Vec kneeF, kneeB, footF, footB;
    Vec weaponGrip, weaponTip;  // along the weapon's axis
    Vec muzzle;                 // where a shot leaves (gun muzzle, palm, orb)
};

// Works out the joint positions without drawing.
Joints Solve(const Look& look, const Pose& pose, Vec anchor, double scale);

// Draws the fighter with its feet at anchor (cell pixels); scale 1 is the
// battle size. Returns the solved joints.
Joints DrawFigure(cairo_t* cr, const Look& look, const Pose& pose, Vec anchor, double scale);

// Drawing helpers shared by the character files.
void Capsule(cairo_t* cr, Vec a, double ra, Vec b, double rb);
void Glow(cairo_t* cr, Vec c, double radius, Col colour, double strength);
void FillShaded(cairo_t* cr, Vec from, Vec to, Col c);  // fills the current path, lit from `from`
void OutlineAndFill(cairo_t* cr, Col fill, Col outline, double outlineWidth);  // current path
// Strokes the current path `edge` wide on each side of it, then shades the
// inside lit from `lit`, and clears the path: the look of every solid part.
void OutlinedShade(cairo_t* cr, Col edgeColour, double edge, Col fill, Vec lit, Vec dark);
