/*
 * Logs the current bout's confirmed inputs and periodic hashes, and feeds that log to each
 * connected spectator at the spectator's own pace. NetFeedHandleEvent decodes hellos,
 * acknowledgements and quits, and NetFeedTick applies the lag, silence and players-left rules;
 * both only mark a drop code on the watcher. NetFeedPrepare then fills the single shared outbox
 * for one slot, meters those bytes, and clears the slot if it carries a drop code. Because
 * outCount is reset by every prepare, each slot's outbox must be sent before the next slot is
 * prepared.
 */
#include "net/watch_feed.h"

#include <algorithm>
#include <cstring>

#include "net/connection.h"

namespace {

constexpr std::int64_t SECOND = 1000000;

// ---- The outbox ----

bool QueueBytes(NetFeed& feed, const std::uint8_t* bytes, int size) {
    // A full outbox or a size of 0, which is what a failed encode returns, queues nothing. Callers
    // read false as "stop for this send".
    if (feed.outCount >= NET_FEED_OUTBOX || size <= 0) return false;
    NetOutgoing& out = feed.outbox[feed.outCount++];
    std::memcpy(out.bytes, bytes, static_cast<std::size_t>(size));
    out.size = size;
    out.reliable = true;
    return true;
}

bool Queue(NetFeed& feed, const NetWatchMessage& m) {
    std::uint8_t bytes[NET_MAX_DATAGRAM];
    return QueueBytes(feed, bytes, NetEncodeWatchMessage(m, bytes));
}

bool QueueShared(NetFeed& feed, const NetMessage& m) { return Queue(feed, NetWatchFromShared(m)); }

void Drop(NetWatcher& w, int code) {
    // The first drop code wins, so a later rule never rewrites why a watcher is being closed.
    if (w.drop == NET_FEED_KEPT) w.drop = code;
}

// ---- Incoming ----

int Judge(const NetFeed& feed, const NetWatchHello& hello) {
    // Compares every NET_VERSION_TEXT byte, padding included; NetFeedStart zero-fills the host's
    // copy.
    if (std::memcmp(hello.version, feed.version, NET_VERSION_TEXT) != 0) return NET_WATCH_REFUSED_VERSION;
    if (hello.fingerprint != feed.fingerprint) return NET_WATCH_REFUSED_LAYOUT;
    return NET_WATCH_REFUSED_NONE;
}

void Malformed(NetFeed& feed, NetWatcher& w) {
    ++feed.malformed;
    // feed.malformed tallies across all watchers, while w.malformed drops this watcher at its
    // tenth bad datagram.
    if (++w.malformed >= NET_FEED_MALFORMED_LIMIT) Drop(w, NET_FEED_DROPPED_GARBAGE);
}

// A flood is cut before its datagrams cost the host more than reading them.
bool Flooding(NetWatcher& w, std::int64_t now) {
    // A fixed window that restarts with the first message at least a second after the last window
    // began. Up to 150 messages pass; the 151st marks the watcher for closing.
    if (now - w.secondStartedAt >= SECOND) {
        w.secondStartedAt = now;
        w.messagesThisSecond = 0;
    }
    if (++w.messagesThisSecond <= NET_FEED_MESSAGES_PER_SECOND) return false;
    Drop(w, NET_FEED_DROPPED_GARBAGE);
    return true;
}

void HandleHello(NetFeed& feed, NetWatcher& w, const NetWatchHello& hello) {
    // A second hello, or one from a watcher already fed, counts as malformed.
    if (w.state != NET_WATCHER_HELLO) {
        Malformed(feed, w);
        return;
    }
    w.refusal = Judge(feed, hello);
    // The welcome goes out on the next prepare whether the watcher was accepted or refused. A
    // refused watcher is also marked, so the refusal is queued before the slot is closed.
    w.welcomeDue = true;
    if (w.refusal != NET_WATCH_REFUSED_NONE) {
        Drop(w, NET_FEED_DROPPED_REFUSED);
        return;
    }
    w.state = NET_WATCHER_FED;
}

// What the spectator holds can only be what it was sent.
void HandleAck(NetFeed& feed, NetWatcher& w, const NetWatchAck& ack) {
    if (w.state != NET_WATCHER_FED) {
        Malformed(feed, w);
        return;
    }
    // Acks carry only the bout's low byte: bout 257 matches an ack for 1. Acks for another bout,
    // or arriving before any bout started, are ignored without counting as malformed.
    if (w.bout < 0 || ack.bout != (w.bout & 0xFF)) return;  // of a bout before: old news
    // A spectator can hold at most what was sent to it, so a larger claim counts as malformed.
    if (ack.held > w.sentEnd) {
        Malformed(feed, w);
        return;
    }
    // max keeps progress from moving back if an older ack is handled after a newer one.
    w.heldEnd = std::max(w.heldEnd, ack.held);
    w.ackedThisBout = true;
    w.playedEnd = std::max(w.playedEnd, ack.played);
}

void HandleData(NetFeed& feed, NetWatcher& w, const NetTransportEvent& event, std::int64_t now) {
    // Every datagram counts toward the flood limit before it is decoded, so floods of garbage are
    // cut too.
    if (Flooding(w, now)) return;
    NetWatchMessage m;
    if (NetDecodeWatch(event.data, event.size, m) != NET_DECODE_OK) {
        Malformed(feed, w);
        return;
    }
    // Only a datagram that decodes resets the silence clock.
    w.lastHeardAt = now;
    switch (m.kind) {
        case NET_WATCH_HELLO: HandleHello(feed, w, m.hello); break;
        case NET_WATCH_ACK: HandleAck(feed, w, m.ack); break;
        case NET_MSG_QUIT: Drop(w, NET_FEED_DROPPED_ENDED); break;
        default: Malformed(feed, w); break;  // the host's own kinds, sent back
    }
}

// ---- The drop rules ----

// The spectator's bout is over and played out, or it has none: the next may begin.
bool ReadyForBout(const NetWatcher& w) { return w.bout < 0 || (w.endSent && w.playedEnd >= w.sentEnd); }

void JudgeLag(NetFeed& feed, NetWatcher& w, std::int64_t now) {
    const NetFeedLog& log = feed.log;
    if (w.state != NET_WATCHER_FED || !log.open) return;
    if (w.bout != log.bout) {
        // Still playing out the last bout while the players began the next.
        if (w.waitingSince < 0) w.waitingSince = now;
        // Once the wait exceeds the catch-up time, the watcher is dropped unless it became ready.
        // A ready watcher is moved to the new bout by its next prepare instead.
        if (now - w.waitingSince > NET_FEED_CATCH_UP_MICROS && !ReadyForBout(w)) Drop(w, NET_FEED_DROPPED_BEHIND);
        return;
    }
    // Caught up only by its own word: one that joins and stalls at once
    // (loading the bout's pictures) has acknowledged nothing yet.
    const std::int32_t lag = log.frames - w.heldEnd;
    if (lag <= NET_FEED_BEHIND_FRAMES && w.ackedThisBout) {
        w.caughtUp = true;
    } else if (w.caughtUp || now - w.feedStartedAt > NET_FEED_CATCH_UP_MICROS) {
        Drop(w, NET_FEED_DROPPED_BEHIND);
    }
}

// ---- Outgoing ----

void StartBout(NetFeed& feed, NetWatcher& w, std::int64_t now) {
    NetMessage start;
    start.kind = NET_MSG_BOUT_START;
    start.boutStart = feed.log.start;
    // With a full outbox the watcher is left untouched and the start is retried on the next
    // prepare.
    if (!QueueShared(feed, start)) return;
    w.bout = feed.log.bout;
    // Per-bout progress starts over. feedStartedAt starts the catch-up clock, and waitingSince is
    // cleared for the next bout change.
    w.sentEnd = w.heldEnd = w.playedEnd = 0;
    w.hashesSent = 0;
    w.endSent = false;
    w.caughtUp = false;
    w.ackedThisBout = false;
    w.rematchesSent = 0;
    w.feedStartedAt = now;
    w.waitingSince = -1;
}

void QueueHashes(NetFeed& feed, NetWatcher& w) {
    const NetFeedLog& log = feed.log;
    // Hash i is for frame 60*i and goes out only once sentEnd passes that frame, so the inputs it
    // covers precede it in the outbox. Stops when the outbox fills.
    while (w.hashesSent < log.hashCount && w.hashesSent * NET_FEED_HASH_INTERVAL < w.sentEnd &&
           QueueShared(feed, NetMakeHash(log.bout, w.hashesSent * NET_FEED_HASH_INTERVAL,
                                         log.hashes[static_cast<std::size_t>(w.hashesSent)])))
        ++w.hashesSent;
}

// Inputs go out in batches, and only so far ahead of what the spectator
// acknowledged: one that stops reading stops being sent to.
void QueueInputs(NetFeed& feed, NetWatcher& w) {
    const NetFeedLog& log = feed.log;
    const std::int32_t pending = log.frames - w.sentEnd;
    // Waits for a full batch of NET_FEED_BATCH_FRAMES unsent frames. Once the bout has ended, the
    // remainder goes out however short.
    if (pending <= 0 || (pending < NET_FEED_BATCH_FRAMES && !log.ended)) return;
    // Keeps four outbox entries free for the hashes, bout end and rematches queued after the
    // inputs.
    while (w.sentEnd < log.frames && feed.outCount < NET_FEED_OUTBOX - 4) {
        // Window on unacknowledged frames: with heldEnd 100 and sentEnd 700, room is 0 and nothing
        // more goes out until an ack raises heldEnd.
        const std::int32_t room = w.heldEnd + NET_FEED_WINDOW_FRAMES - w.sentEnd;
        const std::int32_t count = std::min({log.frames - w.sentEnd, room, NET_WATCH_MAX_INPUTS});
        if (count <= 0) break;
        std::uint8_t bytes[NET_MAX_DATAGRAM];
        int written = 0;
        const int size = NetEncodeWatchInputs(log.bout & 0xFF, w.sentEnd,
                                              &log.words[2 * static_cast<std::size_t>(w.sentEnd)], count, bytes, &written);
        // The encoder may pack fewer frames than asked when the datagram fills. sentEnd advances
        // only by the frames actually written.
        if (written == 0 || !QueueBytes(feed, bytes, size)) break;
        w.sentEnd += written;
        QueueHashes(feed, w);
    }
}

void QueueBoutFacts(NetFeed& feed, NetWatcher& w, std::int64_t now) {
    const NetFeedLog& log = feed.log;
    // A watcher moves to the new bout only once it has played out the last one or had none; until
    // then JudgeLag times its wait.
    if (log.open && w.bout != log.bout && ReadyForBout(w)) StartBout(feed, w, now);
    if (w.bout != log.bout) return;
    QueueInputs(feed, w);
    // The bout end goes out only after every logged frame has been sent, so it follows the last
    // inputs in the outbox.
    if (log.ended && !w.endSent && w.sentEnd == log.frames &&
        QueueShared(feed, NetMakeBoutEnd(log.bout, log.endFrame, log.winner)))
        w.endSent = true;
    while (w.endSent && w.rematchesSent < log.rematches && QueueShared(feed, NetMakeRematch(NET_REMATCH_YES))) ++w.rematchesSent;
}

}  // namespace

void NetFeedStart(NetFeed& feed, const char* version, std::uint64_t fingerprint) {
    std::memset(feed.version, 0, sizeof feed.version);
    // Takes at most NET_VERSION_TEXT bytes, stopping at the terminator. The memset zero-pads the
    // rest, and a null version leaves the text all zeros.
    for (int i = 0; i < NET_VERSION_TEXT && version != nullptr && version[i] != 0; ++i) feed.version[i] = version[i];
    feed.fingerprint = fingerprint;
    feed.playersLeft = false;
    NetFeedLog& log = feed.log;
    // Sized for NET_FEED_MAX_FRAMES (432000) up front: 864000 words and 7201 hashes, so confirming
    // frames never allocates.
    log.words.assign(2 * static_cast<std::size_t>(NET_FEED_MAX_FRAMES), 0);
    log.hashes.assign(static_cast<std::size_t>(NET_FEED_MAX_FRAMES / NET_FEED_HASH_INTERVAL + 1), 0);
    log.open = log.ended = false;
    log.bout = 0;
    log.frames = 0;
    log.hashCount = 0;
    for (NetWatcher& w : feed.watchers) w = NetWatcher{};
    feed.outCount = 0;
    feed.joined = feed.dropped = feed.droppedBehind = feed.malformed = feed.strangers = 0;
    feed.closedCount = 0;
}

void NetFeedBoutStart(NetFeed& feed, const NetBoutStart& start) {
    NetFeedLog& log = feed.log;
    log.open = true;
    // Bout numbers start at 1, so a fresh watcher (bout -1) always sees the first bout as new.
    log.bout += 1;
    log.start = start;
    log.frames = 0;
    log.hashCount = 0;
    log.ended = false;
    log.endFrame = -1;
    log.rematches = 0;
}

void NetFeedConfirm(NetFeed& feed, std::int32_t frame, std::uint32_t side0, std::uint32_t side1) {
    NetFeedLog& log = feed.log;
    // Only the next frame in order is taken. Duplicates, gaps, frames after the end and frames
    // past the log's size are ignored.
    if (!log.open || log.ended || frame != log.frames || frame >= NET_FEED_MAX_FRAMES) return;
    log.words[2 * static_cast<std::size_t>(frame)] = side0;
    log.words[2 * static_cast<std::size_t>(frame) + 1] = side1;
    log.frames += 1;
}

void NetFeedHash(NetFeed& feed, std::int32_t frame, std::uint64_t hash) {
    NetFeedLog& log = feed.log;
    // Hashes arrive in order too: the i-th accepted must be for frame 60*i, and that frame must
    // already be confirmed.
    if (!log.open || frame != log.hashCount * NET_FEED_HASH_INTERVAL || frame >= log.frames) return;
    log.hashes[static_cast<std::size_t>(log.hashCount++)] = hash;
}

void NetFeedBoutEnd(NetFeed& feed, std::int32_t frame, int winner) {
    NetFeedLog& log = feed.log;
    // The end must be the last confirmed frame; otherwise it is ignored.
    if (!log.open || log.ended || frame != log.frames - 1) return;
    log.ended = true;
    log.endFrame = frame;
    log.winner = winner;
}

void NetFeedRematch(NetFeed& feed) {
    // Requests before the bout ends are not counted.
    if (feed.log.ended) feed.log.rematches += 1;
}

void NetFeedPlayersLeft(NetFeed& feed) { feed.playersLeft = true; }

void NetFeedHandleEvent(NetFeed& feed, int slot, const NetTransportEvent& event, std::int64_t now) {
    if (slot < 0 || slot >= NET_MAX_SPECTATORS) {
        ++feed.strangers;
        return;
    }
    NetWatcher& w = feed.watchers[slot];
    switch (event.kind) {
        case NET_EVENT_CONNECTED:
            // A connect resets the slot completely, even if it still held a watcher.
            w = NetWatcher{};
            w.state = NET_WATCHER_HELLO;
            w.connectedAt = w.lastHeardAt = w.secondStartedAt = now;
            NetByteMeterReset(w.bytesOut, now);
            ++feed.joined;
            break;
        case NET_EVENT_DISCONNECTED: w = NetWatcher{}; break;
        case NET_EVENT_DATA:
        case NET_EVENT_OVERSIZED:
            // Datagrams on a free slot, or from a watcher already marked for closing, are only
            // tallied.
            if (w.state == NET_WATCHER_FREE || w.drop != NET_FEED_KEPT) {
                ++feed.strangers;
            } else if (event.kind == NET_EVENT_OVERSIZED) {
                // An oversized datagram still counts toward the flood limit. If it trips that
                // limit, it is not also counted as malformed.
                if (!Flooding(w, now)) Malformed(feed, w);
            } else {
                HandleData(feed, w, event, now);
            }
            break;
        default: break;
    }
}

void NetFeedTick(NetFeed& feed, std::int64_t now) {
    for (NetWatcher& w : feed.watchers) {
        if (w.state == NET_WATCHER_FREE || w.drop != NET_FEED_KEPT) continue;
        // A spectator that stops mid-bout is behind before it is silent; one
        // that is starting a bout (loading its pictures) has the catch-up's time.
        JudgeLag(feed, w, now);
        // A fed watcher that started its bout within the catch-up time and has not acked it is
        // exempt from the silence rule; JudgeLag still times it.
        const bool starting = w.state == NET_WATCHER_FED && !w.ackedThisBout && w.bout >= 0 &&
                              now - w.feedStartedAt <= NET_FEED_CATCH_UP_MICROS;
        if (!starting && now - w.lastHeardAt > NET_FEED_SILENT_MICROS) Drop(w, NET_FEED_DROPPED_SILENT);
        // When the players leave, every kept watcher gets the ENDED code, which prepare turns into
        // a quit message.
        if (feed.playersLeft) Drop(w, NET_FEED_DROPPED_ENDED);
    }
}

void NetFeedPrepare(NetFeed& feed, int slot, std::int64_t now, int* drop) {
    *drop = NET_FEED_KEPT;
    // Reset even for an invalid or free slot, so the caller then sends nothing.
    feed.outCount = 0;
    if (slot < 0 || slot >= NET_MAX_SPECTATORS) return;
    NetWatcher& w = feed.watchers[slot];
    if (w.state == NET_WATCHER_FREE) return;
    // The welcome is queued first, so a refused watcher receives it in the same send that closes
    // it.
    if (w.welcomeDue) {
        Queue(feed, NetMakeWatchWelcome(w.refusal));
        w.welcomeDue = false;
    }
    // A watcher marked for closing gets no further bout data.
    if (w.drop == NET_FEED_KEPT && w.state == NET_WATCHER_FED) QueueBoutFacts(feed, w, now);
    // ENDED also marks a watcher that quit itself; the quit message goes only when the players
    // left.
    if (w.drop == NET_FEED_DROPPED_ENDED && feed.playersLeft) QueueShared(feed, NetMakeQuit());
    // Meters each queued datagram plus NET_DATAGRAM_OVERHEAD for its headers on the wire.
    for (int i = 0; i < feed.outCount; ++i) NetByteMeterAdd(w.bytesOut, now, feed.outbox[i].size + NET_DATAGRAM_OVERHEAD);
    if (w.drop == NET_FEED_KEPT) return;
    *drop = w.drop;
    // Quits, the players leaving and refusals are not counted as drops.
    if (w.drop != NET_FEED_DROPPED_ENDED && w.drop != NET_FEED_DROPPED_REFUSED) {
        ++feed.dropped;
        if (w.drop == NET_FEED_DROPPED_BEHIND) ++feed.droppedBehind;
    }
    // Holds at most NET_MAX_SPECTATORS closes until the game reads them and resets closedCount.
    // Closes past that are not listed.
    if (feed.closedCount < NET_MAX_SPECTATORS) {
        feed.closedSlots[feed.closedCount] = slot;
        feed.closedCodes[feed.closedCount++] = w.drop;
    }
    // The slot is free once this returns, so a later connect can reuse it.
    w = NetWatcher{};
}

int NetFeedSpectators(const NetFeed& feed) {
    int count = 0;
    for (const NetWatcher& w : feed.watchers)
        if (w.state == NET_WATCHER_FED) ++count;
    return count;
}

const char* NetFeedDropName(int drop) {
    switch (drop) {
        case NET_FEED_KEPT: return "kept";
        case NET_FEED_DROPPED_BEHIND: return "fell more than 5 s behind the players";
        case NET_FEED_DROPPED_GARBAGE: return "sent malformed packets or too many";
        case NET_FEED_DROPPED_SILENT: return "silent for 5 s";
        case NET_FEED_DROPPED_REFUSED: return "another build";
        case NET_FEED_DROPPED_ENDED: return "left, or the players did";
    }
    return "?";
}
