#include "bout/blocks.h"

#include "bout/battle_state.h"
#include "bout/battle_words.h"
#include "bout/bout_events.h"
#include "bout/setup.h"

namespace {

constexpr int BUILD_COMPLETE = 9;
constexpr int BLINK_LIFE = 500;   // blocks blink through their last 500 frames
constexpr int BLINK_PERIOD = 10;  // hidden for 5, shown for 5
constexpr int SLIDE_SPEED = 20;
constexpr int SLIDE_LEFT = 2;
constexpr int SLIDE_RIGHT = 1;
constexpr int OFF_RIGHT = 640;
constexpr int OFF_LEFT = -80;

// Off-grid positions read as a border cell.
bool OpenForBlock(int row, int col) {
    return InGrid(row, col) && gPanelSide[row][col] != -1 && gPanelGrid[row][col].blocker == 0;
}

void ClearBlocker(int row, int col) {
    if (InGrid(row, col)) gPanelGrid[row][col].blocker = 0;
}

void Age(Block& block, PanelCell* panel) {
    block.buildFrame = block.buildFrame + 1 > BUILD_COMPLETE ? BUILD_COMPLETE : block.buildFrame + 1;
    if (block.buildFrame != BUILD_COMPLETE || gSuperPhase != SUPER_NONE || gBattlePhase != PHASE_FIGHT) return;
    block.life -= 1;
    if (block.life <= 0) {
        block.durability = 0;
        if (panel) panel->blocker = 0;
    }
}

void Blink(Block& block) {
    block.blinkCounter += 1;
    block.visible = block.blinkCounter < BLINK_PERIOD / 2 ? 0 : 1;
    if (block.blinkCounter >= BLINK_PERIOD) block.blinkCounter = 0;
}

// A finished block explodes under whatever steps onto its panel.
void ExplodeIfEntered(Block& block, PanelCell& panel) {
    if (block.buildFrame < BUILD_COMPLETE || panel.hitSuper != 0 || panel.occupant == 0) return;
    panel.hitSuper = 1;
    panel.blocker = 0;
    panel.explosionActive = 1;
    PlaySound(SOUND_EXPLOSION);
    block.durability = 0;
    if (panel.occupant == 1) ClearBlocker(block.row, block.col + 1);
    if (panel.occupant == 2) ClearBlocker(block.row, block.col - 1);
}

void Slide(Block& block) {
    // The column under the block's middle; a middle exactly on a panel edge
    // belongs to no panel, and the block keeps the column it had.
    const int col = ColumnAt(block.row, block.x + 40, block.col);
    block.col = col;
    const int ahead = block.slideDir == SLIDE_LEFT ? col - 1 : col + 1;
    const int behind = block.slideDir == SLIDE_LEFT ? col + 1 : col - 1;
    const int step = block.slideDir == SLIDE_LEFT ? -SLIDE_SPEED : SLIDE_SPEED;
    const int rest = InGrid(block.row, col) ? gPanelGrid[block.row][col].x + 8 : block.x;
    const bool shortOfRest = block.slideDir == SLIDE_LEFT ? block.x > rest : block.x < rest;
    if (OpenForBlock(block.row, ahead) || shortOfRest) {
        block.x += step;
        ClearBlocker(block.row, behind);
    } else {
        block.slideDir = 0;
        block.x = rest;
        if (InGrid(block.row, col)) gPanelGrid[block.row][col].danger = 0;
    }
}

}  // namespace

// Every dead block frees all dead records. Freeing is idempotent, so a
// further call only matters once a block has died since the last one: before
// this pass (the first call) or in its own turn (a record that was already
// dead at the start of a later turn has been freed and stays untouched).
// With no block on the field there is nothing to age, slide, explode or free:
// a record not in use is blank and stands on no panel.
void UpdateBlocks() {
    if (!AnyBlockPlaced()) return;
    bool deathUnfreed = true;
    for (Block& block : gBlocks) {
        const bool wasStanding = block.durability > 0;
        PanelCell* panel = InGrid(block.row, block.col) ? &gPanelGrid[block.row][block.col] : nullptr;
        if (block.placed) Age(block, panel);
        if (block.placed && block.life <= BLINK_LIFE) Blink(block);
        if (block.placed && panel) ExplodeIfEntered(block, *panel);
        if (block.durability > 0) {
            if (panel) panel->blocker = 1;
        } else {
            if (panel) panel->blocker = 0;
            if (deathUnfreed || wasStanding) FreeDeadBlocks();
            deathUnfreed = false;
        }
    }
}

void SlideBlocks() {
    if (!AnyBlockPlaced()) return;
    for (Block& block : gBlocks) {
        if (block.durability <= 0) continue;
        if (block.slideDir == SLIDE_LEFT || block.slideDir == SLIDE_RIGHT) Slide(block);
        if (block.x >= OFF_RIGHT || block.x <= OFF_LEFT) block.durability = 0;
    }
}
