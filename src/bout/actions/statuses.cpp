// Timed statuses (poison, paralysis, confusion), the effect timers of the
// moves with the marks tied to them, the KO debris and the shown gauges.
#include "bout/actions/statuses.h"

#include "bout/actions/action_common.h"
#include "bout/buttons.h"

namespace {

// Poison takes the point on the frames where the decremented poisonTimer is a multiple of 5. A
// timer of 12 drops hp at 10, 5 and 0, so it costs three points before it ends.
constexpr int POISON_TICK = 5;       // one hit point every 5 frames
constexpr int GAUGE_CHASE_NEAR = 20; // closer than this the shown value moves by 1
constexpr int GAUGE_CHASE_FAST = 10;

// Keyed on the shared gBattleFrame, so every effect given the same n advances on the same frames,
// whichever fighter it belongs to.
bool EveryNth(int n) { return gBattleFrame % n == 0; }
bool NoFreeze() { return gSuperPhase == SUPER_NONE; }

// Clears the mark on every panel whatever side set it, so ending one fighter's effect here also
// removes the other side's marks of that kind.
void ClearEverywhere(HitMark mark) {
    for (auto& row : gPanelGrid)
        for (PanelCell& cell : row) cell.*mark = 0;
}

// Clears a side-coded mark of one side, with its panel's danger highlight.
void ClearSideMarks(HitMark mark, int side) {
    for (auto& row : gPanelGrid)
        for (PanelCell& cell : row)
            if (cell.*mark == side) {
                cell.*mark = 0;
                cell.danger = 0;
            }
}

// Clears a side-coded mark of one side; the danger highlight stays.
void ClearSideMarksKeepDanger(HitMark mark, int side) {
    for (auto& row : gPanelGrid)
        for (PanelCell& cell : row)
            if (cell.*mark == side) cell.*mark = 0;
}

// A looping image counter: +1 on the given cadence, back to `restart` after `last`.
void Loop(int& frame, int every, int last, int restart) {
    // For example, Loop(f.barrierFrame, 2, 9, 0) shows images 0 to 9, two frames each.
    // Loop(f.rondoFrame, 4, 6, 3) runs up from the start once, then cycles 3 to 6.
    if (!EveryNth(every)) return;
    frame += 1;
    if (frame > last) frame = restart;
}

void TickCloneAttack(const Fighter& f) {
    Clone& clone = gClones[SideSlot(f)];
    // The clone's attack images only advance while it is active with aux 1 and no super freeze.
    // Side 2 uses images 10 to 19 and side 1 uses 0 to 9, and each resets to the first image of
    // its own range.
    if (clone.active == 0 || clone.aux != 1 || !NoFreeze()) return;
    if (EveryNth(2)) clone.frame += 1;
    const bool done = f.side == 2 ? clone.frame >= 20 : clone.frame > 9;
    if (done) {
        clone.frame = f.side == 2 ? 10 : 0;
        clone.aux = 0;
    }
}

void TickChargeEffect(Fighter& f) {
    // While charging and not ready, the effect cycles 0 to 8 and counts each wrap in chargeCycles.
    // Once ready it cycles 9 to 17; ContinueShotCharge sets it to 9 on the frame the charge
    // becomes ready.
    if (f.charging == 1) {
        f.chargeEffectFrame += 1;
        if (f.chargeReady == 1) {
            if (f.chargeEffectFrame > 17) f.chargeEffectFrame = 9;
        } else if (f.chargeEffectFrame > 8) {
            f.chargeEffectFrame = 0;
            f.chargeCycles += 1;
        }
    } else {
        f.chargeCycles = 0;
    }
    if (f.chargeLevel != 0) {
        f.chargeEffectFrame += 1;
        // The level is capped at 3, so it picks one nine-image band. Level 1 loops 9 to 17, level
        // 2 loops 18 to 26 and level 3 loops 27 to 35.
        const int level = f.chargeLevel > 3 ? 3 : f.chargeLevel;
        const int last = 8 + 9 * level;  // 17, 26, 35
        if (f.chargeEffectFrame > last) f.chargeEffectFrame = last - 8;
    }
}

// The slashes of 斧槍, 双刃 and 爆斬, the warp slash and the decoy strike.
void TickWideSword(Fighter& f) {
    // With the count advancing every second frame, the slash ends once it passes 3. It ends only
    // outside a freeze, and its hitSuper marks and combo count are reset only when it was part of
    // a super.
    if (f.wideSwordActive != 1 || !NoFreeze()) return;
    if (EveryNth(2)) f.wideSwordFrame += 1;
    if (f.wideSwordFrame <= 3) return;
    ClearSideMarks(&PanelCell::hitSp1Kind9, f.side);
    ClearSideMarks(&PanelCell::hitSp2Kind1, f.side);
    ClearSideMarks(&PanelCell::hitSp1Kind11, f.side);
    ClearSideMarks(&PanelCell::hitSp2Kind11, f.side);
    if (f.superActive == 1) {
        ClearEverywhere(&PanelCell::hitSuper);
        f.comboCount = 0;
    }
    f.wideSwordActive = 0;
    f.wideSwordFrame = 0;
}

void TickSwords(Fighter& f) {
    // The long and dream swords have no freeze check, so unlike the wide sword and midis they keep
    // counting during a super freeze.
    if (f.longSwordActive == 1) {
        if (EveryNth(2)) f.longSwordFrame += 1;
        if (f.longSwordFrame > 3) {
            ClearEverywhere(&PanelCell::hitSuper);
            f.longSwordActive = 0;
            f.longSwordFrame = 0;
            f.comboCount = 0;
        }
    }
    TickWideSword(f);
    if (f.dreamSwordActive == 1) {
        if (EveryNth(2)) f.dreamSwordFrame += 1;
        if (f.dreamSwordFrame > 3) {
            ClearEverywhere(&PanelCell::hitSuper);
            ClearSideMarksKeepDanger(&PanelCell::hitSp1Kind8, f.side);
            f.dreamSwordActive = 0;
            f.dreamSwordFrame = 0;
            f.comboCount = 0;
        }
    }
    if (f.midisActive == 1 && NoFreeze()) {
        if (EveryNth(2)) f.midisFrame += 1;
        if (f.midisFrame > 3) {
            ClearSideMarks(&PanelCell::hitSp1Kind8, f.side);
            f.midisActive = 0;
            f.midisFrame = 0;
        }
    }
}

void TickSpearAndWaves(Fighter& f) {
    if (f.spearTipActive == 1) {
        // The spear tip steps once per image of the fighter's current action rather than on a
        // battle-frame cadence. Side 2 ends after its count passes 5, side 1 after it passes 2.
        if (f.animFrame % FramesPerImage(f, f.action) == 0) f.spearTipFrame += 1;
        if (f.spearTipFrame > (f.side == 2 ? 5 : 2)) {
            ClearSideMarks(&PanelCell::hitSp2Kind9, f.side);
            f.spearTipActive = 0;
            f.spearTipFrame = 0;
        }
    }
    if (f.poisonWaveActive == 1) {
        if (EveryNth(3)) f.poisonWaveFrame += 1;
        if (f.poisonWaveFrame > 7) {
            ClearEverywhere(&PanelCell::hitSuper);
            f.poisonWaveActive = 0;
            f.poisonWaveFrame = 0;
        }
    }
}

void TickAbsorbEffects(Fighter& f) {
    // Computed once and shared by both absorb effects. During a freeze they only advance for a
    // fighter whose super 2 kind is MOVE_SHIMA.
    const bool advances = EveryNth(3) && (NoFreeze() || f.super2Kind == MOVE_SHIMA);
    if (f.absorbFxActive == 1) {
        if (advances) f.absorbFxFrame += 1;
        if (f.absorbFxFrame > 7) {
            ClearSideMarks(&PanelCell::hitSp1Kind13, f.side);
            f.absorbFxActive = 0;
            f.absorbFxFrame = 0;
        }
    }
    if (f.cloneAbsorbFxActive == 1) {
        if (advances) f.cloneAbsorbFxFrame += 1;
        if (f.cloneAbsorbFxFrame > 7) {
            ClearSideMarks(&PanelCell::hitSp1Kind13, f.side);
            f.cloneAbsorbFxActive = 0;
            f.cloneAbsorbFxFrame = 0;
        }
    }
}

// Effects that count up every frame and switch off after their last image.
void TickOneShot(int& active, int& frame, int last) {
    if (active != 1) return;
    frame += 1;
    if (frame > last) {
        active = 0;
        frame = 0;
    }
}

void TickSparksAndAuras(Fighter& f) {
    if (f.xSlashActive == 1) {
        if (EveryNth(3)) f.xSlashFrame += 1;
        if (f.xSlashFrame > 2) {
            ClearEverywhere(&PanelCell::hitSamidare);
            f.xSlashActive = 0;
            f.xSlashFrame = 0;
        }
    }
    TickOneShot(f.hitSparkActive, f.hitSparkFrame, 4);
    // Each call advances every clone's spark, not only the one in this fighter's slot.
    for (Clone& clone : gClones) TickOneShot(clone.sparkActive, clone.sparkFrame, 4);
    TickOneShot(f.healEffectActive, f.healEffectFrame, 7);
    if (f.barrierActive == 1) Loop(f.barrierFrame, 2, 9, 0);
    if (f.poisoned == 1 || f.confused == 1) Loop(f.statusEffectFrame, 2, 4, 0);
    TickOneShot(f.halfDamageEffect, f.halfDamageFrame, 7);
}

void TickLoopingImages(Fighter& f) {
    if (NoFreeze()) {
        Loop(f.waveFrame, 2, 7, 0);
        Loop(f.wave2Frame, 1, 7, 0);
        Loop(f.treeFrame, 4, 4, 0);
        Loop(f.accumFrame, 3, 7, 0);
        if (gBattlePhase == PHASE_FIGHT) Loop(f.shurikenFrame, 3, 5, 0);
    }
    // The aura and kogarashi images keep looping during a super freeze.
    Loop(f.auraFrame, 3, 5, 0);
    Loop(f.kogarashiFrame, 4, 2, 0);
}

void TickBossEffects(Fighter& f) {
    if (!NoFreeze()) return;
    if (EveryNth(3)) {
        f.tardusFrame += 1;
        if (f.tardusFrame > 3) f.tardusFrame = 0;
        // radius1Frame never wraps; the beam's marks and danger highlights are cleared once it
        // passes 6 while the beam is active.
        f.radius1Frame += 1;
    }
    Loop(f.rondoFrame, 4, 6, 3);
    if (f.radius1Active == 1 && f.radius1Frame > 6) {
        ClearSideMarks(&PanelCell::hitBossBeam, f.side);
        f.radius1Active = 0;
    }
}

// Velocities of the 16 KO pieces: eight directions from upward, clockwise,
// then the same with longer diagonals.
struct Velocity {
    double dx, dy;
};
// The axis entries move 0.4 per step. The first eight diagonals (0.2, 0.2) move about 0.28, and
// the second eight (0.3, 0.3) about 0.42.
constexpr Velocity KO_PIECE_VELOCITY[KO_PIECES] = {
    {0, -0.4}, {0.2, -0.2}, {0.4, 0}, {0.2, 0.2}, {0, 0.4}, {-0.2, 0.2}, {-0.4, 0}, {-0.2, -0.2},
    {0, -0.4}, {0.3, -0.3}, {0.4, 0}, {0.3, 0.3}, {0, 0.4}, {-0.3, 0.3}, {-0.4, 0}, {-0.3, -0.3},
};

void MoveOwnPieces(const Fighter& f) {
    KoPiece* own = gKoPieces[SideSlot(f)];
    for (int k = 0; k < KO_PIECES; ++k) {
        own[k].x += KO_PIECE_VELOCITY[k].dx;
        own[k].y += KO_PIECE_VELOCITY[k].dy;
    }
}

// Every active piece record (of either side) advances its image and pushes
// the caller's own pieces on by one velocity step. A side's pieces burst all
// together and stay out, so a side whose first piece is not out has none.
void TickKoDebris(const Fighter& f) {
    // MoveOwnPieces runs once for each active piece found on either side. With one side's 16
    // pieces out, the caller's own pieces move 16 velocity steps per call.
    for (auto& side : gKoPieces) {
        if (side[0].active != 1) continue;
        for (KoPiece& piece : side) {
            if (piece.active != 1) continue;
            if (EveryNth(3)) {
                piece.frame += 1;
                if (piece.frame > 3) piece.frame = 0;
            }
            MoveOwnPieces(f);
        }
    }
}

void Chase(int& shown, int actual) {
    const int gap = actual - shown;
    // Far gaps close by 10 and near ones by 1. A shown 100 chasing 135 goes 110, 120, 130, then
    // 131 to 135 one frame at a time.
    const int step = (gap > GAUGE_CHASE_NEAR || gap < -GAUGE_CHASE_NEAR) ? GAUGE_CHASE_FAST : 1;
    if (gap > 0) shown += step;
    if (gap < 0) shown -= step;
}

}  // namespace

void TickStatuses(Fighter& f) {
    if (f.poisoned == 1) {
        // At 1 hp or less, neither hp nor the timer changes, so the poison never takes the last
        // point and stays on until hp rises again.
        if (f.hp > 1) {
            f.poisonTimer -= 1;
            if (f.poisonTimer % POISON_TICK == 0) f.hp -= 1;
        }
        if (f.poisonTimer < 1) {
            f.poisoned = 0;
            f.poisonTimer = 0;
        }
    }
    if (f.paralyzed == 1) {
        f.paralysisTimer -= 1;
        if (f.paralysisTimer < 1) {
            f.paralyzed = 0;
            f.paralysisTimer = 0;
        }
    }
    if (f.confused == 1) {
        f.confusionTimer -= 1;
        if (f.confusionTimer < 1) {
            f.confused = 0;
            f.confusionTimer = 0;
            // Confusion ends by restoring the control type the fighter had chosen.
            f.controlType = f.selectedControlType;
            ClearButtonState(&f);  // no button stays pressed from the random inputs
        }
    }
}

void TickMoveEffects(Fighter& f) {
    // Advances the effect counters of one fighter; the clone sparks and the KO debris checks reach
    // records of both sides.
    TickCloneAttack(f);
    TickChargeEffect(f);
    TickSwords(f);
    TickSpearAndWaves(f);
    TickAbsorbEffects(f);
    TickSparksAndAuras(f);
    TickLoopingImages(f);
    TickBossEffects(f);
    TickKoDebris(f);
}

void FollowGauges(Fighter& f) {
    // The shown hp and super gauge only move toward the real values, at most 10 per call, so bars
    // drain and refill gradually.
    Chase(f.hpShown, f.hp);
    Chase(f.superGaugeShown, f.superGauge);
}
