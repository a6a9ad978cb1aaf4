/*
 * Prepares a fighter for a new bout. SetUpBattle takes one fighter, yet each call also places both
 * fighters and rebuilds all shared bout state: grid, panel types, blocks, missiles, meteors,
 * clones, KO pieces and the phase variables. Its per-fighter reset zeroes the listed members
 * through pointers to members, and it leaves the rest as they were.
 */
#include "battle/setup.h"

#include "battle/battle_state.h"
#include "battle/battle_words.h"
#include "kit/kit.h"
#include "screens/select.h"
#include "shell/shell.h"

namespace {

// Per-bout fields of a fighter that start at 0. Everything else keeps its
// value: the input block, charId, selectedControlType and the frame and
// position fields of the effect groups.
int Fighter::*const kZeroedAtSetUp[] = {
    &Fighter::animFrame, &Fighter::action, &Fighter::shotActive, &Fighter::shotTravel, &Fighter::shotRow,
    &Fighter::shotMoving, &Fighter::chargeShotActive, &Fighter::chargeShotTravel, &Fighter::chargeShotRow,
    &Fighter::chargeShotMoving, &Fighter::superGauge, &Fighter::superGaugeShown, &Fighter::decided,
    &Fighter::chargeFrames, &Fighter::chargeReady, &Fighter::charging, &Fighter::chargeTime,
    &Fighter::chargeCycles, &Fighter::superActive, &Fighter::longSwordActive, &Fighter::comboCount,
    &Fighter::special1Kind, &Fighter::super1Kind, &Fighter::hitSparkActive, &Fighter::waterLock,
    &Fighter::paralysisTimer, &Fighter::paralyzed, &Fighter::poisoned, &Fighter::poisonTimer,
    &Fighter::confused, &Fighter::confusionTimer, &Fighter::barrierActive, &Fighter::won, &Fighter::slideKind,
    &Fighter::slideTargetX, &Fighter::damageHalvedOnce, &Fighter::halfDamageEffect, &Fighter::halfDamageFrame,
    &Fighter::aimHeld, &Fighter::aimTick, &Fighter::guardActive, &Fighter::cannonShotArmed,
    &Fighter::cannonBeamActive, &Fighter::cannonBeamDone, &Fighter::knockedBack, &Fighter::waveActive,
    &Fighter::waveArmed, &Fighter::warpHoldTimer, &Fighter::wideSwordActive, &Fighter::ritasizeActive,
    &Fighter::hitByReaperWave, &Fighter::dreamSwordActive, &Fighter::rushing, &Fighter::hitByAssaultBuster,
    &Fighter::shurikenActive, &Fighter::warpState, &Fighter::decoyState, &Fighter::warpBusy,
    &Fighter::invincibleTimer, &Fighter::bombActive, &Fighter::whirlwindOut, &Fighter::runOffset,
    &Fighter::runActive, &Fighter::treeActive, &Fighter::treeArmed, &Fighter::rowAttackActive,
    &Fighter::cpuReacting, &Fighter::changedPanelCount, &Fighter::midisActive, &Fighter::guillotineActive,
    &Fighter::guillotineAlpha, &Fighter::guillotine1X, &Fighter::guillotine1Y, &Fighter::guillotine2X,
    &Fighter::guillotine2Y, &Fighter::guillotineStopY, &Fighter::guillotineTimer, &Fighter::spearTipActive,
    &Fighter::spearTipFrame, &Fighter::poisonWaveActive, &Fighter::facingFlipped, &Fighter::warpDir,
    &Fighter::strikeDir, &Fighter::wave2Active, &Fighter::xSlashActive, &Fighter::hasteTimer,
    &Fighter::timeBombTimer, &Fighter::timeBombAttached, &Fighter::absorbReady, &Fighter::healEffectActive,
    &Fighter::chargeLevel, &Fighter::accumActive, &Fighter::kogarashiActive, &Fighter::absorbFxActive,
    &Fighter::absorbFxFrame, &Fighter::cloneAbsorbFxActive, &Fighter::cloneAbsorbFxFrame,
    &Fighter::cpuPaceCounter, &Fighter::tardusActive, &Fighter::radius1Active, &Fighter::radius2Active,
    &Fighter::bossMissileLaunching, &Fighter::bossMissileTicks, &Fighter::bossBurstActive,
    &Fighter::bossBurstTicks, &Fighter::rondoActive,
};

// Both fighters start on the middle row: gP1 at column 2 of the left half, gP2 at column 5 of the
// right half. Their sides are set here whichever fighter is being set up.
void PlaceFighters() {
    gP1.gridX = 2;
    gP1.gridY = 2;
    gP1.side = 1;
    gP2.gridX = 5;
    gP2.gridY = 2;
    gP2.side = 2;
}

// The boss case checks gP2, not self, and reads the grid as it stands at this call.
void PlacePixelPosition(Fighter& self) {
    if (self.side == 1) {
        self.posX = 110;
        self.posY = 150;
    } else if (gP2.charId == CHAR_BOSS) {
        // Centred on the right half: (474, 200) once the grid is built.
        self.posX = gPanelGrid[2][5].x + 58;
        self.posY = OwnPanel(gP2).y - 40;
    } else {
        self.posX = 350;
        self.posY = 150;
    }
}

int StartingHp(const Fighter& self) {
    if (self.charId == CHAR_BOSS) return BOSS_MAX_HP;
    // This character's HP comes from a random entry of the table, so it can change from bout to
    // bout.
    if (self.charId == CHAR_ASSHUKU) return CHARACTER_MAX_HP[GetRand(12)];
    if (self.charId >= 0 && self.charId < 13) return CHARACTER_MAX_HP[self.charId];
    return CHARACTER_MAX_HP[0];  // an id out of range never reaches here; stay safe anyway
}

// Returns the battle to its ready countdown and clears the shared selection step and menu cursor.
void ResetBattleVariables() {
    gBattlePhase = PHASE_READY;
    gPhaseTimer = 0;
    gReadyCount = 1;
    gStartBannerX = -148;
    gStartBannerY = 480;
    gEndBannerX = 0;
    gUiTopY = -50;
    gUiBottomY = 50;
    gSelectStep = 0;
    gMenuCursor = 0;
    gPaused = 0;
    gSuperPhase = SUPER_NONE;
    gSuperTimer = 0;
    gBgScroll = 0;
    gBgScrollY = 0;
    // A steal cut short by leaving the last bout would otherwise never see
    // its first step again, and no steal could ever finish.
    gStealStep = 0;
}

}  // namespace

// Places the fighters before the pixel position, which reads side. Builds the grid before panel
// types, which copy the restored ownership.
void SetUpBattle(Fighter& self) {
    PlaceFighters();
    PlacePixelPosition(self);

    self.hp = StartingHp(self);
    self.maxHp = self.hp;
    self.hpShown = self.hp;
    // A boss keeps whatever isBoss it already has. Every other character is cleared.
    if (self.charId != CHAR_BOSS) self.isBoss = 0;

    self.superGaugeMax = SUPER_GAUGE_MAX;
    self.visible = 1;
    self.barrierHp = 100;
    self.superValid = 1;
    self.alpha = 255;
    self.sp = SP_MAX;
    // The control type chosen on the select screen takes effect only from here.
    self.controlType = self.selectedControlType;
    for (int Fighter::*field : kZeroedAtSetUp) self.*field = 0;

    for (Block& block : gBlocks) {
        block.sickleHitBySide1 = 0;
        block.sickleHitBySide2 = 0;
    }
    gP1.spearX = 640;
    gP2.spearX = -192;

    InitPanelGrid();
    AssignPanelTypes();

    for (auto& side : gKoPieces)
        for (KoPiece& piece : side) piece.active = 0;

    ResetBattleVariables();

    // With every durability at 0, FreeDeadBlocks resets each block to its defaults.
    for (Block& block : gBlocks) block.durability = 0;
    FreeDeadBlocks();

    for (auto& side : gMissilesA)
        for (MissileSlot& slot : side) slot = MissileSlot();
    ClearMeteors();
    for (auto& side : gMissilesB)
        for (MissileSlot& slot : side) slot = MissileSlot();

    // Position, frame and durability are left as they were. PlaceClone sets them all whenever it
    // activates a clone.
    for (Clone& clone : gClones) {
        clone.active = 0;
        clone.aux = 0;
        clone.sickleHitBySide1 = 0;
        clone.sickleHitBySide2 = 0;
        clone.sparkActive = 0;
    }
}

// Rebuilds every cell, the border included, from its column and row. Some effect offsets come from
// the index instead of the cell. For example, row 2 gives explosionY 92 + 118 = 210, and column 3
// gives panelChangeX -73 + 285 = 212.
void InitPanelGrid() {
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int col = 0; col < GRID_COLS; ++col) {
            PanelCell cell;  // every other field starts at 0
            cell.x = PanelLeft(col);
            cell.y = PanelTop(row);
            cell.panelImage = -1;
            cell.explosionFrame = -1;
            // The panel's effects are drawn at fixed offsets from it; a few
            // animations keep a spacing of their own.
            cell.explosionX = cell.x + 3;
            cell.explosionY = 92 + 59 * row;
            cell.panelChangeX = -73 + 95 * col;
            cell.whirlwindX = cell.x + 13;
            cell.whirlwindY = 27 + 62 * row;
            cell.slashFxX = cell.x + 24;
            cell.slashFxY = cell.y - 38;
            cell.waveFxX = cell.x + 8;
            cell.waveFxY = cell.y - 36;
            cell.spikesX = cell.x;
            cell.spikesY = 63 + 59 * row;
            cell.requiemX = -60 + 95 * col;
            cell.requiemY = cell.y - 44;
            gPanelGrid[row][col] = cell;
        }
    }
    // Undo the panel stealing of the last bout; the border stays -1.
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 6; ++col) gPanelSide[row][col] = col <= 3 ? 0 : 1;
}

void AssignPanelTypes() {
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int col = 0; col < GRID_COLS; ++col) {
            // A random-panel stage draws a type per cell. Any other stage kind is used directly as
            // every cell's type.
            const int type = gStageKind == STAGE_RANDOM_PANELS ? GetRand(5) : gStageKind;
            PanelCell& cell = gPanelGrid[row][col];
            gPanelTypes[row][col] = type;
            cell.shownOwner = gPanelSide[row][col];
            // The image index is 2 * type + owner: type 3 on the right half gives 7. Border cells
            // keep the panelImage of -1 from InitPanelGrid.
            if (cell.shownOwner == 0 || cell.shownOwner == 1) cell.panelImage = 2 * type + cell.shownOwner;
        }
    }
}

void FreeDeadBlocks() {
    for (Block& block : gBlocks)
        if (block.durability <= 0) block = Block();
}

void ClearMeteors() {
    for (Meteor& meteor : gMeteors) meteor = Meteor();
}
