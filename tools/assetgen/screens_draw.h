// Drawing helpers shared by the pictures of the screens outside battle
// (title, selection, results, arcade, how-to-play, opening logo), so those
// screens share one look: dark plates with gold or cyan rims, outlined text.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "assetgen.h"
#include "draw_common.h"

namespace screens {

using Color = Rgba;

// 0xRRGGBB with an opacity.
Color Hex(std::uint32_t rgb, double alpha = 1.0);

inline const Color kGold = Hex(0xf2c14e);
inline const Color kCyan = Hex(0x38d6e8);
inline const Color kP1 = Hex(0xe8413c);
inline const Color kP2 = Hex(0x3c7ae8);
inline const Color kNavyDeep = Hex(0x0b0e24);
inline const Color kNavy = Hex(0x1c2452);
inline const Color kInk = Hex(0x05060f);  // text outlines
inline const Color kWhite = Hex(0xffffff);
inline const Color kPaleGold = Hex(0xfff2c4);

// A chamfered path whose corner cut is clamped to half the shorter side.
void ClampedChamferPath(cairo_t* cr, double x, double y, double w, double h, double c);

// A dark translucent plate with a soft inner glow and a 2 px rim.
struct PlateLook {
    Color rim = kGold;
    double fillAlpha = 0.78;
    double chamfer = 10;  // corner cut; 0 for rounded corners of radius `radius`
    double radius = 8;
    double rimWidth = 2;
    Color fillTop = Hex(0x1c2452);
    Color fillBottom = Hex(0x0b0e24);
};
void Plate(cairo_t* cr, double x, double y, double w, double h, const PlateLook& look);

// A slanted beam over a picture h high: its foot runs from x to x + width
// along the bottom edge, its head is the same shifted by `lean` along the top.
void BeamPath(cairo_t* cr, double x, double lean, double width, double h);

// Radial glow that fades to nothing at `radius`.
void Glow(cairo_t* cr, double cx, double cy, double radius, Color c);
// Horizontal bar of light, brightest in the middle.
void LightBar(cairo_t* cr, double x, double y, double w, double h, Color c);

// Text.
enum class Align { Left, Center, Right };
struct Font {
    std::string family = "Noto Sans CJK JP";
    bool bold = true;
    double px = 20;
    double spacing = 0;  // extra letter spacing in pixels
};
struct TextLook {
    Color top = kWhite, bottom = kWhite;  // vertical gradient of the fill
    Color outline = kInk;
    double outlineWidth = 2;  // stroke width outside the glyphs
    Color glow = Hex(0, 0);   // soft halo, off when transparent
    double glowWidth = 0;
    double shine = 0;  // opacity of a glassy highlight over the upper half
};
// The face for Latin words (RESULT, WARNING, key names): DejaVu Sans bold.
Font LatinFont(double px, double spacing = 0);

TextLook HeadingLook();           // light gold gradient, dark outline
TextLook BodyLook();              // white with a thin dark outline
TextLook AccentLook(Color tint);  // white into a tint

struct TextBox {
    double x, y, w, h;  // ink rectangle
};
TextBox MeasureText(cairo_t* cr, const std::string& text, const Font& font);
// `font` made smaller, if needed, so that `text` is at most maxW wide.
Font FitFont(cairo_t* cr, const std::string& text, Font font, double maxW);
// Draws one line with its ink box centred vertically on `cy`; `x` is the left
// edge, the centre or the right edge by `align`. Returns the ink box drawn.
TextBox DrawText(cairo_t* cr, const std::string& text, const Font& font, const TextLook& look, double x,
                 double cy, Align align = Align::Center);
// Several lines, `lineStep` pixels apart, the first centred on `cy`.
void DrawLines(cairo_t* cr, const std::vector<std::string>& lines, const Font& font, const TextLook& look, double x,
               double cy, double lineStep, Align align = Align::Left);

// Scenery.
void Backdrop(cairo_t* cr, int w, int h, std::uint32_t seed);  // night gradient, grid, stars
void ArenaFloor(cairo_t* cr, double horizonY, double w, double h, Color tint);
// The 3 x 6 panel field seen from the front in perspective: near edge at
// nearY (width nearW), far edge at farY (width farW), centred on cx.
void PerspectiveField(cairo_t* cr, double cx, double farY, double farW, double nearY, double nearW, double alpha);
// A flat field diagram: `cell` pixels per panel, top-left at (x, y).
void FlatField(cairo_t* cr, double x, double y, double cellW, double cellH);
// Simple fighter silhouette standing with feet at (x, y), facing right or left.
void FighterSilhouette(cairo_t* cr, double x, double y, double height, Color tint, bool faceRight);

// Pictograms.
enum class PadButton { Triangle, Circle, Cross, Square };
Color PadButtonColor(PadButton b);
void PadButtonGlyph(cairo_t* cr, double cx, double cy, double r, PadButton b);
void KeyboardIcon(cairo_t* cr, double cx, double cy);  // about 48 x 26
void PadIcon(cairo_t* cr, double cx, double cy);       // about 52 x 26
// A key cap `h` tall with its left edge at x; returns its width.
double KeyCap(cairo_t* cr, double x, double cy, const std::string& label, double h);
// Panel types 0..5 (normal, fire, water, iron, light, dark), 6 the patchwork
// of the random-panel stage, 7 the random stage.
Color PanelTypeColor(int kind);
void PanelSwatch(cairo_t* cr, double cx, double cy, double w, double h, int kind);

// The game's logo, centred on (cx, cy); `scale` 1 is about 600 px wide.
void Logo(cairo_t* cr, double cx, double cy, double scale);

// Topic parts of the screen pictures.
void AddTitlePictures(std::vector<PictureJob>& jobs);
void AddSelectPictures(std::vector<PictureJob>& jobs);
void AddTipPictures(std::vector<PictureJob>& jobs);
void AddResultPictures(std::vector<PictureJob>& jobs);
void AddArcadePictures(std::vector<PictureJob>& jobs);
void AddHowToPictures(std::vector<PictureJob>& jobs);

}  // namespace screens
