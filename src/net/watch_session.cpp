/*
 * Drives a spectator from connection to its end. Transport events feed the message handlers, which
 * store inputs and host hashes for the current bout and queue facts for the screens.
 * NetWatchPlanFrame then hands out held frames to play, and NetWatchPrepareSend queues ACKs or a
 * QUIT for the send step. Phases run CONNECTING, HELLO (a WATCH_HELLO is queued on connect),
 * WATCHING (on an accepted WELCOME), optionally LEAVING, then ENDED, which only End sets. Every
 * packet that breaks order or range goes through Malformed.
 */
#include "net/watch_session.h"

#include <cstdio>
#include <cstring>

namespace {

// The first ending wins; later calls keep the reason and line already set. A nonzero code asks the
// send step to disconnect with it, and zero (used when the host already closed the link) asks for
// none.
void End(NetWatch& w, int reason, std::uint32_t code, const char* line) {
    if (w.phase == NET_WATCH_PHASE_ENDED) return;
    w.phase = NET_WATCH_PHASE_ENDED;
    w.end = reason;
    std::snprintf(w.endLine, sizeof w.endLine, "%s", line);
    w.disconnectPending = code != 0;
    w.disconnectCode = code;
}

// Returns false when the outbox is full or the message encodes to 0 bytes; outCount is then left
// as it was, so the slot stays free.
bool Queue(NetWatch& w, const NetWatchMessage& m, bool reliable) {
    if (w.outCount >= NET_WATCH_OUTBOX) return false;
    NetOutgoing& out = w.outbox[w.outCount];
    out.size = NetEncodeWatchMessage(m, out.bytes);
    if (out.size == 0) return false;
    out.reliable = reliable;
    ++w.outCount;
    return true;
}

// A ring of facts for the screens; once NET_WATCH_INBOX are waiting, a new one is dropped. For
// example, inHead 14 and inCount 3 write slot (14 + 3) % 16 = 1.
void Inbox(NetWatch& w, const NetMessage& m) {
    if (w.inCount >= NET_WATCH_INBOX) return;
    w.inbox[(w.inHead + w.inCount) % NET_WATCH_INBOX] = m;
    ++w.inCount;
}

// The connection decides when bad packets have come too often; only then, and only while the link
// is open, is it cut and watching ended, with the GARBAGE code for the host. Otherwise the packet
// is just dropped.
void Malformed(NetWatch& w, std::int64_t now) {
    if (NetConnectionMalformed(w.link, now) && NetConnectionOpen(w.link)) {
        NetConnectionCut(w.link);
        End(w, NET_WATCH_END_GARBAGE, NET_DISCONNECT_GARBAGE,
            "The host kept sending packets this game cannot read; watching stopped.");
    }
}

// ---- The bout's facts ----

void BeginBout(NetWatch& w, const NetBoutStart& start) {
    // Clears every per-bout counter; -1 in ackedHeld and ackedPlayed makes the next send see news
    // and acknowledge the new bout at once. The input words are not cleared, because frames at or
    // past `held` are never read.
    w.haveBout = true;
    w.bout = start.bout;
    w.start = start;
    w.held = w.played = 0;
    w.hostHashCount = w.ownHashCount = w.hashesMatched = 0;
    w.ended = false;
    w.endFrame = -1;
    w.playing = w.caughtUp = false;
    w.desyncFrame = -1;
    w.ackedHeld = w.ackedPlayed = -1;
}

// Before any BOUT_START no bout is current, so every bout packet is refused.
bool CurrentBout(const NetWatch& w, int wireBout) { return w.haveBout && w.bout == wireBout; }

// Compares only pairs both sides have reported, from hashesMatched on, so each pair is checked
// once whichever side reports first. Pair i is after frame i * NET_FEED_HASH_INTERVAL: a mismatch
// at index 3 with an interval of 60 reports frame 180. Nothing is compared after a desync.
void CheckHashes(NetWatch& w) {
    const int both = w.hostHashCount < w.ownHashCount ? w.hostHashCount : w.ownHashCount;
    while (w.hashesMatched < both && w.desyncFrame < 0) {
        const auto i = static_cast<std::size_t>(w.hashesMatched);
        if (w.hostHashes[i] != w.ownHashes[i]) {
            w.desyncFrame = w.hashesMatched * NET_FEED_HASH_INTERVAL;
            char line[NET_END_LINE];
            std::snprintf(line, sizeof line, "The bout played here parted from the players' at frame %d.",
                          static_cast<int>(w.desyncFrame));
            End(w, NET_WATCH_END_DESYNC, NET_DISCONNECT_QUIT, line);
            return;
        }
        ++w.hashesMatched;
    }
}

// Refused if the bout is not current, its BOUT_END has come, the batch leaves a gap or overlaps
// what is held, or it would pass the NET_FEED_MAX_FRAMES the words were sized for. For example,
// held 100 and a batch of 20 at frame 100 leave held at 120.
void HandleInputs(NetWatch& w, const NetWatchInputs& p, std::int64_t now) {
    // Reliable and in order: each batch starts where the last ended.
    if (!CurrentBout(w, p.bout) || w.ended || p.firstFrame != w.held ||
        w.held + p.count > static_cast<std::int32_t>(w.words.size() / 2)) {
        Malformed(w, now);
        return;
    }
    for (int i = 0; i < p.count; ++i) {
        // Stored at 2 * frame + side, the layout NetWatchFrameInputs reads.
        const auto at = 2 * static_cast<std::size_t>(w.held + i);
        w.words[at] = p.words[i][0];
        w.words[at + 1] = p.words[i][1];
    }
    w.held += p.count;
}

void HandleHash(NetWatch& w, const NetHashReport& h, std::int64_t now) {
    // Host hashes must arrive in order at frames 0, interval, 2 * interval, and so on, each for a
    // frame already held; the size test keeps the index inside hostHashes.
    if (!CurrentBout(w, h.bout) || h.frame != w.hostHashCount * NET_FEED_HASH_INTERVAL || h.frame >= w.held ||
        w.hostHashCount >= static_cast<int>(w.hostHashes.size())) {
        Malformed(w, now);
        return;
    }
    w.hostHashes[static_cast<std::size_t>(w.hostHashCount++)] = h.hash;
    CheckHashes(w);
}

void HandleBoutEnd(NetWatch& w, const NetWatchMessage& m, std::int64_t now) {
    // The end frame must be the last held frame, so the bout's inputs are complete: with 5400
    // held, only frame 5399 is accepted.
    if (!CurrentBout(w, m.boutEnd.bout) || w.ended || m.boutEnd.frame != w.held - 1) {
        Malformed(w, now);
        return;
    }
    w.ended = true;
    w.endFrame = m.boutEnd.frame;
    w.winner = m.boutEnd.winner;
    NetMessage fact;
    fact.kind = NET_MSG_BOUT_END;
    fact.boutEnd = m.boutEnd;
    Inbox(w, fact);
}

void HandleBoutStart(NetWatch& w, const NetBoutStart& start, std::int64_t now) {
    // With a bout already seen, a new one is accepted only if its number differs and the current
    // bout is played out here.
    if (w.haveBout && (start.bout == w.bout || !NetWatchBoutPlayedOut(w))) {
        Malformed(w, now);
        return;
    }
    BeginBout(w, start);
    NetMessage fact;
    fact.kind = NET_MSG_BOUT_START;
    fact.boutStart = start;
    Inbox(w, fact);
}

void HandleWelcome(NetWatch& w, const NetWatchWelcome& welcome, std::int64_t now) {
    // A WELCOME counts only while one is awaited. A refusal names the layout for
    // NET_WATCH_REFUSED_LAYOUT and the version for any other reason.
    if (w.phase != NET_WATCH_PHASE_HELLO) {
        Malformed(w, now);
        return;
    }
    if (welcome.accepted) {
        w.phase = NET_WATCH_PHASE_WATCHING;
        return;
    }
    End(w, NET_WATCH_END_REFUSED, NET_DISCONNECT_REFUSED,
        welcome.reason == NET_WATCH_REFUSED_LAYOUT
            ? "Cannot watch: the host's game is another build of this version; both need the same build."
            : "Cannot watch: the host's game is another version; both need the same version.");
}

void HandleMessage(NetWatch& w, const NetWatchMessage& m, std::int64_t now) {
    // WELCOME is handled before the phase test because it is what moves HELLO to WATCHING; every
    // other kind needs WATCHING.
    if (m.kind == NET_WATCH_WELCOME) {
        HandleWelcome(w, m.welcome, now);
        return;
    }
    if (w.phase != NET_WATCH_PHASE_WATCHING) {
        Malformed(w, now);
        return;
    }
    switch (m.kind) {
        case NET_MSG_BOUT_START: HandleBoutStart(w, m.boutStart, now); break;
        case NET_WATCH_INPUTS: HandleInputs(w, m.inputs, now); break;
        case NET_MSG_HASH: HandleHash(w, m.hash, now); break;
        case NET_MSG_BOUT_END: HandleBoutEnd(w, m, now); break;
        case NET_MSG_REMATCH: {
            NetMessage fact;
            fact.kind = NET_MSG_REMATCH;
            fact.rematch = m.rematch;
            Inbox(w, fact);
            break;
        }
        // Only marks the players as gone; NetWatchTick decides when watching ends.
        case NET_MSG_QUIT: w.playersLeft = true; break;
        default: Malformed(w, now); break;  // a spectator's own kinds, or a stranger's
    }
}

void HandleData(NetWatch& w, const NetTransportEvent& event, std::int64_t now) {
    NetWatchMessage m;
    // Data on another channel, or data that fails to decode, counts as malformed; only a decoded
    // packet marks the host as heard.
    if (event.channel != NET_CHANNEL_CONTROL || NetDecodeWatch(event.data, event.size, m) != NET_DECODE_OK) {
        Malformed(w, now);
        return;
    }
    NetConnectionHeard(w.link, now);
    HandleMessage(w, m, now);
}

void HandleDisconnect(NetWatch& w, std::uint32_t code) {
    // While leaving, the close is the expected answer to the QUIT. In every case End gets code 0,
    // since the link is already closed.
    if (w.phase == NET_WATCH_PHASE_LEAVING) {
        End(w, NET_WATCH_END_LEFT, 0, "");
        return;
    }
    switch (code) {
        // The players quit: frames already held may still play, and NetWatchTick ends watching
        // afterwards.
        case NET_DISCONNECT_QUIT: w.playersLeft = true; return;  // ends once what is held is played
        case NET_DISCONNECT_FULL: End(w, NET_WATCH_END_FULL, 0, "Cannot watch: the bout already has 8 spectators."); break;
        case NET_DISCONNECT_BUSY:
            End(w, NET_WATCH_END_REFUSED, 0, "Cannot watch: the host's game takes no spectators.");
            break;
        case NET_DISCONNECT_BEHIND:
            End(w, NET_WATCH_END_BEHIND, 0, "The host stopped feeding this game: it fell more than 5 s behind the players.");
            break;
        case NET_DISCONNECT_GARBAGE:
            End(w, NET_WATCH_END_GARBAGE, 0, "The host closed the link: it could not read this game's packets.");
            break;
        case NET_DISCONNECT_REFUSED:
            End(w, NET_WATCH_END_REFUSED, 0, "Cannot watch: the host's game is another version or build.");
            break;
        default:
            End(w, NET_WATCH_END_LOST, 0,
                w.phase == NET_WATCH_PHASE_CONNECTING ? "Could not reach the host." : "The link to the host was lost.");
            break;
    }
    w.playersLeft = true;
}

}  // namespace

void NetWatchStart(NetWatch& w, const char* version, std::uint64_t fingerprint, std::int64_t now) {
    std::memset(w.version, 0, sizeof w.version);
    // Copies at most NET_VERSION_TEXT bytes, zero padded; a null version is left empty.
    for (int i = 0; i < NET_VERSION_TEXT && version != nullptr && version[i] != 0; ++i) w.version[i] = version[i];
    w.fingerprint = fingerprint;
    w.delayFrames = NET_WATCH_DELAY_FRAMES;
    w.phase = NET_WATCH_PHASE_CONNECTING;
    w.end = NET_WATCH_END_NONE;
    w.endLine[0] = 0;
    NetConnectionReset(w.link);
    w.words.assign(2 * static_cast<std::size_t>(NET_FEED_MAX_FRAMES), 0);
    // One hash per interval of the longest bout, plus one for frame 0.
    const auto hashes = static_cast<std::size_t>(NET_FEED_MAX_FRAMES / NET_FEED_HASH_INTERVAL + 1);
    w.hostHashes.assign(hashes, 0);
    w.ownHashes.assign(hashes, 0);
    w.haveBout = false;
    BeginBout(w, NetBoutStart{});
    // BeginBout sets haveBout, so it is cleared again: no bout is known until a BOUT_START.
    w.haveBout = false;
    w.playersLeft = false;
    w.inHead = w.inCount = w.outCount = 0;
    w.ticksSinceAck = 0;
    NetByteMeterReset(w.bytesIn, now);
    w.disconnectPending = false;
}

void NetWatchHandleEvent(NetWatch& w, const NetTransportEvent& event, std::int64_t now) {
    // Metered before the ENDED test, so traffic after the end, and oversized packets, still count.
    if (event.kind == NET_EVENT_DATA || event.kind == NET_EVENT_OVERSIZED)
        NetByteMeterAdd(w.bytesIn, now, event.size + NET_DATAGRAM_OVERHEAD);
    if (w.phase == NET_WATCH_PHASE_ENDED) return;
    switch (event.kind) {
        case NET_EVENT_CONNECTED:
            // A CONNECTED in any other phase is ignored.
            if (w.phase != NET_WATCH_PHASE_CONNECTING) break;
            w.phase = NET_WATCH_PHASE_HELLO;
            NetConnectionStart(w.link, now);
            Queue(w, NetMakeWatchHello(w.version, w.fingerprint), true);
            break;
        case NET_EVENT_DISCONNECTED: HandleDisconnect(w, event.code); break;
        case NET_EVENT_OVERSIZED: Malformed(w, now); break;
        case NET_EVENT_DATA:
            if (w.phase != NET_WATCH_PHASE_LEAVING) HandleData(w, event, now);
            break;
        default: break;
    }
}

void NetWatchTick(NetWatch& w, std::int64_t now) {
    // Leaving ends at leaveAt even if the host never closes the link.
    if (w.phase == NET_WATCH_PHASE_LEAVING && now >= w.leaveAt) {
        End(w, NET_WATCH_END_LEFT, NET_DISCONNECT_QUIT, "");
        return;
    }
    // With the players gone, watching waits only while an ended bout still has held frames to
    // play; an unfinished bout will get no more inputs, so it ends at once.
    if (w.phase == NET_WATCH_PHASE_WATCHING && w.playersLeft && (!w.haveBout || NetWatchBoutPlayedOut(w) || !w.ended))
        End(w, NET_WATCH_END_PLAYERS_LEFT, NET_DISCONNECT_QUIT, "The players left.");
}

void NetWatchPrepareSend(NetWatch& w, std::int64_t now) {
    (void)now;
    // While leaving, QUIT is repeated unreliably on each send, beside the reliable one
    // NetWatchQuit queued.
    if (w.phase == NET_WATCH_PHASE_LEAVING) {
        Queue(w, NetWatchFromShared(NetMakeQuit()), false);
        return;
    }
    if (w.phase != NET_WATCH_PHASE_WATCHING) return;
    // New inputs are acknowledged at once (the host sends only so far ahead of
    // the acknowledgement); otherwise now and then, to be heard, between
    // bouts too.
    ++w.ticksSinceAck;
    // News means new inputs held, or play just reached everything held. Otherwise an ACK goes out
    // every NET_WATCH_ACK_EVERY ticks, and only a queued ACK resets the count, so a full outbox
    // retries on the next send.
    const bool news = w.haveBout && (w.held != w.ackedHeld || (w.played != w.ackedPlayed && w.played == w.held));
    if (!news && w.ticksSinceAck < NET_WATCH_ACK_EVERY) return;
    if (Queue(w, NetMakeWatchAck(w.bout, w.held, w.played), false)) {
        w.ackedHeld = w.held;
        w.ackedPlayed = w.played;
        w.ticksSinceAck = 0;
    }
}

bool NetWatchTakeDisconnect(NetWatch& w, std::uint32_t* code) {
    // Hands out a pending disconnect code once.
    if (!w.disconnectPending) return false;
    w.disconnectPending = false;
    *code = w.disconnectCode;
    return true;
}

bool NetWatchNextFact(NetWatch& w, NetMessage& out) {
    if (w.inCount == 0) return false;
    out = w.inbox[w.inHead];
    w.inHead = (w.inHead + 1) % NET_WATCH_INBOX;
    --w.inCount;
    return true;
}

// Counts frames as played as soon as they are planned. Play waits until delayFrames are held past
// `played`, or the bout has ended.
const NetWatchPlan& NetWatchPlanFrame(NetWatch& w) {
    NetWatchPlan& plan = w.plan;
    plan.first = w.played;
    plan.count = 0;
    if (!w.haveBout || w.phase == NET_WATCH_PHASE_ENDED || w.phase == NET_WATCH_PHASE_LEAVING) return plan;
    const std::int32_t lead = w.held - w.played;
    if (!w.playing) {
        if (lead < w.delayFrames && !w.ended) return plan;
        w.playing = true;
    }
    if (lead <= w.delayFrames + NET_WATCH_CATCH_UP_SLACK) {
        w.caughtUp = true;
    } else if (w.caughtUp && lead > w.delayFrames + NET_FEED_BEHIND_FRAMES) {
        End(w, NET_WATCH_END_BEHIND, NET_DISCONNECT_QUIT, "This game fell more than 5 s behind the players.");
        return plan;
    }
    // The players' frames come a little slower than 60 a second when their
    // clocks wait for each other: short of the delay, every fourth tick
    // waits, so the spectator stays about a second behind.
    ++w.ticks;
    int steps = lead > 0 ? 1 : 0;
    // With delay 60 and slack 12, a lead under 48 skips every fourth tick. A lead of 150 is past
    // 60 + 30, so it plays min(150 - 60, 60) = 60 frames.
    if (lead < w.delayFrames - NET_WATCH_LOW_SLACK && w.ticks % 4 == 0) steps = 0;
    if (lead > w.delayFrames + NET_WATCH_CATCH_UP_SLACK) {
        const std::int32_t over = lead - w.delayFrames;
        steps = over < NET_WATCH_CATCH_UP_STEPS ? over : NET_WATCH_CATCH_UP_STEPS;
    }
    plan.count = steps;
    w.played += steps;
    return plan;
}

void NetWatchFrameInputs(const NetWatch& w, std::int32_t frame, std::uint32_t out[2]) {
    out[0] = out[1] = 0;
    // Frames outside 0 .. held - 1 give no buttons.
    if (frame < 0 || frame >= w.held) return;
    out[0] = w.words[2 * static_cast<std::size_t>(frame)];
    out[1] = w.words[2 * static_cast<std::size_t>(frame) + 1];
}

void NetWatchReportHash(NetWatch& w, std::int32_t frame, std::uint64_t hash) {
    // Only in order at multiples of the interval; other reports are silently ignored.
    if (frame != w.ownHashCount * NET_FEED_HASH_INTERVAL || w.ownHashCount >= static_cast<int>(w.ownHashes.size()))
        return;
    w.ownHashes[static_cast<std::size_t>(w.ownHashCount++)] = hash;
    CheckHashes(w);
}

void NetWatchQuit(NetWatch& w, std::int64_t now) {
    if (w.phase == NET_WATCH_PHASE_ENDED || w.phase == NET_WATCH_PHASE_LEAVING) return;
    // Before the connection is made there is no one to tell, so watching ends at once.
    if (w.phase == NET_WATCH_PHASE_CONNECTING) {
        End(w, NET_WATCH_END_LEFT, NET_DISCONNECT_QUIT, "");
        return;
    }
    Queue(w, NetWatchFromShared(NetMakeQuit()), true);
    w.phase = NET_WATCH_PHASE_LEAVING;
    // NetWatchTick ends the leaving phase at this time.
    w.leaveAt = now + NET_LEAVE_MICROS;
}

// All held frames are played after the BOUT_END.
bool NetWatchBoutPlayedOut(const NetWatch& w) { return w.haveBout && w.ended && w.played >= w.held; }

const char* NetWatchEndName(int end) {
    switch (end) {
        case NET_WATCH_END_NONE: return "none";
        case NET_WATCH_END_REFUSED: return "refused";
        case NET_WATCH_END_FULL: return "full";
        case NET_WATCH_END_LOST: return "lost";
        case NET_WATCH_END_BEHIND: return "behind";
        case NET_WATCH_END_PLAYERS_LEFT: return "players left";
        case NET_WATCH_END_LEFT: return "left";
        case NET_WATCH_END_GARBAGE: return "garbage";
        case NET_WATCH_END_DESYNC: return "desync";
    }
    // Any unknown value names as "?".
    return "?";
}
