// Bouts between two computers, played through the battle update and the
// input read as the main loop runs them (without the drawing).
#pragma once

#include <cstdint>

#include "mashing.h"

// A bout between two computers that has not ended after this many frames is
// stuck: the longest seen over every pairing and many seeds was about 25 000
// (seven minutes of play).
constexpr int COMPUTER_BOUT_FRAME_LIMIT = 150000;

// Both sides on the computer, the characters set up on the stage kind (0..6)
// from the bout's program-start state, with the kit's generator seeded
// first, already fighting: a function of its arguments.
void StartComputerBout(int p1Char, int p2Char, int stageKind, unsigned seed);

// One frame: the battle update, the panel timers, then both sides' input read.
void StepComputerFrame();

struct BoutOutcome {
    int frames = 0;       // frames until the knock-out ended the fight; -1 when it never did
    int p1Won = 0;
    int p2Won = 0;
    int p1Hp = 0;
    int p2Hp = 0;
    std::uint64_t hash = 0;  // the whole bout at its end
};

// Plays on until a fighter is knocked out or `frameLimit` frames have passed.
BoutOutcome PlayComputerBout(int frameLimit);
