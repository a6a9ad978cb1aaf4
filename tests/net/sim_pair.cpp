/*
 * Runs two sessions against each other in one thread over the simulated network. SimPairStart
 * builds both ends, offset by a third of a frame. SimPairStep moves the network to whichever end
 * is due next and runs that end's tick, and SimPairRun repeats this until Done says the run is
 * over. Each tick polls, drains control messages, lets the host start bouts, feeds the toy game
 * from the session's frame plan, ends bouts, carries out a scheduled quit, sends, and records
 * true-time marks. It then schedules the next tick on the end's own local clock.
 * SimPairHashMismatches compares toy hashes over frames both ends confirmed.
 */
#include "sim_pair.h"

#include <algorithm>

namespace {

// Clears both rematch flags, so the host waits for fresh ones before the next bout. The corrupt
// frame is applied again in every bout.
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
    // Only from the lobby, and only before bout inputs open, so one bout is started at a time.
    if (s.phase != NET_PHASE_LOBBY || s.boutInputsOpen) return;
    // The first bout starts lobbyMicros after the host reached the lobby.
    const bool first = e.boutsEnded == 0 && pair.net.now >= e.lobbyAt + pair.options.lobbyMicros;
    // Each later bout needs bouts left and a peer that both ended the last bout and asked for a
    // rematch.
    const bool next = e.boutsEnded > 0 && e.boutsEnded < pair.options.bouts && e.peerEndedBout && e.peerWantsRematch;
    if (!first && !next) return;
    NetBoutStart start{};
    // The seed changes with each bout, so bouts play out differently.
    start.seed = s.boutSeed + static_cast<std::uint64_t>(e.boutsEnded);
    start.fighters[1] = 3;
    // The toy bout begins only if the session accepted the start. The host uses corruptFrame[0].
    if (NetSessionStartBout(s, start, now)) BeginToyBout(pair, e, 0);
}

void ReadInbox(SimPair& pair, SimPairEnd& e, int i) {
    NetMessage m;
    // Drains every queued control message each tick. For a rematch, the latest answer wins.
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
    // Skipped when no end frame is set (-1), outside a bout, or until endFrame is confirmed.
    if (endFrame < 0 || s.phase != NET_PHASE_BOUT || NetSessionConfirmedFrame(s) < endFrame) return;
    NetSessionEndBout(s, endFrame, 0);
    // Keeps hashes for frames 0 through endFrame; for 600, that is 601 entries.
    e.endedBoutHashes.push_back(e.toy.hashAfter);
    e.endedBoutHashes.back().resize(static_cast<std::size_t>(endFrame) + 1);
    ++e.boutsEnded;
    // No rematch after the last bout, so the host never starts one more.
    if (e.boutsEnded < pair.options.bouts) NetSessionSendControl(s, NetMakeRematch(NET_REMATCH_YES));
}

void Tick(SimPair& pair, int i) {
    SimPairEnd& e = pair.end[i];
    NetSession& s = e.session;
    // Each end runs on its own local clock, not on the network's true time.
    const std::int64_t now = NetSimLocalNow(pair.net, i);
    NetPoll(s, e.handle, now);
    if (s.phase == NET_PHASE_LOBBY && e.lobbyAt < 0) e.lobbyAt = pair.net.now;
    ReadInbox(pair, e, i);
    if (i == 0) HostStartsBouts(pair, e, now);
    if (s.phase == NET_PHASE_BOUT) {
        // The local input is added before the frame is planned.
        NetSessionAddLocalInput(s, ToyButtons(e.player));
        const NetFramePlan& plan = NetSessionPlanFrame(s, now);
        // Each hash the toy game computes goes back to the session for the desync comparison.
        ToyApplyPlan(e.toy, plan, [&s](std::int32_t frame, std::uint64_t hash) { NetSessionReportHash(s, frame, hash); });
        EndBoutWhenDue(pair, e);
    }
    const std::int64_t quitAt = pair.options.quitAtMicros[i];
    // Quits only once, at the first tick at or after the set true time.
    if (quitAt >= 0 && pair.net.now >= quitAt && e.quitAt < 0) {
        e.quitAt = pair.net.now;
        NetSessionQuit(s, now);
    }
    NetSend(s, e.handle, now);
    if (s.desync.report.found && e.desyncAt < 0) {
        e.desyncAt = pair.net.now;
        e.frameAtDesync = s.queue.frame;
    }
    if (s.phase == NET_PHASE_ENDED && e.endedAt < 0) e.endedAt = pair.net.now;
    ++e.ticks;
    // The next tick comes one frame plus the time sync's extra wait later in local time, converted
    // to true time for scheduling.
    e.nextLocal += NET_FRAME_MICROS + NetSessionExtraWait(s);
    e.nextTrue = NetSimTrueTime(pair.net, i, e.nextLocal);
}

void SampleAdvantage(SimPair& pair) {
    const SimPairEnd& a = pair.end[0];
    const SimPairEnd& b = pair.end[1];
    // Samples only once both bouts started, the warm-up past the later start has elapsed, and both
    // ends are in a bout. Positive sums mean end 0 runs ahead.
    if (a.boutStartedAt < 0 || b.boutStartedAt < 0) return;
    if (pair.net.now < std::max(a.boutStartedAt, b.boutStartedAt) + pair.options.warmUpMicros) return;
    if (a.session.phase != NET_PHASE_BOUT || b.session.phase != NET_PHASE_BOUT) return;
    pair.advantageSum += a.session.queue.frame - b.session.queue.frame;
    ++pair.advantageSamples;
}

// The run ends when all bouts ended on both ends (or both simulated `frames` when bouts don't
// end), when both sessions ended, or past the true-time limit.
bool Done(const SimPair& pair) {
    const SimPairEnd& a = pair.end[0];
    const SimPairEnd& b = pair.end[1];
    const int frames = pair.options.frames;
    if (pair.options.boutEndFrame >= 0) {
        if (a.boutsEnded >= pair.options.bouts && b.boutsEnded >= pair.options.bouts) return true;
    } else if (a.session.queue.frame >= frames && b.session.queue.frame >= frames) {
        return true;
    }
    if (a.session.phase == NET_PHASE_ENDED && b.session.phase == NET_PHASE_ENDED) return true;
    return pair.net.now > pair.options.trueLimitMicros;
}

}  // namespace

NetSimSettings SimSymmetricLink(int roundTripMs, int lossPercent, int jitterMs, std::uint64_t seed) {
    NetSimSettings s;
    for (NetSimLink& link : s.link) {
        // Half the round trip each way: 150 ms gives 75000 µs per direction.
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
        // The players' button streams differ per end and per network seed.
        e.player.random = options.net.seed * 2 + static_cast<std::uint64_t>(i) + 11;
        e.handle = NetSimEndOf(pair->net, i);
        // The ends start a third of a frame apart: their frames never line up by chance.
        e.nextLocal = i * NET_FRAME_MICROS / 3;
        e.nextTrue = NetSimTrueTime(pair->net, i, e.nextLocal);
    }
    return pair;
}

bool SimPairStep(SimPair& pair) {
    if (Done(pair)) return false;
    // On a tie, end 0 ticks first.
    const int i = pair.end[0].nextTrue <= pair.end[1].nextTrue ? 0 : 1;
    // The network advances to the end's due time before its tick, so everything that arrived by
    // then can be polled.
    NetSimAdvanceTo(pair.net, pair.end[i].nextTrue);
    Tick(pair, i);
    SampleAdvantage(pair);
    return true;
}

void SimPairRun(SimPair& pair) {
    while (SimPairStep(pair)) {
    }
}

std::int32_t SimPairConfirmedFrames(const SimPair& pair) {
    const std::int32_t a = NetSessionConfirmedFrame(pair.end[0].session);
    const std::int32_t b = NetSessionConfirmedFrame(pair.end[1].session);
    const auto kept = static_cast<std::int32_t>(pair.end[0].toy.hashAfter.size());
    // Takes the lower confirmed frame of the two ends, capped by the last stored hash index, plus
    // one to make it a count. Confirmed frames 899 and 905 with 964 stored hashes give 900.
    return std::min({a, b, kept - 1}) + 1;
}

int SimPairHashMismatches(const SimPair& pair) {
    int mismatches = 0;
    const std::int32_t frames = SimPairConfirmedFrames(pair);
    // Compares frames 0 through frames − 1, all confirmed on both ends.
    for (std::int32_t f = 0; f < frames; ++f)
        if (pair.end[0].toy.hashAfter[f] != pair.end[1].toy.hashAfter[f]) ++mismatches;
    return mismatches;
}
