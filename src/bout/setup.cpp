#include "bout/setup.h"

#include "bout/battle_state.h"
#include "bout/bout_step.h"
#include "bout/buttons.h"
#include "bout/battle_words.h"
#include "bout/bout_random.h"

namespace {

// The fighter at the start of a bout: every per-bout field at its default.
// Its input and what the selection screens chose run on; so do the boss
// flags the arcade set before set-up, the charge kind, which the first
// charge of a bout keeps when the opponent is flinching, and the timing 圧縮
// last copied for each action.
void StartFighterFresh(Fighter& self) {
    Fighter fresh;
    static_cast<FighterInput&>(fresh) = self;
    static_cast<FighterSelection&>(fresh) = self;
    fresh.isBoss = self.charId == CHAR_BOSS ? self.isBoss : 0;
    fresh.bossForm = self.bossForm;
    fresh.chargeKind = self.chargeKind;
    fresh.drawnTiming = self.drawnTiming;
    self = fresh;
}

// Everything but the fighters back to its default. Runs on: the frame count
// (never reset), the background's animation frame, the field chosen by the
// transition before set-up, and the random generator.
void StartSharedStateFresh() {
    Bout fresh;
    fresh.p1 = gP1;
    fresh.p2 = gP2;
    fresh.battleFrame = gBattleFrame;
    fresh.bgFrame = gBgFrame;
    fresh.stageKind = gStageKind;
    fresh.backgroundKind = gBackgroundKind;
    fresh.randState = gBout.randState;
    gBout = fresh;
}

void PlaceFighters() {
    gP1.gridX = 2;
    gP1.gridY = 2;
    gP1.side = 1;
    gP2.gridX = 5;
    gP2.gridY = 2;
    gP2.side = 2;
}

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
    if (self.charId == CHAR_ASSHUKU) return CHARACTER_MAX_HP[BoutRand(12)];
    if (self.charId >= 0 && self.charId < 13) return CHARACTER_MAX_HP[self.charId];
    return CHARACTER_MAX_HP[0];  // an id out of range never reaches here; stay safe anyway
}

void SetBattleVariables() {
    gReadyCount = 1;
    gStartBannerX = -148;
    gStartBannerY = 480;
}

}  // namespace

void SetUpBattle(Fighter& self) {
    StartFighterFresh(self);
    PlaceFighters();
    PlacePixelPosition(self);

    self.hp = StartingHp(self);
    self.maxHp = self.hp;
    self.hpShown = self.hp;

    self.superGaugeMax = SUPER_GAUGE_MAX;
    self.visible = 1;
    self.barrierHp = 100;
    self.superValid = 1;
    self.alpha = 255;
    self.sp = SP_MAX;
    self.controlType = self.selectedControlType;
    gP1.spearX = 640;
    gP2.spearX = -192;

    StartSharedStateFresh();
    InitPanelGrid();
    AssignPanelTypes();
    SetBattleVariables();
}

void SetUpBout(const BoutStart& start) {
    gBout.randState = start.seed;
    SetUpBattle(gP1);
    SetUpBattle(gP2);
    gBout.computerPace = start.computerPace;
    gBout.pausePadNow = start.pausePadNow;
    gBout.pausePadPrev = start.pausePadPrev;
    gBout.noPause = start.noPause;
    // The scene comes in behind the opaque box the last one faded out to.
    gBout.fade = 255;
    AssignInputSources();
}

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
            const int type = gStageKind == STAGE_RANDOM_PANELS ? BoutRand(5) : gStageKind;
            PanelCell& cell = gPanelGrid[row][col];
            gPanelTypes[row][col] = type;
            cell.shownOwner = gPanelSide[row][col];
            if (cell.shownOwner == 0 || cell.shownOwner == 1) cell.panelImage = 2 * type + cell.shownOwner;
        }
    }
}

// A record not in use is already blank (placing is the only thing that
// fills one), so only the placed ones need clearing.
void FreeDeadBlocks() {
    for (Block& block : gBlocks)
        if (block.durability <= 0 && block.placed != 0) block = Block();
}

void ClearMeteors() {
    for (Meteor& meteor : gMeteors) meteor = Meteor();
}
