// A bout's start that came from outside this run of the game (a replay
// file, a peer's bout start) checked whole before a frame of it is played:
// the bout's code trusts its own set-up and would overflow or index out of
// range on values no set-up writes.
#pragma once

struct Bout;

// nullptr when `start` is a bout as SetUpBout leaves it, else one line
// saying what is wrong. Checked in this order:
//  - what runs on into a bout from before it (the sides' choices and
//    buttons, the field chosen, the frame count, 圧縮's timing, the random
//    draws of set-up) lies in the range a game can reach;
//  - the bout's invariants (BrokenBoutInvariant) hold;
//  - every other field is what set-up writes, compared with a bout set up
//    again from the start's own choices.
// Runs on copies in gBout's place and puts the live bout back as it was,
// so it may be called with a bout under way (or with gBout itself). No heap.
// The line stays valid until the next call.
const char* BrokenBoutStart(const Bout& start);
