// What a bout frame did that a player hears or that someone outside the bout
// counts: the frame's events. The bout plays no sound itself; it records
// each sound to start or stop here, and the view plays the list once per
// frame number, so a frame simulated again after a rollback is not heard
// twice. The list has room for every event a frame can make; any beyond it
// are dropped and counted.
#pragma once

#include <cstdint>

// The sounds a bout asks for, named by what they are; the view knows their
// handles.
enum BoutSound : std::uint8_t {
    SOUND_DECIDE,
    SOUND_CANCEL,
    SOUND_SELECT,
    SOUND_SHOT,
    SOUND_CHARGE,
    SOUND_CHARGE_DONE,
    SOUND_CHARGE_SHOT,
    SOUND_EXPLOSION,
    SOUND_KO,
    SOUND_SLASH,
    SOUND_PANEL_CHANGE1,
    SOUND_PANEL_CHANGE2,
    SOUND_BLACKOUT,
    SOUND_BOMB_SHOT,
    SOUND_BARRIER,
    SOUND_HEAL,
    SOUND_ITEM_SWITCH,
    SOUND_TORNADO,
    SOUND_COUNTER,
    SOUND_MISSILE,
    SOUND_CANNON_READY,
    SOUND_CANNON_FIRE,
    SOUND_RUSH,
    SOUND_PUNCH,
    SOUND_VULCAN,
    SOUND_CHARGE_SPECIAL1,
    SOUND_CHARGE_SPECIAL2,
    SOUND_CHARGE_SPECIAL3,
    SOUND_FLAME,
    SOUND_BEAM,
    BOUT_SOUND_COUNT,
};

enum BoutEventKind : std::uint8_t {
    EVENT_SOUND_PLAY,            // start the sound from its beginning
    EVENT_SOUND_PLAY_IF_SILENT,  // start it unless it is still playing
    EVENT_SOUND_STOP,
    EVENT_HIT,                   // a hit landed: side, hit class and the hit points it took
};

struct BoutEvent {
    std::uint8_t kind = 0;   // BoutEventKind
    std::uint8_t sound = 0;  // BoutSound, for the sound events
    std::uint8_t side = 0;   // EVENT_HIT: the attacker's side, 1 or 2
    std::uint8_t hitClass = 0;  // EVENT_HIT: HitClass
    std::int32_t amount = 0;    // EVENT_HIT: hit points taken from the defender

    bool operator==(const BoutEvent&) const = default;
};

constexpr int BOUT_EVENTS_MAX = 64;

struct BoutEvents {
    int frame = 0;    // the bout's battleFrame the events belong to
    int count = 0;
    int dropped = 0;  // events beyond the list's room
    BoutEvent list[BOUT_EVENTS_MAX];

    bool operator==(const BoutEvents& other) const;
};

// The events of the frame being simulated; StepBout empties it first.
extern BoutEvents gBoutEvents;

void ClearBoutEvents(int frame);
void PlaySound(BoutSound sound);
void PlaySoundIfSilent(BoutSound sound);
void StopSound(BoutSound sound);
void RecordHit(int side, int hitClass, int amount);

// The gates most battle sounds play behind. While the bout is running (not
// paused, no super freeze, PHASE_FIGHT):
void PlayWhileRunning(BoutSound sound);
// When not paused and in PHASE_FIGHT: the super moves' sounds, which play
// inside the freeze.
void PlayInFight(BoutSound sound);
