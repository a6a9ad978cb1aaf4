// 双隕, move kind 5: two missiles, one missile, ボーリーメテオ and レイニーメテオ.
#include "bout/bout_random.h"
#include "bout/moves/moves.h"
#include "bout/setup.h"

namespace {

constexpr int KIND = MOVE_SOUIN;
constexpr int LAUNCH_IMAGES = 8;      // both missile specials fire at fpi x 8
constexpr int VOLLEY_METEORS = 5;     // ボーリーメテオ
constexpr int RAIN_METEORS = 10;      // レイニーメテオ
constexpr int METEOR_CADENCE = 5;     // a meteor starts when the execution timer is a multiple of this
constexpr int METEOR_START_DX = 575;  // a meteor starts this far behind its target...
constexpr int METEOR_START_DY = 580;  // ...and this far above it
constexpr int METEOR_SPEED = 30;      // pixels a frame, across and down
constexpr int METEOR_LANDING_DX = 35; // it lands once it is this close across
constexpr int METEOR_MAX_DRAWS = 1000;  // the opponent always owns its own panel; this only bounds the loop

// Both missile specials wait until neither of the side's missiles flies.
bool MissilesAllowed(const Fighter& self) { return MissilesAFree(self); }

// A missile of this side's slot starts from the panel (row, col), which must
// be on the field.
void LaunchMissile(const Fighter& self, int slot, int row, int col) {
    const PanelCell* from = CellAt(row, col);
    if (!from || !OnField(row, col)) return;
    MissileSlot& missile = gMissilesA[SideSlot(self)][slot];
    missile.x = from->x + 2;
    missile.y = from->y;
    missile.col = col;
    missile.row = row;
    missile.active = 1;
}

bool AtLaunchFrame(const Fighter& self, int action) {
    return self.animFrame == LAUNCH_IMAGES * FramesPerImage(self, action);
}

// Special 1: a missile from each of the rows beside the fighter's, in its own
// column. The launch checks the slots again: the press may be long past.
void TwinMissilesSteps(Fighter& self, Fighter&) {
    if (!InSpecial1(self, KIND) || !AtLaunchFrame(self, ACTION_SPECIAL1) || !MissilesAFree(self)) return;
    LaunchMissile(self, 0, self.gridY - 1, self.gridX);
    LaunchMissile(self, 1, self.gridY + 1, self.gridX);
    PlayWhileRunning(SOUND_MISSILE);
}

// Special 2: one missile from the panel in front.
void OneMissileSteps(Fighter& self, Fighter&) {
    if (!InSpecial2(self, KIND) || !AtLaunchFrame(self, ACTION_SPECIAL2) || !MissilesAFree(self)) return;
    LaunchMissile(self, 0, self.gridY, self.gridX + ForwardStep(self));
    PlayWhileRunning(SOUND_MISSILE);
}

// A meteor's target: a random panel, drawn again until it lies on the
// opponent's half (stolen panels included).
void AimMeteor(Meteor& meteor, const Fighter& opponent) {
    const int opponentHalf = opponent.side - 1;
    for (int draw = 0; draw < METEOR_MAX_DRAWS; ++draw) {
        meteor.col = 1 + BoutRand(5);
        meteor.row = 1 + BoutRand(2);
        if (gPanelSide[meteor.row][meteor.col] == opponentHalf) return;
    }
    meteor.col = opponent.gridX;
    meteor.row = opponent.gridY;
}

// Where a meteor starts: far above and behind its target panel.
void PlaceMeteorAtStart(Meteor& meteor, const Fighter& self) {
    const PanelCell& target = gPanelGrid[meteor.row][meteor.col];
    meteor.x = target.x + (self.side == 2 ? METEOR_START_DX : -METEOR_START_DX);
    meteor.y = target.y - METEOR_START_DY;
}

bool MeteorArrived(const Meteor& meteor, const Fighter& self) {
    const int targetX = gPanelGrid[meteor.row][meteor.col].x;
    return self.side == 2 ? meteor.x <= targetX + METEOR_LANDING_DX : meteor.x >= targetX - METEOR_LANDING_DX;
}

// One frame of a falling meteor: across and down until it arrives, then it
// lands on its panel with an explosion and a super hit.
void FallMeteor(Meteor& meteor, const Fighter& self) {
    PanelCell& target = gPanelGrid[meteor.row][meteor.col];
    if (!MeteorArrived(meteor, self)) {
        meteor.x += self.side == 2 ? -METEOR_SPEED : METEOR_SPEED;
        meteor.y += METEOR_SPEED;
    } else {
        PlaceMeteorAtStart(meteor, self);
        meteor.active = 0;
        target.explosionActive = 1;
        target.hitSuper = 1;
        PlaySound(SOUND_EXPLOSION);
    }
    target.danger = 1;  // the target stays warned through its landing frame
}

// Both meteor supers: during the execution a meteor starts from the next
// unused record every 5 frames; each falls for about 18 frames. A record
// that is not falling takes its super hit back off its panel, so a landing
// offers its hit on the frame after it lands.
void RunMeteorShower(Fighter& self, const Fighter& opponent, int count) {
    const bool launchFrame = gSuperPhase == SUPER_EXEC && gSuperTimer % METEOR_CADENCE == 0;
    for (int i = 0; i < count; ++i) {
        Meteor& meteor = gMeteors[i];
        if (launchFrame && meteor.active == 0 && meteor.armed == 0) {
            meteor.armed = 1;
            meteor.active = 1;
            AimMeteor(meteor, opponent);
            PlaceMeteorAtStart(meteor, self);
            gPanelGrid[meteor.row][meteor.col].danger = 1;
            break;  // one launch a frame, and the records after it wait
        }
        // A record takes its hit back only when it was already down as the
        // visit began: a meteor landing now keeps its hit until the next frame.
        if (meteor.active == 0) {
            if (PanelCell* target = CellAt(meteor.row, meteor.col)) target->hitSuper = 0;
        } else if (gPaused == 0) {
            FallMeteor(meteor, self);
        }
    }
    const Meteor& last = gMeteors[count - 1];
    if (last.armed == 1 && last.active == 0) self.comboCount = 0;
}

void VolleyMeteorSteps(Fighter& self, Fighter& opponent) {
    if (InSuper1(self, KIND)) RunMeteorShower(self, opponent, VOLLEY_METEORS);
}

void RainyMeteorSteps(Fighter& self, Fighter& opponent) {
    if (InSuper2(self, KIND)) RunMeteorShower(self, opponent, RAIN_METEORS);
}

// A hit or paralysis calls the shower off: its warnings, its super hits and
// every meteor go.
void BreakOffMeteors(Fighter& self, Fighter&) {
    if (self.super1Kind != KIND && self.super2Kind != KIND) return;
    ClearOnEveryPanel(&PanelCell::danger);
    ClearOnEveryPanel(&PanelCell::hitSuper);
    ClearMeteors();
}

}  // namespace

const KindMoves SOUIN_MOVES = {
    .special1 = {.allowed = MissilesAllowed, .steps = TwinMissilesSteps},
    .special2 = {.allowed = MissilesAllowed, .steps = OneMissileSteps},
    .super1 = {.steps = VolleyMeteorSteps, .breakOff = BreakOffMeteors},
    .super2 = {.steps = RainyMeteorSteps},
};
