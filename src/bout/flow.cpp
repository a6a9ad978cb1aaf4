#include "bout/flow.h"

#include <algorithm>

#include "bout/actions/actions.h"
#include "bout/actions/statuses.h"
#include "bout/battle_state.h"
#include "bout/blocks.h"
#include "bout/bout_events.h"
#include "bout/bout_step.h"
#include "bout/buttons.h"
#include "bout/movement.h"
#include "bout/panel_timers.h"
#include "bout/setup.h"
#include "bout/training.h"
#include "bout/combat/boss.h"
#include "bout/combat/cpu.h"
#include "bout/combat/hits.h"
#include "bout/combat/object_hits.h"
#include "bout/combat/projectiles.h"
#include "kit/kit_input_bits.h"

namespace {

constexpr int PAUSE_EDGE_STEP = 20;
constexpr int PAUSE_CURSOR_STEP = 58, PAUSE_CURSOR_TOP = 169;
constexpr int MENU_ENTRIES = 3;

// Backgrounds animate only while the bout is not paused. The frame counter
// wraps with >= because it runs on from a bout with the other animated stage,
// whose frame may already lie past this stage's last picture.
void AdvanceBackground() {
    switch (gBackgroundKind) {
        case PANEL_NORMAL:
        case PANEL_LIGHT: gBgScroll += 10; break;
        case PANEL_FIRE:
        case PANEL_WATER: {
            const int frames = gBackgroundKind == PANEL_FIRE ? 12 : 6;
            if (gBattleFrame % 4 == 0) gBgFrame += 1;
            if (gBgFrame >= frames || gBgFrame < 0) gBgFrame = 0;
            break;
        }
        case PANEL_IRON: gBgScrollY += 1; break;
        case PANEL_DARK: gBgScrollY -= 1; break;
        default: break;
    }
}

// A fighter is frozen while the opponent performs a super, except that a
// non-boss flinch keeps playing.
void AdvanceAnimationClock(Fighter& self, const Fighter& opponent) {
    const bool runs = opponent.superActive == 0 ||
                      (opponent.superActive == 1 && self.action == ACTION_FLINCH && self.isBoss == 0);
    if (runs) self.animFrame += self.hasteTimer != 0 ? 2 : 1;
}

void ControlSide1() {
    if (gP1.waterLock != 0 || gP1.paralyzed != 0) return;
    ControlFighter(gP1, gP2);
    if (gP1.controlType == CONTROL_CPU) UpdateCpuOpponent(gP1, gP2);
    if (gP1.controlType == CONTROL_CONFUSED) UpdateConfusedWalker(gP1);
}

void ControlSide2() {
    if (gP2.waterLock != 0 || gP2.paralysisTimer != 0) return;
    if (gP2.isBoss == 1) BossStartActions(gP2, gP1);
    else ControlFighter(gP2, gP1);
    if (gP2.controlType == CONTROL_CPU) {
        if (gP2.isBoss == 1) UpdateBossAi(gP1, gP2);
        else UpdateCpuOpponent(gP2, gP1);
    }
    if (gP2.controlType == CONTROL_CONFUSED) UpdateConfusedWalker(gP2);
}

// Movement, action starts, computer control, panels, statuses and shots.
void UpdateFightStep() {
    ControlSide1();
    ControlSide2();
    TickPanelEffects(gP1);
    if (gP2.charId != CHAR_BOSS) TickPanelEffects(gP2);
    TickStatuses(gP1);
    if (gP2.charId != CHAR_BOSS) TickStatuses(gP2);
    MoveShots(gP1, gP2);
    MoveShots(gP2, gP1);
}

// The cannon supers drag their target during the freeze.
bool SlidesNow(const Fighter& opponent) {
    if (gSuperPhase == SUPER_NONE) return true;
    return opponent.superActive == 1 && (opponent.super1Kind == MOVE_TAIHOU || opponent.super2Kind == MOVE_TAIHOU);
}

// The frame that closes a super freeze: its execution timer has run out.
// The side the freeze held had its clock run on the frame the freeze began,
// when its move's steps were already kept from running; its clock waits on
// this frame, so the steps take that frame after the freeze instead of
// never (a strike or warning due then would otherwise be lost).
bool FreezeCloses() { return gSuperPhase == SUPER_EXEC && gSuperTimer <= 0; }

// Everything that stands still while the pause menu is open.
void UpdateUnpaused() {
    if (gSuperPhase == SUPER_NONE || (gSuperPhase == SUPER_EXEC && !FreezeCloses())) {
        AdvanceAnimationClock(gP1, gP2);
        AdvanceAnimationClock(gP2, gP1);
    }
    UpdateSuperPhase(gP1, gP2);
    UpdateSuperPhase(gP2, gP1);
    if (gSuperPhase == SUPER_NONE) {
        if (gBattlePhase == PHASE_FIGHT) UpdateFightStep();
        UpdateProjectiles(gP1, gP2);
        UpdateProjectiles(gP2, gP1);
        SlideBlocks();
    } else {
        gSuperTimer -= 1;
    }
    if (gBattlePhase == PHASE_FIGHT) {
        if (SlidesNow(gP2)) UpdateForcedSlide(gP1);
        if (SlidesNow(gP1)) UpdateForcedSlide(gP2);
    }
    TickMoveEffects(gP1);
    TickMoveEffects(gP2);
    UpdateBlocks();
    if (gBattlePhase == PHASE_FIGHT) {
        if (gP2.invincibleTimer == 0) ResolveFighterHits(gP2, gP1);
        if (gP1.invincibleTimer == 0) ResolveFighterHits(gP1, gP2);
    }
    ResolveObjectHits(gP1, POOL_BLOCKS);
    ResolveObjectHits(gP2, POOL_BLOCKS);
    ResolveObjectHits(gP1, POOL_CLONES);
    ResolveObjectHits(gP2, POOL_CLONES);
    FollowGauges(gP1);
    FollowGauges(gP2);
}

// The window widens first, then grows vertically once it is full width.
void UpdatePauseWindow() {
    if (gPaused == 1) {
        gPauseCursorY = PAUSE_CURSOR_STEP * gMenuCursor + PAUSE_CURSOR_TOP;
        gPauseLeft = std::max(gPauseLeft - PAUSE_EDGE_STEP, PAUSE_OPEN_LEFT);
        gPauseRight = std::min(gPauseRight + PAUSE_EDGE_STEP, PAUSE_OPEN_RIGHT);
        if (gPauseLeft == PAUSE_OPEN_LEFT) {
            gPauseTop = std::max(gPauseTop - PAUSE_EDGE_STEP, PAUSE_OPEN_TOP);
            gPauseBottom = std::min(gPauseBottom + PAUSE_EDGE_STEP, PAUSE_OPEN_BOTTOM);
        }
    } else {
        gPauseLeft = PAUSE_CLOSED_LEFT;
        gPauseRight = PAUSE_CLOSED_RIGHT;
        gPauseTop = PAUSE_CLOSED_TOP;
        gPauseBottom = PAUSE_CLOSED_BOTTOM;
    }
}

// Runs every frame, paused or not; these routines hold their own timers while paused.
void UpdateEveryFrame() {
    UpdatePanelOwnership(gP1);
    UpdatePanelOwnership(gP2);
    UpdateFighterActions(gP1, gP2);
    if (gP2.isBoss == 1) UpdateBossActions(gP2, gP1);
    else UpdateFighterActions(gP2, gP1);
    UpdateFighterUpkeep(gP1, gP2);
    UpdateFighterUpkeep(gP2, gP1);
    UpdatePauseWindow();
}

// The start banner sweeps in fast, creeps across the middle, then sweeps out.
void MoveStartBanner() {
    const int middle = gStartBannerX + 74;
    if (middle >= 200 && middle <= 280) {
        gStartBannerX += 1;
        gStartBannerY -= 1;
    } else {
        gStartBannerX += 70;
        gStartBannerY -= 70;
    }
}

// A status that outlives the bout must not outlive it in the control type:
// the result screen keeps controlType as the side's choice for the rematch.
void EndConfusionControl(Fighter& f) {
    if (f.controlType == CONTROL_CONFUSED) f.controlType = f.selectedControlType;
}

void UpdateEndPhase() {
    const int middle = gEndBannerX + 220;
    gEndBannerX += (middle >= 280 && middle <= 360) ? 1 : 70;
    gPhaseTimer += 1;
    if (gPhaseTimer >= END_EXIT_FRAME) {
        EndConfusionControl(gP1);
        EndConfusionControl(gP2);
        if (!RestartAfterKnockOut()) gBout.leaving = 1;
    }
}

// One frame of menu input, whoever it comes from.
struct PauseKeys {
    bool start;
    bool up;
    bool down;
    bool confirm;
    bool cancel;
    bool steers;  // the menu itself listens (not a computer side)
};

void ApplyPauseKeys(const PauseKeys& keys) {
    if (keys.start) {
        if (gPaused == 0) {
            gPaused = 1;
            PlaySoundIfSilent(SOUND_DECIDE);
        } else {
            gPaused = 0;
            gMenuCursor = 0;
            PlaySoundIfSilent(SOUND_CANCEL);
        }
    }
    if (gPaused == 0 || !PauseWindowOpen() || !keys.steers) return;
    if (keys.up) {
        gMenuCursor = gMenuCursor - 1 < 0 ? MENU_ENTRIES - 1 : gMenuCursor - 1;
        PlaySound(SOUND_SELECT);
    } else if (keys.down) {
        gMenuCursor = gMenuCursor + 1 >= MENU_ENTRIES ? 0 : gMenuCursor + 1;
        PlaySound(SOUND_SELECT);
    }
    if (keys.confirm) {
        // Entries 1 and 2 leave the bout; the transition reads the cursor.
        if (gMenuCursor == 0) gPaused = 0;
        else gBout.leaving = 1;
        PlaySoundIfSilent(SOUND_DECIDE);
    } else if (keys.cancel) {
        gPaused = 0;
        gMenuCursor = 0;
        PlaySoundIfSilent(SOUND_CANCEL);
    }
}

}  // namespace

// The screen fades in from set-up and out once the bout asked to leave.
void StepFade() {
    if (gBout.leaving == 1) gBout.fade = std::min(gBout.fade + BOUT_FADE_STEP, 255);
    else gBout.fade = std::max(gBout.fade - BOUT_FADE_STEP, 0);
}

bool BoutFinished(const Bout& bout) { return bout.leaving == 1 && bout.fade >= 255; }

bool BoutFinished() { return BoutFinished(gBout); }

const BoutEvents& StepBout(const BoutInput& input) {
    gBattleFrame += 1;
    ClearBoutEvents(gBattleFrame);
    StartTrainingFrame(input.training);
    // The buttons are not read while the screen fades, so nothing can be
    // asked twice across a scene change.
    if (gBout.fade <= 0) {
        ApplyButtons(gP1, input.side1);
        ApplyButtons(gP2, input.side2);
    }
    if (gPaused == 0) AdvanceBackground();
    if (gBout.fade <= 0) UpdateReadyAndEnd();
    UpdateBattle();
    // A training session's pause button opens the training scene's menu.
    if (gBattlePhase == PHASE_FIGHT && gBout.noPause == 0 && gBout.training == 0) {
        if (gP1.selectedControlType == CONTROL_CPU && gP2.selectedControlType == CONTROL_CPU) {
            HandlePauseInputKeyboard(input.menu);
        } else {
            HandlePauseInput(gP1);
            HandlePauseInput(gP2);
        }
    }
    EndTrainingFrame();
    StepFade();
    AssignInputSources();
    UpdatePanelEffectTimers();
    return gBoutEvents;
}

void UpdateReadyAndEnd() {
    if (gBattlePhase == PHASE_READY) {
        gPhaseTimer += READY_GAUGE_STEP;
        if (gPhaseTimer >= READY_GAUGE_FULL) {
            gPhaseTimer = 0;
            gReadyCount -= 1;
            if (gReadyCount < 0) gBattlePhase = PHASE_FIGHT;
        }
        if (gReadyCount == 0) MoveStartBanner();
    } else if (gBattlePhase == PHASE_END) {
        UpdateEndPhase();
    }
}

void UpdateBattle() {
    if (gPaused == 0) UpdateUnpaused();
    UpdateEveryFrame();
}

void UpdateSuperPhase(Fighter& self, Fighter&) {
    // A hit or paralysis during the cut-in calls the super off.
    if (gSuperPhase == SUPER_CUTIN && self.superActive == 1 && (self.paralyzed != 0 || self.action == ACTION_FLINCH)) {
        StopSound(SOUND_BLACKOUT);
        gSuperPhase = SUPER_NONE;
        gSuperTimer = 0;
        self.superActive = 0;
        self.paralyzed = 0;
        self.paralysisTimer = 0;
        self.decoyState = 0;
    }
    if (gSuperTimer <= 0) {
        if (gSuperPhase == SUPER_NONE) {
            gSuperTimer = 0;
            self.superActive = 0;
        } else if (gSuperPhase == SUPER_CUTIN) {
            gSuperPhase = SUPER_EXEC;
            gSuperTimer = SUPER_EXEC_FRAMES;
        } else if (gSuperPhase == SUPER_EXEC) {
            gSuperPhase = SUPER_NONE;
            gSuperTimer = 0;
            for (auto& row : gPanelGrid)
                for (PanelCell& cell : row) cell.hitSuper = 0;
            ClearMeteors();
            gP1.super1Kind = gP1.super2Kind = 0;
            gP2.super1Kind = gP2.super2Kind = 0;
        }
    }
    const bool normalShow = self.blinkCounter == 0 && gBattlePhase != PHASE_END;
    const bool beforeBurst = gBattlePhase == PHASE_END && gPhaseTimer < END_KO_BURST_FRAME;
    if (normalShow || beforeBurst) self.visible = 1;
}

void HandlePauseInput(Fighter& f) {
    const bool wasPaused = gPaused == 1;
    PauseKeys keys{};
    keys.start = f.framesStart == 1;
    keys.up = f.framesUp == 1;
    keys.down = f.framesDown == 1;
    keys.steers = f.controlType != CONTROL_CPU;
    // START opens and shuts the menu, so the keyboard chooses with A here
    // rather than with START as on the screens. A confused side has neither
    // layout, so it can steer but not choose.
    if (f.controlType == CONTROL_KEYBOARD) {
        keys.confirm = f.framesA == 1;
        keys.cancel = f.framesSelect == 1;
    } else if (f.controlType == CONTROL_PAD) {
        keys.confirm = f.framesC == 1;
        keys.cancel = f.framesB == 1;
    }
    ApplyPauseKeys(keys);
    // The press that opened the menu must not count again this frame.
    if (!wasPaused && gPaused == 1) f.framesStart = 2;
}

void HandlePauseInputKeyboard(int menuBits) {
    gBout.pausePadPrev = gBout.pausePadNow;
    gBout.pausePadNow = menuBits;
    const int pressed = gBout.pausePadNow & ~gBout.pausePadPrev;
    PauseKeys keys{};
    keys.start = (pressed & PAD_INPUT_10) != 0;   // space
    keys.up = (pressed & PAD_INPUT_UP) != 0;
    keys.down = (pressed & PAD_INPUT_DOWN) != 0;
    keys.confirm = (pressed & PAD_INPUT_3) != 0;  // C, the keyboard's A button
    keys.cancel = (pressed & PAD_INPUT_9) != 0;   // Esc, the keyboard's SELECT
    keys.steers = true;
    ApplyPauseKeys(keys);
}
