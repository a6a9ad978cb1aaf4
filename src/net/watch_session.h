// A spectator's side of watching: the link to the host, the bout's inputs
// as they come, and how many frames to play each tick, as one record the
// game loop drives. It plays NET_WATCH_DELAY_FRAMES behind the newest input
// it holds; one that joins late (or fell back a little) catches up at up to
// NET_WATCH_CATCH_UP_STEPS frames a tick.
//
//   NetWatchPoll(watch, transport, now);
//   while (NetWatchNextFact(watch, fact)) ...        // BOUT_START, BOUT_END, REMATCH for the screens
//   const NetWatchPlan& plan = NetWatchPlanFrame(watch);
//   for frame in plan.first .. plan.first + plan.count - 1:
//       NetWatchFrameInputs(watch, frame, words); step the bout;
//       if (frame % NET_FEED_HASH_INTERVAL == 0) NetWatchReportHash(watch, frame, hash);
//   NetWatchSend(watch, transport, now);
#pragma once

#include <cstdint>
#include <vector>

#include "net/connection.h"
#include "net/link_stats.h"
#include "net/session.h"
#include "net/watch_feed.h"
#include "net/watch_packets.h"

constexpr std::int32_t NET_WATCH_DELAY_FRAMES = 60;     // a second behind the players
constexpr std::int32_t NET_WATCH_CATCH_UP_SLACK = 30;   // held beyond the delay before catching up
constexpr std::int32_t NET_WATCH_LOW_SLACK = 12;        // held short of the delay before slowing down
constexpr int NET_WATCH_CATCH_UP_STEPS = 60;            // frames a tick at most while catching up
constexpr int NET_WATCH_ACK_EVERY = 30;                 // ticks between two ACKs when nothing new came
constexpr int NET_WATCH_INBOX = 16;
constexpr int NET_WATCH_OUTBOX = 4;

enum NetWatchPhase {
    NET_WATCH_PHASE_CONNECTING = 0,
    NET_WATCH_PHASE_HELLO,     // WATCH_HELLO sent, the host's WATCH_WELCOME awaited
    NET_WATCH_PHASE_WATCHING,  // between bouts or in one
    NET_WATCH_PHASE_LEAVING,   // this spectator left; the QUIT is going out
    NET_WATCH_PHASE_ENDED,     // see `end` and `endLine`
};

enum NetWatchEnd {
    NET_WATCH_END_NONE = 0,
    NET_WATCH_END_REFUSED,       // another build
    NET_WATCH_END_FULL,          // the bout has its spectators already
    NET_WATCH_END_LOST,          // the host could not be reached, or went away
    NET_WATCH_END_BEHIND,        // fell more than 5 s behind the players
    NET_WATCH_END_PLAYERS_LEFT,  // the players left (after what was held is played)
    NET_WATCH_END_LEFT,          // this spectator left
    NET_WATCH_END_GARBAGE,       // the host kept sending what cannot be read, or was cut for it
    NET_WATCH_END_DESYNC,        // this end's bout parted from the players'
};

struct NetWatchPlan {
    std::int32_t first = 0;
    int count = 0;
};

struct NetWatch {
    char version[NET_VERSION_TEXT] = {};
    std::uint64_t fingerprint = 0;
    std::int32_t delayFrames = NET_WATCH_DELAY_FRAMES;
    int phase = NET_WATCH_PHASE_CONNECTING;
    int end = NET_WATCH_END_NONE;
    char endLine[NET_END_LINE] = {};
    NetConnection link;

    // The bout being watched.
    bool haveBout = false;
    int bout = 0;                        // its number on the wire
    NetBoutStart start{};
    std::vector<std::uint32_t> words;    // two a frame, by side; sized once
    std::int32_t held = 0;               // frames of it held
    std::vector<std::uint64_t> hostHashes;  // after frame 60 * i, as the host sent them
    std::vector<std::uint64_t> ownHashes;   // the same, as played here
    int hostHashCount = 0;
    int ownHashCount = 0;
    int hashesMatched = 0;
    bool ended = false;
    std::int32_t endFrame = -1;
    int winner = 0;
    std::int32_t played = 0;             // frames of it played
    bool playing = false;                // a second was buffered: play has begun
    int ticks = 0;                       // frames planned since the start
    bool caughtUp = false;
    bool playersLeft = false;
    std::int32_t desyncFrame = -1;

    NetMessage inbox[NET_WATCH_INBOX];
    int inHead = 0;
    int inCount = 0;
    NetOutgoing outbox[NET_WATCH_OUTBOX];
    int outCount = 0;
    std::int32_t ackedHeld = -1;
    std::int32_t ackedPlayed = -1;
    int ticksSinceAck = 0;
    NetByteMeter bytesIn;
    std::int64_t leaveAt = 0;
    bool disconnectPending = false;
    std::uint32_t disconnectCode = 0;
    NetWatchPlan plan;
};

// Sizes the record's buffers (its only allocation) and clears it.
void NetWatchStart(NetWatch& w, const char* version, std::uint64_t fingerprint, std::int64_t now);

void NetWatchHandleEvent(NetWatch& w, const NetTransportEvent& event, std::int64_t now);
void NetWatchTick(NetWatch& w, std::int64_t now);
void NetWatchPrepareSend(NetWatch& w, std::int64_t now);
bool NetWatchTakeDisconnect(NetWatch& w, std::uint32_t* code);

// The next BOUT_START, BOUT_END or REMATCH for the screens.
bool NetWatchNextFact(NetWatch& w, NetMessage& out);
// The frames to play this tick; they count as played once planned.
const NetWatchPlan& NetWatchPlanFrame(NetWatch& w);
void NetWatchFrameInputs(const NetWatch& w, std::int32_t frame, std::uint32_t out[2]);
// The bout's hash after a played frame (a multiple of NET_FEED_HASH_INTERVAL).
void NetWatchReportHash(NetWatch& w, std::int32_t frame, std::uint64_t hash);
// The spectator leaves: QUIT goes out, then the transport closes.
void NetWatchQuit(NetWatch& w, std::int64_t now);
// The bout is played to its end (its replay is whole).
bool NetWatchBoutPlayedOut(const NetWatch& w);
const char* NetWatchEndName(int end);

template <class Transport>
void NetWatchPoll(NetWatch& w, Transport& transport, std::int64_t now) {
    NetTransportEvent event;
    while (NetTransportReceive(transport, event)) NetWatchHandleEvent(w, event, now);
    NetWatchTick(w, now);
}

template <class Transport>
void NetWatchSend(NetWatch& w, Transport& transport, std::int64_t now) {
    NetWatchPrepareSend(w, now);
    for (int i = 0; i < w.outCount; ++i) {
        const NetOutgoing& m = w.outbox[i];
        if (m.reliable)
            NetTransportSendReliable(transport, m.bytes, m.size);
        else
            NetTransportSendUnreliable(transport, m.bytes, m.size);
    }
    w.outCount = 0;
    std::uint32_t code = 0;
    if (NetWatchTakeDisconnect(w, &code)) NetTransportDisconnect(transport, code);
    NetTransportFlush(transport);
}
