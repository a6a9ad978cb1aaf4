/*
 * Encodes and decodes the datagrams between a host and its spectators. Each datagram begins with a
 * four-byte header: two fixed magic bytes, the protocol version and a kind. Kinds shared with the
 * players' protocol go through NetDecode and NetEncodeMessage and are converted with
 * NetWatchFromShared; hello, welcome, ack and inputs are handled here. Inputs are run-length
 * coded: each run stores a repeat count and, for each side, the XOR against the previous run's
 * word in as few bytes as that needs. Decoding checks lengths and field ranges and reports a
 * NetDecodeResult.
 */
#include "net/watch_packets.h"

#include <cstring>

#include "net/wire.h"

namespace {

constexpr int HEADER_BYTES = 4;
// Header, the version text and an 8-byte fingerprint, exactly as NetEncodeWatchMessage writes
// them.
constexpr int HELLO_BYTES = 44;
// Header, the accepted byte and the reason byte: 4+1+1.
constexpr int WELCOME_BYTES = 6;
// Header, the bout byte, then held and played at four bytes each: 4+1+4+4.
constexpr int ACK_BYTES = 13;
// A run's length is stored in one byte as frames-1, so 256 is the longest.
constexpr int RUN_MAX_FRAMES = 256;

using Reader = NetWireReader;

void PutHeader(std::uint8_t* out, int& at, int kind) {
    NetPutBytes(out, at, 'G', 1);
    NetPutBytes(out, at, 'V', 1);
    NetPutBytes(out, at, NET_PROTOCOL_VERSION, 1);
    NetPutBytes(out, at, static_cast<std::uint64_t>(kind), 1);
}

int WordBytes(std::uint32_t delta) {
    // Bytes needed for a delta: 0 for no change, and 0x1234 needs 2.
    if (delta == 0) return 0;
    if (delta <= 0xFF) return 1;
    if (delta <= 0xFFFF) return 2;
    if (delta <= 0xFFFFFF) return 3;
    return 4;
}

bool VersionTextValid(const char* text) { return NetWireTextValid(text, NET_VERSION_TEXT); }

bool FrameInRange(std::int32_t frame) { return frame >= 0 && frame < NET_MAX_FRAME; }

// The spectator cannot have played frames it does not hold.
bool AckValid(const NetWatchAck& a) { return FrameInRange(a.held) && a.played >= 0 && a.played <= a.held; }

bool WelcomeValid(const NetWatchWelcome& w) {
    // accepted must be 1 exactly when the reason is NET_WATCH_REFUSED_NONE, and 0 otherwise.
    return (w.accepted == 0 || w.accepted == 1) && w.reason < NET_WATCH_REFUSED_END &&
           (w.accepted == 1) == (w.reason == NET_WATCH_REFUSED_NONE);
}

NetDecodeResult DecodeRuns(Reader& r, NetWatchInputs& p) {
    int filled = 0;
    std::uint32_t word[2] = {0, 0};
    // Runs continue to the end of the datagram; there is no run count.
    while (r.at < r.size) {
        // Stored minus one: a byte of 0 means a run of 1 frame.
        const int frames = static_cast<int>(NetReadBytes(r, 1)) + 1;
        const std::uint32_t sizes = NetReadBytes(r, 1);
        if (r.failed) return NET_DECODE_TRUNCATED;
        // The low nibble gives side 0's delta width and the high nibble side 1's: 0x21 means 1
        // byte for side 0 and 2 for side 1.
        const int bytes[2] = {static_cast<int>(sizes & 0x0F), static_cast<int>(sizes >> 4)};
        if (bytes[0] > 4 || bytes[1] > 4) return NET_DECODE_BAD_FIELD;
        // Checked before any delta is read or frame written, so runs can never fill more than
        // count entries.
        if (frames > p.count - filled) return NET_DECODE_BAD_RUNS;
        // Each delta XORs onto the previous run's word; the encoder uses width 0 when a side's
        // word is unchanged.
        for (int side = 0; side < 2; ++side) word[side] ^= NetReadBytes(r, bytes[side]);
        if (r.failed) return NET_DECODE_TRUNCATED;
        for (int i = 0; i < frames; ++i, ++filled) {
            p.words[filled][0] = word[0];
            p.words[filled][1] = word[1];
        }
    }
    // The runs must cover exactly the stated count.
    return filled == p.count ? NET_DECODE_OK : NET_DECODE_BAD_RUNS;
}

NetDecodeResult DecodeInputs(Reader& r, NetWatchInputs& p) {
    // Shorter than the fixed fields plus one run's two bytes cannot be valid.
    if (r.size < NET_WATCH_INPUTS_HEADER + 2) return NET_DECODE_TRUNCATED;
    p.bout = static_cast<std::uint8_t>(NetReadBytes(r, 1));
    p.firstFrame = static_cast<std::int32_t>(NetReadBytes(r, 4));
    p.count = static_cast<std::int32_t>(NetReadBytes(r, 1));
    // A first frame read as a large unsigned value becomes negative and fails FrameInRange.
    if (!FrameInRange(p.firstFrame) || p.count < 1 || p.firstFrame + p.count > NET_MAX_FRAME) return NET_DECODE_BAD_FIELD;
    return DecodeRuns(r, p);
}

NetDecodeResult Fixed(int size, int expected) {
    // Shorter than the kind's size is truncated; longer is a bad length.
    if (size < expected) return NET_DECODE_TRUNCATED;
    if (size > expected) return NET_DECODE_BAD_LENGTH;
    return NET_DECODE_OK;
}

NetDecodeResult DecodeOwn(Reader& r, int kind, NetWatchMessage& out) {
    NetDecodeResult result = NET_DECODE_OK;
    switch (kind) {
        case NET_WATCH_HELLO:
            if ((result = Fixed(r.size, HELLO_BYTES)) != NET_DECODE_OK) return result;
            // The version is read raw, byte by byte, then validated as text.
            for (char& c : out.hello.version) c = static_cast<char>(NetReadBytes(r, 1));
            out.hello.fingerprint = NetReadU64(r);
            return VersionTextValid(out.hello.version) ? NET_DECODE_OK : NET_DECODE_BAD_FIELD;
        case NET_WATCH_WELCOME:
            if ((result = Fixed(r.size, WELCOME_BYTES)) != NET_DECODE_OK) return result;
            out.welcome.accepted = static_cast<std::uint8_t>(NetReadBytes(r, 1));
            out.welcome.reason = static_cast<std::uint8_t>(NetReadBytes(r, 1));
            return WelcomeValid(out.welcome) ? NET_DECODE_OK : NET_DECODE_BAD_FIELD;
        case NET_WATCH_INPUTS: return DecodeInputs(r, out.inputs);
        case NET_WATCH_ACK:
            if ((result = Fixed(r.size, ACK_BYTES)) != NET_DECODE_OK) return result;
            out.ack.bout = static_cast<std::uint8_t>(NetReadBytes(r, 1));
            out.ack.held = static_cast<std::int32_t>(NetReadBytes(r, 4));
            out.ack.played = static_cast<std::int32_t>(NetReadBytes(r, 4));
            return AckValid(out.ack) ? NET_DECODE_OK : NET_DECODE_BAD_FIELD;
        default: return NET_DECODE_BAD_KIND;
    }
}

bool SharedKind(int kind) {
    return kind == NET_MSG_BOUT_START || kind == NET_MSG_BOUT_END || kind == NET_MSG_HASH || kind == NET_MSG_QUIT ||
           kind == NET_MSG_REMATCH;
}

// The players' message a spectator's carries, back in the players' record.
bool ToShared(const NetWatchMessage& m, NetMessage& out) {
    out.kind = m.kind;
    switch (m.kind) {
        case NET_MSG_BOUT_START: out.boutStart = m.boutStart; return true;
        case NET_MSG_BOUT_END: out.boutEnd = m.boutEnd; return true;
        case NET_MSG_HASH: out.hash = m.hash; return true;
        case NET_MSG_REMATCH: out.rematch = m.rematch; return true;
        case NET_MSG_QUIT: return true;
        default: return false;
    }
}

}  // namespace

NetDecodeResult NetDecodeWatch(const std::uint8_t* data, int size, NetWatchMessage& out) {
    if (data == nullptr || size < HEADER_BYTES) return NET_DECODE_TRUNCATED;
    if (size > NET_MAX_DATAGRAM) return NET_DECODE_OVERSIZED;
    if (data[0] != 'G' || data[1] != 'V') return NET_DECODE_BAD_MAGIC;
    if (data[2] != NET_PROTOCOL_VERSION) return NET_DECODE_BAD_VERSION;
    const int kind = data[3];
    out.kind = kind;
    // Shared kinds are decoded by the players' decoder from the start of the datagram, header
    // included.
    if (SharedKind(kind)) {
        NetMessage shared;
        const NetDecodeResult result = NetDecode(data, size, shared);
        if (result != NET_DECODE_OK) return result;
        out = NetWatchFromShared(shared);
        return NET_DECODE_OK;
    }
    // Reading starts after the header.
    Reader r{data, size, HEADER_BYTES, false};
    return DecodeOwn(r, kind, out);
}

int NetEncodeWatchInputs(int bout, std::int32_t firstFrame, const std::uint32_t* words, int count, std::uint8_t* out,
                         int* written) {
    *written = 0;
    // Returns 0 with *written 0 for a bout that does not fit a byte, a first frame out of range,
    // or no frames.
    if (bout < 0 || bout > 255 || !FrameInRange(firstFrame) || count < 1) return 0;
    if (count > NET_WATCH_MAX_INPUTS) count = NET_WATCH_MAX_INPUTS;
    if (firstFrame + count > NET_MAX_FRAME) return 0;
    // Runs are written first, after room left for the header, since the header's count is known
    // only when the runs are done.
    int at = NET_WATCH_INPUTS_HEADER;
    int done = 0;
    std::uint32_t previous[2] = {0, 0};
    while (done < count) {
        const std::uint32_t* word = words + 2 * done;
        int frames = 1;
        // A run extends while the next frame's pair equals this one, up to 256 frames.
        while (done + frames < count && frames < RUN_MAX_FRAMES && words[2 * (done + frames)] == word[0] &&
               words[2 * (done + frames) + 1] == word[1])
            ++frames;
        // Previous (0x10, 0x10) and word (0x11, 0x10) give deltas (0x01, 0). The widths are 1 and
        // 0, the sizes byte is 0x01, and the run costs 3 bytes.
        const std::uint32_t delta[2] = {word[0] ^ previous[0], word[1] ^ previous[1]};
        const int bytes[2] = {WordBytes(delta[0]), WordBytes(delta[1])};
        // Stops before a run that would overflow the datagram. done then counts only the frames
        // packed, which may be fewer than count.
        if (at + 2 + bytes[0] + bytes[1] > NET_MAX_DATAGRAM) break;
        NetPutBytes(out, at, static_cast<std::uint64_t>(frames - 1), 1);
        NetPutBytes(out, at, static_cast<std::uint64_t>(bytes[0] | (bytes[1] << 4)), 1);
        NetPutBytes(out, at, delta[0], bytes[0]);
        NetPutBytes(out, at, delta[1], bytes[1]);
        done += frames;
        previous[0] = word[0];
        previous[1] = word[1];
    }
    // If not even one run fit, nothing is written.
    if (done == 0) return 0;
    int head = 0;
    PutHeader(out, head, NET_WATCH_INPUTS);
    NetPutBytes(out, head, static_cast<std::uint64_t>(bout), 1);
    NetPutBytes(out, head, static_cast<std::uint32_t>(firstFrame), 4);
    NetPutBytes(out, head, static_cast<std::uint64_t>(done), 1);
    *written = done;
    return at;
}

int NetEncodeWatchMessage(const NetWatchMessage& m, std::uint8_t* out) {
    NetMessage shared;
    // Kinds the players' protocol shares are written by its own encoder.
    if (ToShared(m, shared)) return NetEncodeMessage(shared, out);
    int at = 0;
    switch (m.kind) {
        case NET_WATCH_HELLO:
            if (!VersionTextValid(m.hello.version)) return 0;
            PutHeader(out, at, m.kind);
            for (char c : m.hello.version) NetPutBytes(out, at, static_cast<std::uint8_t>(c), 1);
            NetPutBytes(out, at, m.hello.fingerprint, 8);
            return at;
        case NET_WATCH_WELCOME:
            if (!WelcomeValid(m.welcome)) return 0;
            PutHeader(out, at, m.kind);
            NetPutBytes(out, at, m.welcome.accepted, 1);
            NetPutBytes(out, at, m.welcome.reason, 1);
            return at;
        case NET_WATCH_INPUTS: {
            // Copies the message's frames into a flat array of pairs, which is what the encoder
            // reads.
            std::uint32_t words[NET_WATCH_MAX_INPUTS * 2];
            std::memcpy(words, m.inputs.words, sizeof words);
            int written = 0;
            const int size = NetEncodeWatchInputs(m.inputs.bout, m.inputs.firstFrame, words, m.inputs.count, out, &written);
            // A message must fit whole. The feed's own calls accept a partial batch and send the
            // rest later, but here any shortfall encodes as nothing.
            return written == m.inputs.count ? size : 0;
        }
        case NET_WATCH_ACK:
            if (!AckValid(m.ack)) return 0;
            PutHeader(out, at, m.kind);
            NetPutBytes(out, at, m.ack.bout, 1);
            NetPutBytes(out, at, static_cast<std::uint32_t>(m.ack.held), 4);
            NetPutBytes(out, at, static_cast<std::uint32_t>(m.ack.played), 4);
            return at;
        default: return 0;
    }
}

NetWatchMessage NetMakeWatchHello(const char* version, std::uint64_t fingerprint) {
    NetWatchMessage m;
    m.kind = NET_WATCH_HELLO;
    std::memset(m.hello.version, 0, sizeof m.hello.version);
    // Copies at most NET_VERSION_TEXT bytes, zero-padded; a null version leaves all zeros.
    for (int i = 0; i < NET_VERSION_TEXT && version != nullptr && version[i] != 0; ++i) m.hello.version[i] = version[i];
    m.hello.fingerprint = fingerprint;
    return m;
}

NetWatchMessage NetMakeWatchWelcome(int reason) {
    NetWatchMessage m;
    m.kind = NET_WATCH_WELCOME;
    // accepted is derived from the reason, so the two agree as WelcomeValid requires.
    m.welcome.accepted = reason == NET_WATCH_REFUSED_NONE ? 1 : 0;
    m.welcome.reason = static_cast<std::uint8_t>(reason);
    return m;
}

NetWatchMessage NetMakeWatchAck(int bout, std::int32_t held, std::int32_t played) {
    NetWatchMessage m;
    m.kind = NET_WATCH_ACK;
    // The bout is kept to its low byte, as acks carry it and the host compares it.
    m.ack = {static_cast<std::uint8_t>(bout & 0xFF), held, played};
    return m;
}

NetWatchMessage NetWatchFromShared(const NetMessage& message) {
    NetWatchMessage m;
    m.kind = message.kind;
    switch (message.kind) {
        case NET_MSG_BOUT_START: m.boutStart = message.boutStart; break;
        case NET_MSG_BOUT_END: m.boutEnd = message.boutEnd; break;
        case NET_MSG_HASH: m.hash = message.hash; break;
        case NET_MSG_REMATCH: m.rematch = message.rematch; break;
        case NET_MSG_QUIT: break;
        // Kinds outside the shared set become kind 0.
        default: m.kind = 0; break;
    }
    return m;
}
