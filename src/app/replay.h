// Replays: a bout's start and the input of every step, so that the bout can
// be watched again frame for frame. A bout is a function of its start (the
// one value gBout, its random generator included) and of the input record
// each step reads; the computer sides decide again from the same state, so
// only the device bits are recorded. A state hash every second of play tells
// when playback has parted from the recording.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bout/battle_state.h"
#include "bout/bout_step.h"

constexpr int REPLAY_FORMAT_VERSION = 2;
constexpr std::size_t REPLAY_MAGIC_SIZE = 8;          // the bytes every replay file starts with
constexpr int REPLAY_HASH_PERIOD = 60;                // frames between state hashes: a second of play
constexpr int REPLAY_MAX_FRAMES = 2 * 60 * 60 * 60;  // two hours of play; a longer recording stops there

// How a recording ended.
enum ReplayEnding {
    REPLAY_BOUT_OVER = 0,  // the end banner ran out and the result screen followed
    REPLAY_LEFT = 1,       // the bout was left from the pause menu
    REPLAY_CUT_SHORT = 2,  // the window was closed, two hours were full, or the lab stopped the bout
};

// The input one step read.
using ReplayFrame = BoutInput;

// What the file says before its frames; the fighters, the field and the
// seed repeat what the start state holds, readable at a glance.
struct ReplayHeader {
    int formatVersion = REPLAY_FORMAT_VERSION;
    std::string gameVersion;             // the version of the game that recorded it
    int stateSize = 0;                   // bytes of the bout record
    std::uint64_t stateFingerprint = 0;  // hash of a default bout: changes with the record's layout and defaults
    int p1Char = 0, p2Char = 0;
    int stageKind = 0, backgroundKind = 0;
    int p1Control = 0, p2Control = 0;    // selectedControlType of each side
    int arcadeMode = 0, arcadeStage = 0, arcadeDifficulty = 0;
    int training = 0;                    // 1: a training session (its frames carry training words)
    std::uint64_t seed = 0;              // the random generator's state at the bout's first frame
    int frames = 0;                      // frames recorded
    int ending = REPLAY_BOUT_OVER;       // ReplayEnding
    int p1Won = 0, p2Won = 0;            // the fighters' won flags after the last frame
    std::string note;                    // why the lab kept this bout; empty for the game's own
};

// A whole replay.
struct Replay {
    ReplayHeader header;
    Bout start;  // the bout as its set-up left it, randState included
    std::vector<ReplayFrame> frames;
    std::vector<std::uint64_t> hashes;  // after every REPLAY_HASH_PERIOD-th frame, and after the last
};

// The recording of the bout under way.
struct ReplayRecorder {
    int on = 0;         // bouts are recorded (the game and the lab turn it on; tests leave it off)
    int recording = 0;  // a bout is being recorded
    int finished = 0;   // a recording has ended; `replay` holds it until the next bout begins
    Replay replay;
};
extern ReplayRecorder gReplayRecorder;

// The game's build, as a replay header names it.
const char* GameVersion();
// A fingerprint of the bout record's layout and defaults (the hash of a
// default bout): replays and online play refuse another build's.
std::uint64_t BoutLayoutFingerprint();
// Hash of the whole bout: what replays check.
std::uint64_t ReplayStateHash();
// Number of hashes a recording of `frames` frames carries.
int ReplayHashCount(int frames);

// Turns recording off and forgets any recording; the buffers keep their
// room, so recording the next bout allocates nothing.
void ResetReplayRecorder();
// Starts recording at the start of a bout, once set up: takes the start
// state and makes room for the frames (outside the frames of a bout, where
// allocating is allowed). Nothing while recording is off.
void BeginReplayRecording();
// Adds one step's input to the recording, with a hash of the bout after it
// (`after`) when one is due; a recording two hours long ends there (cut short).
void AddReplayFrame(const BoutInput& input, const Bout& after);
// Called by the frame pass right after a pass of the battle or training
// scene that stepped the bout, before any transition touches the bout: adds
// the input its step read (gLastBoutInput), and ends the recording when the
// bout has finished.
void RecordBattleFrame();
// Ends the recording where it stands (window closed, lab stop).
void EndReplayRecording(int ending, const std::string& note);

// The file's bytes: a plain header, the zlib-compressed start state, frames
// and hashes, and a CRC-32 of everything before it. Empty when zlib fails
// (it runs out of memory).
std::vector<unsigned char> EncodeReplay(const Replay& replay);
// Reads a file's bytes back. False, with one line in *why, for an empty,
// damaged or foreign file, or one made by another version or build.
bool DecodeReplay(const std::vector<unsigned char>& bytes, Replay* replay, std::string* why);
// The file starts as a replay does: the magic, told before anything else is read.
bool HasReplayMagic(const unsigned char* bytes, std::size_t size);
// The size of the longest file EncodeReplay can write (a two-hour recording
// with the longest texts, packed at zlib's worst): a larger file is refused
// unread.
std::size_t MaxReplayFileSize();
