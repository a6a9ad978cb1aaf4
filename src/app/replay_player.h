// Playing a replay back: in the window at normal speed (galvein --replay),
// or headless as fast as it runs (tests, and the lab checking what it kept).
// Both run the game's own frame pass on the recorded device bits.
#pragma once

#include <cstdint>
#include <string>

#include "app/replay.h"

// Exit codes of galvein --replay.
constexpr int REPLAY_EXIT_PLAYED = 0;   // played to its end, or stopped by the viewer
constexpr int REPLAY_EXIT_REFUSED = 1;  // no such file, or a file refused
constexpr int REPLAY_EXIT_DESYNC = 2;   // a state hash disagreed

constexpr int REPLAY_FAST_FORWARD = 4;  // frames per shown frame while fast-forwarding

// Puts the game where the replay starts (the bout, the scene machine's part,
// the battle scene) and makes the device reads come from the replay.
void StartReplay(const Replay& replay);
// Runs frame `index` (0-based) of the replay up to the flip and checks the
// state hash when one is due. False when the state has parted from the
// recording: frame index + 1 is the one to name.
bool StepReplay(const Replay& replay, int index);
// The device reads come from the devices again.
void StopReplay();

struct ReplayOutcome {
    int framesPlayed = 0;
    int desyncFrame = 0;  // the frame (counted from 1) whose hash disagreed; 0 when none did
    int p1Won = 0, p2Won = 0;
    std::uint64_t finalHash = 0;
};
// Plays the whole replay through the linked kit, flipping without a window
// to pace it: the fake kit's tests and the lab.
ReplayOutcome PlayReplayHeadless(const Replay& replay);

// galvein --replay FILE ("last": the newest kept replay): refuses a file it
// cannot play with one line on stderr, else opens the window and plays it at
// normal speed. Space pauses, holding → fast-forwards, Esc stops. Returns
// the exit code.
int PlayReplayFile(const std::string& path);
