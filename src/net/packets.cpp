/*
 * Encodes and decodes the game protocol's datagrams, each opening with a 4-byte header of two
 * magic bytes, the protocol version and the kind. INPUT packets carry fixed fields and then button
 * words coded as runs of XOR deltas, so their length varies. Every other kind has one exact size
 * and is range-checked by FixedValid both after decoding and before encoding, so a message failing
 * the decoder's checks is not encoded. The NetMake helpers only fill a NetMessage of the right
 * kind for NetEncodeMessage.
 */
#include "net/packets.h"

#include <cstring>

#include "net/wire.h"

namespace {

constexpr std::uint8_t MAGIC0 = 'G';
constexpr std::uint8_t MAGIC1 = 'V';
constexpr int HEADER_BYTES = 4;
constexpr int RUN_MAX_FRAMES = 64;

// Exact sizes of the fixed layouts, by kind; 0 for INPUT, whose size varies.
constexpr int FIXED_SIZE[NET_MSG_KIND_END] = {0, 0, 58, 12, 12, 7, 19, 5, 4, 10, 17, 25};

// ---- Reading (wire.h): a short read marks the reader failed ----

using Reader = NetWireReader;

std::uint32_t ReadBytes(Reader& r, int count) { return NetReadBytes(r, count); }
std::uint8_t U8(Reader& r) { return static_cast<std::uint8_t>(NetReadBytes(r, 1)); }
std::uint16_t U16(Reader& r) { return static_cast<std::uint16_t>(NetReadBytes(r, 2)); }
std::uint32_t U32(Reader& r) { return NetReadBytes(r, 4); }
std::int32_t I32(Reader& r) { return static_cast<std::int32_t>(NetReadBytes(r, 4)); }
std::uint64_t U64(Reader& r) { return NetReadU64(r); }

// ---- Writing: callers size the buffer (NET_MAX_DATAGRAM) ----

struct Writer {
    std::uint8_t* out;
    int at;
};

void PutBytes(Writer& w, std::uint64_t value, int count) { NetPutBytes(w.out, w.at, value, count); }

void PutHeader(Writer& w, int kind) {
    PutBytes(w, MAGIC0, 1);
    PutBytes(w, MAGIC1, 1);
    PutBytes(w, NET_PROTOCOL_VERSION, 1);
    PutBytes(w, static_cast<std::uint64_t>(kind), 1);
}

bool FrameInRange(std::int32_t frame) { return frame >= 0 && frame < NET_MAX_FRAME; }
bool Flag(int value) { return value == 0 || value == 1; }

// ---- INPUT ----

int DeltaBytes(std::uint32_t delta) {
    // Width of a run's XOR delta: 0x1234 takes 2 bytes, and a delta of 0 still takes 1.
    if (delta <= 0xFF) return 1;
    if (delta <= 0xFFFF) return 2;
    if (delta <= 0xFFFFFF) return 3;
    return 4;
}

bool InputHeaderValid(const NetInputPacket& p) {
    // ackFrame may be -1, one below the first frame; firstFrame + count may not pass
    // NET_MAX_FRAME, so every frame carried is in range.
    return (p.lossPercent <= 100 || p.lossPercent == NET_LOSS_UNKNOWN) && FrameInRange(p.senderFrame) &&
           p.ackFrame >= -1 && p.ackFrame < NET_MAX_FRAME && FrameInRange(p.firstFrame) && p.count >= 0 &&
           p.count <= NET_MAX_PACKET_INPUTS && p.firstFrame + p.count <= NET_MAX_FRAME;
}

NetDecodeResult DecodeRuns(Reader& r, NetInputPacket& p) {
    int filled = 0;
    std::uint32_t word = 0;
    // Each run is a head byte, its low 6 bits frames - 1 and top 2 bits delta bytes - 1, then the
    // delta XORed into the previous run's word, starting from 0. Example: words 5, 5, 5, 7 are
    // 0x02 0x05 then 0x00 0x02.
    while (r.at < r.size) {
        const std::uint8_t head = U8(r);
        const int frames = (head & 0x3F) + 1;
        const int bytes = (head >> 6) + 1;
        // Checked before the delta is read so filled never passes count; bytes left over after the
        // last run fail here too, since a run holds at least one frame.
        if (frames > p.count - filled) return NET_DECODE_BAD_RUNS;
        const std::uint32_t delta = ReadBytes(r, bytes);
        if (r.failed) return NET_DECODE_TRUNCATED;
        word ^= delta;
        for (int i = 0; i < frames; ++i) p.inputs[filled++] = word;
    }
    // Runs stopping short of count are refused; count 0 with no runs is valid.
    return filled == p.count ? NET_DECODE_OK : NET_DECODE_BAD_RUNS;
}

NetDecodeResult DecodeInput(Reader& r, NetInputPacket& p) {
    // Measured up front so the fixed fields can be read without checking the reader; after the
    // 4-byte header they take 29 bytes.
    if (r.size < NET_INPUT_HEADER_BYTES) return NET_DECODE_TRUNCATED;
    p.sequence = U16(r);
    p.bout = U8(r);
    p.lossPercent = U8(r);
    p.senderFrame = I32(r);
    p.ackFrame = I32(r);
    // The cast restores the sign: 0xFFFE reads as -2.
    p.advantage = static_cast<std::int16_t>(U16(r));
    p.timestamp = U32(r);
    p.echo = U32(r);
    p.echoHold = U16(r);
    p.firstFrame = I32(r);
    p.count = U8(r);
    if (!InputHeaderValid(p)) return NET_DECODE_BAD_FIELD;
    return DecodeRuns(r, p);
}

// ---- HELLO: the version text is printable ASCII, then zeros only ----

bool VersionTextValid(const char* text) { return NetWireTextValid(text, NET_VERSION_TEXT); }

bool DelayValid(int delay) { return delay <= NET_MAX_INPUT_DELAY || delay == NET_AUTO_INPUT_DELAY; }

void ReadHello(Reader& r, NetHello& h) {
    h.side = U8(r);
    h.inputDelay = U8(r);
    for (char& c : h.version) c = static_cast<char>(U8(r));
    h.fingerprint = U64(r);
    h.seed = U64(r);
    h.timestamp = U32(r);
}

// ---- The other fixed layouts ----

bool SelectionValid(const NetSelection& s) {
    // These fields are unsigned, so only upper bounds are needed; the fighter may also be
    // NET_NO_FIGHTER.
    return s.side <= 1 && s.x < NET_POINTER_WIDTH && s.y < NET_POINTER_HEIGHT &&
           (s.fighter < NET_FIGHTER_COUNT || s.fighter == NET_NO_FIGHTER) && Flag(s.decided) && Flag(s.computer);
}

bool StageValid(int stageKind, int backgroundKind) {
    return stageKind < NET_STAGE_KINDS && backgroundKind < NET_BACKGROUND_KINDS;
}

bool HashFrameValid(std::int32_t frame) { return FrameInRange(frame) && frame % NET_HASH_INTERVAL == 0; }

// Checks the ranges of a message whose fields are all read (or about to be written).
bool FixedValid(const NetMessage& m) {
    switch (m.kind) {
        case NET_MSG_HELLO: return m.hello.side <= 1 && DelayValid(m.hello.inputDelay) && VersionTextValid(m.hello.version);
        case NET_MSG_ANSWER:
            // Accepted exactly when the reason is NET_REFUSED_NONE: accepted 1 with another
            // reason, or 0 with none, is refused.
            return Flag(m.answer.accepted) && m.answer.reason < NET_REFUSED_END &&
                   (m.answer.accepted == 1) == (m.answer.reason == NET_REFUSED_NONE);
        case NET_MSG_SELECTION: return SelectionValid(m.selection);
        case NET_MSG_STAGE: return StageValid(m.stage.stageKind, m.stage.backgroundKind) && Flag(m.stage.decided);
        case NET_MSG_BOUT_START:
            return StageValid(m.boutStart.stageKind, m.boutStart.backgroundKind) &&
                   m.boutStart.fighters[0] < NET_FIGHTER_COUNT && m.boutStart.fighters[1] < NET_FIGHTER_COUNT &&
                   Flag(m.boutStart.computers[0]) && Flag(m.boutStart.computers[1]);
        case NET_MSG_REMATCH: return m.rematch.choice <= NET_REMATCH_SELECTION;
        case NET_MSG_QUIT: return true;
        case NET_MSG_BOUT_END: return FrameInRange(m.boutEnd.frame) && m.boutEnd.winner <= 2;
        // Hash reports only name frames on the NET_HASH_INTERVAL grid.
        case NET_MSG_HASH: return HashFrameValid(m.hash.frame);
        case NET_MSG_DESYNC: return HashFrameValid(m.desync.frame);
        default: return false;
    }
}

// Reads in wire order; NetDecode has already matched the size to the layout before calling it.
void ReadFixed(Reader& r, NetMessage& m) {
    switch (m.kind) {
        case NET_MSG_HELLO: ReadHello(r, m.hello); break;
        case NET_MSG_ANSWER:
            m.answer.accepted = U8(r);
            m.answer.reason = U8(r);
            m.answer.echo = U32(r);
            m.answer.echoHold = U16(r);
            break;
        case NET_MSG_SELECTION:
            m.selection.side = U8(r);
            m.selection.x = U16(r);
            m.selection.y = U16(r);
            m.selection.fighter = U8(r);
            m.selection.decided = U8(r);
            m.selection.computer = U8(r);
            break;
        case NET_MSG_STAGE:
            m.stage.stageKind = U8(r);
            m.stage.backgroundKind = U8(r);
            m.stage.decided = U8(r);
            break;
        case NET_MSG_BOUT_START:
            m.boutStart.bout = U8(r);
            m.boutStart.seed = U64(r);
            m.boutStart.stageKind = U8(r);
            m.boutStart.backgroundKind = U8(r);
            m.boutStart.fighters[0] = U8(r);
            m.boutStart.fighters[1] = U8(r);
            m.boutStart.computers[0] = U8(r);
            m.boutStart.computers[1] = U8(r);
            break;
        case NET_MSG_REMATCH: m.rematch.choice = U8(r); break;
        case NET_MSG_BOUT_END:
            m.boutEnd.bout = U8(r);
            m.boutEnd.frame = I32(r);
            m.boutEnd.winner = U8(r);
            break;
        case NET_MSG_HASH:
            m.hash.bout = U8(r);
            m.hash.frame = I32(r);
            m.hash.hash = U64(r);
            break;
        case NET_MSG_DESYNC:
            m.desync.bout = U8(r);
            m.desync.frame = I32(r);
            m.desync.senderHash = U64(r);
            m.desync.receiverHash = U64(r);
            break;
        default: break;
    }
}

// Must mirror ReadFixed field by field and width by width; a change to one needs the same in the
// other and in FIXED_SIZE.
void WriteFixed(Writer& w, const NetMessage& m) {
    switch (m.kind) {
        case NET_MSG_HELLO:
            PutBytes(w, m.hello.side, 1);
            PutBytes(w, m.hello.inputDelay, 1);
            for (char c : m.hello.version) PutBytes(w, static_cast<std::uint8_t>(c), 1);
            PutBytes(w, m.hello.fingerprint, 8);
            PutBytes(w, m.hello.seed, 8);
            PutBytes(w, m.hello.timestamp, 4);
            break;
        case NET_MSG_ANSWER:
            PutBytes(w, m.answer.accepted, 1);
            PutBytes(w, m.answer.reason, 1);
            PutBytes(w, m.answer.echo, 4);
            PutBytes(w, m.answer.echoHold, 2);
            break;
        case NET_MSG_SELECTION:
            PutBytes(w, m.selection.side, 1);
            PutBytes(w, m.selection.x, 2);
            PutBytes(w, m.selection.y, 2);
            PutBytes(w, m.selection.fighter, 1);
            PutBytes(w, m.selection.decided, 1);
            PutBytes(w, m.selection.computer, 1);
            break;
        case NET_MSG_STAGE:
            PutBytes(w, m.stage.stageKind, 1);
            PutBytes(w, m.stage.backgroundKind, 1);
            PutBytes(w, m.stage.decided, 1);
            break;
        case NET_MSG_BOUT_START:
            PutBytes(w, m.boutStart.bout, 1);
            PutBytes(w, m.boutStart.seed, 8);
            PutBytes(w, m.boutStart.stageKind, 1);
            PutBytes(w, m.boutStart.backgroundKind, 1);
            PutBytes(w, m.boutStart.fighters[0], 1);
            PutBytes(w, m.boutStart.fighters[1], 1);
            PutBytes(w, m.boutStart.computers[0], 1);
            PutBytes(w, m.boutStart.computers[1], 1);
            break;
        case NET_MSG_REMATCH: PutBytes(w, m.rematch.choice, 1); break;
        case NET_MSG_BOUT_END:
            PutBytes(w, m.boutEnd.bout, 1);
            PutBytes(w, static_cast<std::uint32_t>(m.boutEnd.frame), 4);
            PutBytes(w, m.boutEnd.winner, 1);
            break;
        case NET_MSG_HASH:
            PutBytes(w, m.hash.bout, 1);
            PutBytes(w, static_cast<std::uint32_t>(m.hash.frame), 4);
            PutBytes(w, m.hash.hash, 8);
            break;
        case NET_MSG_DESYNC:
            PutBytes(w, m.desync.bout, 1);
            PutBytes(w, static_cast<std::uint32_t>(m.desync.frame), 4);
            PutBytes(w, m.desync.senderHash, 8);
            PutBytes(w, m.desync.receiverHash, 8);
            break;
        default: break;
    }
}

NetMessage MessageOfKind(int kind) {
    NetMessage m;
    m.kind = kind;
    return m;
}

}  // namespace

int NetPeekProtocolVersion(const std::uint8_t* data, int size) {
    // Gives the version byte even when it is not NET_PROTOCOL_VERSION, and -1 without the magic,
    // so another version can be told from noise.
    if (data == nullptr || size < HEADER_BYTES || data[0] != MAGIC0 || data[1] != MAGIC1) return -1;
    return data[2];
}

NetDecodeResult NetDecode(const std::uint8_t* data, int size, NetMessage& out) {
    // Checks run in order, each with its own result: size, magic, version and kind, then the
    // length the kind needs.
    if (data == nullptr || size < HEADER_BYTES) return NET_DECODE_TRUNCATED;
    if (size > NET_MAX_DATAGRAM) return NET_DECODE_OVERSIZED;
    if (data[0] != MAGIC0 || data[1] != MAGIC1) return NET_DECODE_BAD_MAGIC;
    if (data[2] != NET_PROTOCOL_VERSION) return NET_DECODE_BAD_VERSION;
    const int kind = data[3];
    if (kind < NET_MSG_INPUT || kind >= NET_MSG_KIND_END) return NET_DECODE_BAD_KIND;
    out.kind = kind;
    Reader r{data, size, HEADER_BYTES, false};
    if (kind == NET_MSG_INPUT) return DecodeInput(r, out.input);
    // Fixed kinds must match their size exactly: shorter is TRUNCATED, longer BAD_LENGTH.
    if (size < FIXED_SIZE[kind]) return NET_DECODE_TRUNCATED;
    if (size > FIXED_SIZE[kind]) return NET_DECODE_BAD_LENGTH;
    // Fields are read before the range check because FixedValid inspects the decoded message.
    ReadFixed(r, out);
    return FixedValid(out) ? NET_DECODE_OK : NET_DECODE_BAD_FIELD;
}

const char* NetDecodeResultName(NetDecodeResult result) {
    switch (result) {
        case NET_DECODE_OK: return "ok";
        case NET_DECODE_TRUNCATED: return "truncated";
        case NET_DECODE_OVERSIZED: return "oversized";
        case NET_DECODE_BAD_MAGIC: return "wrong magic";
        case NET_DECODE_BAD_VERSION: return "another protocol version";
        case NET_DECODE_BAD_KIND: return "unknown kind";
        case NET_DECODE_BAD_LENGTH: return "wrong length";
        case NET_DECODE_BAD_FIELD: return "value out of range";
        case NET_DECODE_BAD_RUNS: return "runs do not match the count";
    }
    // Reached only for a value outside the enum.
    return "?";
}

int NetEncodeInput(const NetInputPacket& packet, int budget, std::uint8_t* out, int* inputsWritten) {
    *inputsWritten = 0;
    // An invalid header, or a budget without room for one, writes nothing and returns 0.
    if (!InputHeaderValid(packet) || budget < NET_INPUT_HEADER_BYTES) return 0;
    if (budget > NET_MAX_DATAGRAM) budget = NET_MAX_DATAGRAM;
    // Runs first, behind the header's room; the count is known once they are.
    Writer w{out, NET_INPUT_HEADER_BYTES};
    int written = 0;
    std::uint32_t previous = 0;
    while (written < packet.count) {
        const std::uint32_t word = packet.inputs[written];
        int frames = 1;
        // A run ends at a different word or at 64 frames, the most the head byte's 6 bits hold.
        while (written + frames < packet.count && frames < RUN_MAX_FRAMES && packet.inputs[written + frames] == word)
            ++frames;
        const std::uint32_t delta = word ^ previous;
        const int bytes = DeltaBytes(delta);
        // A run that would pass the budget ends the packet, and the remaining words wait for a
        // later one. Example: header plus 3 bytes fits one run with a 1-byte delta, not two.
        if (w.at + 1 + bytes > budget) break;
        PutBytes(w, static_cast<std::uint64_t>((frames - 1) | ((bytes - 1) << 6)), 1);
        PutBytes(w, delta, bytes);
        written += frames;
        // The next delta is taken against this run's word, as DecodeRuns XORs it.
        previous = word;
    }
    const int size = w.at;
    Writer h{out, 0};
    PutHeader(h, NET_MSG_INPUT);
    PutBytes(h, packet.sequence, 2);
    PutBytes(h, packet.bout, 1);
    PutBytes(h, packet.lossPercent, 1);
    PutBytes(h, static_cast<std::uint32_t>(packet.senderFrame), 4);
    PutBytes(h, static_cast<std::uint32_t>(packet.ackFrame), 4);
    PutBytes(h, static_cast<std::uint16_t>(packet.advantage), 2);
    PutBytes(h, packet.timestamp, 4);
    PutBytes(h, packet.echo, 4);
    PutBytes(h, packet.echoHold, 2);
    PutBytes(h, static_cast<std::uint32_t>(packet.firstFrame), 4);
    // The count is the words actually written, which may be fewer than packet.count.
    PutBytes(h, static_cast<std::uint64_t>(written), 1);
    *inputsWritten = written;
    // The size includes the header, since the runs began at NET_INPUT_HEADER_BYTES.
    return size;
}

int NetEncodeMessage(const NetMessage& message, std::uint8_t* out) {
    if (message.kind == NET_MSG_INPUT) {
        int written = 0;
        const int size = NetEncodeInput(message.input, NET_MAX_DATAGRAM, out, &written);
        // A message must fit one datagram: an INPUT that would be cut short is not encoded at all.
        return written == message.input.count ? size : 0;
    }
    // INPUT was handled above; this refuses anything outside the kinds and any message that fails
    // FixedValid.
    if (message.kind <= NET_MSG_INPUT || message.kind >= NET_MSG_KIND_END || !FixedValid(message)) return 0;
    Writer w{out, 0};
    PutHeader(w, message.kind);
    WriteFixed(w, message);
    return w.at;
}

NetMessage NetMakeSelection(int side, int x, int y, int fighter, bool decided, bool computer) {
    NetMessage m = MessageOfKind(NET_MSG_SELECTION);
    // The casts narrow arguments to the wire widths; NetEncodeMessage's FixedValid then checks the
    // narrowed values.
    m.selection = {static_cast<std::uint8_t>(side), static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                   static_cast<std::uint8_t>(fighter), static_cast<std::uint8_t>(decided ? 1 : 0),
                   static_cast<std::uint8_t>(computer ? 1 : 0)};
    return m;
}

NetMessage NetMakeStageChoice(int stageKind, int backgroundKind, bool decided) {
    NetMessage m = MessageOfKind(NET_MSG_STAGE);
    m.stage = {static_cast<std::uint8_t>(stageKind), static_cast<std::uint8_t>(backgroundKind),
               static_cast<std::uint8_t>(decided ? 1 : 0)};
    return m;
}

NetMessage NetMakeBoutStart(int bout, std::uint64_t seed, int stageKind, int backgroundKind, int fighter0, int fighter1,
                            bool computer0, bool computer1) {
    NetMessage m = MessageOfKind(NET_MSG_BOUT_START);
    m.boutStart = {static_cast<std::uint8_t>(bout), seed, static_cast<std::uint8_t>(stageKind),
                   static_cast<std::uint8_t>(backgroundKind),
                   {static_cast<std::uint8_t>(fighter0), static_cast<std::uint8_t>(fighter1)},
                   {static_cast<std::uint8_t>(computer0 ? 1 : 0), static_cast<std::uint8_t>(computer1 ? 1 : 0)}};
    return m;
}

NetMessage NetMakeRematch(int choice) {
    NetMessage m = MessageOfKind(NET_MSG_REMATCH);
    m.rematch.choice = static_cast<std::uint8_t>(choice);
    return m;
}

// QUIT has no fields: the header alone, 4 bytes.
NetMessage NetMakeQuit() { return MessageOfKind(NET_MSG_QUIT); }

NetMessage NetMakeBoutEnd(int bout, int frame, int winner) {
    NetMessage m = MessageOfKind(NET_MSG_BOUT_END);
    m.boutEnd = {static_cast<std::uint8_t>(bout), frame, static_cast<std::uint8_t>(winner)};
    return m;
}

NetMessage NetMakeHash(int bout, int frame, std::uint64_t hash) {
    NetMessage m = MessageOfKind(NET_MSG_HASH);
    m.hash = {static_cast<std::uint8_t>(bout), frame, hash};
    return m;
}

NetMessage NetMakeDesync(int bout, int frame, std::uint64_t senderHash, std::uint64_t receiverHash) {
    NetMessage m = MessageOfKind(NET_MSG_DESYNC);
    m.desync = {static_cast<std::uint8_t>(bout), frame, senderHash, receiverHash};
    return m;
}
