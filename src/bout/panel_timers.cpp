/*
 * Advances the timed animations on every panel and the sparks on blocks by one step, and ends each
 * effect by clearing its active flag, its frame and the hit marks it left. UpdatePanelEffectTimers
 * does nothing while paused. Otherwise it passes each cell to TickCell, which skips cells with no
 * effect running, then ticks every effect in turn. It finishes with the sparks of the block pool.
 * Explosions and sparks move one image per call, the image-sequence effects only on even battle
 * frames, and the whirlwind runs its own countdown, which stops during any super phase.
 */
#include "bout/panel_timers.h"

#include "bout/battle_state.h"

namespace {

// An effect ends once its frame index reaches its count, so a count of 4 shows frames 0 to 3.
constexpr int EXPLOSION_IMAGES = 14;
constexpr int PANEL_CHANGE_IMAGES = 11;
constexpr int SLASH_IMAGES = 4;
constexpr int WAVE_IMAGES = 8;
constexpr int SPIKES_IMAGES = 5;
constexpr int REQUIEM_IMAGES = 8;
constexpr int SPARK_IMAGES = 5;

bool EvenFrame() { return gBattleFrame % 2 == 0; }

// Only the value 1 is cleared; a mark holding any other value is left as it is.
void ClearIfOne(int& mark) {
    if (mark == 1) mark = 0;
}

// Once the timer runs out, the whirlwind and its hit mark go, and either fighter whose
// whirlwindOut is 1 has it cleared, whichever side the cell belongs to.
void TickWhirlwind(PanelCell& cell) {
    if (gSuperPhase != SUPER_NONE || cell.whirlwindActive != 1) return;
    // The image index toggles between 0 and 1 on every fourth battle frame.
    if (gBattleFrame % 4 == 0) cell.whirlwindFrame = cell.whirlwindFrame == 0 ? 1 : 0;
    cell.whirlwindTimer -= 1;
    if (cell.whirlwindTimer > 0) return;
    cell.whirlwindActive = 0;
    cell.hitSp1Kind3 = 0;
    if (gP1.whirlwindOut == 1) gP1.whirlwindOut = 0;
    if (gP2.whirlwindOut == 1) gP2.whirlwindOut = 0;
    cell.danger = 0;
}

// This checks all four super slots of both fighters, not only the super that is running.
bool CannonSuperRunning() {
    if (gSuperPhase != SUPER_EXEC) return false;
    return gP1.super1Kind == MOVE_TAIHOU || gP1.super2Kind == MOVE_TAIHOU || gP2.super1Kind == MOVE_TAIHOU ||
           gP2.super2Kind == MOVE_TAIHOU;
}

// The cannon super's blast covers both fighters' front and back columns;
// when it is over the super's marks go and the user's combo restarts.
void EndCannonBlast() {
    // The columns are the front and back pair of each half, 1 and 2 for side 1 and 5 and 6 for
    // side 2, over the three field rows.
    const int columns[] = {1, 2, 5, 6};
    for (int row = 1; row <= 3; ++row)
        for (int col : columns) gPanelGrid[row][col].hitSuper = 0;
    // If both fighters report an active super, only side 1's combo is reset.
    if (gP1.superActive == 1) gP1.comboCount = 0;
    else if (gP2.superActive == 1) gP2.comboCount = 0;
}

// Unlike TickEffect, the explosion steps on every call, so from frame 0 it ends on the 14th call.
void TickExplosion(PanelCell& cell) {
    if (cell.explosionActive != 1) return;
    cell.explosionFrame += 1;
    if (cell.explosionFrame < EXPLOSION_IMAGES) return;
    ClearIfOne(cell.hitBomb);
    ClearIfOne(cell.hitSp1Kind4);
    // This runs for every cell whose explosion ends, so any explosion that finishes during the
    // cannon super ends the whole blast.
    if (CannonSuperRunning()) EndCannonBlast();
    cell.hitTimeBombBlast = 0;
    cell.hitSp2Kind13 = 0;
    cell.hitBossBurst = 0;
    cell.explosionActive = 0;
    // The frame is parked at -1, the start value InitPanelGrid gives it, rather than 0.
    cell.explosionFrame = -1;
    cell.danger = 0;
}

// Advances an effect one image on even frames; true on the frame it ends.
bool TickEffect(int& active, int& frame, int images) {
    // For example, a slash starting at frame 0 shows 4 images and ends on the fourth even frame. A
    // frame that already stands at the count ends the effect even on an odd frame.
    if (!active) return false;
    if (EvenFrame()) frame += 1;
    if (frame < images) return false;
    active = 0;
    frame = 0;
    return true;
}

// Whether any of the cell's timed effects runs: most cells have none.
bool AnyEffect(const PanelCell& cell) {
    // The bitwise OR gives a nonzero value if any flag is set, and a cell with none set is skipped
    // before any of the per-effect checks.
    return (cell.whirlwindActive | cell.explosionActive | cell.panelChangeActive | cell.slashFxActive |
            cell.waveFxActive | cell.spikesActive | cell.requiemActive) != 0;
}

void TickCell(PanelCell& cell) {
    if (!AnyEffect(cell)) return;
    TickWhirlwind(cell);
    TickExplosion(cell);
    TickEffect(cell.panelChangeActive, cell.panelChangeFrame, PANEL_CHANGE_IMAGES);
    // The slash effect and the spikes both clear hitSuper when they finish.
    if (TickEffect(cell.slashFxActive, cell.slashFxFrame, SLASH_IMAGES)) cell.hitSuper = 0;
    TickEffect(cell.waveFxActive, cell.waveFxFrame, WAVE_IMAGES);
    if (TickEffect(cell.spikesActive, cell.spikesFrame, SPIKES_IMAGES)) cell.hitSuper = 0;
    if (TickEffect(cell.requiemActive, cell.requiemFrame, REQUIEM_IMAGES)) cell.hitRequiem = 0;
}

}  // namespace

void UpdatePanelEffectTimers() {
    // While paused, neither the panel effects nor the block sparks advance.
    if (gPaused != 0) return;
    for (auto& row : gPanelGrid)
        for (PanelCell& cell : row) TickCell(cell);
    // Sparks step on every call and end at frame 5, returning to frame 0.
    for (Block& block : gBlocks) {
        if (block.sparkActive != 1) continue;
        block.sparkFrame += 1;
        if (block.sparkFrame >= SPARK_IMAGES) {
            block.sparkActive = 0;
            block.sparkFrame = 0;
        }
    }
}
