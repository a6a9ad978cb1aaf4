/*
 * Links the bout to what is heard and to the HUD position. It plays each frame's sound events at
 * most once, slides the HUD strips in, and makes the battle music follow the pause and the end. It
 * also picks the fade colour. EnterBoutView sets the played-frame marker, which PlayBoutEvents
 * then moves forward.
 */
#include "bout_view/bout_view.h"

#include <algorithm>

#include "bout/battle_state.h"
#include "kit/kit.h"
#include "services/assets.h"
#include "services/game_words.h"
#include "services/screen_boxes.h"
#include "services/sounds.h"

BoutView gBoutView;

namespace {

constexpr int HUD_SLIDE_STEP = 5;
constexpr int HUD_START_OFFSET = 50;
constexpr int PAUSED_MUSIC_VOLUME = 25;
constexpr int FULL_MUSIC_VOLUME = 255;

// The handle behind each sound the bout names, in BoutSound order.
int* const SOUND_HANDLES[BOUT_SOUND_COUNT] = {
    &gSndDecide,     &gSndCancel,          &gSndSelect,          &gSndShot,           &gSndCharge,
    &gSndChargeDone, &gSndChargeShot,      &gSndExplosion,       &gSndKo,             &gSndSlash,
    &gSndPanelChange1, &gSndPanelChange2,  &gSndBlackout,        &gSndBombShot,       &gSndBarrier,
    &gSndHeal,       &gSndItemSwitch,      &gSndTornado,         &gSndCounter,        &gSndMissile,
    &gSndCannonReady, &gSndCannonFire,     &gSndRush,            &gSndPunch,          &gSndVulcan,
    &gSndChargeSpecial1, &gSndChargeSpecial2, &gSndChargeSpecial3, &gSndFlame,        &gSndBeam,
};

void PlayEvent(const BoutEvent& event) {
    // A sound index at or past the count is ignored, as is an event kind that is not a sound.
    if (event.sound >= BOUT_SOUND_COUNT) return;
    const int handle = *SOUND_HANDLES[event.sound];
    switch (event.kind) {
        case EVENT_SOUND_PLAY: PlayOnce(handle); break;
        case EVENT_SOUND_PLAY_IF_SILENT: PlayUnlessPlaying(handle); break;
        case EVENT_SOUND_STOP: StopSoundMem(handle); break;
        default: break;  // not a sound
    }
}

}  // namespace

void EnterBoutView() {
    gUiTopY = -HUD_START_OFFSET;
    gUiBottomY = HUD_START_OFFSET;
    gBoutView.lastPlayedFrame = gBattleFrame;
}

void PlayBoutEvents(const BoutEvents& events) {
    // A frame whose number is not greater than the marker is skipped. Because EnterBoutView sets
    // the marker to the current frame, events stamped with that frame are never played.
    if (events.frame <= gBoutView.lastPlayedFrame) return;
    gBoutView.lastPlayedFrame = events.frame;
    for (int i = 0; i < events.count; ++i) PlayEvent(events.list[i]);
}

void AdvanceBoutView() {
    // Each strip moves 5 pixels per call and stops at 0, so both are in place after ten calls from
    // 50.
    gUiTopY = std::min(gUiTopY + HUD_SLIDE_STEP, 0);
    gUiBottomY = std::max(gUiBottomY - HUD_SLIDE_STEP, 0);
    // The music drops to 25 while paused and returns to full volume on the first unpaused call.
    ChangeVolumeSoundMem(gPaused == 1 ? PAUSED_MUSIC_VOLUME : FULL_MUSIC_VOLUME, gBgmMain);
    // A training session's knock-out keeps its music: the session goes on.
    if (gBattlePhase == PHASE_END && gBout.training == 0) StopSoundMem(gBgmMain);
    else LoopUnlessPlaying(gBgmMain);
}

unsigned int BoutFadeColor() {
    return gBattlePhase == PHASE_READY || gBattlePhase == PHASE_END ? ColorWhite : ColorBlack;
}

void DrawBoutFade() { DrawScreenBox(gBout.fade, BoutFadeColor()); }
