// Playing a replay back: in the window at normal speed (galvein --replay),
// or headless as fast as it runs (tests, and the lab checking what it kept).
// Both run the bout's own step on the recorded inputs.
#pragma once

#include <cstdint>
#include <string>

#include "app/replay.h"

// Exit codes of galvein --replay.
constexpr int REPLAY_EXIT_PLAYED = 0;   // played to its end, or stopped by the viewer
constexpr int REPLAY_EXIT_REFUSED = 1;  // no such file, or a file refused
constexpr int REPLAY_EXIT_DESYNC = 2;   // a state hash disagreed

constexpr int REPLAY_FAST_FORWARD = 4;  // frames per shown frame while fast-forwarding

// Puts the bout where the replay starts.
void StartReplay(const Replay& replay);
// Runs step `index` (0-based) of the replay and checks the state hash when
// one is due. False when the state has parted from the recording: frame
// index + 1 is the one to name. The step's events are gBoutEvents.
bool StepReplay(const Replay& replay, int index);

struct ReplayOutcome {
    int framesPlayed = 0;
    int desyncFrame = 0;  // the frame (counted from 1) whose hash disagreed; 0 when none did
    int p1Won = 0, p2Won = 0;
    std::uint64_t finalHash = 0;
};
// Plays the whole replay, as fast as it steps, drawing nothing: the tests
// and the lab.
ReplayOutcome PlayReplayHeadless(const Replay& replay);

// galvein --replay FILE ("last": the newest kept replay): refuses a file it
// cannot play with one line on stderr, else opens the window and plays it at
// normal speed. Space pauses, holding → fast-forwards, Esc stops. Returns
// the exit code.
int PlayReplayFile(const std::string& path);
