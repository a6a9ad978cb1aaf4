#include "sim_pair.h"

#include <algorithm>

namespace {

void BeginToyBout(SimPair& pair, SimPairEnd& e, int i) {
    ToyEndReset(e.toy, pair.options.frames + 64);
    e.toy.corruptFrame = pair.options.corruptFrame[i];
    e.boutStartedAt = pair.net.now;
    e.peerEndedBout = false;
    e.peerWantsRematch = false;
}

// The host starts the first bout after a while in the lobby, and each next
// one once the guest has ended the last and asked for a rematch.
void HostStartsBouts(SimPair& pair, SimPairEnd& e, std::int64_t now) {
    NetSession& s = e.session;
    if (s.phase != NET_PHASE_LOBBY || s.boutInputsOpen) return;
    const bool first = e.boutsEnded == 0 && pair.net.now >= e.lobbyAt + pair.options.lobbyMicros;
    const bool next = e.boutsEnded > 0 && e.boutsEnded < pair.options.bouts && e.peerEndedBout && e.peerWantsRematch;
    if (!first && !next) return;
    NetBoutStart start{};
    start.seed = s.boutSeed + static_cast<std::uint64_t>(e.boutsEnded);
    start.fighters[1] = 3;
    if (!NetSessionStartBout(s, start, now)) return;
    BeginToyBout(pair, e, 0);
    if (pair.feed) NetFeedBoutStart(*pair.feed, s.lastBoutStart);
    e.fed = 0;
}

// The host hands the feed each frame both sides' buttons are known for, in
// order, with the bout's hash every 60 frames, as the game does.
void FeedConfirmedFrames(SimPair& pair, SimPairEnd& e) {
    const NetSession& s = e.session;
    if (!pair.feed || s.phase != NET_PHASE_BOUT) return;
    std::int32_t last = std::min(NetSessionConfirmedFrame(s), s.queue.frame - 1);
    if (pair.options.boutEndFrame >= 0) last = std::min(last, pair.options.boutEndFrame);
    last = std::min(last, static_cast<std::int32_t>(e.toy.hashAfter.size()) - 1);  // the frames the toy keeps
    for (; e.fed <= last; ++e.fed) {
        const std::int32_t f = e.fed;
        NetFeedConfirm(*pair.feed, f, NetLocalInput(s.queue, f), s.queue.remote[f & (NET_INPUT_RING - 1)]);
        if (f % NET_FEED_HASH_INTERVAL == 0) NetFeedHash(*pair.feed, f, e.toy.hashAfter[static_cast<std::size_t>(f)]);
    }
}

void ReadInbox(SimPair& pair, SimPairEnd& e, int i) {
    NetMessage m;
    while (NetSessionNextControl(e.session, m)) {
        if (m.kind == NET_MSG_BOUT_START) BeginToyBout(pair, e, i);
        if (m.kind == NET_MSG_BOUT_END) e.peerEndedBout = true;
        if (m.kind == NET_MSG_REMATCH) e.peerWantsRematch = m.rematch.choice == NET_REMATCH_YES;
    }
}

// A bout ends on the same frame on both ends, once that frame is confirmed.
void EndBoutWhenDue(SimPair& pair, SimPairEnd& e) {
    NetSession& s = e.session;
    const std::int32_t endFrame = pair.options.boutEndFrame;
    if (endFrame < 0 || s.phase != NET_PHASE_BOUT || NetSessionConfirmedFrame(s) < endFrame) return;
    NetSessionEndBout(s, endFrame, 0);
    if (pair.feed) NetFeedBoutEnd(*pair.feed, endFrame, 0);
    e.frameTimesAtBoutEnd.push_back(e.frameTimes);
    e.endedBoutHashes.push_back(e.toy.hashAfter);
    e.endedBoutHashes.back().resize(static_cast<std::size_t>(endFrame) + 1);
    ++e.boutsEnded;
    if (e.boutsEnded < pair.options.bouts) NetSessionSendControl(s, NetMakeRematch(NET_REMATCH_YES));
}

void Tick(SimPair& pair, int i) {
    SimPairEnd& e = pair.end[i];
    NetSession& s = e.session;
    const std::int64_t now = NetSimLocalNow(pair.net, i);
    NetPoll(s, e.handle, now);
    if (i == 0 && pair.feed) NetFeedPoll(*pair.feed, pair.fan, now);
    if (s.phase == NET_PHASE_LOBBY && e.lobbyAt < 0) e.lobbyAt = pair.net.now;
    ReadInbox(pair, e, i);
    if (i == 0) HostStartsBouts(pair, e, now);
    if (s.phase == NET_PHASE_BOUT) {
        NetSessionAddLocalInput(s, ToyButtons(e.player));
        const NetFramePlan& plan = NetSessionPlanFrame(s, now);
        ToyApplyPlan(e.toy, plan, [&s](std::int32_t frame, std::uint64_t hash) { NetSessionReportHash(s, frame, hash); });
        if (i == 0) FeedConfirmedFrames(pair, e);
        EndBoutWhenDue(pair, e);
    }
    const std::int64_t quitAt = pair.options.quitAtMicros[i];
    if (quitAt >= 0 && pair.net.now >= quitAt && e.quitAt < 0) {
        e.quitAt = pair.net.now;
        NetSessionQuit(s, now);
    }
    if (i == 0 && pair.feed) NetFeedSend(*pair.feed, pair.fan, now);
    NetSend(s, e.handle, now);
    if (s.desync.report.found && e.desyncAt < 0) {
        e.desyncAt = pair.net.now;
        e.frameAtDesync = s.queue.frame;
    }
    if (s.phase == NET_PHASE_ENDED && e.endedAt < 0) e.endedAt = pair.net.now;
    ++e.ticks;
    e.nextLocal += NET_FRAME_MICROS + NetSessionExtraWait(s);
    e.nextTrue = NetSimTrueTime(pair.net, i, e.nextLocal);
    e.frameTimes = (e.frameTimes ^ static_cast<std::uint64_t>(e.nextLocal)) * 1099511628211ull;
}

// ---- Spectators ----

void JoinSpectator(SimPair& pair, int k) {
    SimSpectator& sp = pair.spectators[k];
    sp.net = std::make_unique<NetSimNetwork>();
    NetSimStart(*sp.net, pair.options.spectators[k].net);
    NetSimAdvanceTo(*sp.net, pair.net.now);
    sp.hostEnd = NetSimEndOf(*sp.net, 0);
    sp.handle = NetSimEndOf(*sp.net, 1);
    sp.watch = std::make_unique<NetWatch>();
    NetWatchStart(*sp.watch, pair.options.version[0], pair.options.fingerprint[0], pair.net.now);
    sp.joined = true;
}

void PlaySpectatorFrames(SimPair& pair, SimSpectator& sp) {
    NetWatch& w = *sp.watch;
    NetMessage fact;
    while (NetWatchNextFact(w, fact))
        if (fact.kind == NET_MSG_BOUT_START) ToyEndReset(sp.toy, pair.options.frames + 64);
    const NetWatchPlan& plan = NetWatchPlanFrame(w);
    for (int i = 0; i < plan.count; ++i) {
        const std::int32_t f = plan.first + i;
        std::uint32_t words[2];
        NetWatchFrameInputs(w, f, words);
        ToyStep(sp.toy.game, words);
        const std::uint64_t hash = ToyHash(sp.toy.game);
        if (f < static_cast<std::int32_t>(sp.toy.hashAfter.size())) sp.toy.hashAfter[static_cast<std::size_t>(f)] = hash;
        if (f % NET_FEED_HASH_INTERVAL == 0) NetWatchReportHash(w, f, hash);
    }
    if (plan.count > 0 && NetWatchBoutPlayedOut(w)) {
        sp.playedBoutHashes.push_back(sp.toy.hashAfter);
        sp.playedBoutHashes.back().resize(static_cast<std::size_t>(w.endFrame) + 1);
    }
}

void TickSpectator(SimPair& pair, int k) {
    SimSpectator& sp = pair.spectators[k];
    const SimSpectatorOptions& o = pair.options.spectators[k];
    sp.nextTrue += NET_FRAME_MICROS;
    if (!sp.joined) JoinSpectator(pair, k);
    if (o.freezeAtMicros >= 0 && pair.net.now >= o.freezeAtMicros &&
        (o.thawAtMicros < 0 || pair.net.now < o.thawAtMicros)) {
        sp.frozen = true;  // reads nothing, sends nothing: a stopped process
        return;
    }
    NetWatch& w = *sp.watch;
    const std::int64_t now = pair.net.now;
    NetWatchPoll(w, sp.handle, now);
    if (o.leaveAtMicros >= 0 && now >= o.leaveAtMicros && !sp.left) {
        sp.left = true;
        NetWatchQuit(w, now);
    }
    PlaySpectatorFrames(pair, sp);
    NetWatchSend(w, sp.handle, now);
    ++sp.ticks;
}

void SampleAdvantage(SimPair& pair) {
    const SimPairEnd& a = pair.end[0];
    const SimPairEnd& b = pair.end[1];
    if (a.boutStartedAt < 0 || b.boutStartedAt < 0) return;
    if (pair.net.now < std::max(a.boutStartedAt, b.boutStartedAt) + pair.options.warmUpMicros) return;
    if (a.session.phase != NET_PHASE_BOUT || b.session.phase != NET_PHASE_BOUT) return;
    pair.advantageSum += a.session.queue.frame - b.session.queue.frame;
    ++pair.advantageSamples;
}

bool PlayersDone(const SimPair& pair) {
    const SimPairEnd& a = pair.end[0];
    const SimPairEnd& b = pair.end[1];
    const int frames = pair.options.frames;
    if (pair.options.boutEndFrame >= 0) {
        if (a.boutsEnded >= pair.options.bouts && b.boutsEnded >= pair.options.bouts) return true;
    } else if (a.session.queue.frame >= frames && b.session.queue.frame >= frames) {
        return true;
    }
    return a.session.phase == NET_PHASE_ENDED && b.session.phase == NET_PHASE_ENDED;
}

// With spectators the run goes on a while after the players are done, for
// the spectators to play out what they hold.
bool Done(SimPair& pair) {
    if (pair.net.now > pair.options.trueLimitMicros) return true;
    if (!PlayersDone(pair)) return false;
    if (pair.playersDoneAt < 0) pair.playersDoneAt = pair.net.now;
    return pair.options.spectatorCount == 0 || pair.net.now >= pair.playersDoneAt + pair.options.spectatorsAfterMicros;
}

}  // namespace

NetSimSettings SimSymmetricLink(int roundTripMs, int lossPercent, int jitterMs, std::uint64_t seed) {
    NetSimSettings s;
    for (NetSimLink& link : s.link) {
        link.latencyMicros = roundTripMs * 500;
        link.jitterMicros = jitterMs * 1000;
        link.lossPercent = lossPercent;
    }
    s.seed = seed;
    return s;
}

std::unique_ptr<SimPair> SimPairStart(const SimPairOptions& options) {
    auto pair = std::make_unique<SimPair>();
    pair->options = options;
    NetSimStart(pair->net, options.net);
    for (int i = 0; i < 2; ++i) {
        SimPairEnd& e = pair->end[i];
        const NetSessionConfig config = NetMakeSessionConfig(i, options.version[i], options.fingerprint[i],
                                                             options.inputDelay[i], 0x5EED0000u + static_cast<unsigned>(i));
        NetSessionStart(e.session, config, 0);
        ToyEndReset(e.toy, options.frames + 64);
        e.player.random = options.net.seed * 2 + static_cast<std::uint64_t>(i) + 11;
        e.handle = NetSimEndOf(pair->net, i);
        // The ends start a third of a frame apart: their frames never line up by chance.
        e.nextLocal = i * NET_FRAME_MICROS / 3;
        e.nextTrue = NetSimTrueTime(pair->net, i, e.nextLocal);
    }
    pair->fan.pair = pair.get();
    if (options.spectatorCount > 0) {
        pair->feed = std::make_unique<NetFeed>();
        NetFeedStart(*pair->feed, options.version[0], options.fingerprint[0]);
    }
    for (int k = 0; k < options.spectatorCount; ++k) pair->spectators[k].nextTrue = options.spectators[k].joinAtMicros;
    return pair;
}

bool SimPairStep(SimPair& pair) {
    if (Done(pair)) return false;
    const int i = pair.end[0].nextTrue <= pair.end[1].nextTrue ? 0 : 1;
    int spectator = -1;
    std::int64_t at = pair.end[i].nextTrue;
    for (int k = 0; k < pair.options.spectatorCount; ++k) {
        if (pair.spectators[k].nextTrue < at) {
            at = pair.spectators[k].nextTrue;
            spectator = k;
        }
    }
    NetSimAdvanceTo(pair.net, at);
    for (int k = 0; k < pair.options.spectatorCount; ++k)
        if (pair.spectators[k].joined) NetSimAdvanceTo(*pair.spectators[k].net, at);
    if (spectator >= 0) {
        TickSpectator(pair, spectator);
        return true;
    }
    Tick(pair, i);
    SampleAdvantage(pair);
    return true;
}

bool NetFeedReceive(SimFan& fan, int* slot, NetTransportEvent& event) {
    SimPair& pair = *fan.pair;
    for (int n = 0; n < pair.options.spectatorCount; ++n) {
        const int k = (fan.next + n) % pair.options.spectatorCount;
        SimSpectator& sp = pair.spectators[k];
        if (sp.joined && NetTransportReceive(sp.hostEnd, event)) {
            *slot = k;
            fan.next = k;
            return true;
        }
    }
    return false;
}

void NetFeedSendReliable(SimFan& fan, int slot, const std::uint8_t* data, int size) {
    SimSpectator& sp = fan.pair->spectators[slot];
    if (sp.joined) NetTransportSendReliable(sp.hostEnd, data, size);
}

void NetFeedDisconnect(SimFan& fan, int slot, std::uint32_t code) {
    SimSpectator& sp = fan.pair->spectators[slot];
    if (sp.joined) NetTransportDisconnect(sp.hostEnd, code);
}

void SimPairRun(SimPair& pair) {
    while (SimPairStep(pair)) {
    }
}

std::int32_t SimPairConfirmedFrames(const SimPair& pair) {
    const std::int32_t a = NetSessionConfirmedFrame(pair.end[0].session);
    const std::int32_t b = NetSessionConfirmedFrame(pair.end[1].session);
    const auto kept = static_cast<std::int32_t>(pair.end[0].toy.hashAfter.size());
    return std::min({a, b, kept - 1}) + 1;
}

int SimPairHashMismatches(const SimPair& pair) {
    int mismatches = 0;
    const std::int32_t frames = SimPairConfirmedFrames(pair);
    for (std::int32_t f = 0; f < frames; ++f)
        if (pair.end[0].toy.hashAfter[f] != pair.end[1].toy.hashAfter[f]) ++mismatches;
    return mismatches;
}
