// Fighter sprite sheets, the shadow clone and the boss.

#include "assetgen.h"
#include "characters_boss.h"
#include "characters_fx.h"
#include "characters_moves.h"

namespace {

// Sheets are 10 x 6 cells of 180 x 144; the fighter faces right with its
// body centred near x 66 and its feet on y 122 (the panel it stands on).
constexpr int kCellW = 180, kCellH = 144;
constexpr Vec kAnchor = {66, 122};

// Dye 1 is the player-1 sheet, dye 2 the player-2 one.
PictureJob SheetJob(int id, int dye) {
    return CutPicture(dye == 1 ? gImgCharSheet1[id] : gImgCharSheet2[id], [id, dye](cairo_t* cr, int cell) {
        const Look look = MakeLook(kCharacterDesigns[id], dye);
        DrawFighterCell(cr, look, cell, kAnchor, 1.0);
    });
}

// The shadow double placed by 使魔's charge shot: 使魔's own figure as a
// dark translucent shape with glowing eyes. Row 1 is the player-1 clone,
// row 2 the player-2 one (drawn mirrored by the game); cell 0 of a row
// stands, cells 1..9 are its attack.
void DrawClone(cairo_t* cr, int cell) {
    const int dye = cell < 10 ? 1 : 2;
    const int k = cell % 10;
    const Look look = MakeLook(kCharacterDesigns[12], dye);
    const int sheetCell = k == 0 ? 0 : 20 + k;
    const Col accent = look.trim;
    Aura(cr, {kAnchor.x, kAnchor.y - 50}, 40, 66, accent, 0.35);
    cairo_push_group(cr);
    DrawFighterCell(cr, look, sheetCell, kAnchor, 1.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 10, 0, 130);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.16, 0.06, 0.24, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.02, 0.08, 0.9);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.82);
    // Eyes and a rim of the accent colour keep the double readable.
    const Joints j = Solve(look, CellFor(look, sheetCell).pose, kAnchor, 1.0);
    Glow(cr, j.headC + Vec{5.5, -0.6}, 7, look.eyes, 1.0);
    Glow(cr, j.hip + Vec{0, -16}, 26, accent, 0.25);
}

}  // namespace

void AddCharacterPictures(std::vector<PictureJob>& jobs) {
    for (int id = 0; id < 14; ++id) {
        jobs.push_back(SheetJob(id, 1));
        jobs.push_back(SheetJob(id, 2));
    }
    // The boss is drawn centred at scale 0.6 over the right half, facing
    // the player: 11 cells of 520 x 400 (idle, a 9-cell attack loop, defeated).
    jobs.push_back(CutPicture(gImgBossSprite, DrawBoss));
    // 20 cells of 180 x 144, anchored like the fighters.
    jobs.push_back(CutPicture(gImgClone, DrawClone));
}
