/*
 * Runs one end of an online match as plain procedures on a NetSession record: a HELLO/ANSWER
 * handshake, lobby messages, bouts of exchanged inputs, and an end with a line for the player. The
 * transport passes every event to NetSessionHandleEvent, which decodes datagrams and routes them
 * by kind. The handlers move the phase from CONNECTING through HANDSHAKE to LOBBY and BOUT and
 * back, and End sets ENDED. NetSessionTick watches the link and the leave deadline.
 * NetSessionPrepareSend adds hashes, BOUT_START repeats and one input packet to the outbox, which
 * only NetSessionStart empties here. Screens read control messages from a ring inbox; the game
 * drives bouts through PlanFrame, AddLocalInput, ReportHash and EndBout.
 */
#include "net/session.h"

#include <cstdio>
#include <cstring>

namespace {

// Samples above 10,000,000 µs, that is 10 s, are discarded.
constexpr std::int64_t MAX_RTT_SAMPLE = 10000000;  // a longer round trip is a stale echo
constexpr int MAX_HASHES_PER_SEND = 4;
// InputsPlausible accepts a sender frame at most this many frames either side of ours.
constexpr std::int32_t FRAME_SLACK = NET_INPUT_RING;  // how far the two ends' frames may plausibly differ

// ---- Ending, and the line the player reads ----

void End(NetSession& s, int reason, std::uint32_t code) {
    // Ending happens once, so the first reason and code stand. disconnectPending hands the code to
    // the transport through NetSessionTakeDisconnect.
    if (s.phase == NET_PHASE_ENDED) return;
    s.phase = NET_PHASE_ENDED;
    s.end = reason;
    s.boutInputsOpen = false;
    s.disconnectPending = true;
    s.disconnectCode = code;
}

void EndWithLine(NetSession& s, int reason, std::uint32_t code, const char* line) {
    // Checked before writing, so a later end cannot overwrite the first line. snprintf truncates
    // to the endLine buffer.
    if (s.phase == NET_PHASE_ENDED) return;
    std::snprintf(s.endLine, sizeof s.endLine, "%s", line);
    End(s, reason, code);
}

void VersionText(const char* text, char* out, int size) {
    // "%.*s" stops after NET_VERSION_TEXT characters, because a version that fills the field has
    // no terminator.
    std::snprintf(out, static_cast<std::size_t>(size), "%.*s", NET_VERSION_TEXT, text);
}

// peerProtocol is -1 when the other protocol number is unknown. Any other reason, NET_REFUSED_NONE
// included, gives the generic line.
void RefusalLine(const NetSession& s, int reason, int peerProtocol, char* out, int size) {
    char ours[NET_VERSION_TEXT + 1];
    char theirs[NET_VERSION_TEXT + 1];
    VersionText(s.config.version, ours, sizeof ours);
    VersionText(s.peerHello.version, theirs, sizeof theirs);
    const auto n = static_cast<std::size_t>(size);
    switch (reason) {
        case NET_REFUSED_VERSION:
            std::snprintf(out, n, "Cannot play online: the other game is version %s and this one %s; both players "
                          "need the same version.", theirs, ours);
            break;
        case NET_REFUSED_LAYOUT:
            std::snprintf(out, n, "Cannot play online: the other game is another build of version %s (bout layout "
                          "%016llx, this one %016llx); both players need the same build.", ours,
                          static_cast<unsigned long long>(s.peerHello.fingerprint),
                          static_cast<unsigned long long>(s.config.fingerprint));
            break;
        case NET_REFUSED_PROTOCOL:
            if (peerProtocol >= 0)
                std::snprintf(out, n, "Cannot play online: the other game speaks network protocol %d and this one "
                              "%d; both players need the same version.", peerProtocol, NET_PROTOCOL_VERSION);
            else
                std::snprintf(out, n, "Cannot play online: the other game speaks another network protocol than "
                              "this one (%d); both players need the same version.", NET_PROTOCOL_VERSION);
            break;
        case NET_REFUSED_SIDE:
            std::snprintf(out, n, "Cannot play online: both games want the same side; one player hosts, the other "
                          "joins.");
            break;
        case NET_REFUSED_BUSY:
            std::snprintf(out, n, "Cannot play online: the other game already has a player.");
            break;
        default: std::snprintf(out, n, "Cannot play online: the other game refused this one."); break;
    }
}

void Refuse(NetSession& s, int reason, int peerProtocol) {
    char line[NET_END_LINE];
    RefusalLine(s, reason, peerProtocol, line, sizeof line);
    EndWithLine(s, NET_END_REFUSED, NET_DISCONNECT_REFUSED, line);
}

// ---- Queues ----

bool Queue(NetSession& s, const NetMessage& message, bool reliable) {
    // Fails when the outbox is full or encoding yields nothing. Several callers ignore the result,
    // so such a message is simply lost.
    if (s.outCount >= NET_OUTBOX) return false;
    NetOutgoing& out = s.outbox[s.outCount];
    out.size = NetEncodeMessage(message, out.bytes);
    if (out.size == 0) return false;
    out.reliable = reliable;
    ++s.outCount;
    return true;
}

void Inbox(NetSession& s, const NetMessage& message) {
    // A full inbox drops the newest message and counts it.
    if (s.inCount >= NET_INBOX) {
        ++s.inboxDropped;
        return;
    }
    // The ring's tail is (head + count) modulo NET_INBOX. A head at the last slot with one message
    // waiting puts the next one in slot 0.
    s.inbox[(s.inHead + s.inCount) % NET_INBOX] = message;
    ++s.inCount;
}

void Malformed(NetSession& s, std::int64_t now) {
    // Each bad packet is tallied by the link. The session is cut and ended only when
    // NetConnectionMalformed says the tally is too much and the link is still open.
    if (NetConnectionMalformed(s.link, now) && NetConnectionOpen(s.link)) {
        NetConnectionCut(s.link);
        EndWithLine(s, NET_END_GARBAGE, NET_DISCONNECT_GARBAGE,
                    "The connection was closed: the other game kept sending packets this one cannot read.");
    }
}

// Gives how long the peer's last clock has been held, in 100 µs units, for the peer to subtract.
// For example, a clock taken 2,350 µs ago gives 23. It is NET_NO_ECHO when no clock was taken or
// the hold is out of range.
std::uint16_t EchoHold(const NetSession& s, std::int64_t now) {
    if (!s.havePeerClock) return NET_NO_ECHO;
    const std::int64_t held = (now - s.peerClockAt) / 100;
    return held < 0 || held >= NET_NO_ECHO ? NET_NO_ECHO : static_cast<std::uint16_t>(held);
}

void RoundTripSample(NetSession& s, std::int64_t now, std::uint32_t echo, std::uint16_t hold) {
    if (hold == NET_NO_ECHO) return;
    // This end's 32-bit clock minus the echoed one survives wraparound through unsigned
    // subtraction; the peer's hold is then removed. For example, stamp 1,000,000, now 1,080,000
    // and hold 300 give 80,000 − 30,000 = 50,000 µs.
    const std::int64_t rtt = static_cast<std::int64_t>(static_cast<std::uint32_t>(now) - echo) -
                             static_cast<std::int64_t>(hold) * 100;
    if (rtt < 0 || rtt > MAX_RTT_SAMPLE) return;
    NetTimeSyncRoundTrip(s.sync, static_cast<std::int32_t>(rtt));
}

void TakePeerClock(NetSession& s, std::uint32_t clock, std::int64_t now) {
    s.havePeerClock = true;
    s.peerClock = clock;
    s.peerClockAt = now;
}

// ---- The handshake ----

void BeginHandshake(NetSession& s, std::int64_t now) {
    // Only the first CONNECTED event or HELLO starts the handshake, so HELLO is queued once.
    if (s.phase != NET_PHASE_CONNECTING) return;
    s.phase = NET_PHASE_HANDSHAKE;
    NetConnectionStart(s.link, now);
    NetMessage hello;
    hello.kind = NET_MSG_HELLO;
    hello.hello.side = static_cast<std::uint8_t>(s.config.side);
    hello.hello.inputDelay = static_cast<std::uint8_t>(s.config.inputDelay);
    std::memcpy(hello.hello.version, s.config.version, NET_VERSION_TEXT);
    hello.hello.fingerprint = s.config.fingerprint;
    hello.hello.seed = s.config.seed;
    // Kept so that an ANSWER echoing this stamp can be told apart and measured.
    s.helloClock = static_cast<std::uint32_t>(now);
    hello.hello.timestamp = s.helloClock;
    Queue(s, hello, true);
}

int Judge(const NetSession& s, const NetHello& peer) {
    // The checks run in order, and the first mismatch names the refusal: version, then bout
    // layout, then side.
    if (std::memcmp(peer.version, s.config.version, NET_VERSION_TEXT) != 0) return NET_REFUSED_VERSION;
    if (peer.fingerprint != s.config.fingerprint) return NET_REFUSED_LAYOUT;
    if (peer.side == s.config.side) return NET_REFUSED_SIDE;
    return NET_REFUSED_NONE;
}

void QueueAnswer(NetSession& s, int reason, std::int64_t now) {
    NetMessage answer;
    answer.kind = NET_MSG_ANSWER;
    answer.answer.accepted = reason == NET_REFUSED_NONE ? 1 : 0;
    answer.answer.reason = static_cast<std::uint8_t>(reason);
    answer.answer.echo = s.peerClock;
    answer.answer.echoHold = EchoHold(s, now);
    Queue(s, answer, true);
}

void EnterLobbyIfAgreed(NetSession& s) {
    // Both halves are needed: the peer's HELLO was heard and judged acceptable, since a refusal
    // has already ended the session, and the peer accepted this end's HELLO.
    if (!s.havePeerHello || !s.peerAccepted || s.phase != NET_PHASE_HANDSHAKE) return;
    s.phase = NET_PHASE_LOBBY;
    s.inputDelay = s.config.inputDelay == NET_AUTO_INPUT_DELAY ? NetAutoInputDelay(s.sync.rttMicros)
                                                               : s.config.inputDelay;
    // Both ends use the host's seed.
    s.boutSeed = s.config.side == 0 ? s.config.seed : s.peerHello.seed;
}

void HandleHello(NetSession& s, const NetHello& hello, std::int64_t now) {
    BeginHandshake(s, now);
    // A HELLO that can't start a handshake, or a second HELLO, counts as malformed.
    if (s.phase != NET_PHASE_HANDSHAKE || s.havePeerHello) {
        Malformed(s, now);
        return;
    }
    s.peerHello = hello;
    s.havePeerHello = true;
    TakePeerClock(s, hello.timestamp, now);
    const int verdict = Judge(s, hello);
    // The answer is queued before Refuse ends the session, so the refusal's reason is in the
    // outbox too.
    QueueAnswer(s, verdict, now);
    if (verdict != NET_REFUSED_NONE) {
        // This end's own protocol is passed because the HELLO decoded, so both protocols are the
        // same.
        Refuse(s, verdict, NET_PROTOCOL_VERSION);
        return;
    }
    EnterLobbyIfAgreed(s);
}

void HandleAnswer(NetSession& s, const NetAnswer& answer, std::int64_t now) {
    if (s.peerAccepted) {
        // Its acceptance was already implied by the host's BOUT_START; a refusal now is nonsense.
        if (!answer.accepted) Malformed(s, now);
        return;
    }
    if (s.phase != NET_PHASE_HANDSHAKE) {
        Malformed(s, now);
        return;
    }
    // Only an echo of this end's own HELLO stamp gives a round-trip sample.
    if (answer.echo == s.helloClock) RoundTripSample(s, now, answer.echo, answer.echoHold);
    if (!answer.accepted) {
        // Judge the other's HELLO when there is one: the line then names both builds.
        const int ours = s.havePeerHello ? Judge(s, s.peerHello) : NET_REFUSED_NONE;
        // The peer's given reason is used only when this end finds nothing wrong with the peer's
        // HELLO, or has none.
        Refuse(s, ours != NET_REFUSED_NONE ? ours : answer.reason, -1);
        return;
    }
    s.peerAccepted = true;
    EnterLobbyIfAgreed(s);
}

// A datagram of another protocol version: during the handshake it is the
// other build's HELLO, refused by name; later it is garbage.
void HandleOtherProtocol(NetSession& s, const NetTransportEvent& event, std::int64_t now) {
    if (s.phase == NET_PHASE_CONNECTING || s.phase == NET_PHASE_HANDSHAKE) {
        BeginHandshake(s, now);
        QueueAnswer(s, NET_REFUSED_PROTOCOL, now);
        // The protocol number is peeked from the raw datagram, so the line can name it.
        Refuse(s, NET_REFUSED_PROTOCOL, NetPeekProtocolVersion(event.data, event.size));
        return;
    }
    Malformed(s, now);
}

// ---- The bout ----

// The automatic delay is chosen again at each bout, from the round trip the
// lobby's packets measured (the handshake's one sample may hold a resend).
void BeginBout(NetSession& s, int bout, std::int64_t startsAt) {
    // A fixed delay set in the config stays as it is.
    if (s.config.inputDelay == NET_AUTO_INPUT_DELAY) s.inputDelay = NetAutoInputDelay(s.sync.rttMicros);
    s.bout = bout;
    s.phase = NET_PHASE_BOUT;
    s.boutInputsOpen = true;
    s.boutStartsAt = startsAt;
    s.endFrame = -1;
    s.peerEnded = false;
    // The host repeats BOUT_START until the guest's first inputs of the bout clear this flag.
    s.boutStartHeard = false;
    NetInputQueueReset(s.queue, s.config.side, s.inputDelay);
    NetDesyncReset(s.desync);
    NetTimeSyncNewBout(s.sync);
}

// The wire carries the bout modulo 256. For example, bout 257 matches wire bout 1.
bool SameBout(const NetSession& s, int wireBout) { return (s.bout & 0xFF) == wireBout; }

bool InputsPlausible(const NetSession& s, const NetInputPacket& p) {
    const std::int32_t frame = s.queue.frame;
    // An ack must fall below localEnd, so the peer cannot acknowledge a frame this end has not
    // produced.
    return p.senderFrame <= frame + FRAME_SLACK && p.senderFrame >= frame - FRAME_SLACK &&
           p.ackFrame < s.queue.localEnd;
}

// Input packets flow in the lobby too, with no inputs: they keep the link
// heard and the round trip measured. Only those of the running bout (or of
// one still handing over its last inputs) carry frames.
void HandleInput(NetSession& s, const NetInputPacket& p, std::int64_t now) {
    // Inputs of another bout are not applied.
    const bool current = s.boutInputsOpen && SameBout(s, p.bout);
    if (current) {
        if (!InputsPlausible(s, p) ||
            NetAddRemoteInputs(s.queue, p.firstFrame, p.count, p.inputs) != NET_INPUTS_TAKEN) {
            Malformed(s, now);
            return;
        }
        NetAckLocalInputs(s.queue, p.ackFrame);
        // The guest's inputs show it has the BOUT_START, so the host stops repeating it.
        s.boutStartHeard = true;
    } else if (p.count > 0) {
        // Only packets that carry inputs count as ignored; empty lobby packets are normal.
        ++s.ignored;
    }
    NetConnectionHeard(s.link, now);
    if (!NetLossMeterSeen(s.loss, p.sequence)) return;  // a duplicate: its clocks are old news
    // Only the newest packet speaks for the other end's clock and frame.
    if (s.haveNewestSequence && static_cast<std::int16_t>(p.sequence - s.newestSequence) <= 0) return;
    s.haveNewestSequence = true;
    s.newestSequence = p.sequence;
    // An unchanged echo was already measured; measuring it again would count the same trip twice.
    if (p.echo != s.lastEcho) {
        RoundTripSample(s, now, p.echo, p.echoHold);
        s.lastEcho = p.echo;
    }
    TakePeerClock(s, p.timestamp, now);
    s.peerLossPercent = p.lossPercent == NET_LOSS_UNKNOWN ? -1 : p.lossPercent;
    // Frame advantage is fed to time sync only for the running bout.
    if (current) NetTimeSyncPacket(s.sync, s.queue.frame, p.senderFrame, p.advantage);
}

// Only the host starts bouts, each the next after the last; it repeats the
// BOUT_START on the input channel until the guest's inputs of the bout
// arrive, so a lost one costs a frame rather than a round trip. A copy of the
// running bout's is old news. A BOUT_START also tells the guest that the host
// accepted it, should the host's ANSWER be the one still on its way. The
// screens learn of the start from the inbox.
void HandleBoutStart(NetSession& s, const NetMessage& m, std::int64_t now) {
    const NetBoutStart& start = m.boutStart;
    // A guest ignores a repeat of the bout it is already playing.
    if (s.config.side == 1 && s.bout > 0 && start.bout == (s.bout & 0xFF)) return;
    if (s.config.side == 1 && s.phase == NET_PHASE_HANDSHAKE && s.havePeerHello) {
        s.peerAccepted = true;
        EnterLobbyIfAgreed(s);
    }
    // A BOUT_START is accepted only by the guest, in the lobby or a bout, and only for the next
    // bout number modulo 256. Anything else, including any BOUT_START reaching the host, counts as
    // malformed.
    const bool expected = s.config.side == 1 && (s.phase == NET_PHASE_LOBBY || s.phase == NET_PHASE_BOUT) &&
                          start.bout == ((s.bout + 1) & 0xFF);
    if (!expected) {
        Malformed(s, now);
        return;
    }
    s.lastBoutStart = start;
    // The guest starts on arrival; the host delayed its own start by half a round trip to match.
    BeginBout(s, s.bout + 1, now);
    Inbox(s, m);
}

void HandleHash(NetSession& s, const NetHashReport& hash) {
    if (!SameBout(s, hash.bout)) {
        ++s.ignored;
        return;
    }
    // A mismatch found here is told to the peer at once, reliably.
    if (NetDesyncRemoteHash(s.desync, hash.frame, hash.hash)) {
        const NetDesyncReport& r = s.desync.report;
        Queue(s, NetMakeDesync(s.bout, r.frame, r.localHash, r.remoteHash), true);
    }
}

// ---- Incoming messages ----

bool InLobbyOrBout(const NetSession& s) { return s.phase == NET_PHASE_LOBBY || s.phase == NET_PHASE_BOUT; }

bool ChannelFits(int kind, int channel) {
    // INPUT must use the input channel and everything else the other channels; QUIT and BOUT_START
    // may arrive on either.
    if (kind == NET_MSG_QUIT || kind == NET_MSG_BOUT_START) return true;  // repeated unreliably too
    return (kind == NET_MSG_INPUT) == (channel == NET_CHANNEL_INPUTS);
}

void HandleLobbyMessage(NetSession& s, const NetMessage& m, std::int64_t now) {
    // A SELECTION claiming this end's own side counts as malformed.
    if (!InLobbyOrBout(s) || (m.kind == NET_MSG_SELECTION && m.selection.side == s.config.side)) {
        Malformed(s, now);
        return;
    }
    // The peer's BOUT_END for the current bout lets CloseEndedBout stop sending this bout's
    // inputs.
    if (m.kind == NET_MSG_BOUT_END && SameBout(s, m.boutEnd.bout)) s.peerEnded = true;
    Inbox(s, m);
}

void HandleMessage(NetSession& s, const NetMessage& m, std::int64_t now) {
    switch (m.kind) {
        case NET_MSG_INPUT: HandleInput(s, m.input, now); return;
        case NET_MSG_HELLO: HandleHello(s, m.hello, now); return;
        case NET_MSG_ANSWER: HandleAnswer(s, m.answer, now); return;
        case NET_MSG_QUIT:
            NetConnectionClosed(s.link, true);
            EndWithLine(s, NET_END_PEER_QUIT, NET_DISCONNECT_QUIT, "The other player left.");
            return;
        case NET_MSG_BOUT_START: HandleBoutStart(s, m, now); return;
        case NET_MSG_HASH: HandleHash(s, m.hash); return;
        case NET_MSG_DESYNC:
            if (SameBout(s, m.desync.bout))
                NetDesyncPeerNotice(s.desync, m.desync.frame, m.desync.senderHash, m.desync.receiverHash);
            return;
        default: HandleLobbyMessage(s, m, now); return;
    }
}

void HandleData(NetSession& s, const NetTransportEvent& event, std::int64_t now) {
    NetMessage m;
    const NetDecodeResult result = NetDecode(event.data, event.size, m);
    // Another protocol version is handled apart, so that the line can name both versions.
    if (result == NET_DECODE_BAD_VERSION) {
        HandleOtherProtocol(s, event, now);
        return;
    }
    if (result != NET_DECODE_OK || !ChannelFits(m.kind, event.channel)) {
        Malformed(s, now);
        return;
    }
    // Inputs count as heard only once they check out; the rest as soon as they decode.
    if (m.kind != NET_MSG_INPUT) NetConnectionHeard(s.link, now);
    HandleMessage(s, m, now);
}

void HandleDisconnect(NetSession& s, std::uint32_t code) {
    // In LEAVING, a disconnect completes this end's own quit. Nothing is left to send, so no
    // disconnect stays pending.
    if (s.phase == NET_PHASE_LEAVING) {
        End(s, NET_END_LEFT, NET_DISCONNECT_QUIT);
        s.disconnectPending = false;
        return;
    }
    if (s.phase == NET_PHASE_ENDED) return;
    s.disconnectPending = false;
    switch (code) {
        case NET_DISCONNECT_QUIT:
            NetConnectionClosed(s.link, true);
            EndWithLine(s, NET_END_PEER_QUIT, code, "The other player left.");
            break;
        case NET_DISCONNECT_BUSY: Refuse(s, NET_REFUSED_BUSY, -1); break;
        case NET_DISCONNECT_GARBAGE:
            NetConnectionClosed(s.link, false);
            EndWithLine(s, NET_END_LOST, code, "The other game closed the connection: it could not read this one's "
                        "packets.");
            break;
        case NET_DISCONNECT_REFUSED:
            // With no HELLO to judge, NET_REFUSED_NONE leads to the generic refusal line.
            Refuse(s, s.havePeerHello ? Judge(s, s.peerHello) : NET_REFUSED_NONE, -1);
            break;
        default:
            NetConnectionClosed(s.link, false);
            EndWithLine(s, NET_END_LOST, code,
                        s.phase == NET_PHASE_CONNECTING ? "Could not reach the other game."
                                                        : "The connection to the other game was lost.");
            break;
    }
    s.disconnectPending = false;  // the transport is already closed
}

// ---- Outgoing ----

void QueueInputPacket(NetSession& s, std::int64_t now) {
    // The slot is written in place without a bounds check; NetSessionPrepareSend checks for room
    // before calling.
    NetOutgoing& out = s.outbox[s.outCount];
    NetInputPacket p;
    const NetInputQueue& q = s.queue;
    p.sequence = s.sequence++;
    p.bout = static_cast<std::uint8_t>(s.bout & 0xFF);
    p.lossPercent = static_cast<std::uint8_t>(s.loss.lossPercent < 0 ? NET_LOSS_UNKNOWN : s.loss.lossPercent);
    p.senderFrame = q.frame;
    // The ack is the last remote frame held, one below remoteEnd.
    p.ackFrame = q.remoteEnd - 1;
    const std::int32_t advantage = s.sync.localAdvantage;
    // Advantage is clamped to the 16-bit wire range.
    p.advantage = static_cast<std::int16_t>(advantage > 32767 ? 32767 : advantage < -32768 ? -32768 : advantage);
    p.timestamp = static_cast<std::uint32_t>(now);
    p.echo = s.peerClock;
    p.echoHold = EchoHold(s, now);
    // The packet resends every unacked local input from the first unacked frame, up to
    // NET_MAX_PACKET_INPUTS. In the lobby it carries none.
    p.firstFrame = s.boutInputsOpen ? NetFirstUnacked(q) : 0;
    const std::int32_t unacked = s.boutInputsOpen ? q.localEnd - p.firstFrame : 0;
    p.count = unacked < NET_MAX_PACKET_INPUTS ? unacked : NET_MAX_PACKET_INPUTS;
    for (int i = 0; i < p.count; ++i) p.inputs[i] = NetLocalInput(q, p.firstFrame + i);
    int written = 0;
    out.size = NetEncodeInput(p, NET_INPUT_PACKET_BUDGET, out.bytes, &written);
    if (out.size == 0) return;
    out.reliable = false;
    ++s.outCount;
}

void QueueFinalHashes(NetSession& s) {
    std::int32_t frames[MAX_HASHES_PER_SEND];
    std::uint64_t hashes[MAX_HASHES_PER_SEND];
    // Hashes are finalized up to the confirmed frame. Each hash is queued, followed by a DESYNC
    // for its frame when a mismatch found there was not yet reported by the peer.
    const int n = NetDesyncFinalize(s.desync, NetConfirmedFrame(s.queue) + 1, frames, hashes, MAX_HASHES_PER_SEND);
    for (int i = 0; i < n; ++i) {
        Queue(s, NetMakeHash(s.bout, frames[i], hashes[i]), true);
        if (s.desync.report.found && !s.desync.report.toldByPeer && s.desync.report.frame == frames[i]) {
            const NetDesyncReport& r = s.desync.report;
            Queue(s, NetMakeDesync(s.bout, r.frame, r.localHash, r.remoteHash), true);
        }
    }
}

// After its end, a bout's inputs flow until the other end holds every one
// it needs, or has ended too.
void CloseEndedBout(NetSession& s) {
    // This only applies after NetSessionEndBout has set endFrame and left BOUT while inputs still
    // flow.
    if (s.phase == NET_PHASE_BOUT || !s.boutInputsOpen || s.endFrame < 0) return;
    // ackedEnd above endFrame means the peer acknowledged the bout's last frame.
    if (s.peerEnded || s.queue.ackedEnd > s.endFrame) s.boutInputsOpen = false;
}

}  // namespace

NetSessionConfig NetMakeSessionConfig(int side, const char* version, std::uint64_t fingerprint, int inputDelay,
                                      std::uint64_t seed) {
    NetSessionConfig c;
    c.side = side;
    // Up to 32 characters, zero padded; all 32 used leave no terminator, as HELLO carries it.
    for (int i = 0; i < NET_VERSION_TEXT && version != nullptr && version[i] != 0; ++i) c.version[i] = version[i];
    c.fingerprint = fingerprint;
    c.inputDelay = inputDelay;
    c.seed = seed;
    return c;
}

void NetSessionStart(NetSession& s, const NetSessionConfig& config, std::int64_t now) {
    s = NetSession{};
    s.config = config;
    // A version text of printable characters only, and a delay in range: what HELLO can carry.
    for (char& c : s.config.version)
        if (c != 0 && (c < 0x20 || c > 0x7E)) c = '?';
    bool ended = false;
    // Everything after the first zero is zeroed, so the padding is clean and Judge's memcmp
    // compares like with like.
    for (char& c : s.config.version) {
        if (c == 0) ended = true;
        if (ended) c = 0;
    }
    if (s.config.inputDelay != NET_AUTO_INPUT_DELAY &&
        (s.config.inputDelay < 0 || s.config.inputDelay > NET_MAX_INPUT_DELAY))
        s.config.inputDelay = 2;
    // Any nonzero side becomes the guest.
    s.config.side = s.config.side == 0 ? 0 : 1;
    NetTimeSyncReset(s.sync);
    NetLossMeterReset(s.loss);
    NetByteMeterReset(s.bytesIn, now);
    NetByteMeterReset(s.bytesOut, now);
    // The delay stays 0 until BeginBout sets the bout's own.
    NetInputQueueReset(s.queue, s.config.side, 0);
    NetDesyncReset(s.desync);
    NetConnectionReset(s.link);
    s.startedAt = now;
}

void NetSessionHandleEvent(NetSession& s, const NetTransportEvent& event, std::int64_t now) {
    // Bytes are metered even after the end.
    if (event.kind == NET_EVENT_DATA || event.kind == NET_EVENT_OVERSIZED)
        NetByteMeterAdd(s.bytesIn, now, event.size + NET_DATAGRAM_OVERHEAD);
    if (s.phase == NET_PHASE_ENDED) return;
    switch (event.kind) {
        case NET_EVENT_CONNECTED: BeginHandshake(s, now); break;
        case NET_EVENT_DISCONNECTED: HandleDisconnect(s, event.code); break;
        case NET_EVENT_OVERSIZED: Malformed(s, now); break;
        case NET_EVENT_DATA:
            // While leaving, data is dropped, but a disconnect is still handled.
            if (s.phase != NET_PHASE_LEAVING) HandleData(s, event, now);
            break;
        default: break;
    }
}

void NetSessionTick(NetSession& s, std::int64_t now) {
    // The leave deadline ends the session even if the transport never reports the disconnect.
    if (s.phase == NET_PHASE_LEAVING && now >= s.leaveAt) {
        End(s, NET_END_LEFT, NET_DISCONNECT_QUIT);
        return;
    }
    if (s.phase == NET_PHASE_ENDED || s.phase == NET_PHASE_LEAVING) return;
    // Only the guest times out while connecting; the host waits for a guest indefinitely.
    if (s.phase == NET_PHASE_CONNECTING && s.config.side == 1 && now - s.startedAt >= NET_CONNECT_MICROS) {
        EndWithLine(s, NET_END_LOST, NET_DISCONNECT_QUIT, "Could not reach the other game.");
        return;
    }
    NetConnectionTick(s.link, now);
    if (s.link.state == NET_LINK_LOST)
        EndWithLine(s, NET_END_LOST, NET_DISCONNECT_LOST, "The connection to the other game was lost.");
}

void NetSessionPrepareSend(NetSession& s, std::int64_t now) {
    if (s.phase == NET_PHASE_LEAVING) {
        // While leaving, an unreliable QUIT is queued on every call, as well as the reliable one
        // from NetSessionQuit.
        Queue(s, NetMakeQuit(), false);
    } else if (InLobbyOrBout(s)) {
        // The bout is closed first, so a bout that just finished stops sending hashes and inputs
        // in this same call.
        CloseEndedBout(s);
        if (s.boutInputsOpen) QueueFinalHashes(s);
        if (s.phase == NET_PHASE_BOUT && s.config.side == 0 && !s.boutStartHeard) {
            NetMessage start;
            start.kind = NET_MSG_BOUT_START;
            start.boutStart = s.lastBoutStart;
            Queue(s, start, false);
        }
        // The input packet comes last and only fits when a slot is free.
        if (s.outCount < NET_OUTBOX) QueueInputPacket(s, now);
    }
    // Every datagram in the outbox is metered here, including ones queued since the last send.
    for (int i = 0; i < s.outCount; ++i) NetByteMeterAdd(s.bytesOut, now, s.outbox[i].size + NET_DATAGRAM_OVERHEAD);
}

bool NetSessionTakeDisconnect(NetSession& s, std::uint32_t* code) {
    // The code is handed out once.
    if (!s.disconnectPending) return false;
    s.disconnectPending = false;
    *code = s.disconnectCode;
    return true;
}

bool NetSessionSendControl(NetSession& s, const NetMessage& message) {
    const bool lobbyKind = message.kind == NET_MSG_SELECTION || message.kind == NET_MSG_STAGE ||
                           message.kind == NET_MSG_REMATCH;
    // Only lobby kinds can be sent, and only in the lobby or a bout.
    if (!lobbyKind || !InLobbyOrBout(s)) return false;
    return Queue(s, message, true);
}

bool NetSessionNextControl(NetSession& s, NetMessage& out) {
    if (s.inCount == 0) return false;
    // Messages are read in arrival order from the ring head.
    out = s.inbox[s.inHead];
    s.inHead = (s.inHead + 1) % NET_INBOX;
    --s.inCount;
    return true;
}

bool NetSessionStartBout(NetSession& s, NetBoutStart start, std::int64_t now) {
    // Only the host starts bouts, from the lobby or a running bout.
    if (s.config.side != 0 || !InLobbyOrBout(s)) return false;
    start.bout = static_cast<std::uint8_t>((s.bout + 1) & 0xFF);
    NetMessage m;
    m.kind = NET_MSG_BOUT_START;
    m.boutStart = start;
    if (!Queue(s, m, true)) return false;
    s.lastBoutStart = start;
    // With a 60,000 µs round trip, the host starts 30,000 µs from now, about when the guest
    // receives the BOUT_START. With no round trip measured, it starts at once.
    const std::int32_t halfTrip = s.sync.rttMicros > 0 ? s.sync.rttMicros / 2 : 0;
    BeginBout(s, s.bout + 1, now + halfTrip);
    return true;
}

void NetSessionAddLocalInput(NetSession& s, std::uint32_t buttons) { NetSetLocalInput(s.queue, buttons); }

const NetFramePlan& NetSessionPlanFrame(NetSession& s, std::int64_t now) {
    NetFramePlan& plan = s.plan;
    // Before boutStartsAt the plan only stalls.
    if (s.phase != NET_PHASE_BOUT || now < s.boutStartsAt) {
        // No bout running: nothing to simulate, and no stall to count.
        plan.stall = true;
        plan.restoreFrame = NET_NO_FRAME;
        plan.stepCount = 0;
        return plan;
    }
    NetPlanFrame(s.queue, plan);
    for (int i = 0; i < plan.stepCount; ++i) {
        NetFrameStep& step = plan.steps[i];
        step.hashWanted = NetIsHashFrame(step.frame);
        // Each frame due for a hash is flagged so the game reports one through
        // NetSessionReportHash.
        if (step.hashWanted) NetDesyncExpect(s.desync, step.frame);
    }
    return plan;
}

void NetSessionReportHash(NetSession& s, std::int32_t frame, std::uint64_t hash) {
    NetDesyncReportHash(s.desync, frame, hash);
}

void NetSessionEndBout(NetSession& s, std::int32_t frame, int winner) {
    if (s.phase != NET_PHASE_BOUT) return;
    s.endFrame = frame;
    // The phase returns to the lobby, but inputs keep flowing until CloseEndedBout finds the peer
    // has what it needs.
    s.phase = NET_PHASE_LOBBY;
    Queue(s, NetMakeBoutEnd(s.bout, frame, winner), true);
}

void NetSessionQuit(NetSession& s, std::int64_t now) {
    if (s.phase == NET_PHASE_ENDED || s.phase == NET_PHASE_LEAVING) return;
    // Before a connection exists there is no one to tell, so the session ends at once.
    if (s.phase == NET_PHASE_CONNECTING) {
        NetConnectionLeft(s.link);
        End(s, NET_END_LEFT, NET_DISCONNECT_QUIT);
        return;
    }
    Queue(s, NetMakeQuit(), true);
    NetConnectionLeft(s.link);
    s.phase = NET_PHASE_LEAVING;
    s.boutInputsOpen = false;
    // LEAVING lasts until a disconnect arrives or leaveAt passes.
    s.leaveAt = now + NET_LEAVE_MICROS;
}

std::int32_t NetSessionConfirmedFrame(const NetSession& s) { return NetConfirmedFrame(s.queue); }

std::int32_t NetSessionExtraWait(const NetSession& s) {
    // Time-sync waits apply only during a bout.
    return s.phase == NET_PHASE_BOUT ? NetTimeSyncExtraWait(s.sync) : 0;
}

bool NetSessionInterrupted(const NetSession& s) { return s.link.state == NET_LINK_INTERRUPTED; }

const NetDesyncReport& NetSessionDesync(const NetSession& s) { return s.desync.report; }

void NetDesyncLine(const NetDesyncReport& report, char* out, int size) {
    std::snprintf(out, static_cast<std::size_t>(size),
                  "The two games parted at frame %d (bout hash %016llx here, %016llx there): the bout cannot go on.",
                  static_cast<int>(report.frame), static_cast<unsigned long long>(report.localHash),
                  static_cast<unsigned long long>(report.remoteHash));
}

NetStats NetSessionStats(NetSession& s, std::int64_t now) {
    NetStats st;
    const NetInputQueue& q = s.queue;
    // The round trip is rounded to whole ms. For example, 1,499 µs gives 1 ms and 1,500 µs gives 2
    // ms. An unknown round trip gives -1.
    st.pingMs = s.sync.rttMicros < 0 ? -1 : (s.sync.rttMicros + 500) / 1000;
    st.inputDelay = s.inputDelay;
    st.lastRollback = q.lastRollback;
    st.longestRollback = q.longestRollback;
    st.rollbacks = q.rollbacks;
    // The mean is in tenths. For example, 7 rolled-back frames over 2 rollbacks give 35, that is
    // 3.5 frames.
    st.meanRollbackTenths = q.rollbacks == 0 ? 0 : q.rolledBackFrames * 10 / q.rollbacks;
    st.lossInPercent = s.loss.lossPercent;
    st.lossOutPercent = s.peerLossPercent;
    st.bytesInPerSecond = NetByteMeterPerSecond(s.bytesIn, now);
    st.bytesOutPerSecond = NetByteMeterPerSecond(s.bytesOut, now);
    st.stallFrames = q.stallFrames;
    st.frames = q.frame;
    st.malformed = s.link.malformed;
    st.advantage = NetTimeSyncSkew(s.sync);
    st.extraWaitMicros = NetSessionExtraWait(s);
    st.interrupted = NetSessionInterrupted(s);
    return st;
}

const char* NetEndReasonName(int reason) {
    switch (reason) {
        case NET_END_NONE: return "none";
        case NET_END_REFUSED: return "refused";
        case NET_END_LOST: return "lost";
        case NET_END_PEER_QUIT: return "peer quit";
        case NET_END_LEFT: return "left";
        case NET_END_GARBAGE: return "garbage";
    }
    // Any unknown reason gives "?".
    return "?";
}
