// The training room inside the bout. A training session is a bout whose
// every frame carries a training word (BoutInput::training): the settings in
// force and that frame's commands. The step applies it, so a session replays
// from its recording like any bout. In a normal bout the word is 0 and
// nothing here runs.
//
// In a training bout there is no countdown and no end: a knocked-out side
// comes back once the end banner has run. The pause button belongs to the
// training scene's menu, not to the bout. Side 2 is the dummy: its buttons
// are the bits its side is given (standing, walking, a recording, a
// response: the scene makes them), or the computer's when the word says so.
#pragma once

#include <cstdint>

#include "bout/battle_state.h"

// Bits of the training word.
constexpr std::uint32_t TRAINING_ON = 1u << 0;     // the frame belongs to a training session
constexpr std::uint32_t TRAINING_RESET = 1u << 1;  // both fighters back to their starting panels, the field cleared
constexpr std::uint32_t TRAINING_LEAVE = 1u << 2;  // the session ends: the bout fades out
constexpr int TRAINING_DUMMY_SHIFT = 3;            // 2 bits: 0 the dummy plays its side's bits; 1..3 the computer
constexpr int TRAINING_SIDE_SHIFT = 8;             // 4 bits a side from here, side 1 first (TRAINING_*_BIT)
constexpr int TRAINING_SIDE_BITS = 4;
constexpr std::uint32_t TRAINING_REFILL_HP_BIT = 1u << 0;  // within a side's bits
constexpr std::uint32_t TRAINING_FULL_SP_BIT = 1u << 1;
constexpr int TRAINING_GAUGE_SHIFT = 2;                    // 2 bits: SuperGaugeMode

// What the super gauge of a side does in training.
enum SuperGaugeMode {
    GAUGE_AS_PLAYED = 0,
    GAUGE_HALF = 1,  // held at 50: the level-1 super is always ready
    GAUGE_FULL = 2,  // held at 100: the level-2 super is always ready
};
constexpr int SUPER_GAUGE_MODES = 3;

// The dummy's buttons, when not the computer's, are given in the keyboard's
// layout (LayoutBit).
constexpr int TRAINING_DUMMY_LAYOUT = CONTROL_KEYBOARD;

// The computer's difficulty for the dummy is the arcade's: the bout's
// computerPace 1 (acts on every frame), 2 (one in 10) or 3 (one in 15).
constexpr int TRAINING_COMPUTER_LEVELS = 3;

// A side's settings as a word carries them.
struct TrainingSideSettings {
    int refillHp = 0;  // 1: hit points come back once a combo on the side is over
    int fullSp = 0;    // 1: sp full on every frame
    int superGauge = GAUGE_AS_PLAYED;

    bool operator==(const TrainingSideSettings&) const = default;
};

// Everything a training word says.
struct TrainingWord {
    bool reset = false;
    bool leave = false;
    int dummyComputer = 0;  // 0: the dummy plays its side's bits; 1..3 the computer at that pace
    TrainingSideSettings sides[3];  // by side; [0] unused

    bool operator==(const TrainingWord&) const = default;
};

std::uint32_t EncodeTrainingWord(const TrainingWord& word);
// A word without TRAINING_ON decodes to the default (nothing).
TrainingWord DecodeTrainingWord(std::uint32_t bits);

// The step's two halves of a training frame. Before the fighters move: the
// session begins (no countdown), the settings take effect, a reset or the
// leave runs, the dummy's control follows the word. After the frame: the
// gauges are held as set, the damage read-out counts the frame's hits, and a
// side whose combo is over gets its hit points back.
void StartTrainingFrame(std::uint32_t word);
void EndTrainingFrame();
// The end banner of a knock-out has run in a training session: both
// fighters start again as a reset puts them. False outside training (the
// bout leaves as usual).
bool RestartAfterKnockOut();
