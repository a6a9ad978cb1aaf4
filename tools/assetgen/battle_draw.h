// Small drawing helpers shared by the battle and effect pictures.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assetgen.h"
#include "draw_common.h"

namespace bd {

constexpr double kPi = 3.14159265358979323846;

using Col = Rgba;  // the house colours are opaque; most calls pass the alpha separately

// House colours.
constexpr Col kGold = {0.949, 0.757, 0.306};     // #f2c14e
constexpr Col kCyan = {0.220, 0.839, 0.910};     // #38d6e8
constexpr Col kP1 = {0.910, 0.255, 0.235};       // #e8413c
constexpr Col kP2 = {0.235, 0.478, 0.910};       // #3c7ae8
constexpr Col kNight = {0.043, 0.055, 0.141};    // #0b0e24
constexpr Col kIndigo = {0.110, 0.141, 0.322};   // #1c2452
constexpr Col kWhite = {1.0, 1.0, 1.0};
constexpr Col kBlack = {0.0, 0.0, 0.0};

Col Lighter(Col c, double t);  // toward white
Col Darker(Col c, double t);   // toward black

// Smooth value noise, periodic with the given period (in lattice cells).
double Noise2(double x, double y, int periodX, int periodY, std::uint32_t seed);

// Dark translucent plate with a 2 px outline and a soft inner glow.
void Plate(cairo_t* cr, double x, double y, double w, double h, double corner, Col line,
           double fillAlpha = 0.75);

// Radial glow: colour c with alpha a at the centre, fading to nothing at r.
void Glow(cairo_t* cr, double cx, double cy, double r, Col c, double a);
// The same squeezed to an ellipse.
void GlowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Col c, double a);

// Stroke the current path several times, wide and faint to thin and bright.
void GlowStroke(cairo_t* cr, Col c, double width, double alpha);

// Text, pango-rendered: outline then vertical gradient fill, positioned by
// its ink box. align: 0 left, 0.5 centre, 1 right of x; y is the ink top.
struct TextStyle {
    std::string font = "Noto Sans CJK JP Black 24";
    Col top = kWhite, bottom = {0.85, 0.88, 0.95};
    Col outline = {0.02, 0.03, 0.10};
    double outlineWidth = 3.0;
    double glowAlpha = 0.0;  // optional soft glow behind the text
    Col glow = kCyan;
};
void Text(cairo_t* cr, const std::string& text, double x, double y, double align,
          const TextStyle& style);
// Ink size of the text in that style.
void TextSize(cairo_t* cr, const std::string& text, const TextStyle& style, double* w, double* h);
// Draws the text so its ink box is centred at (cx, cy).
void TextCentred(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);

// A round metal stud of radius r lit from the upper left; its shading runs
// from `light` at the glint out to `dark` at `reach` from the centre.
void Stud(cairo_t* cr, double x, double y, double r, double reach, Col light, Col dark);

// A jagged star burst path (spikes alternate between rIn and rOut).
void StarPath(cairo_t* cr, double cx, double cy, int spikes, double rIn, double rOut, double rot,
              Rng* jitter = nullptr);

// Paints a per-pixel picture of w x h at (x, y): shade(px, py, rgba) gives
// straight (not premultiplied) colour and alpha, each 0..1.
void PaintPixels(cairo_t* cr, double x, double y, int w, int h,
                 const std::function<void(int px, int py, double* rgba)>& shade);

double Clamp01(double v);
double Ease(double t);  // smoothstep 0..1

}  // namespace bd

// Pictures added by the private battle files.
void AddStagePictures(std::vector<PictureJob>& jobs);
void AddHudPictures(std::vector<PictureJob>& jobs);
void AddPanelPictures(std::vector<PictureJob>& jobs);
void AddWeaponEffectPictures(std::vector<PictureJob>& jobs);
void AddMagicEffectPictures(std::vector<PictureJob>& jobs);
void AddBossEffectPictures(std::vector<PictureJob>& jobs);
