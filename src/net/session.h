// An online versus session: the handshake, the lobby's messages, and a
// bout's rollback, as one record the game loop drives. It never calls back:
// each frame the loop hands it the transport's events and this side's
// buttons, and it answers with what to simulate.
//
//   NetPoll(session, transport, now);          // events in, link state, time-outs
//   NetSessionAddLocalInput(session, buttons);
//   const NetFramePlan& plan = NetSessionPlanFrame(session, now);
//   if (plan.restoreFrame != NET_NO_FRAME) bout = saved[plan.restoreFrame % N];
//   for each step: saved[step.frame % N] = bout; StepBout(bout, step.inputs);
//                  if (step.hashWanted) NetSessionReportHash(session, step.frame, HashBout(bout));
//   NetSend(session, transport, now);          // the input packet, control messages, flush
//   wait one frame + NetSessionExtraWait(session)
//
// N (the saved states) is at least NET_SAVED_STATES. Everything is allocated
// with the record: no frame allocates. Times are microseconds of this
// machine's clock, from any origin.
#pragma once

#include <cstdint>

#include "net/connection.h"
#include "net/desync.h"
#include "net/input_queue.h"
#include "net/link_stats.h"
#include "net/packets.h"
#include "net/time_sync.h"
#include "net/transport_event.h"

constexpr int NET_OUTBOX = 24;   // messages one Send carries at most
constexpr int NET_INBOX = 32;    // lobby messages waiting for the screens
constexpr int NET_END_LINE = 240;
// A leaving end repeats its QUIT on the input channel this long, so the
// other end learns of it within a round trip even when packets are lost.
constexpr std::int64_t NET_LEAVE_MICROS = 200000;
// A guest whose host has not answered in this long gives up (ENet alone
// would try for half a minute).
constexpr std::int64_t NET_CONNECT_MICROS = 10000000;

enum NetPhase {
    NET_PHASE_CONNECTING = 0,  // waiting for the transport to reach the peer
    NET_PHASE_HANDSHAKE,       // HELLO and ANSWER
    NET_PHASE_LOBBY,           // selections, stage, rematch: the screens' messages
    NET_PHASE_BOUT,            // frames run
    NET_PHASE_LEAVING,         // this player left; the QUIT is going out
    NET_PHASE_ENDED,           // see `end` and `endLine`
};

enum NetEndReason {
    NET_END_NONE = 0,
    NET_END_REFUSED,    // the handshake refused (another build, or the host is busy)
    NET_END_LOST,       // 5 s without a packet, or the transport dropped the peer
    NET_END_PEER_QUIT,  // the other player left
    NET_END_LEFT,       // this player left
    NET_END_GARBAGE,    // the peer kept sending malformed packets and was cut
};

struct NetSessionConfig {
    int side = 0;                           // 0 the host (left), 1 the guest (right)
    char version[NET_VERSION_TEXT] = {};    // the game's version text
    std::uint64_t fingerprint = 0;          // the bout record's layout fingerprint
    int inputDelay = 2;                     // 0..NET_MAX_INPUT_DELAY or NET_AUTO_INPUT_DELAY
    std::uint64_t seed = 0;                 // the host's is the first bout's
};

struct NetStats {
    int pingMs = -1;
    int inputDelay = 0;
    int lastRollback = 0;
    int longestRollback = 0;
    int meanRollbackTenths = 0;  // frames x 10
    int rollbacks = 0;
    int lossInPercent = -1;      // of the other end's packets, -1 before it is known
    int lossOutPercent = -1;     // of this end's, as the other end counts them
    int bytesInPerSecond = 0;
    int bytesOutPerSecond = 0;
    int stallFrames = 0;
    int frames = 0;
    int malformed = 0;
    int advantage = 0;           // how far this end runs ahead, 1/256 frame
    int extraWaitMicros = 0;
    bool interrupted = false;
};

struct NetOutgoing {
    bool reliable = false;
    int size = 0;
    std::uint8_t bytes[NET_MAX_DATAGRAM] = {};
};

struct NetSession {
    NetSessionConfig config;
    int phase = NET_PHASE_CONNECTING;
    int end = NET_END_NONE;
    char endLine[NET_END_LINE] = {};

    NetConnection link;
    NetInputQueue queue;
    NetTimeSync sync;
    NetDesyncChecker desync;
    NetLossMeter loss;
    NetByteMeter bytesIn;
    NetByteMeter bytesOut;
    NetFramePlan plan;

    // The handshake.
    bool havePeerHello = false;
    bool peerAccepted = false;
    NetHello peerHello{};
    std::uint32_t helloClock = 0;
    int inputDelay = 0;
    std::uint64_t boutSeed = 0;

    // The bout.
    int bout = 0;                  // number of the current or last bout, mod 256 on the wire
    bool boutInputsOpen = false;   // input packets flow: the bout, and its end until the peer has every input
    std::int64_t boutStartsAt = 0; // the host starts half a round trip after its BOUT_START
    std::int32_t endFrame = -1;    // the frame this end's bout ended on, -1 while it runs
    bool peerEnded = false;
    NetBoutStart lastBoutStart{};
    bool boutStartHeard = false;   // host: the guest's inputs of this bout arrived; no more BOUT_START copies

    // The packets' clocks and counters.
    std::uint16_t sequence = 0;
    bool haveNewestSequence = false;
    std::uint16_t newestSequence = 0;
    bool havePeerClock = false;
    std::uint32_t peerClock = 0;
    std::int64_t peerClockAt = 0;
    std::uint32_t lastEcho = 0;
    int peerLossPercent = -1;
    int ignored = 0;  // well formed, but of another bout or too late to matter

    NetOutgoing outbox[NET_OUTBOX];
    int outCount = 0;
    NetMessage inbox[NET_INBOX];
    int inHead = 0;
    int inCount = 0;
    int inboxDropped = 0;

    std::int64_t startedAt = 0;  // when the session opened: a guest's connection attempt is timed from it
    std::int64_t leaveAt = 0;
    bool disconnectPending = false;
    std::uint32_t disconnectCode = 0;
};

NetSessionConfig NetMakeSessionConfig(int side, const char* version, std::uint64_t fingerprint, int inputDelay,
                                      std::uint64_t seed);
void NetSessionStart(NetSession& s, const NetSessionConfig& config, std::int64_t now);

// ---- Driving it from the loop ----

void NetSessionHandleEvent(NetSession& s, const NetTransportEvent& event, std::int64_t now);
void NetSessionTick(NetSession& s, std::int64_t now);
// Fills the outbox for this frame.
void NetSessionPrepareSend(NetSession& s, std::int64_t now);
// True once, when the session wants the transport closed with `*code`.
bool NetSessionTakeDisconnect(NetSession& s, std::uint32_t* code);

template <class Transport>
void NetPoll(NetSession& s, Transport& transport, std::int64_t now) {
    NetTransportEvent event;
    while (NetTransportReceive(transport, event)) NetSessionHandleEvent(s, event, now);
    NetSessionTick(s, now);
}

template <class Transport>
void NetSend(NetSession& s, Transport& transport, std::int64_t now) {
    NetSessionPrepareSend(s, now);
    for (int i = 0; i < s.outCount; ++i) {
        const NetOutgoing& m = s.outbox[i];
        if (m.reliable)
            NetTransportSendReliable(transport, m.bytes, m.size);
        else
            NetTransportSendUnreliable(transport, m.bytes, m.size);
    }
    s.outCount = 0;
    std::uint32_t code = 0;
    if (NetSessionTakeDisconnect(s, &code)) NetTransportDisconnect(transport, code);
    NetTransportFlush(transport);
}

// ---- The lobby ----

// Queues a SELECTION, STAGE or REMATCH for the other end. False when the
// session is not in the lobby or a bout, or the outbox is full.
bool NetSessionSendControl(NetSession& s, const NetMessage& message);
// The next SELECTION, STAGE, REMATCH, BOUT_START or BOUT_END from the other end.
bool NetSessionNextControl(NetSession& s, NetMessage& out);
// The host starts a bout: sends BOUT_START (its `bout` is filled in) and
// begins the frames half a round trip later, when the guest begins its own
// on receipt. The guest's session begins by itself; its screens see the
// BOUT_START in the inbox.
bool NetSessionStartBout(NetSession& s, NetBoutStart start, std::int64_t now);

// ---- A bout ----

void NetSessionAddLocalInput(NetSession& s, std::uint32_t buttons);
const NetFramePlan& NetSessionPlanFrame(NetSession& s, std::int64_t now);
void NetSessionReportHash(NetSession& s, std::int32_t frame, std::uint64_t hash);
// The bout ended on a confirmed frame (the same on both ends): back to the
// lobby. Inputs keep flowing until the other end has all it needs.
void NetSessionEndBout(NetSession& s, std::int32_t frame, int winner);
// This player leaves: QUIT goes out, then the transport closes.
void NetSessionQuit(NetSession& s, std::int64_t now);

// ---- What the loop reads ----

std::int32_t NetSessionConfirmedFrame(const NetSession& s);
std::int32_t NetSessionExtraWait(const NetSession& s);
bool NetSessionInterrupted(const NetSession& s);
const NetDesyncReport& NetSessionDesync(const NetSession& s);
// The one line a desync report makes for the player (NET_END_LINE bytes are enough).
void NetDesyncLine(const NetDesyncReport& report, char* out, int size);
NetStats NetSessionStats(NetSession& s, std::int64_t now);
const char* NetEndReasonName(int reason);
