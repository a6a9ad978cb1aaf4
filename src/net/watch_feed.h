// The host's side of watching: up to NET_MAX_SPECTATORS spectators, each fed
// the bout's confirmed inputs, its hash every 60 frames and the lobby's
// facts, as one record the game loop drives beside the players' session.
//
//   NetFeedPoll(feed, transport, now);                 // the spectators' events, the drop rules
//   NetFeedBoutStart(feed, start) ... NetFeedConfirm(feed, frame, words) ... NetFeedHash(...)
//   NetFeedSend(feed, transport, now);                 // before the frame's flush
//
// Nothing here can reach the players' session: the transport hands
// spectators' datagrams to the feed alone, and what the feed does costs the
// players nothing they wait for. Each spectator gets at most
// NET_FEED_WINDOW_FRAMES beyond what it acknowledged, so what the host
// queues for one that stops reading stays small; one whose acknowledgement
// falls NET_FEED_BEHIND_FRAMES behind the players is dropped.
//
// A spectator's transport (T) offers, by slot 0..NET_MAX_SPECTATORS-1:
//   bool NetFeedReceive(T&, int* slot, NetTransportEvent&)
//   void NetFeedSendReliable(T&, int slot, const std::uint8_t*, int)
//   void NetFeedDisconnect(T&, int slot, std::uint32_t code)   a dropped spectator at once, with what was
//                                                               queued for it; a refused one, or one told
//                                                               the players left, after what was queued
#pragma once

#include <cstdint>
#include <vector>

#include "net/link_stats.h"
#include "net/session.h"
#include "net/watch_packets.h"

constexpr int NET_MAX_SPECTATORS = 8;
constexpr std::int32_t NET_FEED_MAX_FRAMES = 2 * 60 * 60 * 60;  // two hours, as a replay
constexpr int NET_FEED_HASH_INTERVAL = 60;
constexpr std::int32_t NET_FEED_BATCH_FRAMES = 6;      // inputs go out every tenth of a second
constexpr std::int32_t NET_FEED_WINDOW_FRAMES = 600;   // sent ahead of the spectator's acknowledgement at most
constexpr std::int32_t NET_FEED_BEHIND_FRAMES = 300;   // 5 s behind the players: dropped
constexpr std::int64_t NET_FEED_CATCH_UP_MICROS = 10000000;  // a joining spectator's time to get within that
constexpr std::int64_t NET_FEED_SILENT_MICROS = 6000000;  // nothing heard: dropped (it ACKs every half second)
constexpr int NET_FEED_MESSAGES_PER_SECOND = 150;      // a spectator sends at most 60 ACKs a second
constexpr int NET_FEED_MALFORMED_LIMIT = 10;
constexpr int NET_FEED_OUTBOX = 24;

// Why the host closed a spectator (the disconnect's code on the wire).
enum NetFeedDrop {
    NET_FEED_KEPT = 0,
    NET_FEED_DROPPED_BEHIND = 6,   // NET_DISCONNECT_BEHIND
    NET_FEED_DROPPED_GARBAGE = 4,  // NET_DISCONNECT_GARBAGE: malformed packets or a flood
    NET_FEED_DROPPED_SILENT = 5,   // NET_DISCONNECT_LOST: nothing for 5 s
    NET_FEED_DROPPED_REFUSED = 3,  // NET_DISCONNECT_REFUSED: another build
    NET_FEED_DROPPED_ENDED = 1,    // NET_DISCONNECT_QUIT: the players left
};

enum NetWatcherState {
    NET_WATCHER_FREE = 0,
    NET_WATCHER_HELLO,    // connected; its WATCH_HELLO not yet in
    NET_WATCHER_FED,
};

struct NetWatcher {
    int state = NET_WATCHER_FREE;
    std::int64_t connectedAt = 0;
    std::int64_t lastHeardAt = 0;
    std::int64_t feedStartedAt = 0;   // it started on the current bout
    std::int64_t waitingSince = -1;   // the players began a bout it is not yet fed
    int bout = -1;                    // the bout it is fed, -1 none yet
    std::int32_t sentEnd = 0;         // frames of the bout sent
    std::int32_t heldEnd = 0;         // frames of it the spectator holds, as its last ACK said
    std::int32_t playedEnd = 0;
    int hashesSent = 0;
    bool endSent = false;
    bool caughtUp = false;
    bool ackedThisBout = false;
    bool welcomeDue = false;
    int rematchesSent = 0;
    int refusal = NET_WATCH_REFUSED_NONE;
    std::int64_t secondStartedAt = 0;
    int messagesThisSecond = 0;
    int malformed = 0;
    int drop = NET_FEED_KEPT;         // to be closed with this code on the next send
    NetByteMeter bytesOut;
};

// The bout under way (or the last one), as the spectators are told it.
struct NetFeedLog {
    bool open = false;
    int bout = 0;
    NetBoutStart start{};
    std::int32_t frames = 0;              // confirmed frames logged
    std::vector<std::uint32_t> words;     // two a frame, by side; sized once
    std::vector<std::uint64_t> hashes;    // after frame 60 * i; sized once
    int hashCount = 0;
    bool ended = false;
    std::int32_t endFrame = -1;
    int winner = 0;
    int rematches = 0;                    // rematch requests heard since the bout ended
};

struct NetFeed {
    char version[NET_VERSION_TEXT] = {};
    std::uint64_t fingerprint = 0;
    bool playersLeft = false;
    NetFeedLog log;
    NetWatcher watchers[NET_MAX_SPECTATORS];
    NetOutgoing outbox[NET_FEED_OUTBOX];
    int outCount = 0;
    // Tallies, for the log and the tests.
    int joined = 0;
    int dropped = 0;
    int droppedBehind = 0;
    int malformed = 0;
    int strangers = 0;   // datagrams from a slot with no spectator on it
    // Spectators closed since the game last read them (slot, NetFeedDrop).
    int closedSlots[NET_MAX_SPECTATORS] = {};
    int closedCodes[NET_MAX_SPECTATORS] = {};
    int closedCount = 0;
};

// Sizes the log (the only allocation) and clears everything.
void NetFeedStart(NetFeed& feed, const char* version, std::uint64_t fingerprint);

// ---- What the players' side tells it ----

void NetFeedBoutStart(NetFeed& feed, const NetBoutStart& start);
// The next confirmed frame's buttons, by side (frames come in order from 0).
void NetFeedConfirm(NetFeed& feed, std::int32_t frame, std::uint32_t side0, std::uint32_t side1);
// The bout's hash after `frame` (a multiple of NET_FEED_HASH_INTERVAL).
void NetFeedHash(NetFeed& feed, std::int32_t frame, std::uint64_t hash);
void NetFeedBoutEnd(NetFeed& feed, std::int32_t frame, int winner);
// A player asked for a rematch.
void NetFeedRematch(NetFeed& feed);
// The players left: the spectators are told and closed.
void NetFeedPlayersLeft(NetFeed& feed);

// ---- Driving it ----

void NetFeedHandleEvent(NetFeed& feed, int slot, const NetTransportEvent& event, std::int64_t now);
void NetFeedTick(NetFeed& feed, std::int64_t now);
// Fills the outbox for one spectator; its drop code, if it is to be closed, in *drop.
void NetFeedPrepare(NetFeed& feed, int slot, std::int64_t now, int* drop);
int NetFeedSpectators(const NetFeed& feed);
const char* NetFeedDropName(int drop);

template <class Transport>
void NetFeedPoll(NetFeed& feed, Transport& transport, std::int64_t now) {
    NetTransportEvent event;
    int slot = 0;
    while (NetFeedReceive(transport, &slot, event)) NetFeedHandleEvent(feed, slot, event, now);
    NetFeedTick(feed, now);
}

template <class Transport>
void NetFeedSend(NetFeed& feed, Transport& transport, std::int64_t now) {
    for (int slot = 0; slot < NET_MAX_SPECTATORS; ++slot) {
        if (feed.watchers[slot].state == NET_WATCHER_FREE) continue;
        int drop = NET_FEED_KEPT;
        NetFeedPrepare(feed, slot, now, &drop);
        for (int i = 0; i < feed.outCount; ++i)
            NetFeedSendReliable(transport, slot, feed.outbox[i].bytes, feed.outbox[i].size);
        feed.outCount = 0;
        if (drop != NET_FEED_KEPT) NetFeedDisconnect(transport, slot, static_cast<std::uint32_t>(drop));
    }
}
