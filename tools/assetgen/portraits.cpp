// Portraits, busts, name plates and the rows of the selection grid. Every
// picture of a fighter is its battle figure drawn larger, so they agree.
#include <cmath>
#include <string>

#include <pango/pangocairo.h>

#include "assetgen.h"
#include "characters_boss.h"
#include "characters_fx.h"
#include "characters_moves.h"

namespace {

const Col kGold = {0.949, 0.757, 0.306, 1};
const Col kPanel = {0.043, 0.055, 0.141, 0.78};
const Col kP1 = {0.910, 0.255, 0.235, 1};
const Col kP2 = {0.235, 0.478, 0.910, 1};
constexpr int kBossId = 14, kRandomCell = 17;

const char* NameOf(int id) { return id == kBossId ? "終焉" : kCharacterDesigns[id].name; }

void Chamfer(cairo_t* cr, double x, double y, double w, double h, double c) {
    cairo_new_path(cr);
    PolyPath(cr, {{x + c, y}, {x + w, y}, {x + w, y + h - c}, {x + w - c, y + h}, {x, y + h}, {x, y + c}});
}

// Tategaki: one character per line.
std::string OneCharPerLine(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = text[i];
        const size_t n = c < 0x80 ? 1 : (c < 0xE0 ? 2 : (c < 0xF0 ? 3 : 4));
        if (!shown.empty()) shown += '\n';
        shown += text.substr(i, n);
        i += n;
    }
    return shown;
}

// Text centred on (cx, cy) with a dark outline and a light gradient fill
// (top and bottom opaque); `vertical` stacks the characters, centred.
void OutlinedText(cairo_t* cr, const std::string& text, const char* font, double cx, double cy, Col top,
                  Col bottom, double outline, bool vertical = false) {
    PangoLayout* layout = TextLayout(cr, vertical ? OneCharPerLine(text) : text, font);
    if (vertical) {
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        pango_layout_set_spacing(layout, -4 * PANGO_SCALE);
    }
    const PangoRectangle ink = InkExtents(layout);
    cairo_save(cr);
    GlyphPath(cr, layout, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
    StrokeKeep(cr, {0.03, 0.03, 0.08, 0.95}, outline * 2);
    cairo_pattern_t* p = VerticalGradient(cy - ink.height / 2.0, cy + ink.height / 2.0, top, bottom);
    FillWith(cr, p);
    cairo_restore(cr);
    g_object_unref(layout);
}

// A dark plate washed with the fighter's colour, outlined in gold.
void Plate(cairo_t* cr, double x, double y, double w, double h, double chamfer, Col wash) {
    Chamfer(cr, x + 1.5, y + 1.5, w - 3, h - 3, chamfer);
    SetSource(cr, kPanel);
    cairo_fill_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(x + w * 0.5, y + h * 0.4, 0, x + w * 0.5, y + h * 0.4, h * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 0, wash.r, wash.g, wash.b, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, wash.r, wash.g, wash.b, 0.05);
    FillWith(cr, p);
    // Faint grid lines for the arena look.
    cairo_save(cr);
    Chamfer(cr, x + 1.5, y + 1.5, w - 3, h - 3, chamfer);
    cairo_clip(cr);
    for (double gx = x + 8; gx < x + w; gx += 16) {
        cairo_move_to(cr, gx, y);
        cairo_line_to(cr, gx, y + h);
    }
    for (double gy = y + 8; gy < y + h; gy += 16) {
        cairo_move_to(cr, x, gy);
        cairo_line_to(cr, x + w, gy);
    }
    cairo_set_source_rgba(cr, 0.22, 0.84, 0.91, 0.07);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PlateEdge(cairo_t* cr, double x, double y, double w, double h, double chamfer, Col edge, double width) {
    Chamfer(cr, x + 1.5, y + 1.5, w - 3, h - 3, chamfer);
    SetSource(cr, edge);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

Col WashOf(int id) {
    if (id == kBossId) return ToCol(kBossGlow);
    if (id < 0 || id >= 14) return {0.22, 0.84, 0.91, 1};
    return ToCol(kCharacterDesigns[id].body1);
}

// The fighter's figure or the boss, clipped to a plate.
void Figure(cairo_t* cr, int id, Vec anchor, double scale) {
    if (id == kBossId) {
        cairo_save(cr);
        cairo_translate(cr, anchor.x, anchor.y);
        cairo_scale(cr, scale / 3.0, scale / 3.0);
        cairo_translate(cr, -260, -400);
        DrawBoss(cr, 0);
        cairo_restore(cr);
        return;
    }
    const Look look = MakeLook(kCharacterDesigns[id], 1);
    DrawFighterCell(cr, look, 9, anchor, scale);
}

void QuestionMark(cairo_t* cr, double cx, double cy, double size) {
    Glow(cr, {cx, cy}, size * 1.2, {0.22, 0.84, 0.91, 1}, 0.5);
    OutlinedText(cr, "？", ("Noto Sans CJK JP Black " + std::to_string(int(size))).c_str(), cx, cy,
                 {1, 1, 1, 1}, kGold, size / 14);
}

// ---- Selection portraits: 180 x 400, drawn at (10, 70) and (450, 70). ----

void PortraitCell(cairo_t* cr, int cell) {
    const double w = 180, h = 400;
    Plate(cr, 0, 0, w, h, 18, WashOf(cell));
    if (cell < 15 || cell == kRandomCell) {
        cairo_save(cr);
        Chamfer(cr, 3, 3, w - 6, h - 6, 17);
        cairo_clip(cr);
        if (cell == kRandomCell)
            QuestionMark(cr, w / 2, h * 0.45, 110);
        else if (cell == kBossId)
            Figure(cr, cell, {110, 360}, 1.7);
        else
            Figure(cr, cell, {74, 348}, 2.7);
        cairo_restore(cr);
        // The name band along the bottom.
        cairo_pattern_t* band = cairo_pattern_create_linear(0, h - 62, 0, h);
        cairo_pattern_add_color_stop_rgba(band, 0, 0.04, 0.05, 0.14, 0);
        cairo_pattern_add_color_stop_rgba(band, 0.4, 0.04, 0.05, 0.14, 0.85);
        cairo_pattern_add_color_stop_rgba(band, 1, 0.04, 0.05, 0.14, 0.95);
        cairo_set_source(cr, band);
        Chamfer(cr, 3, h - 62, w - 6, 59, 0);
        cairo_fill(cr);
        cairo_pattern_destroy(band);
        const std::string name = cell == kRandomCell ? "ランダム" : NameOf(cell);
        OutlinedText(cr, name, cell == kRandomCell ? "Noto Sans CJK JP Black 24" : "Noto Sans CJK JP Black 32",
                     w / 2, h - 30, {1, 1, 1, 1}, Tint(kGold, 0.3), 3);
    }
    PlateEdge(cr, 0, 0, w, h, 18, kGold, 2.5);
}

// ---- Result and versus busts: 260 x 260. ----

void BustCell(cairo_t* cr, int cell) {
    const double w = 260, h = 260;
    Plate(cr, 0, 0, w, h, 20, WashOf(cell));
    cairo_save(cr);
    Chamfer(cr, 3, 3, w - 6, h - 6, 19);
    cairo_clip(cr);
    if (cell == kRandomCell)
        QuestionMark(cr, w / 2, h / 2, 120);
    else if (cell == kBossId)
        Figure(cr, cell, {135, 345}, 2.4);
    else if (cell < 15)
        Figure(cr, cell, {112, 452}, 4.0);
    cairo_restore(cr);
    PlateEdge(cr, 0, 0, w, h, 20, kGold, 2.5);
}

// ---- Selection grid rows: 640 x 480 overlays, one row of three slots. ----

constexpr int kSlotX[3] = {202, 282, 362};
constexpr int kSlotY[5] = {80, 144, 208, 272, 336};
constexpr int kSlotIds[5][3] = {{0, 1, 2}, {3, 4, 5}, {6, -1, 7}, {8, 9, 10}, {11, 12, 13}};

void Slot(cairo_t* cr, int id, double x, double y) {
    const double w = 77, h = 61;
    Plate(cr, x, y, w, h, 8, WashOf(id));
    cairo_save(cr);
    Chamfer(cr, x + 2, y + 2, w - 4, h - 4, 7);
    cairo_clip(cr);
    if (id < 0)
        QuestionMark(cr, x + w / 2, y + h / 2 - 7, 30);
    else
        Figure(cr, id, {x + 30, y + 174}, 1.62);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, y + h - 20, 0, y + h);
    cairo_pattern_add_color_stop_rgba(band, 0, 0.04, 0.05, 0.14, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.5, 0.04, 0.05, 0.14, 0.8);
    cairo_set_source(cr, band);
    cairo_rectangle(cr, x, y + h - 20, w, 20);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    cairo_restore(cr);
    OutlinedText(cr, id < 0 ? "ランダム" : NameOf(id), "Noto Sans CJK JP Bold 11", x + w / 2, y + h - 10,
                 {1, 1, 1, 1}, Tint(kGold, 0.4), 2);
    PlateEdge(cr, x, y, w, h, 8, id < 0 ? Col{0.22, 0.84, 0.91, 1} : kGold, 2);
}

PictureJob GridRow(int row) {
    const int* const kRowHandles[5] = {&gImgCharSelectLayer1, &gImgCharSelectLayer2, &gImgCharSelectLayer3,
                                       &gImgCharSelectLayer4, &gImgCharSelectLayer5};
    return Picture(*kRowHandles[row], [row](cairo_t* cr) {
        for (int c = 0; c < 3; ++c) Slot(cr, kSlotIds[row][c], kSlotX[c], kSlotY[row]);
    });
}

// ---- Battle name plates: 70 x 58, red row for player 1, blue for player 2. ----

void NamePlate(cairo_t* cr, int cell) {
    const int id = cell % 18;
    const Col side = cell < 18 ? kP1 : kP2;
    const double w = 70, h = 58;
    Chamfer(cr, 2, 8, w - 4, h - 16, 8);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 8, 0, h - 8);
    const Col hi = Tint(side, 0.25), lo = Shade(side, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, 0.9);
    FillAndOutline(cr, p, kGold, 2);
    cairo_move_to(cr, 10, 12);
    cairo_line_to(cr, w - 8, 12);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (id <= kBossId)
        OutlinedText(cr, NameOf(id), "Noto Sans CJK JP Black 19", w / 2, h / 2 + 1, {1, 1, 1, 1},
                     Tint(kGold, 0.45), 2.2);
}

// ---- Arcade opponent names: 25 x 52, written top to bottom. ----

void VerticalName(cairo_t* cr, int id) {
    RoundRectPath(cr, 1, 1, 23, 50, 4);
    cairo_set_source_rgba(cr, 0.04, 0.05, 0.14, 0.75);
    cairo_fill_preserve(cr);
    SetSource(cr, id == kBossId ? ToCol(kBossGlow) : kGold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    OutlinedText(cr, NameOf(id), "Noto Sans CJK JP Black 14", 12.5, 26, {1, 1, 1, 1}, Tint(kGold, 0.4), 1.6,
                 true);
}

}  // namespace

void AddPortraitPictures(std::vector<PictureJob>& jobs) {
    // Selection portraits: 18 cells of 180 x 400, drawn at (10, 70) / (450, 70).
    jobs.push_back(CutPicture(gImgCharPortrait, PortraitCell));
    // Busts for the result and arcade versus screens: 9 x 2 cells of 260 x 260.
    jobs.push_back(CutPicture(gImgResultChar, BustCell));
    // The five rows of the character grid, each a full-screen overlay slid in from the left.
    for (int row = 0; row < 5; ++row) jobs.push_back(GridRow(row));
    // Battle name plates: 18 x 2 cells of 70 x 58 (ids 0..14, then blanks).
    jobs.push_back(CutPicture(gImgCharName, NamePlate));
    // Arcade opponent row: 15 cells of 25 x 52, one per character id.
    jobs.push_back(CutPicture(gImgArcadeCharName, VerticalName));
}
