// The computer-versus-computer lab: bouts between two computers over every
// pairing and stage kind, played headless through the game's own frame pass
// on the fake kit (no window, no sound, no picture decoded), spread over
// worker processes, gathered into a table, a heat map and a summary.
#pragma once

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "bout/combat/hits.h"

constexpr int LAB_ALL_STAGES = 7;              // stage kinds 0..5 and the random panels
constexpr int LAB_DEFAULT_FRAME_LIMIT = 36000;  // ten minutes of fight: a bout still going is stuck

struct LabSettings {
    int bouts = 10;                  // bouts of each pairing on each stage kind
    std::uint64_t seed = 1;          // the master seed every bout's seed derives from
    int difficulty = 2;              // the computers' pace, as the arcade's 1..3
    int jobs = 0;                    // worker processes; 0: one per core
    int frameLimit = LAB_DEFAULT_FRAME_LIMIT;  // fight frames before a bout counts as not ending
    std::string out = "lab-results";  // folder of the table, the picture and kept replays
    std::vector<int> fighters;       // fighters to pair; empty: all fourteen
    std::vector<int> stages;         // stage kinds; empty: all seven
    bool boss = true;                // the boss against every fighter, on its own stage
};

// One pairing on one stage kind: the fighter on side 1 against side 2.
struct LabPairing {
    int p1 = 0, p2 = 0, stageKind = 0;
};

// Every pairing of the chosen fighters (both orders, mirrors included) on
// every chosen stage kind, then each of them against the boss on stage 0.
std::vector<LabPairing> PlanPairings(const LabSettings& settings);
// The seed of one bout: a function of the master seed, the pairing and the
// bout's number, so a smaller run repeats the same bouts as the full one.
std::uint32_t LabBoutSeed(std::uint64_t master, const LabPairing& pairing, int number);

// What one bout gave. Plain bytes: workers send it through a pipe.
struct LabBoutResult {
    int pairing = 0;      // index into the plan
    int number = 0;       // the bout's number within its pairing
    int fightFrames = 0;  // frames from the fight's start to the knock-out (or to the stop)
    int p1Won = 0, p2Won = 0;  // both after a double knock-out
    int timedOut = 0;     // the fight ran into the frame limit
    int broken = 0;       // an invariant broke
    int abandoned = 0;    // stopped by Ctrl-C: not counted
    int hits[2][HIT_CLASSES] = {};    // by side 1, side 2 and hit class
    int damage[2][HIT_CLASSES] = {};
    char replay[256] = {};  // the replay kept of a bout that broke or did not end
    char note[256] = {};    // what happened to it
};

// Set by Ctrl-C: workers leave their bout at the next frame, the run ends
// with what it has.
extern volatile std::sig_atomic_t gLabStop;

// Plays one bout in this process: both sides computers at the settings'
// difficulty, from a fresh game, through the frame pass from the ready
// countdown to the end, every frame checked against the whole-game
// invariants. A bout that breaks one or does not end is kept as a replay
// in the out folder's replays/ and named in the result.
LabBoutResult RunLabBout(const LabSettings& settings, const std::vector<LabPairing>& plan, int pairing, int number);

struct LabRun {
    std::vector<LabBoutResult> results;  // in the order they finished
    int planned = 0;                     // bouts in the plan
    bool interrupted = false;
    std::vector<int> crashed;            // bouts (plan index + number * pairings) whose worker died in them
    double seconds = 0;                  // wall time
    int jobs = 0;
};
// Plays the whole plan over `jobs` worker processes, showing the progress on
// stderr (a bar with the time left on a terminal, plain lines otherwise).
LabRun RunLab(const LabSettings& settings, const std::vector<LabPairing>& plan, bool showProgress);

// A fighter's name: 爆斬 ... 圧縮, 終焉 for the boss.
const char* FighterName(int charId);

// Writes lab.csv and win-rates.png into the out folder and prints the
// summary to `summary`. False, with *error, when a file cannot be written.
bool WriteLabReport(const LabSettings& settings, const std::vector<LabPairing>& plan, const LabRun& run,
                    std::FILE* summary, std::string* error);
// The heat map of side 1's win rates, fighters down, opponents across.
bool DrawWinRateMap(const std::string& path, const std::vector<LabPairing>& plan, const LabRun& run,
                    const std::string& caption, std::string* error);
// True when some bout broke an invariant or did not end.
bool LabFoundTrouble(const LabRun& run);
