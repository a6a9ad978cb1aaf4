// Two sessions in one process over the simulated network, each end running
// the toy game at 60 frames a second of its own clock, as the game loop
// would: poll, buttons, plan, simulate, send, wait a frame and the time
// sync's extra. The host starts a bout as soon as the lobby is reached.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "net/session.h"
#include "net/sim_network.h"
#include "toy_game.h"

struct SimPairOptions {
    NetSimSettings net;
    int inputDelay[2] = {2, 2};
    int frames = 1800;                         // stop once both ends simulated this many
    std::int64_t trueLimitMicros = 60000000;   // or after this long
    std::int32_t corruptFrame[2] = {-1, -1};
    std::int64_t quitAtMicros[2] = {-1, -1};   // true time end i's player leaves
    std::uint64_t fingerprint[2] = {0xF1, 0xF1};
    const char* version[2] = {"0.1.0", "0.1.0"};
    std::int64_t warmUpMicros = 5000000;       // advantage samples start after this
    std::int64_t lobbyMicros = 1000000;        // the host starts the bout this long after the lobby, as the screens would
    // Bouts that end: each ends on this frame once both ends confirmed it,
    // and the host starts the next (both sides asked for a rematch). -1: one
    // bout that runs until `frames`.
    std::int32_t boutEndFrame = -1;
    int bouts = 1;
};

struct SimPairEnd {
    NetSession session;
    ToyEnd toy;
    ToyPlayer player;
    NetSimEnd handle;
    std::int64_t nextLocal = 0;
    std::int64_t nextTrue = 0;
    std::int64_t lobbyAt = -1;        // true time the session reached the lobby
    std::int64_t boutStartedAt = -1;  // true time
    std::int64_t endedAt = -1;        // true time the session ended
    std::int64_t desyncAt = -1;       // true time it first reported a desync
    std::int32_t frameAtDesync = -1;
    std::int64_t quitAt = -1;
    int ticks = 0;
    int boutsEnded = 0;
    bool peerEndedBout = false;
    bool peerWantsRematch = false;
    std::vector<std::vector<std::uint64_t>> endedBoutHashes;  // hashAfter of each ended bout
};

struct SimPair {
    SimPairOptions options;
    NetSimNetwork net;
    SimPairEnd end[2];
    std::int64_t advantageSum = 0;  // end 0's frame minus end 1's, summed over every tick after the warm-up
    int advantageSamples = 0;
};

std::unique_ptr<SimPair> SimPairStart(const SimPairOptions& options);
// Runs the next tick of whichever end is due; false once the run is over.
bool SimPairStep(SimPair& pair);
void SimPairRun(SimPair& pair);
// Frames both ends have confirmed, and how many of them hash differently.
std::int32_t SimPairConfirmedFrames(const SimPair& pair);
int SimPairHashMismatches(const SimPair& pair);
NetSimSettings SimSymmetricLink(int roundTripMs, int lossPercent, int jitterMs, std::uint64_t seed);
