/*
 * Encodes and decodes the relay's datagrams and builds and checks room codes. NetRelayDecode
 * checks, in order, the size cap, the 'G' 'R' magic, the version, the kind and that kind's exact
 * size, then reads the fields with Reader and range-checks them. NetRelayEncode makes the same
 * range checks before it writes a byte, then writes the header and the fields with Writer in the
 * order the decoder reads them. The room code helpers map characters, in either case, to their
 * place in NET_ROOM_ALPHABET.
 */
#include "net/relay_protocol.h"

#include <cstring>

namespace {

// Bytes of 'G', 'R', version and kind before every message's fields; Reader starts reading after
// them.
constexpr int HEADER = 4;

// The exact size of each kind, by kind; 0 for none.
constexpr int SIZES[NET_RELAY_KIND_END] = {0, 19, 17, 24, 25, 43, 13, 12, 12, 13, 13};

// A tail on the wire is upper case.
bool TailIsGood(const char* tail) {
    // NetRoomCharIndex accepts lower case too, so the second test is what keeps lower-case tails
    // off the wire.
    for (int i = 0; i < NET_ROOM_TAIL_LENGTH; ++i)
        if (NetRoomCharIndex(tail[i]) < 0 || (tail[i] >= 'a' && tail[i] <= 'z')) return false;
    return true;
}

// Appends at `at` with no bounds check, so `out` must hold NET_RELAY_MAX_MESSAGE bytes; `at` ends
// as the message's size.
struct Writer {
    std::uint8_t* out;
    int at = 0;
    void U8(int v) { out[at++] = static_cast<std::uint8_t>(v); }
    // Low byte first: 0x1D2E writes 0x2E, then 0x1D.
    void U16(std::uint32_t v) {
        U8(static_cast<int>(v & 0xFF));
        U8(static_cast<int>((v >> 8) & 0xFF));
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void U64(std::uint64_t v) {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    // Six bytes, the ip then the port, as in the header's address layout.
    void Address(const NetRelayAddress& a) {
        U32(a.ip);
        U16(a.port);
    }
    void Tail(const char* tail) {
        for (int i = 0; i < NET_ROOM_TAIL_LENGTH; ++i) U8(static_cast<std::uint8_t>(tail[i]));
    }
};

// Does no bounds checks of its own: it relies on NetRelayDecode having matched the datagram's size
// to its kind before any read.
struct Reader {
    const std::uint8_t* in;
    int at = HEADER;
    int U8() { return in[at++]; }
    std::uint32_t U16() {
        // The low byte goes into a named local first because the two operands of | are not
        // sequenced, and the reads must happen low byte first.
        const std::uint32_t low = static_cast<std::uint32_t>(U8());
        return low | static_cast<std::uint32_t>(U8()) << 8;
    }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | U16() << 16;
    }
    std::uint64_t U64() {
        const std::uint64_t low = U32();
        return low | static_cast<std::uint64_t>(U32()) << 32;
    }
    NetRelayAddress Address() {
        NetRelayAddress a;
        a.ip = U32();
        a.port = static_cast<std::uint16_t>(U16());
        return a;
    }
    // Fills all five bytes even when a character is bad; the caller only learns of it from the
    // result.
    bool Tail(char* tail) {
        for (int i = 0; i < NET_ROOM_TAIL_LENGTH; ++i) tail[i] = static_cast<char>(U8());
        return TailIsGood(tail);
    }
};

}  // namespace

// Needs just two bytes, so even a bare "GR" counts as ours.
bool NetRelayLooksLikeOurs(const std::uint8_t* data, int size) {
    return data != nullptr && size >= 2 && data[0] == 'G' && data[1] == 'R';
}

// Returns -1 when fewer than three bytes leave no version byte.
int NetRelayPeekVersion(const std::uint8_t* data, int size) {
    return NetRelayLooksLikeOurs(data, size) && size >= 3 ? data[2] : -1;
}

NetDecodeResult NetRelayDecode(const std::uint8_t* data, int size, NetRelayMessage& out) {
    // Reset first, so a failed decode leaves kind 0 and zeroed fields.
    out = NetRelayMessage{};
    // The size cap comes before the null and truncation checks, so an overlong datagram is always
    // reported as OVERSIZED.
    if (size > NET_MAX_DATAGRAM) return NET_DECODE_OVERSIZED;
    if (data == nullptr || size < HEADER) return NET_DECODE_TRUNCATED;
    if (!NetRelayLooksLikeOurs(data, size)) return NET_DECODE_BAD_MAGIC;
    if (data[2] != NET_RELAY_VERSION) return NET_DECODE_BAD_VERSION;
    const int kind = data[3];
    if (kind <= 0 || kind >= NET_RELAY_KIND_END) return NET_DECODE_BAD_KIND;
    // SIZES sum the header and the fields, e.g. JOIN: 4 + 5 tail + 1 flags + 8 request + 6 address
    // = 24. Sizes must match exactly, which is what keeps Reader inside the datagram.
    if (size < SIZES[kind]) return NET_DECODE_TRUNCATED;
    if (size > SIZES[kind]) return NET_DECODE_BAD_LENGTH;
    out.kind = kind;
    Reader r{data};
    bool good = true;
    switch (kind) {
        case NET_RELAY_OPEN:
            out.flags = r.U8();
            out.request = r.U64();
            out.local = r.Address();
            good = out.flags <= NET_RELAY_FLAG_RELAY_ONLY;
            break;
        case NET_RELAY_WAIT:
            good = r.Tail(out.tail);
            out.key = r.U64();
            break;
        case NET_RELAY_JOIN:
            good = r.Tail(out.tail);
            out.flags = r.U8();
            out.request = r.U64();
            out.local = r.Address();
            // Combined with `good` so that a bad tail is not hidden by good flags.
            good = good && out.flags <= NET_RELAY_FLAG_RELAY_ONLY;
            break;
        case NET_RELAY_ROOM:
            good = r.Tail(out.tail);
            out.request = r.U64();
            out.key = r.U64();
            break;
        case NET_RELAY_MATCHED:
            out.request = r.U64();
            out.flags = r.U8();
            out.publicAddress = r.Address();
            out.local = r.Address();
            out.forwardPort = static_cast<std::uint16_t>(r.U16());
            out.key = r.U64();
            out.probeKey = r.U64();
            // A forward port of 0 is refused, since BIND has to go to a real port.
            good = out.flags <= NET_RELAY_FLAG_RELAYED && out.forwardPort != 0;
            break;
        case NET_RELAY_REFUSED:
            out.reason = r.U8();
            out.request = r.U64();
            // Refusal reasons start at 1, so 0 is out of range.
            good = out.reason > 0 && out.reason < NET_RELAY_REFUSED_END;
            break;
        case NET_RELAY_BIND:
        case NET_RELAY_BOUND: out.key = r.U64(); break;
        case NET_RELAY_PROBE:
        case NET_RELAY_PROBE_ACK:
            out.key = r.U64();
            out.side = r.U8();
            good = out.side <= 1;
            break;
        default: break;
    }
    return good ? NET_DECODE_OK : NET_DECODE_BAD_FIELD;
}

int NetRelayEncode(const NetRelayMessage& m, std::uint8_t* out) {
    // Every check returns 0 before the Writer touches `out`, so a refused message writes nothing.
    if (m.kind <= 0 || m.kind >= NET_RELAY_KIND_END) return 0;
    const bool hasTail = m.kind == NET_RELAY_WAIT || m.kind == NET_RELAY_JOIN || m.kind == NET_RELAY_ROOM;
    if (hasTail && !TailIsGood(m.tail)) return 0;
    // Fields are ints here, so negative values must be refused too; on decode they come from a U8
    // and cannot be negative.
    if ((m.kind == NET_RELAY_OPEN || m.kind == NET_RELAY_JOIN) && (m.flags < 0 || m.flags > NET_RELAY_FLAG_RELAY_ONLY))
        return 0;
    if (m.kind == NET_RELAY_MATCHED && (m.flags < 0 || m.flags > NET_RELAY_FLAG_RELAYED || m.forwardPort == 0)) return 0;
    if (m.kind == NET_RELAY_REFUSED && (m.reason <= 0 || m.reason >= NET_RELAY_REFUSED_END)) return 0;
    if ((m.kind == NET_RELAY_PROBE || m.kind == NET_RELAY_PROBE_ACK) && (m.side < 0 || m.side > 1)) return 0;
    Writer w{out};
    w.U8('G');
    w.U8('R');
    w.U8(NET_RELAY_VERSION);
    w.U8(m.kind);
    switch (m.kind) {
        case NET_RELAY_OPEN:
            w.U8(m.flags);
            w.U64(m.request);
            w.Address(m.local);
            break;
        case NET_RELAY_WAIT:
            w.Tail(m.tail);
            w.U64(m.key);
            break;
        case NET_RELAY_JOIN:
            w.Tail(m.tail);
            w.U8(m.flags);
            w.U64(m.request);
            w.Address(m.local);
            break;
        case NET_RELAY_ROOM:
            w.Tail(m.tail);
            w.U64(m.request);
            w.U64(m.key);
            break;
        case NET_RELAY_MATCHED:
            w.U64(m.request);
            w.U8(m.flags);
            w.Address(m.publicAddress);
            w.Address(m.local);
            w.U16(m.forwardPort);
            w.U64(m.key);
            w.U64(m.probeKey);
            break;
        case NET_RELAY_REFUSED:
            w.U8(m.reason);
            w.U64(m.request);
            break;
        case NET_RELAY_BIND:
        case NET_RELAY_BOUND: w.U64(m.key); break;
        case NET_RELAY_PROBE:
        case NET_RELAY_PROBE_ACK:
            w.U64(m.key);
            w.U8(m.side);
            break;
        default: break;
    }
    // Equals SIZES[kind] for every kind, e.g. 43 for MATCHED.
    return w.at;
}

int NetRoomCharIndex(char c) {
    // Folds lower case to upper, so 'c' finds 'C' at place 6, while 'o' becomes 'O', which the
    // alphabet leaves out, so it gives -1.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (int i = 0; i < NET_ROOM_ALPHABET_SIZE; ++i)
        if (NET_ROOM_ALPHABET[i] == c) return i;
    return -1;
}

bool NetIsRoomCode(const char* text) {
    if (text == nullptr) return false;
    for (int i = 0; i < NET_ROOM_CODE_LENGTH; ++i)
        if (text[i] == '\0' || NetRoomCharIndex(text[i]) < 0) return false;
    return text[NET_ROOM_CODE_LENGTH] == '\0';
}

bool NetNormalizeRoomCode(const char* text, char* out) {
    if (!NetIsRoomCode(text)) return false;
    // Rewrites each character as the alphabet's own, so "4kx7ma" becomes "4KX7MA".
    for (int i = 0; i < NET_ROOM_CODE_LENGTH; ++i) out[i] = NET_ROOM_ALPHABET[NetRoomCharIndex(text[i])];
    out[NET_ROOM_CODE_LENGTH] = '\0';
    return true;
}

// Checks only the first character; the rest of the code is not validated.
int NetRoomRelayIndex(const char* code) { return code == nullptr ? -1 : NetRoomCharIndex(code[0]); }

void NetMakeRoomCode(int relayIndex, const char* tail, char* out) {
    // A relay index out of range falls back to place 0 ('3'); the tail's five bytes are copied
    // without checks.
    out[0] = NET_ROOM_ALPHABET[relayIndex >= 0 && relayIndex < NET_MAX_RELAYS ? relayIndex : 0];
    std::memcpy(out + 1, tail, NET_ROOM_TAIL_LENGTH);
    out[NET_ROOM_CODE_LENGTH] = '\0';
}

const char* NetRelayRefusalName(int reason) {
    switch (reason) {
        case NET_RELAY_REFUSED_FULL: return "the relay is full";
        case NET_RELAY_REFUSED_TOO_MANY: return "too many rooms from this address";
        case NET_RELAY_REFUSED_UNKNOWN: return "no room has this code";
        case NET_RELAY_REFUSED_TAKEN: return "the room has its guest already";
        case NET_RELAY_REFUSED_VERSION: return "the relay speaks another version";
        case NET_RELAY_REFUSED_RATE: return "the room sends more than the relay forwards";
        // Any reason outside the known ones, 0 included, gets this generic text.
        default: return "refused";
    }
}
