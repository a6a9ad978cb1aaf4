/*
 * Draws one bout frame from the battle state. The layers go in order: the background, the panels
 * with their warning overlay and effects, the shadows and missiles, then the fighters interleaved
 * by row with blocks and clones, and finally the effect, HUD and banner layers. Each call in
 * DrawBattle paints over the ones before it, so that order sets what covers what. The file also
 * holds the drawing helpers: plain, mirrored, side-dependent (DrawSided mirrors side 2) and
 * centred. It also has panel-coordinate lookups that fall back to the layout formula off the grid.
 */
#include "bout_view/render.h"

#include "bout/battle_state.h"
#include "bout/battle_words.h"
#include "bout_view/render_parts.h"
#include "kit/kit.h"
#include "services/assets.h"
#include "services/screen_boxes.h"
#include "services/game_words.h"

namespace {

// These are the vertical periods of the scrolling backgrounds, and gBgScrollY is reduced by them.
// For example, an iron scroll of 1000 gives 40, with the second copy at -920.
constexpr int IRON_SCROLL = 960;
constexpr int DARK_SCROLL = 4128;

// Every mark that shows the hit-mark overlay; the shot and the charge shot
// travel too fast to be worth a warning.
const HitMark WARNING_MARKS[] = {
    &PanelCell::danger,        &PanelCell::hitBomb,          &PanelCell::hitSp1Kind2,    &PanelCell::hitSuper,
    &PanelCell::hitSp1Kind3,   &PanelCell::hitSp1Kind4,      &PanelCell::hitMissile,     &PanelCell::hitSp1Kind6,
    &PanelCell::hitSp1Kind7,   &PanelCell::hitSp2Kind8,      &PanelCell::hitSp1Kind9,    &PanelCell::hitWarpSlash,
    &PanelCell::hitSp2Kind1,   &PanelCell::hitSp2Kind2,      &PanelCell::hitSp2Kind3,    &PanelCell::hitSp2Kind4,
    &PanelCell::hitSp2Kind7,   &PanelCell::hitSp1Kind8,      &PanelCell::hitSp2Kind9,    &PanelCell::hitChargeKind10,
    &PanelCell::hitSp1Kind11,  &PanelCell::hitSp2Kind11,     &PanelCell::hitSamidare,    &PanelCell::hitTimeBomb,
    &PanelCell::hitTimeBombBlast, &PanelCell::hitSp2Kind12,  &PanelCell::hitCyclone,     &PanelCell::hitSp1Kind13,
    &PanelCell::hitSp2Kind13,  &PanelCell::hitBossShot,      &PanelCell::hitBossBeam,    &PanelCell::hitBossWave,
    &PanelCell::hitBossMissile, &PanelCell::hitBossBurst,    &PanelCell::hitBossCore,    &PanelCell::hitRequiem,
};

// Two mirrored halves of the cloud layer drifting apart, half transparent.
// The half opacity is in the picture's own alpha (the asset generator bakes
// it in), so the layer is drawn as it is: the same picture as blending the
// full-strength layer at 127, at a quarter of the cost on the software
// renderer.
void DrawCloudLayer() {
    // s is half of the scroll within 640, so a scroll of 300 gives 150. For a positive scroll, t
    // comes out zero or negative, because C++ division truncates toward zero: a scroll of 300
    // gives -150.
    const int s = (gBgScroll % 640) / 2;
    const int t = ((-gBgScroll) % 640) / 2;
    // In the left half, the picture's first 320 - s columns start at x = s, and a full copy 320
    // further left fills in behind them. The right half, drawn next from x = 320, covers whatever
    // spills past the centre.
    DrawRectGraph(s, 0, 0, 0, 320 - s, 480, gImgStageNormal2, TRUE, FALSE);
    DrawGraph(s - 320, 0, gImgStageNormal2, TRUE);
    // The right half is the mirror image, driven by t so it drifts the opposite way.
    DrawRectGraph(320, 0, t, 0, 320, 480, gImgStageNormal2, TRUE, TRUE);
    DrawTurnGraph(t + 640, 0, gImgStageNormal2, TRUE);
}

// The order within each case matters. On normal stages the clouds lie under the main picture, on
// light stages over it. Fire and water pick their animation cell from gBgFrame.
void DrawBackground() {
    switch (gBackgroundKind) {
        case PANEL_NORMAL:
            DrawCloudLayer();
            DrawPlain(0, 0, gImgStageNormal1);
            break;
        case PANEL_FIRE: DrawPlain(0, 0, Cell(gImgStageFire, gBgFrame)); break;
        case PANEL_WATER: DrawPlain(0, 0, Cell(gImgStageWater, gBgFrame)); break;
        case PANEL_IRON: {
            // Two copies stacked one period apart leave no gap as m moves, and the fixed iron
            // layer goes on top of both.
            const int m = gBgScrollY % IRON_SCROLL;
            DrawPlain(0, m - IRON_SCROLL, gImgStageIron2);
            DrawPlain(0, m, gImgStageIron2);
            DrawPlain(0, 0, gImgStageIron1);
            break;
        }
        case PANEL_LIGHT:
            DrawPlain(0, 0, gImgStageLight);
            DrawCloudLayer();
            break;
        case PANEL_DARK: {
            // The dark picture's copies are at m and one period below it.
            const int m = gBgScrollY % DARK_SCROLL;
            DrawPlain(0, m + DARK_SCROLL, gImgStageDark);
            DrawPlain(0, m, gImgStageDark);
            break;
        }
        default: break;
    }
}

// A panel shows the overlay if any mark in the list is nonzero.
bool ShowsWarning(const PanelCell& cell) {
    for (HitMark mark : WARNING_MARKS)
        if (cell.*mark != 0) return true;
    return false;
}

// The wave appears only while a side's level-1 super is of the 波転 kind. Side 1 is checked first,
// so if both have it, the wave is drawn unmirrored.
void DrawCellEffects(const PanelCell& cell) {
    if (cell.panelChangeActive == 1)
        DrawPlain(cell.panelChangeX, cell.panelChangeY, Cell(gImgPanelChange, cell.panelChangeFrame));
    if (cell.magnumMark == 1) DrawPlain(cell.x, cell.y, gImgMagnum);
    if (cell.slashFxActive == 1) DrawPlain(cell.slashFxX, cell.slashFxY, Cell(gImgBakuzanSuper2, cell.slashFxFrame));
    if (cell.waveFxActive == 1) {
        const int wave = Cell(gImgWave, cell.waveFxFrame);
        if (gP1.super1Kind == MOVE_HATEN) DrawPlain(cell.waveFxX, cell.waveFxY, wave);
        else if (gP2.super1Kind == MOVE_HATEN) DrawMirrored(cell.waveFxX, cell.waveFxY, wave);
    }
    if (cell.spikesActive == 1) DrawPlain(cell.spikesX, cell.spikesY, Cell(gImgSpikes, cell.spikesFrame));
    if (cell.requiemActive == 1) DrawPlain(cell.requiemX, cell.requiemY, Cell(gImgRequiem, cell.requiemFrame));
}

void DrawPanels() {
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int col = 0; col < GRID_COLS; ++col) {
            // Border cells, with side -1, draw neither a panel nor any effects.
            if (gPanelSide[row][col] == -1) continue;
            const PanelCell& cell = gPanelGrid[row][col];
            DrawPlain(cell.x, cell.y, Cell(gImgPanel, cell.panelImage));
            // The overlay needs a panel image, and panelImage stays -1 when AssignPanelTypes finds
            // an owner other than 0 or 1.
            if (cell.panelImage != -1 && ShowsWarning(cell)) DrawPlain(cell.x, cell.y, gImgHitMark);
            DrawCellEffects(cell);
        }
    }
}

void DrawShadow(const Fighter& f) {
    // No shadow is drawn while the side's first knock-out piece is active or while the fighter is
    // rushing.
    if (gKoPieces[SideSlot(f)][0].active || f.rushing) return;
    if (f.side == 2 && f.charId == CHAR_BOSS) return;  // the boss floats
    const PanelCell& own = OwnPanel(f);
    DrawPlain(own.x, own.y, gImgShadow);
}

// Side 1 uses the first missile image drawn plainly, and side 2 the second image mirrored.
void DrawMissilePool(const MissileSlot& left, const MissileSlot& right) {
    if (left.active) DrawPlain(left.x, left.y, gImgMissile1[0]);
    if (right.active) DrawMirrored(right.x, right.y, gImgMissile1[1]);
}

void DrawMissiles() {
    // Both pools are indexed by side and then slot, so each slot number draws side 1 and side 2
    // together.
    for (int slot = 0; slot < MISSILES_A; ++slot) DrawMissilePool(gMissilesA[1][slot], gMissilesA[2][slot]);
    for (int slot = 0; slot < MISSILES_B; ++slot) DrawMissilePool(gMissilesB[1][slot], gMissilesB[2][slot]);
}

// Effects that stand behind the fighters: waves, the big tree, the aura.
void DrawLowEffects(const Fighter& f) {
    if (f.waveActive) DrawSided(f, f.waveX, f.waveY, Cell(gImgWave, f.waveFrame));
    if (f.wave2Active) DrawSided(f, f.wave2X, f.wave2Y, Cell(gImgWave, f.wave2Frame));
    if (f.treeActive) DrawSided(f, f.treeX, f.treeY, Cell(gImgBigTree, f.treeFrame));
    if (f.hasteTimer > 0) DrawSided(f, f.posX, f.posY, Cell(gImgAura, f.auraFrame));
}

void DrawBlocksOfRow(int row) {
    for (const Block& block : gBlocks)
        if (block.visible == 1 && block.row == row) DrawPlain(block.x, block.y, Cell(gImgBlock, block.buildFrame));
}

void DrawClone(int side) {
    const Clone& clone = gClones[side];
    const int image = Cell(gImgClone, clone.frame);
    if (side == 1) DrawPlain(clone.x, clone.y, image);
    else DrawMirrored(clone.x, clone.y, image);
}

void DrawClonesOfRow(int row) {
    for (int side = 1; side <= 2; ++side)
        if (gClones[side].active && gClones[side].row == row) DrawClone(side);
}

void DrawAllClones() {
    for (int side = 1; side <= 2; ++side)
        if (gClones[side].active) DrawClone(side);
}

void DrawObjectsOfRow(int row) {
    DrawBlocksOfRow(row);
    DrawClonesOfRow(row);
}

// Lower rows cover upper ones. Two fighters on the top row stand behind
// everything, two on the bottom row in front of everything; any other pair
// (rows off the field included) is interleaved with the object rows.
void DrawRowLayers() {
    // Only rows 1 and 3 held by both fighters get special cases. Every other pair, including both
    // on row 2, falls to the interleaved case.
    const int p = gP1.gridY;
    const int q = gP2.gridY;
    if (p == 1 && q == 1) {
        DrawFighter(gP1);
        DrawFighter(gP2);
        for (int row = 1; row <= 3; ++row) DrawBlocksOfRow(row);
        DrawAllClones();
    } else if (p == 3 && q == 3) {
        for (int row = 1; row <= 3; ++row) DrawBlocksOfRow(row);
        DrawAllClones();
        DrawFighter(gP1);
        DrawFighter(gP2);
    } else {
        // A fighter is drawn by its place in the pair, not by its own row. For example, with p = 3
        // and q = 1, gP2 is drawn after the row-1 objects and gP1 after the row-2 objects. On
        // equal rows gP1 counts as upper.
        const Fighter& upper = q < p ? gP2 : gP1;
        const Fighter& lower = q < p ? gP1 : gP2;
        DrawObjectsOfRow(1);
        DrawFighter(upper);
        DrawObjectsOfRow(2);
        DrawFighter(lower);
        DrawObjectsOfRow(3);
    }
}

// Zero timing values are treated as 1, which avoids a division by zero and shows firstImage. For
// example, with firstImage 10, framesPerImage 3, imageCount 4 and animFrame 13, the result is 10 +
// (4 % 4) = 10.
int SpriteImage(const ActionTiming& timing, int animFrame) {
    const int perImage = timing.framesPerImage > 0 ? timing.framesPerImage : 1;
    const int count = timing.imageCount > 0 ? timing.imageCount : 1;
    return timing.firstImage + (animFrame / perImage) % count;
}

void DrawBoss(const Fighter& f) {
    // The boss's entries come in groups of seven per form, so form 1 with action 2 reads entry 9.
    // The sprite is drawn centred at the position at 0.6 scale and never mirrored.
    const ActionTiming* timing = TimingEntry(CHAR_BOSS, 7 * f.bossForm + f.action);
    if (!timing) return;
    DrawRotaGraph(f.posX, f.posY, 0.6, 0.0, Cell(gImgBossSprite, SpriteImage(*timing, f.animFrame)), TRUE, FALSE);
}

int SheetImage(const Fighter& f, int image) {
    // A charId outside the playable range gives handle 0.
    if (f.charId < 0 || f.charId >= PLAYABLE_CHARACTERS) return 0;
    return f.side == 2 ? Cell(gImgCharSheet2[f.charId], image) : Cell(gImgCharSheet1[f.charId], image);
}

// Paralysis flickers between two hurt images, always opaque.
void DrawParalysed(const Fighter& f) {
    // Image 5 shows when paralysisTimer is a multiple of 4, and image 2 otherwise. No blend mode
    // is set, so the fighter stays opaque.
    DrawSided(f, f.posX, f.posY, SheetImage(f, f.paralysisTimer % 4 == 0 ? 5 : 2));
}

void DrawCharacter(const Fighter& f) {
    // The entry is checked first because TimingOf is called with the same action on the next line.
    if (!TimingEntry(f.charId, f.action)) return;  // an action off the table draws nothing
    const int handle = SheetImage(f, SpriteImage(TimingOf(f, f.action), f.animFrame));
    // The ninja and the copier fade and can turn round.
    const bool fades = f.charId == CHAR_NINJA || f.charId == CHAR_ASSHUKU;
    // The side-2 mirroring is inverted by facingFlipped, which only the fading characters honour;
    // a flipped side-2 ninja is drawn unmirrored.
    const bool mirrored = (f.side == 2) != (fades && f.facingFlipped != 0);
    if (fades) SetDrawBlendMode(DX_BLENDMODE_ALPHA, f.alpha);
    if (mirrored) DrawMirrored(f.posX, f.posY, handle);
    else DrawPlain(f.posX, f.posY, handle);
    // The blend mode is reset so that everything drawn later is opaque again.
    if (fades) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

}  // namespace

// Inside the grid these return the stored cell position, and outside it they fall back to the
// layout formula, so they can be asked for off-field positions.
int PanelX(int row, int col) { return InGrid(row, col) ? gPanelGrid[row][col].x : PanelLeft(col); }
int PanelY(int row, int col) { return InGrid(row, col) ? gPanelGrid[row][col].y : PanelTop(row); }

void DrawPlain(int x, int y, int handle) { DrawGraph(x, y, handle, TRUE); }
void DrawMirrored(int x, int y, int handle) { DrawTurnGraph(x, y, handle, TRUE); }
void DrawSided(const Fighter& f, int x, int y, int handle) {
    if (f.side == 2) DrawMirrored(x, y, handle);
    else DrawPlain(x, y, handle);
}
// DrawRotaGraph places the image by its centre, unlike the other helpers, which place it by its
// top-left corner.
void DrawCentred(int x, int y, double scale, double angle, int handle) {
    DrawRotaGraph(x, y, scale, angle, handle, TRUE, FALSE);
}

void DrawBattle() {
    DrawBackground();
    // The darkening goes over the background only, and everything drawn after it stays on top.
    if (gSuperPhase != SUPER_NONE) DarkenScreen();
    DrawPanels();
    DrawShadow(gP1);
    DrawShadow(gP2);
    DrawMissiles();
    DrawLowEffects(gP1);
    DrawLowEffects(gP2);
    DrawRowLayers();
    DrawMoveEffects();
    DrawObjectSparks();
    DrawCellAnimations();
    DrawKoPieces();
    DrawDamageHalving();
    DrawHud();
    DrawSuperName();
    DrawBanners();
    DrawPauseWindow();
}

void DrawFighter(const Fighter& f) {
    // The boss check comes before paralysis, so the boss is never drawn with the paralysed images.
    if (f.visible == 0) return;
    if (f.charId == CHAR_BOSS) DrawBoss(f);
    else if (f.paralyzed == 1) DrawParalysed(f);
    else DrawCharacter(f);
}
