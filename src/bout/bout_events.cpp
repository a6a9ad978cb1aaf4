/*
 * Records a frame's sound requests and hits in the single list gBoutEvents, which ClearBoutEvents
 * empties and stamps with the frame number; every recorder goes through Add, which counts events
 * past the list's room instead of storing them.
 */
#include "bout/bout_events.h"

#include "bout/battle_state.h"

BoutEvents gBoutEvents;

namespace {

void Add(const BoutEvent& event) {
    // A full list keeps its first BOUT_EVENTS_MAX events; later ones only raise dropped, which
    // equality still compares.
    if (gBoutEvents.count >= BOUT_EVENTS_MAX) {
        gBoutEvents.dropped += 1;
        return;
    }
    gBoutEvents.list[gBoutEvents.count] = event;
    gBoutEvents.count += 1;
}

void AddSound(BoutEventKind kind, BoutSound sound) {
    BoutEvent event;
    event.kind = kind;
    event.sound = sound;
    Add(event);
}

}  // namespace

bool BoutEvents::operator==(const BoutEvents& other) const {
    if (frame != other.frame || count != other.count || dropped != other.dropped) return false;
    // Only the first count entries are compared, so entries left over from an earlier frame never
    // matter.
    for (int i = 0; i < count; ++i)
        if (!(list[i] == other.list[i])) return false;
    return true;
}

void ClearBoutEvents(int frame) {
    gBoutEvents.frame = frame;
    // The old entries stay in list; count alone marks what belongs to this frame.
    gBoutEvents.count = 0;
    gBoutEvents.dropped = 0;
}

void PlaySound(BoutSound sound) { AddSound(EVENT_SOUND_PLAY, sound); }

void PlaySoundIfSilent(BoutSound sound) { AddSound(EVENT_SOUND_PLAY_IF_SILENT, sound); }

void StopSound(BoutSound sound) { AddSound(EVENT_SOUND_STOP, sound); }

void RecordHit(int side, int hitClass, int amount) {
    BoutEvent event;
    event.kind = EVENT_HIT;
    event.side = static_cast<std::uint8_t>(side);
    event.hitClass = static_cast<std::uint8_t>(hitClass);
    event.amount = amount;
    Add(event);
}

void PlayWhileRunning(BoutSound sound) {
    if (BattleRunning()) PlaySound(sound);
}

void PlayInFight(BoutSound sound) {
    // Checks no super freeze, so these sounds are heard during one.
    if (gPaused == 0 && gBattlePhase == PHASE_FIGHT) PlaySound(sound);
}
