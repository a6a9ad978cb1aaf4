/*
 * Runs one end's meeting by room code as plain procedures on a NetRendezvous record, with the time
 * in µs passed in. Host or Join resets the record and enters ASKING. NetRendezvousTick then queues
 * the requests, probes and BINDs that are due into the record's fixed outbox, and fails on a
 * silent relay or an absent guest. NetRendezvousReceive decodes each datagram and routes it, by
 * kind and sender, to the relay, forward-port or peer handler, which move the phase on. Only a new
 * start empties the outbox here, so the sender must clear outCount. NetRendezvousConnected stops
 * everything, and NetRendezvousAllows screens the host's incoming connections.
 */
#include "net/rendezvous.h"

#include <cstring>

namespace {

// 250,000 µs between two BINDs, so a binding end sends at most four a second.
constexpr std::int64_t BIND_EVERY = 250000;

// Every phase change restarts phaseSince, the clock that NetRendezvousTick's give-up test
// measures, so a BINDING guest gets its own full NET_RV_GIVE_UP.
void Enter(NetRendezvous& rv, int phase, std::int64_t now) {
    rv.phase = phase;
    rv.phaseSince = now;
}

// Drops the datagram silently when the outbox is full or the address has port 0, for example the
// forward port before MATCHED. A slot counts only when encoding gives a nonzero size, so a failed
// encode leaves it to be overwritten.
void Queue(NetRendezvous& rv, const NetRelayAddress& to, const NetRelayMessage& m) {
    if (rv.outCount >= NET_RV_OUTBOX || to.port == 0) return;
    NetRendezvousDatagram& d = rv.outbox[rv.outCount];
    d.to = to;
    d.size = NetRelayEncode(m, d.bytes);
    if (d.size > 0) ++rv.outCount;
}

// Once FAILED, NetRendezvousReceive ignores every datagram, and Tick queues nothing more.
void Fail(NetRendezvous& rv, int failure, std::int64_t now) {
    rv.failure = failure;
    Enter(rv, NET_RV_FAILED, now);
}

void Start(NetRendezvous& rv, int side, const NetRelayAddress& relay, const NetRelayAddress& local, bool relayOnly,
           std::uint64_t request, std::int64_t now) {
    // A full reset clears keys, counters and the outbox, and sets lastRequest and the other send
    // clocks to -1, so the first Tick sends at once.
    rv = NetRendezvous{};
    rv.side = side;
    rv.relay = relay;
    rv.local = local;
    rv.relayOnly = relayOnly;
    rv.request = request;
    Enter(rv, NET_RV_ASKING, now);
}

// The host sends WAIT with the hostKey from ROOM once WAITING; before that the host sends OPEN and
// the guest JOIN. The tail is the code's tail for a guest, and all zeros for a host until ROOM
// arrives.
void SendRequest(NetRendezvous& rv) {
    NetRelayMessage m;
    m.flags = rv.relayOnly ? NET_RELAY_FLAG_RELAY_ONLY : 0;
    m.request = rv.request;
    m.local = rv.local;
    std::memcpy(m.tail, rv.tail, NET_ROOM_TAIL_LENGTH);
    if (rv.phase == NET_RV_WAITING) {
        m.kind = NET_RELAY_WAIT;
        m.key = rv.hostKey;
    } else {
        m.kind = rv.side == 0 ? NET_RELAY_OPEN : NET_RELAY_JOIN;
    }
    Queue(rv, rv.relay, m);
}

// The probe key and this end's side let the other end's FromPeer check both the key and that the
// side is the opposite one.
void SendProbes(NetRendezvous& rv, int kind, const NetRelayAddress& to) {
    NetRelayMessage m;
    m.kind = kind;
    m.key = rv.probeKey;
    m.side = rv.side;
    Queue(rv, to, m);
}

void Matched(NetRendezvous& rv, const NetRelayMessage& m, std::int64_t now) {
    rv.peerPublic = m.publicAddress;
    rv.peerLocal = m.local;
    // The forward port lives on the relay's own IP, at the port the relay names.
    rv.forward = NetRelayAddress{rv.relay.ip, m.forwardPort};
    rv.endKey = m.key;
    rv.probeKey = m.probeKey;
    rv.relayed = rv.relayOnly || (m.flags & NET_RELAY_FLAG_RELAYED) != 0;
    rv.matchedAt = now;
    // A relayed guest skips probing and binds at once. The host always goes to PROBING, from which
    // Tick both probes and binds.
    Enter(rv, rv.side == 1 && rv.relayed ? NET_RV_BINDING : NET_RV_PROBING, now);
}

void FromRelay(NetRendezvous& rv, const NetRelayMessage& m, std::int64_t now) {
    const bool asking = rv.phase == NET_RV_ASKING || rv.phase == NET_RV_WAITING;
    // A refusal carrying request 0 is taken too, as one that names no request.
    if (m.kind == NET_RELAY_REFUSED && asking && (m.request == rv.request || m.request == 0)) {
        Fail(rv, m.reason, now);
    } else if (m.kind == NET_RELAY_ROOM && rv.side == 0 && asking && m.request == rv.request) {
        std::memcpy(rv.tail, m.tail, NET_ROOM_TAIL_LENGTH);
        rv.hostKey = m.key;
        // The room code is built from the relay index and the tail the relay chose.
        NetMakeRoomCode(rv.relayIndex, rv.tail, rv.code);
        if (rv.phase == NET_RV_ASKING) Enter(rv, NET_RV_WAITING, now);
        rv.phaseSince = now;  // the relay answered: the give-up clock starts again
    } else if (m.kind == NET_RELAY_MATCHED && asking && m.request == rv.request) {
        Matched(rv, m, now);
    } else {
        ++rv.strangers;  // an answer to nothing asked (a late copy, or not for us)
    }
}

void FromForward(NetRendezvous& rv, const NetRelayMessage& m, std::int64_t now) {
    // BOUND stops the host's BINDs through `bound`. Only a BINDING guest moves on, to CONNECT with
    // the forward port as target.
    if (m.kind == NET_RELAY_BOUND && m.key == rv.endKey) {
        rv.bound = true;
        if (rv.phase == NET_RV_BINDING) {
            rv.target = rv.forward;
            Enter(rv, NET_RV_CONNECT, now);
        }
    } else if (m.kind == NET_RELAY_REFUSED && m.reason == NET_RELAY_REFUSED_RATE) {
        ++rv.rateNotices;
    } else {
        ++rv.strangers;
    }
}

void FromPeer(NetRendezvous& rv, const NetRelayAddress& from, const NetRelayMessage& m, std::int64_t now) {
    const bool probing = rv.phase == NET_RV_PROBING || rv.phase == NET_RV_BINDING || rv.phase == NET_RV_CONNECT;
    // Probes count in PROBING and CONNECT only. BINDING is entered only with `relayed` set, so
    // this test already rejects it.
    if (!probing || rv.relayed || m.key != rv.probeKey || m.side != 1 - rv.side) {
        ++rv.strangers;
        return;
    }
    rv.peerProbed = from;
    // Only a PROBE gets an ACK, sent to the address it came from. An ACK is never answered, so the
    // two ends cannot echo each other forever.
    if (m.kind == NET_RELAY_PROBE) SendProbes(rv, NET_RELAY_PROBE_ACK, from);
    // The guest's first valid probe or ACK fixes the target, the address that actually reached it.
    if (rv.side == 1 && rv.phase == NET_RV_PROBING) {
        rv.target = from;
        Enter(rv, NET_RV_CONNECT, now);
    }
}

}  // namespace

void NetRendezvousHost(NetRendezvous& rv, const NetRelayAddress& relay, int relayIndex, const NetRelayAddress& local,
                       bool relayOnly, std::uint64_t request, std::int64_t now) {
    Start(rv, 0, relay, local, relayOnly, request, now);
    rv.relayIndex = relayIndex;
}

void NetRendezvousJoin(NetRendezvous& rv, const NetRelayAddress& relay, const char* code, const NetRelayAddress& local,
                       bool relayOnly, std::uint64_t request, std::int64_t now) {
    Start(rv, 1, relay, local, relayOnly, request, now);
    rv.relayIndex = NetRoomRelayIndex(code);
    // The first character of the code is skipped here; NetRoomRelayIndex reads the relay from the
    // code, and the next NET_ROOM_TAIL_LENGTH characters are the tail. rv.code keeps its zero
    // terminator from the reset.
    std::memcpy(rv.tail, code + 1, NET_ROOM_TAIL_LENGTH);
    std::memcpy(rv.code, code, NET_ROOM_CODE_LENGTH);
}

void NetRendezvousReceive(NetRendezvous& rv, const NetRelayAddress& from, const std::uint8_t* data, int size,
                          std::int64_t now) {
    if (rv.phase == NET_RV_OFF || rv.phase == NET_RV_DONE || rv.phase == NET_RV_FAILED) return;
    NetRelayMessage m;
    if (NetRelayDecode(data, size, m) != NET_DECODE_OK) {
        ++rv.malformed;
        return;
    }
    // Probes are routed by kind from any address, since the peer's reachable address is not known
    // beforehand; FromPeer checks their keys instead.
    if (m.kind == NET_RELAY_PROBE || m.kind == NET_RELAY_PROBE_ACK) FromPeer(rv, from, m, now);
    else if (from == rv.relay) FromRelay(rv, m, now);
    else if (rv.forward.port != 0 && from == rv.forward) FromForward(rv, m, now);
    else ++rv.strangers;
}

void NetRendezvousTick(NetRendezvous& rv, std::int64_t now) {
    // BINDING counts as asking, so a forward port that never answers BOUND fails with
    // NET_RV_NO_ANSWER after NET_RV_GIVE_UP.
    const bool asking = rv.phase == NET_RV_ASKING || rv.phase == NET_RV_WAITING || rv.phase == NET_RV_BINDING;
    // The host's WAIT is answered every time; its silence is as telling as an unanswered OPEN.
    if (asking && now - rv.phaseSince >= NET_RV_GIVE_UP) {
        Fail(rv, NET_RV_NO_ANSWER, now);
        return;
    }
    // A guest that joined and never connected (it left, or no path works):
    // the host stops, and its BINDs stop keeping the room open.
    if (rv.side == 0 && rv.phase == NET_RV_PROBING && now - rv.matchedAt >= NET_RV_GUEST_WAIT) {
        Fail(rv, NET_RV_NO_GUEST, now);
        return;
    }
    // While asking, a request goes out at once and then every NET_RV_REQUEST_EVERY. For example,
    // at now 0, 250,000 and 500,000 µs. Nothing else is sent in these phases.
    if (rv.phase == NET_RV_ASKING || rv.phase == NET_RV_WAITING) {
        if (rv.lastRequest < 0 || now - rv.lastRequest >= NET_RV_REQUEST_EVERY) {
            rv.lastRequest = now;
            SendRequest(rv);
        }
        return;
    }
    const bool probing = rv.phase == NET_RV_PROBING || (rv.side == 0 && rv.phase == NET_RV_CONNECT);
    // Probes go out only within NET_PROBE_TIME of the match. Each round sends one probe to the
    // public address and, when it differs, a second one to the local address.
    if (probing && !rv.relayed && now - rv.matchedAt < NET_PROBE_TIME &&
        (rv.lastProbe < 0 || now - rv.lastProbe >= NET_PROBE_INTERVAL)) {
        rv.lastProbe = now;
        SendProbes(rv, NET_RELAY_PROBE, rv.peerPublic);
        if (!(rv.peerLocal == rv.peerPublic)) SendProbes(rv, NET_RELAY_PROBE, rv.peerLocal);
    }
    // A guest that no probe reached by NET_PROBE_TIME falls back to the relay's forward port.
    if (rv.side == 1 && rv.phase == NET_RV_PROBING && now - rv.matchedAt >= NET_PROBE_TIME) {
        rv.relayed = true;  // no direct path answered
        Enter(rv, NET_RV_BINDING, now);
    }
    // The host binds at once, whichever path the guest ends up taking: a
    // forwarded connection then finds it already there.
    const bool binds = (rv.side == 0 && rv.phase == NET_RV_PROBING && !rv.bound) || rv.phase == NET_RV_BINDING;
    if (binds && (rv.lastBind < 0 || now - rv.lastBind >= BIND_EVERY)) {
        rv.lastBind = now;
        NetRelayMessage m;
        m.kind = NET_RELAY_BIND;
        m.key = rv.endKey;
        Queue(rv, rv.forward, m);
    }
}

void NetRendezvousConnected(NetRendezvous& rv) {
    // In DONE, Receive ignores everything and Tick finds nothing due.
    if (rv.phase != NET_RV_OFF && rv.phase != NET_RV_FAILED) rv.phase = NET_RV_DONE;
}

bool NetRendezvousAllows(const NetRendezvous& rv, const NetRelayAddress& from) {
    // The forward port is accepted even on a direct path. A relayed room refuses the peer's own
    // addresses. Otherwise the public address, the local address, or wherever the probes came
    // from, once any arrived, are accepted.
    if (rv.phase != NET_RV_PROBING && rv.phase != NET_RV_DONE) return false;
    if (from == rv.forward) return true;
    if (rv.relayed) return false;
    return from == rv.peerPublic || from == rv.peerLocal || (rv.peerProbed.port != 0 && from == rv.peerProbed);
}

const char* NetRendezvousFailureName(int failure) {
    // The two failures defined here get their own lines; every other code is a relay refusal and
    // is named by NetRelayRefusalName.
    if (failure == NET_RV_NO_ANSWER) return "the relay did not answer";
    if (failure == NET_RV_NO_GUEST) return "the guest that joined never connected";
    return NetRelayRefusalName(failure);
}
