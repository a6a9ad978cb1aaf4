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
#include "net/watch_feed.h"
#include "net/watch_session.h"
#include "toy_game.h"

// A spectator of the host, over its own simulated network (the host is
// end 0 of it). It joins at a true time, and may freeze (stop reading and
// sending, as a stopped process) or leave.
struct SimSpectatorOptions {
    std::int64_t joinAtMicros = 0;
    std::int64_t freezeAtMicros = -1;
    std::int64_t thawAtMicros = -1;  // a freeze that ends: a stall
    std::int64_t leaveAtMicros = -1;
    NetSimSettings net;
};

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
    SimSpectatorOptions spectators[NET_MAX_SPECTATORS];
    int spectatorCount = 0;
    std::int64_t spectatorsAfterMicros = 3000000;  // the run goes on this long past the players' last bout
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
    std::uint64_t frameTimes = 14695981039346656037ull;        // a hash of every tick's time and extra wait
    std::vector<std::uint64_t> frameTimesAtBoutEnd;            // frameTimes as each bout ended
    std::int32_t fed = 0;                                      // host: confirmed frames handed to the feed
};

struct SimSpectator {
    std::unique_ptr<NetSimNetwork> net;
    NetSimEnd hostEnd;
    NetSimEnd handle;
    std::unique_ptr<NetWatch> watch;
    ToyEnd toy;
    bool joined = false;
    bool frozen = false;
    bool left = false;
    std::int64_t nextTrue = 0;
    int ticks = 0;
    std::vector<std::vector<std::uint64_t>> playedBoutHashes;  // hashAfter of each bout played out
};

// The host's side of the spectators' networks, as the feed's transport.
struct SimFan {
    struct SimPair* pair = nullptr;
    int next = 0;  // the spectator read first on the next receive
};

struct SimPair {
    SimPairOptions options;
    NetSimNetwork net;
    SimPairEnd end[2];
    std::int64_t advantageSum = 0;  // end 0's frame minus end 1's, summed over every tick after the warm-up
    int advantageSamples = 0;
    std::unique_ptr<NetFeed> feed;  // the host's, when there are spectators
    SimFan fan;
    SimSpectator spectators[NET_MAX_SPECTATORS];
    std::int64_t playersDoneAt = -1;
};

bool NetFeedReceive(SimFan& fan, int* slot, NetTransportEvent& event);
void NetFeedSendReliable(SimFan& fan, int slot, const std::uint8_t* data, int size);
void NetFeedDisconnect(SimFan& fan, int slot, std::uint32_t code);

std::unique_ptr<SimPair> SimPairStart(const SimPairOptions& options);
// Runs the next tick of whichever end is due; false once the run is over.
bool SimPairStep(SimPair& pair);
void SimPairRun(SimPair& pair);
// Frames both ends have confirmed, and how many of them hash differently.
std::int32_t SimPairConfirmedFrames(const SimPair& pair);
int SimPairHashMismatches(const SimPair& pair);
NetSimSettings SimSymmetricLink(int roundTripMs, int lossPercent, int jitterMs, std::uint64_t seed);
