/*
 * Checks that the shell, both fighters and the running bout keep their value ranges, returning the
 * message of the first broken rule or nullptr when all hold. Every message is formatted into one
 * static buffer, so a returned text stays valid only until the next broken check overwrites it.
 * BrokenBoutInvariant runs the shell checks, then each side's fighter checks, then, only in the
 * battle scene, the super phase and each side's action checks. The action checks count frames in a
 * caller-owned Watch, so they need one call per frame with the same Watch.
 */
#include "checks/invariants.h"

#include <cstdarg>
#include <cstdio>

#include "actions/actions.h"
#include "battle/battle_state.h"
#include "screens/opening.h"
#include "screens/select.h"
#include "screens/title.h"
#include "shell/shell.h"

namespace {

// vsnprintf truncates longer messages to 199 characters plus the terminator.
char gBroken[200];  // the line of the last broken invariant

const char* Broken(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(gBroken, sizeof gBroken, format, args);
    va_end(args);
    // Always returns the buffer, so every `return Broken(...)` hands the caller a non-null
    // pointer.
    return gBroken;
}

// Both bounds are inclusive: Within(7, 0, 7) is true.
bool Within(int value, int low, int high) { return value >= low && value <= high; }

// A warp strike, or the decoy's counter, stands away from the fighter's half
// a while: on the opponent's half, or (忍者 behind an opponent in its back
// column) on the border column.
bool AwayOnAStrike(const Fighter& f) { return f.warpState != 0 || f.decoyState >= 2; }

// Columns 1..6, or the whole grid's 0..7 while away on a strike.
bool OnItsColumns(const Fighter& f) { return AwayOnAStrike(f) ? Within(f.gridX, 0, 7) : Within(f.gridX, 1, 6); }

}  // namespace

const char* BrokenShellInvariant() {
    // Checks run in order and the first failure wins, so only one broken rule is reported per
    // call.
    if (!Within(gScene, SCENE_LOADING, SCENE_OPENING)) return Broken("scene %d out of range", gScene);
    if (!Within(gFadeAlpha, 0, 255)) return Broken("fade alpha %d out of range", gFadeAlpha);
    if (!Within(gMenuCursor, 0, 2)) return Broken("menu cursor %d out of range", gMenuCursor);
    if (!Within(gTitleCursor, 0, 2)) return Broken("title cursor %d out of range", gTitleCursor);
    if (!Within(gHowToPage, 0, 2)) return Broken("how-to page %d out of range", gHowToPage);
    if (!Within(gSelectStep, 0, 4)) return Broken("selection step %d out of range", gSelectStep);
    if (!Within(gStageCursor, 0, 7)) return Broken("stage cursor %d out of range", gStageCursor);
    if (!Within(gArcadeStage, 0, 6)) return Broken("arcade stage %d out of range", gArcadeStage);
    // The stage and background only need valid values while a battle runs.
    if (gScene == SCENE_BATTLE) {
        if (!Within(gStageKind, 0, STAGE_RANDOM_PANELS)) return Broken("stage kind %d out of range", gStageKind);
        if (!Within(gBackgroundKind, 0, 5)) return Broken("background %d out of range", gBackgroundKind);
    }
    return nullptr;
}

const char* BrokenFighterInvariant(const Fighter& f, int side) {
    if (!Within(f.charId, 0, CHAR_BOSS)) return Broken("side %d: character %d out of range", side, f.charId);
    if (!Within(f.controlType, CONTROL_KEYBOARD, CONTROL_CONFUSED))
        return Broken("side %d: control type %d out of range", side, f.controlType);
    if (!Within(f.selectedControlType, CONTROL_KEYBOARD, CONTROL_CONFUSED))
        return Broken("side %d: chosen control type %d out of range", side, f.selectedControlType);
    // Outside the battle the grid and gauges are not checked.
    if (gScene != SCENE_BATTLE) return nullptr;
    // Rows must be 1 to 3. Columns must be 1 to 6, or 0 to 7 while away on a strike; for example,
    // gridX 7 with warpState 0 is broken.
    if (!OnItsColumns(f) || !Within(f.gridY, 1, 3))
        return Broken("side %d: off the field at row %d, column %d", side, f.gridY, f.gridX);
    // gPanelSide holds side - 1 for a side's own panels, 0 for side 1 and 1 for side 2. Bosses and
    // fighters away on a strike skip this check.
    if (f.isBoss == 0 && !AwayOnAStrike(f) && gPanelSide[f.gridY][f.gridX] != side - 1)
        return Broken("side %d: on the other half at row %d, column %d", side, f.gridY, f.gridX);
    // hp may be anywhere from 0 up to and including maxHp.
    if (!Within(f.hp, 0, f.maxHp)) return Broken("side %d: hp %d outside 0..%d", side, f.hp, f.maxHp);
    if (!Within(f.sp, 0, SP_MAX)) return Broken("side %d: sp %d out of range", side, f.sp);
    if (!Within(f.superGauge, 0, SUPER_GAUGE_MAX)) return Broken("side %d: super gauge %d out of range", side, f.superGauge);
    if (!Within(f.action, 0, ACTION_COUNT - 1)) return Broken("side %d: action %d out of range", side, f.action);
    return nullptr;
}

const char* BrokenActionInvariant(const Fighter& f, Watch& watch) {
    const int side = f.side;
    // The side is taken from the fighter and checked here, before it indexes the watch arrays
    // below.
    if (!Within(side, 1, 2)) return Broken("side %d out of range", side);
    if (!OnItsColumns(f) || !Within(f.gridY, 1, 3))
        return Broken("side %d: off the field at row %d, column %d", side, f.gridY, f.gridX);
    if (!AwayOnAStrike(f) && gPanelSide[f.gridY][f.gridX] != side - 1)
        return Broken("side %d: off its half at row %d, column %d", side, f.gridY, f.gridX);
    if (!Within(f.action, 0, ACTION_COUNT - 1)) return Broken("side %d: action %d out of range", side, f.action);
    if (f.animFrame < 0) return Broken("side %d: animation frame %d", side, f.animFrame);
    if (!Within(f.sp, 0, SP_MAX)) return Broken("side %d: sp %d out of range", side, f.sp);
    if (!Within(f.superGauge, 0, SUPER_GAUGE_MAX)) return Broken("side %d: super gauge %d out of range", side, f.superGauge);
    if (f.hp > f.maxHp) return Broken("side %d: hp %d above %d", side, f.hp, f.maxHp);
    // The shot's column is the fighter's column plus its travel. For example, gridX 3 with
    // shotTravel 4 tests column 7.
    if (f.shotActive && !InGrid(f.shotRow, f.gridX + f.shotTravel))
        return Broken("side %d: shot off the grid", side);
    // Only charge shots of kind 8 or lower are tested or counted.
    if (f.chargeShotActive && f.chargeKind <= 8 && !InGrid(f.chargeShotRow, f.gridX + f.chargeShotTravel))
        return Broken("side %d: charge shot off the grid", side);

    // 狙溜's aim lasts as long as B is held.
    const bool busy = f.action != ACTION_IDLE && f.action != ACTION_KO && f.aimHeld == 0 && gPaused == 0;
    // Counts consecutive frames spent in an action other than idle or KO, with no aim held and no
    // pause. Any other frame resets the count to 0.
    watch.busyFrames[side] = busy ? watch.busyFrames[side] + 1 : 0;
    if (watch.busyFrames[side] >= LONGEST_ACTION) return Broken("side %d: stuck in action %d", side, f.action);
    const bool flying = f.chargeShotActive && f.chargeKind <= 8 && gPaused == 0;
    // The same scheme counts consecutive frames of a charge shot in flight.
    watch.chargeShotFrames[side] = flying ? watch.chargeShotFrames[side] + 1 : 0;
    if (watch.chargeShotFrames[side] >= LONGEST_ACTION) return Broken("side %d: charge shot never ends", side);
    return nullptr;
}

void ForgiveRenewedFlinch(const Fighter& f, Watch& watch) {
    // A flinch restarted at frame 0 resets the busy count, so a chain of flinches is not reported
    // as a stuck action.
    if (Within(f.side, 1, 2) && f.action == ACTION_FLINCH && f.animFrame == 0) watch.busyFrames[f.side] = 0;
}

const char* BrokenBoutInvariant(Watch& watch) {
    if (const char* broken = BrokenShellInvariant()) return broken;
    if (const char* broken = BrokenFighterInvariant(gP1, 1)) return broken;
    if (const char* broken = BrokenFighterInvariant(gP2, 2)) return broken;
    if (gScene != SCENE_BATTLE) return nullptr;
    // The super phase and timer are checked only after both fighters pass.
    if (!Within(gSuperPhase, SUPER_NONE, SUPER_EXEC)) return Broken("super phase %d out of range", gSuperPhase);
    if (!Within(gSuperTimer, 0, SUPER_EXEC_FRAMES)) return Broken("super timer %d out of range", gSuperTimer);
    // This runs side 1 then side 2. The reset comes before the action check, so a renewed flinch
    // counts as 1 on that frame, and a break on side 1 stops side 2's counters from advancing that
    // frame.
    for (const Fighter* f : {&gP1, &gP2}) {
        ForgiveRenewedFlinch(*f, watch);
        if (const char* broken = BrokenActionInvariant(*f, watch)) return broken;
    }
    return nullptr;
}
