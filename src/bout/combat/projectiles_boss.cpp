// The boss's travelling attacks: the beam with the wave it sends on, the
// missiles and the burst. The boss launches each of them from its action
// (boss.cpp); here they fly, mark their panels and end.
#include "bout/battle_words.h"
#include "bout/bout_events.h"
#include "bout/combat/projectile_parts.h"

namespace {

constexpr int WAVE_SPEED = 15;             // pixels a frame
constexpr int BEAM_IMPACT_IMAGE = 3;       // the beam strikes on this image
constexpr int MISSILE_INTERVAL = 10;       // frames between two missiles
constexpr int BURST_INTERVAL = 20;         // frames between two bursts
constexpr int BOSS_MISSILE_COUNT = 3;
constexpr int BURST_COUNT = 3;

// The missiles leave the opponent's front column on rows 1, 3 and 2.
constexpr int MISSILE_ROWS[MISSILES_B] = {1, 3, 2};

struct Panel {
    int row, col;
};
// The bursts go off on the left half around its centre, plus, cross, plus.
constexpr Panel BURST_PLUS[] = {{1, 2}, {2, 1}, {2, 3}, {3, 2}};
constexpr Panel BURST_CROSS[] = {{1, 1}, {1, 3}, {3, 1}, {3, 3}};
constexpr Panel BURST_CENTRE = {2, 2};

void LaunchMissile(Fighter& owner, int slotIndex) {
    MissileSlot& slot = gMissilesB[SideSlot(owner)][slotIndex];
    slot.col = owner.side == 2 ? 3 : 4;
    slot.row = MISSILE_ROWS[slotIndex];
    const PanelCell& cell = gPanelGrid[slot.row][slot.col];
    slot.x = cell.x + 3;
    slot.y = cell.y + 3;
    slot.active = 1;
    PlayWhileRunning(SOUND_MISSILE);
}

void SetOffBurst(const Panel (&panels)[4]) {
    for (const Panel& p : panels) {
        PanelCell& cell = gPanelGrid[p.row][p.col];
        cell.hitBossBurst = 1;
        cell.explosionActive = 1;
    }
    PlaySound(SOUND_EXPLOSION);
}

}  // namespace

// The beam strikes its panel once, on its fourth image, and sends the wave
// on from there.
void FireBossBeam(Fighter& owner) {
    if (owner.radius1Active != 1 || owner.radius1Frame != BEAM_IMPACT_IMAGE || owner.radius1Fired != 0) return;
    PanelCell* cell = CellAt(owner.radius1Row, owner.radius1Col);
    if (cell == nullptr) return;
    owner.radius1Fired = 1;
    cell->hitBossBeam = owner.side;
    owner.radius2Col = owner.radius1Col;
    owner.radius2Row = owner.radius1Row;
    owner.radius2Active = 1;
    owner.radius2X = cell->x + 50;
    owner.radius2Y = cell->y;
    PlayWhileRunning(SOUND_CHARGE_SHOT);
}

// The wave runs on along the beam's row to the edge of the screen, marking
// one panel at a time.
void MoveBossWave(Fighter& owner) {
    if (owner.radius2Active == 1) {
        owner.radius2X += WAVE_SPEED * ForwardStep(owner);
        if (owner.radius2X >= 640 || owner.radius2X <= 0) owner.radius2Active = 0;
        owner.radius2Col = ColumnAt(owner.radius2Row, owner.radius2X, owner.radius2Col);
        if (PanelCell* cell = CellAt(owner.radius2Row, owner.radius2Col))
            cell->hitBossWave = OnField(owner.radius2Row, owner.radius2Col) ? owner.side : 0;
        KeepSingleMark(&PanelCell::hitBossWave, owner.side);
    }
    if (owner.radius2Active == 0) SweepOwnMarks(&PanelCell::hitBossWave, owner.side);
}

// Three missiles leave 10 frames apart and fly as 双隕's do.
void MoveBossMissiles(Fighter& owner) {
    if (owner.bossMissileLaunching == 1) {
        owner.bossMissileTicks += 1;
        if (owner.bossMissileTicks % MISSILE_INTERVAL == 0 && owner.bossMissileCount < BOSS_MISSILE_COUNT) {
            LaunchMissile(owner, owner.bossMissileCount);
            owner.bossMissileCount += 1;
        }
        if (owner.bossMissileCount >= BOSS_MISSILE_COUNT) owner.bossMissileLaunching = 0;
    }
    for (MissileSlot& slot : gMissilesB[SideSlot(owner)]) FlyMissile(slot, owner.side, &PanelCell::hitBossMissile);
    // Only the boss launches these missiles, and one that ends leaves no mark:
    // in a bout without the boss there is none to clear.
    const bool noBoss = gP1.isBoss == 0 && gP2.isBoss == 0 && BossMissilesIdle(gP1) && BossMissilesIdle(gP2);
    if (BossMissilesIdle(owner) && !noBoss) {
        for (auto& row : gPanelGrid)
            for (PanelCell& cell : row)
                if (cell.hitBossMissile != 0) cell.hitBossMissile = 0;
    }
}

// Three bursts 20 frames apart; the centre panel is marked once at the start
// and cleared after the last burst.
void MoveBossBurst(Fighter& owner) {
    PanelCell& centre = gPanelGrid[BURST_CENTRE.row][BURST_CENTRE.col];
    if (owner.bossBurstActive == 1) {
        owner.bossBurstTicks += 1;
        if (owner.bossBurstTicks % BURST_INTERVAL == 0 && owner.bossBurstCount < BURST_COUNT) {
            SetOffBurst(owner.bossBurstCount == 1 ? BURST_CROSS : BURST_PLUS);
            owner.bossBurstCount += 1;
        }
        if (owner.bossBurstCount >= BURST_COUNT) {
            owner.bossBurstActive = 0;
            owner.rondoActive = 0;
            centre.hitBossCore = 0;
        }
    }
    if (owner.rondoActive == 1 && owner.rondoFired == 0) {
        owner.rondoFired = 1;
        centre.hitBossCore = owner.side;
    }
}
