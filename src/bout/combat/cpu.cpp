// The computer opponent. Every frame it runs three stages: it decides what
// it wants (a reaction to a threat, or its character's choice of move), acts
// on it at the arcade difficulty's pace (presses the move's button, holds or
// releases the shot, walks), and counts its presses down.
#include "bout/combat/cpu.h"

#include "bout/battle_words.h"
#include "bout/bout_random.h"

namespace {

// Reach of a threat: 1 makes the computer step up or down out of a row,
// 3 lets it step any way.
constexpr int REACT_ROWS = 1;
constexpr int REACT_ANY_WAY = 3;

int Abs(int v) { return v < 0 ? -v : v; }

// The computer's view of the field, taken once a frame.
struct Sight {
    int dx;         // own column - opponent's column
    int dy;         // own row - opponent's row
    int row;        // own row
    int gauge;      // own super gauge
    int enemySide;  // the opponent's side number, as panels hold it in `occupant`
};

Sight Look(const Fighter& self, const Fighter& opponent) {
    return {self.gridX - opponent.gridX, self.gridY - opponent.gridY, self.gridY, self.superGauge, 3 - self.side};
}

// The opponent stands on (row, the column `ahead` columns toward it from `col`).
bool OpponentAt(const Fighter& self, const Sight& s, int row, int col, int ahead) {
    const PanelCell* cell = CellAt(row, col + ahead * ForwardStep(self));
    return cell != nullptr && cell->occupant == s.enemySide;
}

bool OpponentAhead(const Fighter& self, const Sight& s, int row, int ahead) {
    return OpponentAt(self, s, row, self.gridX, ahead);
}

// The opponent stands `ahead` columns on, in the row above, the own row or the row below.
bool OpponentNear(const Fighter& self, const Sight& s, int ahead) {
    return OpponentAhead(self, s, s.row - 1, ahead) || OpponentAhead(self, s, s.row, ahead) ||
           OpponentAhead(self, s, s.row + 1, ahead);
}

// The opponent stands in a back column of the field (1 or 6), or also in
// the next one in (2 or 5).
bool OpponentAtBack(const Fighter& opponent) { return opponent.gridX == 1 || opponent.gridX == 6; }
bool OpponentNearBack(const Fighter& opponent) {
    return OpponentAtBack(opponent) || opponent.gridX == 2 || opponent.gridX == 5;
}

// ---- Decide: threats ----

// Something of the opponent's runs down the computer's row.
void CheckShotThreats(Fighter& self, const Fighter& opponent, const Sight& s) {
    const bool shooting = opponent.action == ACTION_SHOT || opponent.action == ACTION_CHARGE_SHOT ||
                          opponent.treeArmed == 1 || opponent.rapidFireActive == 1 ||
                          (opponent.special1Kind == MOVE_TAIHOU && opponent.action == ACTION_SPECIAL1);
    if (shooting && s.dy == 0) ReactToThreat(self, REACT_ROWS);
    for (const auto& side : gMissilesA)
        for (const MissileSlot& slot : side)
            if (slot.active && slot.row == s.row) ReactToThreat(self, REACT_ROWS);
}

// The opponent's slower travelling attacks: the sickle on its path, the
// waves, the release shot and the cyclone in the computer's row.
void CheckTravellingThreats(Fighter& self, const Fighter& opponent, const Sight& s) {
    const bool onSicklePath = s.row == 1 || s.row == 3 || (s.row == 2 && (self.gridX == 1 || self.gridX == 6));
    if (opponent.ritasizeActive == 1 && onSicklePath) ReactToThreat(self, REACT_ANY_WAY);
    if ((opponent.waveArmed == 1 && opponent.waveRow == s.row) ||
        (opponent.wave2Armed == 1 && opponent.wave2Row == s.row))
        ReactToThreat(self, REACT_ANY_WAY);
    if (opponent.accumActive == 1 && opponent.accumRow == s.row) ReactToThreat(self, REACT_ANY_WAY);
    if (opponent.kogarashiActive == 1 && opponent.kogarashiRow == s.row) ReactToThreat(self, REACT_ANY_WAY);
}

// ---- Decide: each character's choice of move ----
// The rules of a character run in order; each that holds sets the intent,
// so a later one overrides an earlier one, and a return ends them.

void ChooseBakuzan(Fighter& self, const Sight& s) {
    if (s.gauge >= SUPER_GAUGE_LEVEL1 && Abs(s.dx) <= 3 && s.dy == 0) self.cpuIntent = INTENT_SUPER1;
    if (s.gauge == SUPER_GAUGE_MAX && s.dy == 0) self.cpuIntent = INTENT_SUPER2;
    if (Abs(s.dx) == 3 && Abs(s.dy) <= 1) self.cpuIntent = INTENT_SPECIAL1;
    if ((Abs(s.dx) == 1 || Abs(s.dx) == 2) && Abs(s.dy) <= 1) self.cpuIntent = INTENT_SPECIAL2;
}

// 殴反 punches blocks near it in its row and any block sliding down its row.
void ChooseOuhan(Fighter& self, const Sight& s) {
    for (const Block& block : gBlocks)
        if (block.placed && block.row == s.row && Abs(block.col - self.gridX) <= 2) self.cpuIntent = INTENT_SPECIAL1;
    const PanelCell* ahead = PanelAhead(self, 1);
    if (s.gauge >= SUPER_GAUGE_LEVEL1 && ahead && ahead->blocker == 0) self.cpuIntent = INTENT_SUPER1;
    const bool aheadIsTheirs = ahead && gPanelSide[s.row][self.gridX + ForwardStep(self)] == s.enemySide - 1;
    if (s.gauge == SUPER_GAUGE_MAX && aheadIsTheirs) self.cpuIntent = INTENT_SUPER2;
    for (const Block& block : gBlocks)
        if (block.slideDir != 0 && block.row == s.row) self.cpuIntent = INTENT_SPECIAL1;
    if (Abs(s.dx) <= 2 && s.dy == 0) self.cpuIntent = INTENT_SPECIAL1;
}

void ChooseChikufuu(Fighter& self, const Fighter& opponent, const Sight& s) {
    if (s.gauge == SUPER_GAUGE_MAX && OpponentNearBack(opponent)) {
        self.cpuIntent = INTENT_SUPER2;
        return;
    }
    if (s.gauge >= SUPER_GAUGE_LEVEL1 && OpponentAtBack(opponent)) {
        self.cpuIntent = INTENT_SUPER1;
        return;
    }
    if (Abs(s.dx) != 2) self.cpuIntent = INTENT_SPECIAL2;
    else if (Abs(s.dy) <= 1) self.cpuIntent = INTENT_SPECIAL1;
}

// 狙溜's aimed special 1 is pressed afresh each time it is chosen.
void ChooseSodame(Fighter& self, const Sight& s) {
    if (s.gauge == SUPER_GAUGE_MAX && self.barrierActive == 0) self.cpuIntent = INTENT_SUPER2;
    if (Abs(s.dx) <= 2 && Abs(s.dy) <= 1) {
        self.cpuIntent = INTENT_SPECIAL1;
        self.cpuB = 0;
        self.cpuBHold = 0;
        self.cpuPressSpecial1 = 0;
    }
    if (s.dy == 0) self.cpuIntent = INTENT_SPECIAL2;
}

// 双隕's special 1 sends its missiles down the rows beside its own, and its
// special 2 one missile down its own row: the first for an opponent a row
// off, the second for one in line.
void ChooseSouin(Fighter& self, const Sight& s) {
    if (s.gauge == SUPER_GAUGE_MAX) {
        self.cpuIntent = INTENT_SUPER2;
        return;
    }
    if (s.gauge >= SUPER_GAUGE_LEVEL1) {
        self.cpuIntent = INTENT_SUPER1;
        return;
    }
    if (Abs(s.dy) <= 1) self.cpuIntent = INTENT_SPECIAL1;
    if (s.dy == 0) self.cpuIntent = INTENT_SPECIAL2;
}

// 大砲 throws its darkening bomb until the panel it lands on is dark.
void ChooseTaihou(Fighter& self, const Fighter& opponent, const Sight& s) {
    if (s.gauge == SUPER_GAUGE_MAX && (s.dy == 0 || OpponentNearBack(opponent))) self.cpuIntent = INTENT_SUPER2;
    if (s.gauge >= SUPER_GAUGE_LEVEL1 && (s.dy == 0 || OpponentAtBack(opponent))) self.cpuIntent = INTENT_SUPER1;
    const int landing = self.gridX + 3 * ForwardStep(self);
    if (InGrid(s.row, landing) && gPanelTypes[s.row][landing] != PANEL_DARK) self.cpuIntent = INTENT_SPECIAL2;
    if (s.dy == 0) self.cpuIntent = INTENT_SPECIAL1;
}

void ChooseHaten(Fighter& self, const Sight& s) {
    const bool inCross = OpponentAhead(self, s, s.row - 1, 2) || OpponentAhead(self, s, s.row - 1, 4) ||
                         OpponentAhead(self, s, s.row, 3) || OpponentAhead(self, s, s.row + 1, 2) ||
                         OpponentAhead(self, s, s.row + 1, 4);
    if (s.gauge == SUPER_GAUGE_MAX && inCross) self.cpuIntent = INTENT_SUPER2;
    if (s.gauge >= SUPER_GAUGE_LEVEL1 && Abs(s.dy) == 1) self.cpuIntent = INTENT_SUPER1;
    if (s.dy == 0) self.cpuIntent = INTENT_SPECIAL1;
    if (OpponentNear(self, s, 3)) self.cpuIntent = INTENT_SPECIAL2;
}

void ChooseOokama(Fighter& self, const Sight& s) {
    if (s.gauge == SUPER_GAUGE_MAX) {
        if (s.dy == 0 && Abs(s.dx) <= 3) self.cpuIntent = INTENT_SUPER2;
        return;
    }
    if (s.gauge >= SUPER_GAUGE_LEVEL1) {
        if (Abs(s.dx) <= 2 && Abs(s.dy) <= 1) self.cpuIntent = INTENT_SUPER1;
        return;
    }
    if (Abs(s.dx) <= 2) {
        if (Abs(s.dy) <= 1) self.cpuIntent = INTENT_SPECIAL1;
    } else {
        self.cpuIntent = INTENT_SPECIAL2;
    }
}

void ChooseFusou(Fighter& self, const Sight& s) {
    const bool closeInRow = OpponentAhead(self, s, s.row, 1) || OpponentAhead(self, s, s.row, 2);
    if (s.gauge == SUPER_GAUGE_MAX && s.dy == 0 && closeInRow) self.cpuIntent = INTENT_SUPER2;
    if (s.gauge >= SUPER_GAUGE_LEVEL1 && s.dy == 0) self.cpuIntent = INTENT_SUPER1;
    if (closeInRow || OpponentAhead(self, s, s.row, 3)) self.cpuIntent = INTENT_SPECIAL2;
    if (OpponentNear(self, s, 2)) self.cpuIntent = INTENT_SPECIAL1;
}

void ChooseNinja(Fighter& self, const Sight& s) {
    if (s.gauge == SUPER_GAUGE_MAX || self.decoyState == 1) self.cpuIntent = INTENT_SUPER2;
    const bool inRow = OpponentAhead(self, s, s.row, 1) || OpponentAhead(self, s, s.row, 2) ||
                       OpponentAhead(self, s, s.row, 3);
    if (s.gauge >= SUPER_GAUGE_LEVEL1 && inRow) self.cpuIntent = INTENT_SUPER1;
    if (self.shurikenActive == 1) self.cpuIntent = BoutRand(1) + INTENT_SPECIAL1;
}

void ChooseSouha(Fighter& self, const Sight& s) {
    if (s.gauge == SUPER_GAUGE_MAX) self.cpuIntent = INTENT_SUPER2;
    const bool inReach = OpponentAhead(self, s, s.row - 1, 0) || OpponentAhead(self, s, s.row - 1, 2) ||
                         OpponentAhead(self, s, s.row, 1) || OpponentAhead(self, s, s.row + 1, 0) ||
                         OpponentAhead(self, s, s.row + 1, 2);
    if (s.gauge >= SUPER_GAUGE_LEVEL1 && inReach) self.cpuIntent = INTENT_SUPER1;
    if (OpponentNear(self, s, 2) || OpponentNear(self, s, 3)) self.cpuIntent = INTENT_SPECIAL2;
    if (OpponentNear(self, s, 1)) self.cpuIntent = INTENT_SPECIAL1;
}

void ChooseHouju(Fighter& self, const Sight& s) {
    if (s.gauge == SUPER_GAUGE_MAX) self.cpuIntent = INTENT_SUPER2;
    if (s.gauge >= SUPER_GAUGE_LEVEL1) self.cpuIntent = INTENT_SUPER1;
    if (self.sp == SP_MAX && s.gauge < SUPER_GAUGE_LEVEL1) self.cpuIntent = INTENT_SPECIAL2;
}

// 使魔 also attacks from its clone's panel.
void ChooseShima(Fighter& self, const Sight& s) {
    if (s.gauge == SUPER_GAUGE_MAX && (OpponentAhead(self, s, s.row, 1) || OpponentAhead(self, s, s.row, 2)))
        self.cpuIntent = INTENT_SUPER2;
    const int ownLight = 2 * PANEL_LIGHT + (self.side - 1);
    if (s.gauge >= SUPER_GAUGE_LEVEL1 && OwnPanel(self).panelImage != ownLight) self.cpuIntent = INTENT_SUPER1;
    const Clone& clone = gClones[SideSlot(self)];
    if (OpponentNear(self, s, 1)) self.cpuIntent = INTENT_SPECIAL2;
    if (clone.active) {
        for (int row = clone.row - 1; row <= clone.row + 1; ++row)
            if (OpponentAt(self, s, row, clone.col, 1)) self.cpuIntent = INTENT_SPECIAL2;
    }
    if (OpponentAhead(self, s, s.row, 1) || OpponentAhead(self, s, s.row, 2)) self.cpuIntent = INTENT_SPECIAL1;
    if (clone.active && (OpponentAt(self, s, clone.row, clone.col, 1) || OpponentAt(self, s, clone.row, clone.col, 2)))
        self.cpuIntent = INTENT_SPECIAL1;
}

// 圧縮 copies a random fighter's moves: it wants any of its moves, and asks
// for the press of each with a random kind.
void ChooseAsshuku(Fighter& self) {
    self.cpuIntent = BoutRand(3) + INTENT_SPECIAL1;
    self.cpuPressSpecial1 = BoutRand(MOVE_KIND_COUNT);
    self.cpuPressSpecial2 = BoutRand(MOVE_KIND_COUNT);
    self.cpuPressSuper1 = BoutRand(MOVE_KIND_COUNT);
    self.cpuPressSuper2 = BoutRand(MOVE_KIND_COUNT);
}

void ChooseMove(Fighter& self, const Fighter& opponent, const Sight& s) {
    switch (self.charId) {
        case CHAR_BAKUZAN: ChooseBakuzan(self, s); break;
        case CHAR_OUHAN: ChooseOuhan(self, s); break;
        case CHAR_CHIKUFUU: ChooseChikufuu(self, opponent, s); break;
        case CHAR_SODAME: ChooseSodame(self, s); break;
        case CHAR_SOUIN: ChooseSouin(self, s); break;
        case CHAR_TAIHOU: ChooseTaihou(self, opponent, s); break;
        case CHAR_HATEN: ChooseHaten(self, s); break;
        case CHAR_OOKAMA: ChooseOokama(self, s); break;
        case CHAR_FUSOU: ChooseFusou(self, s); break;
        case CHAR_NINJA: ChooseNinja(self, s); break;
        case CHAR_SOUHA: ChooseSouha(self, s); break;
        case CHAR_HOUJU: ChooseHouju(self, s); break;
        case CHAR_SHIMA: ChooseShima(self, s); break;
        case CHAR_ASSHUKU: ChooseAsshuku(self); break;
        default: break;
    }
}

// The decide stage: a marked panel underfoot comes first and alone; then
// the threats; then, standing and not busy reacting, a random change of
// walking direction and (unless charging) the character's choice of move.
void Decide(Fighter& self, const Fighter& opponent) {
    if (self.paralyzed != 0 || self.waterLock != 0 || self.action == ACTION_FLINCH) return;
    if (OwnPanel(self).danger == 1) {
        ReactToThreat(self, REACT_ANY_WAY);
        return;
    }
    const Sight s = Look(self, opponent);
    CheckShotThreats(self, opponent, s);
    CheckTravellingThreats(self, opponent, s);
    if (self.cpuReacting != 0 || self.action != ACTION_IDLE) return;
    if (BoutRand(5) == 0) self.walkDir = BoutRand(3);
    if (self.cpuA == 0) ChooseMove(self, opponent, s);
}

// ---- Act ----

// The arcade's pace (the bout's computerPace, its difficulty): 1 acts on every
// frame of its act stage, 2 on every 10th, 3 on every 15th; versus play on every frame.
bool ActsThisFrame(Fighter& self) {
    self.cpuPaceCounter += 1;
    bool acts = true;
    if (gBout.computerPace != 0) {
        const int pace = gBout.computerPace;
        acts = pace >= 1 && pace <= 3 && self.cpuPaceCounter >= CPU_PACE_FRAMES[pace];
    }
    if (acts) self.cpuPaceCounter = 0;
    return acts;
}

void ReleaseShot(Fighter& self) {
    self.cpuA = 0;
    self.cpuAHold = 0;
}

// Turns the intent into a request for its button.
void PursueIntent(Fighter& self, const Sight& s) {
    const int ownKind = MoveKindOf(self.charId);
    switch (self.cpuIntent) {
        case INTENT_CHARGE:
            // Hold the shot until the charge is ready, let go once lined up.
            if (self.chargeReady == 1 && s.dy == 0) {
                ReleaseShot(self);
            } else if (self.chargeReady != 1) {
                self.cpuA = 1;
                self.cpuAHold += 1;
            }
            break;
        case INTENT_SPECIAL1:
            if (self.charId == CHAR_BAKUZAN) {
                // One bomb at a time: with one in the air, charge instead.
                if (self.bombActive != 0) self.cpuIntent = INTENT_CHARGE;
                else self.cpuPressSpecial1 = ownKind;
            } else if (self.charId == CHAR_SODAME) {
                if (Abs(s.dx) <= 2 && Abs(s.dy) <= 1) self.cpuPressSpecial1 = MOVE_SODAME;
            } else {
                self.cpuPressSpecial1 = ownKind;
            }
            break;
        case INTENT_SPECIAL2: self.cpuPressSpecial2 = ownKind; break;
        case INTENT_SUPER1:
            self.cpuPressSuper1 = ownKind;
            if (self.superGauge < SUPER_GAUGE_LEVEL1) self.cpuIntent = INTENT_CHARGE;
            break;
        case INTENT_SUPER2:
            self.cpuPressSuper2 = ownKind;
            if (self.superGauge < SUPER_GAUGE_MAX) self.cpuIntent = INTENT_CHARGE;
            break;
        default: break;
    }
}

// A held special whose press was read but did not start the move (the
// fighter was stepping, or short of sp): held on it would never be pressed
// again, so it is let go for a frame and pressed afresh.
bool PressWasLost(int framesHeld) { return framesHeld >= 1; }

// 狙溜's special 1 is held while the sight sweeps and let go once the
// opponent is under it (or now and then at random).
void HoldAim(Fighter& self, const Sight& s) {
    if (self.aimHeld == 0) {
        if (PressWasLost(self.framesB)) {
            self.cpuB = 0;
            self.cpuBHold = 0;
        } else {
            self.cpuB = 1;
            self.cpuBHold += 1;
        }
    } else {
        if (OpponentNear(self, s, self.aimColumn) || BoutRand(20) == 0) {
            self.cpuPressSpecial1 = 0;
            self.cpuIntent = INTENT_CHARGE;
            self.cpuB = 0;
            self.cpuBHold = 0;
        }
    }
    ReleaseShot(self);
}

// 放受's special 2 is held until its charge has begun, then let go once the
// opponent is in line.
void HoldAccumulation(Fighter& self, const Sight& s) {
    if (self.chargeLevel == 0) {
        if (PressWasLost(self.framesC)) {
            self.cpuC = 0;
            self.cpuCHold = 0;
        } else {
            self.cpuC = 1;
            self.cpuCHold += 1;
        }
    } else if (s.dy == 0) {
        self.cpuC = 0;
        self.cpuCHold = 0;
        self.cpuIntent = INTENT_CHARGE;
        self.cpuPressSpecial2 = 0;
    }
    ReleaseShot(self);
}

// The press step: one button per decision, the first request in kind order.
void PressRequested(Fighter& self, const Sight& s) {
    for (int k = MOVE_BAKUZAN; k <= MOVE_KIND_COUNT; ++k) {
        if (self.cpuPressSpecial1 == k) {
            if (k == MOVE_SODAME) {
                HoldAim(self, s);
                return;
            }
            self.cpuB = 1;
            self.cpuBHold = CPU_PRESS_HOLD;
            self.cpuPressSpecial1 = 0;
            self.cpuIntent = INTENT_CHARGE;
            return;
        }
        if (self.cpuPressSpecial2 == k) {
            if (k == MOVE_HOUJU) {
                HoldAccumulation(self, s);
                return;
            }
            self.cpuC = 1;
            self.cpuCHold = CPU_PRESS_HOLD;
            self.cpuPressSpecial2 = 0;
            self.cpuIntent = INTENT_CHARGE;
            if (k == MOVE_OUHAN) self.cpuReacting = 0;
            return;
        }
        if (self.cpuPressSuper1 == k) {
            self.cpuD = 1;
            self.cpuDHold = CPU_PRESS_HOLD;
            self.cpuPressSuper1 = 0;
            self.cpuIntent = INTENT_CHARGE;
            if (k == MOVE_SODAME) self.cpuReacting = 0;
            return;
        }
        if (self.cpuPressSuper2 == k) {
            self.cpuD = 1;
            self.cpuDHold = CPU_PRESS_HOLD;
            self.cpuPressSuper2 = 0;
            return;
        }
    }
}

// A row the opponent's slow travelling attacks are running down.
bool RowThreatened(const Fighter& opponent, int row) {
    return (opponent.treeArmed == 1 && opponent.gridY == row) || (opponent.waveArmed == 1 && opponent.waveRow == row) ||
           (opponent.wave2Armed == 1 && opponent.wave2Row == row) ||
           (opponent.accumActive == 1 && opponent.accumRow == row) ||
           (opponent.kogarashiActive == 1 && opponent.kogarashiRow == row);
}

bool DangerAt(int row, int col) {
    const PanelCell* cell = CellAt(row, col);
    return cell != nullptr && cell->danger != 0;
}

void Press(int& press, int& hold) {
    press = 1;
    hold = CPU_PRESS_HOLD;
}

void Release(int& press, int& hold) {
    press = 0;
    hold = 0;
}

// Steps the way of walkDir, never onto a marked panel nor into a threatened row.
void Walk(Fighter& self, const Fighter& opponent) {
    const int row = self.gridY;
    const int col = self.gridX;
    switch (self.walkDir) {
        case WALK_UP:
        case WALK_DOWN: {
            const bool up = self.walkDir == WALK_UP;
            const int target = up ? row - 1 : row + 1;
            if (DangerAt(target, col)) break;
            if (RowThreatened(opponent, target)) {
                Release(self.cpuUp, self.cpuUpHold);
                Release(self.cpuDown, self.cpuDownHold);
            } else if (up) {
                Press(self.cpuUp, self.cpuUpHold);
                Release(self.cpuDown, self.cpuDownHold);
            } else {
                Press(self.cpuDown, self.cpuDownHold);
                Release(self.cpuUp, self.cpuUpHold);
            }
            break;
        }
        case WALK_LEFT:
            if (DangerAt(row, col - 1)) break;
            Press(self.cpuLeft, self.cpuLeftHold);
            Release(self.cpuRight, self.cpuRightHold);
            break;
        case WALK_RIGHT:
            if (DangerAt(row, col + 1)) break;
            Press(self.cpuRight, self.cpuRightHold);
            Release(self.cpuLeft, self.cpuLeftHold);
            break;
        default: break;
    }
}

// The act stage waits while the fighter is hurt, shooting, in its special 2
// or being slid.
void Act(Fighter& self, const Fighter& opponent) {
    const int a = self.action;
    if (a == ACTION_FLINCH || a == ACTION_SHOT || a == ACTION_CHARGE_SHOT || a == ACTION_SPECIAL2) return;
    if (self.slideKind != 0) return;
    if (!ActsThisFrame(self)) return;
    // An invincible opponent is not worth a move: only walk.
    if (opponent.invincibleTimer <= 0) {
        const Sight s = Look(self, opponent);
        PursueIntent(self, s);
        PressRequested(self, s);
    }
    Walk(self, opponent);
}

// ---- Count down ----

void ReleaseAttackPresses(Fighter& f) {
    Release(f.cpuA, f.cpuAHold);
    Release(f.cpuB, f.cpuBHold);
    Release(f.cpuC, f.cpuCHold);
    Release(f.cpuD, f.cpuDHold);
}

void CountDown(int& press, int& hold) {
    hold -= 1;
    if (hold <= 0) Release(press, hold);
}

void CountDownDirections(Fighter& f) {
    CountDown(f.cpuUp, f.cpuUpHold);
    CountDown(f.cpuDown, f.cpuDownHold);
    CountDown(f.cpuLeft, f.cpuLeftHold);
    CountDown(f.cpuRight, f.cpuRightHold);
}

// Held specials (狙溜's aim, 放受's charge) are not counted down; the shot
// press has no count-down at all. A hurt fighter lets go of every attack.
void CountDownPresses(Fighter& self) {
    CountDownDirections(self);
    CountDown(self.cpuD, self.cpuDHold);
    if (self.cpuPressSpecial1 != MOVE_SODAME) CountDown(self.cpuB, self.cpuBHold);
    if (self.cpuPressSpecial2 != MOVE_HOUJU) CountDown(self.cpuC, self.cpuCHold);
    if (self.action == ACTION_FLINCH) ReleaseAttackPresses(self);
}

}  // namespace

void ReactToThreat(Fighter& self, int n) {
    switch (self.charId) {
        case CHAR_OUHAN:
            self.cpuReacting = 1;
            self.cpuIntent = INTENT_SPECIAL2;  // the guard
            break;
        case CHAR_SODAME:
            if (self.superGauge >= SUPER_GAUGE_LEVEL1) {
                self.cpuReacting = 1;
                self.cpuIntent = INTENT_SUPER1;  // パリフレクション
            }
            break;
        case CHAR_HOUJU: self.cpuIntent = INTENT_SPECIAL1; break;  // the absorb stance
        default: self.walkDir = BoutRand(n); break;
    }
}

void UpdateCpuOpponent(Fighter& self, Fighter& opponent) {
    Decide(self, opponent);
    Act(self, opponent);
    CountDownPresses(self);
}

void UpdateConfusedWalker(Fighter& f) {
    // A computer confused in the middle of holding its shot or a special lets
    // go: a confused fighter's buttons come only from its random steps.
    ReleaseAttackPresses(f);
    if (BoutRand(5) == 0) f.walkDir = BoutRand(3);
    switch (f.walkDir) {
        case WALK_UP:
            Press(f.cpuUp, f.cpuUpHold);
            Release(f.cpuDown, f.cpuDownHold);
            break;
        case WALK_DOWN:
            Press(f.cpuDown, f.cpuDownHold);
            Release(f.cpuUp, f.cpuUpHold);
            break;
        case WALK_LEFT:
            Press(f.cpuLeft, f.cpuLeftHold);
            Release(f.cpuRight, f.cpuRightHold);
            break;
        case WALK_RIGHT:
            Press(f.cpuRight, f.cpuRightHold);
            Release(f.cpuLeft, f.cpuLeftHold);
            break;
        default: break;
    }
    CountDownDirections(f);
}
