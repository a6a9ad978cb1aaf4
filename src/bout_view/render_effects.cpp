// The move effects of both fighters, drawn over the fighters, then the
// sparks on field objects, the explosions and whirlwinds on panels, the KO
// debris and the damage-halving effect.
#include "bout/battle_state.h"
#include "bout/battle_words.h"
#include "bout_view/render_parts.h"
#include "kit/kit.h"
#include "services/assets.h"

namespace {

// DrawWideSword compares this state against the side's mirroring, so during the counter side 1
// draws the wide sword mirrored and side 2 draws it plain.
constexpr int DECOY_COUNTER = 3;  // decoyState of the counter-warp: the sword turns round

// Only side 2 is drawn flipped, so any side value other than 2 is drawn as side 1. Every
// side-dependent offset below keys off this test.
bool Mirror(const Fighter& f) { return f.side == 2; }
// Passed as the scale argument to DrawCentred for the bombs: -1.0 on side 2 and 1.0 otherwise.
double TurnScale(const Fighter& f) { return Mirror(f) ? -1.0 : 1.0; }

// The panel in front of the fighter, `ahead` columns toward the opponent.
int FrontX(const Fighter& f, int ahead) { return PanelX(f.gridY, f.gridX + ahead * ForwardStep(f)); }
// Uses the same column arithmetic as FrontX, so the pair names one panel. PanelX and PanelY
// continue the spacing outside the grid, so a column past the edge still gets a position.
int FrontY(const Fighter& f, int ahead) { return PanelY(f.gridY, f.gridX + ahead * ForwardStep(f)); }

// The frame goes through Cell, so a frame outside gImgLongSword draws nothing.
void DrawLongSword(const Fighter& f) {
    if (f.longSwordActive) DrawSided(f, f.longSwordX, f.longSwordY, Cell(gImgLongSword, f.longSwordFrame));
}

// bombActive 1 draws the bomb centred and rotated by bombAngle. bombActive 2 stretches the
// panel-change image over a 60-by-40 box reaching right from bombX on side 1 and left on side 2.
// Any other value draws nothing.
void DrawBombs(const Fighter& f) {
    if (f.bombActive == 1) DrawCentred(f.bombX, f.bombY, TurnScale(f), f.bombAngle, gImgBomb[0]);
    if (f.bombActive == 2) {
        // For example, side 2 with bombX 300 gives x2 240, so the box spans 300 down to 240.
        const int x2 = Mirror(f) ? f.bombX - 60 : f.bombX + 60;
        DrawExtendGraph(f.bombX, f.bombY, x2, f.bombY + 40, gImgPanelChange[0], TRUE);
    }
}

// The second bomb is drawn like state 1 of the first bomb; it has no stretched state.
void DrawSecondBomb(const Fighter& f) {
    if (f.bomb2Active) DrawCentred(f.bomb2X, f.bomb2Y, TurnScale(f), f.bomb2Angle, gImgBomb[0]);
}

void DrawSmash(const Fighter& f) {
    // fpi is the number of frames each animation image lasts, so the window below is measured in
    // images, not frames.
    const int fpi = FramesPerImage(f, ACTION_SPECIAL1);
    if (f.special1Kind != MOVE_OUHAN || f.action != ACTION_SPECIAL1) return;
    // The smash shows only during images 4 to 7 of the special. For example, with fpi 3 it shows
    // on frames 12 to 23.
    if (f.animFrame < 4 * fpi || f.animFrame >= 8 * fpi) return;
    if (Mirror(f)) DrawMirrored(f.posX + f.smashOffsetX - 8, f.posY + 40, gImgSmash[1]);
    else DrawPlain(f.posX + f.smashOffsetX + 60, f.posY + 40, gImgSmash[0]);
}

// The spears rest off screen when unused, so they are always drawn.
void DrawBambooSpears(const Fighter& f) {
    // All three spears share one x and differ only in height.
    DrawSided(f, f.spearX, f.spearY1, gImgBambooSpear);
    DrawSided(f, f.spearX, f.spearY2, gImgBambooSpear);
    DrawSided(f, f.spearX, f.spearY3, gImgBambooSpear);
}

void DrawMeteors(const Fighter& f) {
    // gMeteors is shared, not per fighter. Each fighter whose superActive is 1 draws every active
    // meteor, picking the image by its own side.
    if (f.superActive != 1) return;
    for (const Meteor& meteor : gMeteors)
        if (meteor.active) DrawSided(f, meteor.x, meteor.y, gImgMissile2[Mirror(f) ? 1 : 0]);
}

void DrawWideSword(const Fighter& f) {
    if (!f.wideSwordActive) return;
    const int image = Cell(gImgWideSword, f.wideSwordFrame);
    // There are four cases: side 1 normally draws plain and mirrored in the counter, while side 2
    // normally draws mirrored and plain in the counter.
    if (Mirror(f) != (f.decoyState == DECOY_COUNTER)) DrawMirrored(f.wideSwordX, f.wideSwordY, image);
    else DrawPlain(f.wideSwordX, f.wideSwordY, image);
}

void DrawSickle(const Fighter& f) {
    if (f.ritasizeActive) DrawSided(f, f.ritasizeX, f.ritasizeY, Cell(gImgRitasize, f.ritasizeFrame));
}

void DrawMidis(const Fighter& f) {
    if (f.midisActive) DrawSided(f, f.midisX, f.midisY, Cell(gImgMidis, f.midisFrame));
}

void DrawGuillotine(const Fighter& f) {
    if (!f.guillotineActive) return;
    // The alpha blend is set before both halves and reset to no blend after them. Without the
    // reset, every later drawer in the table would be faded too.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, f.guillotineAlpha);
    DrawPlain(f.guillotine1X, f.guillotine1Y, gImgGuillotine1);
    DrawPlain(f.guillotine2X, f.guillotine2Y, gImgGuillotine2);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DrawDreamSword(const Fighter& f) {
    if (f.dreamSwordActive) DrawSided(f, f.dreamSwordX, f.dreamSwordY, Cell(gImgDreamSword, f.dreamSwordFrame));
}

void DrawShuriken(const Fighter& f) {
    if (f.shurikenActive) DrawSided(f, f.shurikenX, f.shurikenY, Cell(gImgShuriken, f.shurikenFrame));
}

void DrawSpearTip(const Fighter& f) {
    if (!f.spearTipActive) return;
    // The tip and its effect sit 180 pixels ahead of posX, toward the opponent.
    const int reach = Mirror(f) ? -180 : 180;
    DrawSided(f, f.posX + reach, f.posY, Cell(gImgSpearTip, f.spearTipFrame));
    // The effect slides within the reach by spearEffectOffsetX while the tip stays fixed.
    DrawSided(f, f.posX + f.spearEffectOffsetX + reach, f.posY, gImgSpearEffect);
}

void DrawSpearSuperEffect(const Fighter& f) {
    // The effect shows only while the Fusou super is the running action.
    if (f.super1Kind != MOVE_FUSOU || f.action != ACTION_SUPER1) return;
    // It appears from image 6 of the super's animation onward and stays until the action ends.
    if (f.animFrame < 6 * FramesPerImage(f, ACTION_SUPER1)) return;
    DrawSided(f, f.posX + (Mirror(f) ? -90 : 90), f.posY, gImgSpearEffect);
}

void DrawPoisonWave(const Fighter& f) {
    if (!f.poisonWaveActive) return;
    // x is taken from two panels ahead on side 2 but one on side 1. y comes from the fighter's own
    // panel, not from the front panel.
    const int ahead = Mirror(f) ? 2 : 1;
    DrawSided(f, FrontX(f, ahead), OwnPanel(f).y - 30, Cell(gImgPoisonWave, f.poisonWaveFrame));
}

void DrawAbsorption(const Fighter& f) {
    if (f.absorbFxActive) {
        // The row and column are stored on the fighter, so the effect need not follow the
        // fighter's current panel.
        const int x = PanelX(f.absorbFxRow, f.absorbFxCol);
        const int y = PanelY(f.absorbFxRow, f.absorbFxCol) - 30;
        DrawSided(f, x, y, Cell(gImgAbsorption, f.absorbFxFrame));
    }
}

void DrawCloneAbsorption(const Fighter& f) {
    if (!f.cloneAbsorbFxActive) return;
    const Clone& clone = gClones[SideSlot(f)];
    // The clone slot is chosen by side. The effect lands one column past the clone on side 1 and
    // two columns before it on side 2.
    const int col = Mirror(f) ? clone.col - 2 : clone.col + 1;
    DrawSided(f, PanelX(clone.row, col), PanelY(clone.row, col) - 30, Cell(gImgAbsorption, f.cloneAbsorbFxFrame));
}

void DrawXSlash(const Fighter& f) {
    // The panel one ahead, shifted 50 pixels left and 74 up.
    if (f.xSlashActive) DrawSided(f, FrontX(f, 1) - 50, FrontY(f, 1) - 74, Cell(gImgXSlash, f.xSlashFrame));
}

void DrawAccumulation(const Fighter& f) {
    if (!f.accumActive) return;
    const double scales[] = {0.5, 1.0, 1.5};
    // Levels 1 to 3 map to scales 0.5, 1.0 and 1.5; level 2, for example, reads scales[1], which
    // is 1.0. Any other level returns before indexing, so the array is never read out of range.
    if (f.accumLevel < 1 || f.accumLevel > 3) return;
    DrawCentred(f.accumX, f.accumY, scales[f.accumLevel - 1], 0.0, Cell(gImgAccumulation, f.accumFrame));
}

void DrawKogarashi(const Fighter& f) {
    // Drawn plain, so the image has the same orientation on both sides.
    if (f.kogarashiActive) DrawPlain(f.kogarashiX, f.kogarashiY, Cell(gImgKogarashi, f.kogarashiFrame));
}

void DrawBossEffects(const Fighter& f) {
    // Four independent effects, each centred at scale 1. radius2 is a single image with no frame.
    if (f.tardusActive) DrawCentred(f.tardusX, f.tardusY, 1.0, 0.0, Cell(gImgTardus, f.tardusFrame));
    if (f.radius1Active) DrawCentred(f.radius1X, f.radius1Y, 1.0, 0.0, Cell(gImgRadius1, f.radius1Frame));
    if (f.radius2Active) DrawCentred(f.radius2X, f.radius2Y, 1.0, 0.0, gImgRadius2);
    if (f.rondoActive) DrawCentred(f.rondoX, f.rondoY, 1.0, 0.0, Cell(gImgRondo, f.rondoFrame));
}

void DrawBarrier(const Fighter& f) {
    const PanelCell& own = OwnPanel(f);
    // Placed at a fixed offset from the fighter's own panel rather than from posX.
    if (f.barrierActive) DrawPlain(own.x - 28, own.y - 75, Cell(gImgBarrier, f.barrierFrame));
}

void DrawPoison(const Fighter& f) {
    // Poison and confusion share statusEffectFrame and the same x. The different heights (-17 and
    // -22) keep the two icons apart when both show.
    const int x = f.posX + (Mirror(f) ? 58 : 10);
    if (f.poisoned) DrawPlain(x, f.posY - 17, Cell(gImgPoison, f.statusEffectFrame));
}

void DrawConfusion(const Fighter& f) {
    const int x = f.posX + (Mirror(f) ? 58 : 10);
    if (f.confused) DrawPlain(x, f.posY - 22, Cell(gImgConfusion, f.statusEffectFrame));
}

void DrawHeal(const Fighter& f) {
    if (f.healEffectActive) DrawPlain(OwnPanel(f).x, f.posY + 24, Cell(gImgHeal, f.healEffectFrame));
}

void DrawCharge(const Fighter& f) {
    // The charge effect shows only at charge level 0; at other levels nothing is drawn here.
    if (f.charging != 1 || f.chargeLevel != 0) return;
    const PanelCell& own = OwnPanel(f);
    DrawPlain(own.x - 20, own.y - 90, Cell(gImgChargeEffect, f.chargeEffectFrame));
}

void DrawHitSpark(const Fighter& f) {
    if (f.hitSparkActive) DrawCentred(f.hitSparkX, f.hitSparkY, 1.0, 0.0, Cell(gImgShotDamage, f.hitSparkFrame));
}

// Not in the drawer table; DrawDamageHalving draws it separately.
void DrawHalving(const Fighter& f) {
    if (f.halfDamageEffect) DrawPlain(OwnPanel(f).x, f.posY + 24, Cell(gImgDamageHalf, f.halfDamageFrame));
}

// Shared by blocks and clones. Only an active value of exactly 1 draws.
void DrawSpark(int active, int x, int y, int frame) {
    if (active == 1) DrawCentred(x, y, 1.0, 0.0, Cell(gImgShotDamage, frame));
}

// The drawers of the move effects in drawing order: an effect drawn later
// covers an earlier one. Each draws one fighter's effect, or nothing.
using EffectDrawer = void (*)(const Fighter& f);
// Each entry is called for both sides before the next one. So side 2's long sword is covered by
// side 1's bombs, for example.
const EffectDrawer MOVE_EFFECT_DRAWERS[] = {
    DrawLongSword,
    DrawBombs,
    DrawSecondBomb,
    DrawSmash,
    DrawBambooSpears,
    DrawMeteors,
    DrawWideSword,
    DrawSickle,
    DrawMidis,
    DrawGuillotine,
    DrawDreamSword,
    DrawShuriken,
    DrawSpearTip,
    DrawSpearSuperEffect,
    DrawPoisonWave,
    DrawAbsorption,
    DrawCloneAbsorption,
    DrawXSlash,
    DrawAccumulation,
    DrawKogarashi,
    DrawBossEffects,
    DrawBarrier,
    DrawPoison,
    DrawConfusion,
    DrawHeal,
    DrawCharge,
    DrawHitSpark,
};

}  // namespace

// One effect at a time, side 1 then side 2, in the order of MOVE_EFFECT_DRAWERS.
void DrawMoveEffects() {
    for (EffectDrawer draw : MOVE_EFFECT_DRAWERS) {
        draw(gP1);
        draw(gP2);
    }
}

// Blocks are drawn before clones, so a clone's spark covers a block's spark where they overlap.
void DrawObjectSparks() {
    for (const Block& block : gBlocks) DrawSpark(block.sparkActive, block.sparkX, block.sparkY, block.sparkFrame);
    for (const Clone& clone : gClones) DrawSpark(clone.sparkActive, clone.sparkX, clone.sparkY, clone.sparkFrame);
}

void DrawCellAnimations() {
    for (const auto& row : gPanelGrid) {
        for (const PanelCell& cell : row) {
            // Cells whose panelImage is -1 are skipped, along with any explosion or whirlwind they
            // hold.
            if (cell.panelImage == -1) continue;
            if (cell.explosionActive == 1)
                DrawPlain(cell.explosionX, cell.explosionY, Cell(gImgExplosion, cell.explosionFrame));
            // Whirlwinds reuse the kogarashi images and share its frame range.
            if (cell.whirlwindActive == 1)
                DrawPlain(cell.whirlwindX, cell.whirlwindY, Cell(gImgKogarashi, cell.whirlwindFrame));
        }
    }
}

void DrawKoPieces() {
    // All sides and pieces are walked. Positions are cast to int, which truncates toward zero.
    for (const auto& side : gKoPieces)
        for (const KoPiece& piece : side)
            if (piece.active)
                DrawCentred(static_cast<int>(piece.x), static_cast<int>(piece.y), 1.0, 0.0, Cell(gImgKo, piece.frame));
}

void DrawDamageHalving() {
    DrawHalving(gP1);
    DrawHalving(gP2);
}
