// Flourishes drawn around a fighter inside its own sprite cell: muzzle
// flashes, bolts, swooshes, auras, dust. All in cell pixels.
#pragma once

#include "characters_figure.h"

// Every effect takes cell pixels, the same space as the Joints that DrawFigure returns, so it can
// sit straight on a point such as muzzle or weaponTip.
void MuzzleFlash(cairo_t* cr, Vec at, double size, Col colour);
void EnergyBolt(cairo_t* cr, Vec at, double length, double radius, Col colour);
// Angles are in radians, and the sweep goes either way round depending on whether to is below
// from.
void Swoosh(cairo_t* cr, Vec centre, double radius, double from, double to, double width, Col colour);
void Aura(cairo_t* cr, Vec centre, double rx, double ry, Col colour, double strength);
// Only SpeedLines, Leaves and Smoke scatter their marks from a random stream, seeded by seed.
void SpeedLines(cairo_t* cr, Vec centre, double length, int count, Col colour, unsigned seed);
void Dust(cairo_t* cr, Vec at, double size, double alpha);
void HitStar(cairo_t* cr, Vec at, double size, double alpha);
void MagicCircle(cairo_t* cr, Vec centre, double rx, double ry, Col colour, double alpha, double turn);
void Bomb(cairo_t* cr, Vec at, double r, Col fuse, bool dark);
void Leaves(cairo_t* cr, Vec centre, double radius, int count, double turn, unsigned seed);
void Spiral(cairo_t* cr, Vec centre, double radius, double turn, Col colour, double alpha);
void Hexes(cairo_t* cr, Vec centre, double h, Col colour, double alpha);
void Smoke(cairo_t* cr, Vec at, double size, double alpha, unsigned seed);
void Missile(cairo_t* cr, Vec at, double angle, double length, Col body, Col trim);

