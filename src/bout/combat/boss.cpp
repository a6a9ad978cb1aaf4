// The arcade boss 終焉: an orb, three special attacks (the beam that runs on
// into a wave, three missiles, a series of bursts) and the super
// 灼熱の鎮魂歌. Its projectiles fly in projectiles_boss.cpp (the orb with the
// shots); their hits are the hit resolution's.
#include "bout/combat/boss.h"

#include "bout/battle_words.h"
#include "bout/bout_events.h"
#include "bout/bout_random.h"
#include "bout/combat/cpu.h"

namespace {

// The intents of the boss's control: which button it presses next.
enum BossIntent {
    BOSS_WANTS_ORB = 0,
    BOSS_WANTS_BEAM = 1,
    BOSS_WANTS_MISSILES = 2,
    BOSS_WANTS_BURST = 3,
    BOSS_WANTS_REQUIEM = 4,
};

constexpr int BOSS_MOVE_ARMED = 1;  // special1Kind, special2Kind, bossMoveKind, super1Kind while armed

// The beam strikes the centre of the opponent's front column.
constexpr int BEAM_ROW = 2;
int BeamColumn(const Fighter& boss) { return boss.side == 2 ? 3 : 4; }

// The burst's centre: the middle of the left half.
constexpr int RONDO_ROW = 2, RONDO_COL = 2;

// The panels 灼熱の鎮魂歌 sets alight, (row, column): the left half but
// its front corners (1, 3) and (3, 3).
struct Panel {
    int row, col;
};
constexpr Panel REQUIEM_PANELS[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}};

bool InRequiemReach(const Fighter& opponent) {
    for (const Panel& p : REQUIEM_PANELS)
        if (opponent.gridY == p.row && opponent.gridX == p.col) return true;
    return false;
}

// Starts an attack's action.
void Begin(Fighter& boss, int action) {
    boss.animFrame = 0;
    boss.action = action;
}

// A special attack: paid with sp, refused (ending the frame's checks) when
// too little is left or its attack is still out.
bool PaySpecial(Fighter& boss, bool stillOut) {
    if (boss.sp < BOSS_SPECIAL_COST || stillOut) return false;
    boss.sp -= BOSS_SPECIAL_COST;
    return true;
}

// The super needs nothing but the full gauge; it empties the gauge and sp
// and starts the freeze with the cut-in of its name.
void StartRequiem(Fighter& boss, Fighter& opponent) {
    boss.super1Kind = BOSS_MOVE_ARMED;
    boss.action = BOSS_IDLE;
    boss.superActive = 1;
    opponent.framesD -= 1;  // an opponent pressing D on this frame cannot start a super too
    gSuperPhase = SUPER_CUTIN;
    gSuperTimer = SUPER_CUTIN_FRAMES;
    if (gPaused == 0) PlaySound(SOUND_BLACKOUT);
    boss.animFrame = 0;
    boss.superGauge = 0;
    boss.sp = 0;
}

// ---- The control ----

// Arcade difficulty 1 presses on every idle frame, 2 once in 20, 3 once in
// 30; versus play on every idle frame.
bool BossActsNow(const Fighter& boss) {
    const int pace = gBout.computerPace;
    if (pace == 0) return true;
    return pace >= 1 && pace <= 3 && boss.cpuPaceCounter >= BOSS_PACE_FRAMES[pace];
}

// The button of each intent, as the virtual press and its hold counter.
struct VirtualButton {
    int Fighter::*press;
    int Fighter::*hold;
};
constexpr VirtualButton BUTTON_OF_INTENT[] = {
    {&Fighter::cpuA, &Fighter::cpuAHold},            // orb: the shot button
    {&Fighter::cpuB, &Fighter::cpuBHold},            // beam: special 1
    {&Fighter::cpuC, &Fighter::cpuCHold},            // missiles: special 2
    {&Fighter::cpuSelect, &Fighter::cpuSelectHold},  // burst: SELECT
    {&Fighter::cpuD, &Fighter::cpuDHold},            // 灼熱の鎮魂歌: the super button
};

// A button still down from the last frame's press is left to the count-down
// to let go: pressed again it would only stay held, and a held button starts
// nothing. So the same attack can be pressed on every other frame.
void PressFor(Fighter& boss, int intent) {
    if (intent < BOSS_WANTS_ORB || intent > BOSS_WANTS_REQUIEM) return;
    const VirtualButton& button = BUTTON_OF_INTENT[intent];
    if (boss.*button.press == 1) return;
    boss.*button.press = 1;
    boss.*button.hold = CPU_PRESS_HOLD;
}

// Each press is seen by exactly one input read: the one at the end of the
// frame it is made.
void CountDown(int& press, int& hold) {
    hold -= 1;
    if (hold <= 0) {
        hold = 0;
        press = 0;
    }
}

void CountDownPresses(Fighter& boss) {
    CountDown(boss.cpuUp, boss.cpuUpHold);
    CountDown(boss.cpuDown, boss.cpuDownHold);
    CountDown(boss.cpuLeft, boss.cpuLeftHold);
    CountDown(boss.cpuRight, boss.cpuRightHold);
    CountDown(boss.cpuA, boss.cpuAHold);
    CountDown(boss.cpuB, boss.cpuBHold);
    CountDown(boss.cpuC, boss.cpuCHold);
    CountDown(boss.cpuD, boss.cpuDHold);
    CountDown(boss.cpuSelect, boss.cpuSelectHold);
}

// ---- The attacks, each on the fire frame of its action ----

bool Fires(const Fighter& boss, int action) { return boss.action == action && boss.animFrame == BOSS_FIRE_FRAME; }

// The orb leaves the panel in front of the boss, in the opponent's row.
void LaunchOrb(Fighter& boss, const Fighter& opponent) {
    boss.tardusAux1 = boss.gridX + ForwardStep(boss);
    boss.tardusAux2 = opponent.gridY;
    const PanelCell* cell = CellAt(boss.tardusAux2, boss.tardusAux1);
    if (cell == nullptr) return;
    boss.tardusX = cell->x + 50;
    boss.tardusY = cell->y - 14;
    boss.tardusActive = 1;
    boss.tardusFrame = 0;
    PlayWhileRunning(SOUND_CHARGE_SHOT);
}

// The beam warns its panel; it strikes there three beam images later and
// sends the wave on (projectiles_boss.cpp).
void LaunchBeam(Fighter& boss) {
    boss.radius1Col = BeamColumn(boss);
    boss.radius1Row = BEAM_ROW;
    PanelCell& cell = gPanelGrid[BEAM_ROW][boss.radius1Col];
    boss.radius1X = cell.x + 92;
    boss.radius1Y = cell.y;
    boss.radius1Active = 1;
    boss.radius1Frame = 0;
    boss.radius1Fired = 0;
    cell.danger = 1;
    PlayWhileRunning(SOUND_BEAM);
}

void LaunchMissiles(Fighter& boss) {
    boss.bossMissileLaunching = 1;
    boss.bossMissileTicks = 0;
    boss.bossMissileCount = 0;
}

void LaunchBurst(Fighter& boss) {
    boss.bossBurstActive = 1;
    boss.bossBurstTicks = 0;
    boss.bossBurstCount = 0;
    boss.rondoActive = 1;
    boss.rondoFrame = 0;
    boss.rondoFired = 0;
    const PanelCell& centre = gPanelGrid[RONDO_ROW][RONDO_COL];
    boss.rondoX = centre.x + 49;
    boss.rondoY = centre.y + 30;
}

// The super's action starts as the cut-in ends and plays through the
// execution; the end of the execution returns the boss to idle.
void FollowSuperPhases(Fighter& boss) {
    if (gSuperTimer != 0 || boss.superActive != 1) return;
    boss.animFrame = 0;
    if (gSuperPhase == SUPER_CUTIN) {
        boss.action = BOSS_REQUIEM;
    } else if (gSuperPhase == SUPER_EXEC) {
        boss.superActive = 0;
        boss.action = BOSS_IDLE;
    }
}

// 灼熱の鎮魂歌 sets the left half alight but for its front corners.
void CastRequiem() {
    for (const Panel& p : REQUIEM_PANELS) {
        PanelCell& cell = gPanelGrid[p.row][p.col];
        cell.requiemActive = 1;
        cell.hitRequiem = 1;
    }
    if (gPaused == 0 && gBattlePhase == PHASE_FIGHT) PlaySound(SOUND_FLAME);
}

}  // namespace

void BossStartActions(Fighter& boss, Fighter& opponent) {
    if (boss.action != BOSS_IDLE) return;
    if (boss.framesA == 1 && boss.tardusActive == 0) Begin(boss, BOSS_SHOT);
    if (boss.framesB == 1) {
        if (!PaySpecial(boss, boss.radius1Active != 0 || boss.radius2Active != 0)) return;
        boss.special1Kind = BOSS_MOVE_ARMED;
        Begin(boss, BOSS_BEAM);
    }
    if (boss.framesC == 1) {
        if (!PaySpecial(boss, !BossMissilesIdle(boss))) return;
        boss.special2Kind = BOSS_MOVE_ARMED;
        Begin(boss, BOSS_MISSILES);
    }
    if (boss.framesSelect == 1) {
        if (!PaySpecial(boss, boss.bossBurstActive != 0)) return;
        boss.bossMoveKind = BOSS_MOVE_ARMED;
        Begin(boss, BOSS_BURST);
    }
    if (boss.framesD == 1 && boss.superGauge == SUPER_GAUGE_MAX) StartRequiem(boss, opponent);
}

void UpdateBossAi(Fighter& opponent, Fighter& boss) {
    if (boss.action == BOSS_IDLE) {
        // With a full gauge it waits for the opponent to step into the fire.
        if (boss.superGauge == SUPER_GAUGE_MAX) {
            if (InRequiemReach(opponent)) boss.cpuIntent = BOSS_WANTS_REQUIEM;
        } else {
            boss.cpuIntent = BoutRand(4);
        }
        boss.cpuPaceCounter += 1;
        if (BossActsNow(boss)) {
            boss.cpuPaceCounter = 0;
            PressFor(boss, boss.cpuIntent);
            boss.cpuIntent = BOSS_WANTS_ORB;
        }
    }
    CountDownPresses(boss);
}

void UpdateBossActions(Fighter& boss, Fighter& opponent) {
    if (boss.animFrame >= TimingOf(boss, boss.action).duration) Begin(boss, BOSS_IDLE);
    if (Fires(boss, BOSS_SHOT)) LaunchOrb(boss, opponent);
    if (boss.special1Kind == BOSS_MOVE_ARMED && Fires(boss, BOSS_BEAM)) LaunchBeam(boss);
    if (boss.special2Kind == BOSS_MOVE_ARMED && Fires(boss, BOSS_MISSILES)) LaunchMissiles(boss);
    if (boss.bossMoveKind == BOSS_MOVE_ARMED && Fires(boss, BOSS_BURST)) LaunchBurst(boss);
    FollowSuperPhases(boss);
    if (boss.super1Kind == BOSS_MOVE_ARMED && Fires(boss, BOSS_REQUIEM)) CastRequiem();
}
