// The online versus wire format: every message the two ends exchange, with
// its encoder and its strict decoder.
//
// Protocol. Two ENet channels: channel 0 carries one unsequenced INPUT packet
// per frame each way; channel 1 carries everything else, reliable and in
// order. Every message starts with the bytes 'G' 'V', the protocol version
// (NET_PROTOCOL_VERSION) and its kind; numbers are little-endian, frames are
// i32 counted from 0 at a bout's first frame, and every layout is fixed but
// the INPUT packet's runs:
//
//   INPUT       u16 sequence, u8 bout, u8 loss the sender sees on this link
//               (percent, 255 unknown), i32 sender's frame, i32 last frame of
//               the receiver's inputs the sender holds (-1 none), i16 sender's
//               frame advantage (1/256 frame), u32 sender's clock (µs), u32
//               echo of the receiver's last clock, u16 time the echo was held
//               (100 µs units, 0xFFFF none), i32 first input frame, u8 count
//               (0..64), then runs: a byte (bits 0-5 frames - 1, bits 6-7
//               delta bytes - 1) and the word XOR the previous run's word (the
//               first run's XOR 0) in 1 to 4 bytes. 33 to 128 bytes.
//   HELLO       u8 side (0 host, 1 guest), u8 input delay (0..6, 255 auto),
//               32 bytes of game version (printable ASCII, zero padded), u64
//               bout layout fingerprint, u64 seed, u32 sender's clock. 58 bytes.
//   ANSWER      u8 accepted (0/1), u8 refusal reason, u32 echo of the HELLO's
//               clock, u16 echo hold. 12 bytes.
//   SELECTION   u8 side, u16 pointer x (0..639), u16 y (0..479), u8 fighter
//               (0..13, 255 none), u8 decided (0/1), u8 computer (0/1: the
//               computer plays that side). 12 bytes.
//   STAGE       u8 stage kind (0..6), u8 background (0..5), u8 decided. 7 bytes.
//   BOUT_START  u8 bout, u64 seed, u8 stage kind, u8 background, u8 fighter
//               of each player (host, guest), u8 computer (0/1) of each
//               player. 19 bytes. The players change sides at each rematch:
//               NetHostBoutSide says which side the host plays.
//   REMATCH     u8 choice (0 no, 1 a rematch, 2 back to the selection). 5 bytes.        QUIT  nothing more. 4 bytes.
//   BOUT_END    u8 bout, i32 frame, u8 winner (0, 1, 2 a draw). 10 bytes.
//   HASH        u8 bout, i32 frame (a multiple of 30), u64 hash. 17 bytes.
//   DESYNC      u8 bout, i32 frame, u64 sender's hash, u64 receiver's hash as
//               the sender got it. 25 bytes.
//
// Limits: a datagram over NET_MAX_DATAGRAM bytes is dropped unread; fixed
// layouts must have their exact size; every field is checked against its
// range; an INPUT packet's runs must add up to its count exactly and end at
// its last byte. Nothing is sized from a packet: inputs decode into a fixed
// array of NET_MAX_PACKET_INPUTS. At 60 packets a second an INPUT packet is
// kept to NET_INPUT_PACKET_BUDGET bytes (128 with UDP/IP and ENet's headers,
// 7.5 KiB/s); the inputs that do not fit wait for the next packets.
#pragma once

#include <cstdint>

constexpr int NET_PROTOCOL_VERSION = 1;
constexpr int NET_MAX_DATAGRAM = 128;         // longest message of any kind
constexpr int NET_INPUT_PACKET_BUDGET = 88;   // an INPUT packet's bytes at most, as encoded
constexpr int NET_INPUT_HEADER_BYTES = 33;    // an INPUT packet without runs
constexpr int NET_MAX_PACKET_INPUTS = 64;     // input frames one INPUT packet holds at most
constexpr int NET_VERSION_TEXT = 32;          // bytes of the game version in a HELLO
constexpr int NET_MAX_FRAME = 1 << 28;        // frames of one bout at most (over 1000 hours)
constexpr int NET_HASH_INTERVAL = 30;         // frames between the hashes the ends compare
constexpr int NET_AUTO_INPUT_DELAY = 255;     // HELLO's input delay: chosen from the ping
constexpr int NET_MAX_INPUT_DELAY = 6;
constexpr int NET_NO_FIGHTER = 255;           // SELECTION: the pointer has chosen nothing yet
constexpr int NET_FIGHTER_COUNT = 14;
constexpr int NET_STAGE_KINDS = 7;
constexpr int NET_BACKGROUND_KINDS = 6;
constexpr int NET_POINTER_WIDTH = 640;        // the selection pointer stays on the 640 x 480 screen
constexpr int NET_POINTER_HEIGHT = 480;
constexpr int NET_LOSS_UNKNOWN = 255;
constexpr int NET_NO_ECHO = 0xFFFF;

enum NetMessageKind {
    NET_MSG_INPUT = 1,
    NET_MSG_HELLO = 2,
    NET_MSG_ANSWER = 3,
    NET_MSG_SELECTION = 4,
    NET_MSG_STAGE = 5,
    NET_MSG_BOUT_START = 6,
    NET_MSG_REMATCH = 7,
    NET_MSG_QUIT = 8,
    NET_MSG_BOUT_END = 9,
    NET_MSG_HASH = 10,
    NET_MSG_DESYNC = 11,
    NET_MSG_KIND_END
};

// Why a HELLO was refused.
enum NetRefusal {
    NET_REFUSED_NONE = 0,
    NET_REFUSED_VERSION = 1,   // another game version
    NET_REFUSED_LAYOUT = 2,    // same version text, another bout layout
    NET_REFUSED_PROTOCOL = 3,  // another protocol version
    NET_REFUSED_SIDE = 4,      // both ends claim the same side
    NET_REFUSED_BUSY = 5,      // the host already has a player
    NET_REFUSED_END
};

enum NetDecodeResult {
    NET_DECODE_OK = 0,
    NET_DECODE_TRUNCATED,     // shorter than its kind
    NET_DECODE_OVERSIZED,     // longer than NET_MAX_DATAGRAM
    NET_DECODE_BAD_MAGIC,
    NET_DECODE_BAD_VERSION,   // another protocol version
    NET_DECODE_BAD_KIND,
    NET_DECODE_BAD_LENGTH,    // longer than its kind, or bytes after the runs
    NET_DECODE_BAD_FIELD,     // a value out of its range
    NET_DECODE_BAD_RUNS,      // runs that overflow the count or fall short of it
};

struct NetInputPacket {
    std::uint16_t sequence;
    std::uint8_t bout;
    std::uint8_t lossPercent;
    std::int32_t senderFrame;
    std::int32_t ackFrame;
    std::int16_t advantage;  // 1/256 frame
    std::uint32_t timestamp;
    std::uint32_t echo;
    std::uint16_t echoHold;  // 100 µs units
    std::int32_t firstFrame;
    std::int32_t count;
    std::uint32_t inputs[NET_MAX_PACKET_INPUTS];
};

struct NetHello {
    std::uint8_t side;
    std::uint8_t inputDelay;
    char version[NET_VERSION_TEXT];  // zero padded; full 32 bytes carry no terminator
    std::uint64_t fingerprint;
    std::uint64_t seed;
    std::uint32_t timestamp;
};

struct NetAnswer {
    std::uint8_t accepted;
    std::uint8_t reason;  // NetRefusal
    std::uint32_t echo;
    std::uint16_t echoHold;
};

struct NetSelection {
    std::uint8_t side;
    std::uint16_t x, y;
    std::uint8_t fighter;
    std::uint8_t decided;
    std::uint8_t computer;
};

struct NetStageChoice {
    std::uint8_t stageKind;
    std::uint8_t backgroundKind;
    std::uint8_t decided;
};

struct NetBoutStart {
    std::uint8_t bout;
    std::uint64_t seed;
    std::uint8_t stageKind;
    std::uint8_t backgroundKind;
    std::uint8_t fighters[2];   // the host's, the guest's
    std::uint8_t computers[2];
};

// The side of the bout (0 left, 1 right) the host plays in bout `wireBout`:
// the left in the first bout, and the players change sides at each rematch,
// so neither keeps the edge the frame's order gives one side.
inline int NetHostBoutSide(int wireBout) { return (wireBout & 1) != 0 ? 0 : 1; }

enum NetRematchChoice {
    NET_REMATCH_NO = 0,
    NET_REMATCH_YES = 1,        // once both want it, the host starts the next bout
    NET_REMATCH_SELECTION = 2,  // both players go back to pick their fighters again
};

struct NetRematch {
    std::uint8_t choice;  // NetRematchChoice
};

struct NetBoutEnd {
    std::uint8_t bout;
    std::int32_t frame;
    std::uint8_t winner;
};

struct NetHashReport {
    std::uint8_t bout;
    std::int32_t frame;
    std::uint64_t hash;
};

struct NetDesyncNotice {
    std::uint8_t bout;
    std::int32_t frame;
    std::uint64_t senderHash;
    std::uint64_t receiverHash;
};

// One decoded message: `kind` says which member holds it.
struct NetMessage {
    int kind = 0;  // NetMessageKind
    union {
        NetInputPacket input;
        NetHello hello;
        NetAnswer answer;
        NetSelection selection;
        NetStageChoice stage;
        NetBoutStart boutStart;
        NetRematch rematch;
        NetBoutEnd boutEnd;
        NetHashReport hash;
        NetDesyncNotice desync;
    };
    NetMessage() : input{} {}
};

// Decodes one datagram. On anything but NET_DECODE_OK `out` is unspecified.
NetDecodeResult NetDecode(const std::uint8_t* data, int size, NetMessage& out);
// The protocol version a datagram claims, or -1 when it is not ours at all:
// lets the handshake name the other end's protocol when it differs.
int NetPeekProtocolVersion(const std::uint8_t* data, int size);
const char* NetDecodeResultName(NetDecodeResult result);

// Encoders write into `out` (at least NET_MAX_DATAGRAM bytes) and return the
// size. A message holding a value out of its range encodes as 0 bytes.
//
// INPUT: `budget` caps the packet's size; the inputs that do not fit are left
// out from the newest end, and `*inputsWritten` says how many went in.
int NetEncodeInput(const NetInputPacket& packet, int budget, std::uint8_t* out, int* inputsWritten);
int NetEncodeMessage(const NetMessage& message, std::uint8_t* out);

// Helpers to build messages without touching the union by hand.
NetMessage NetMakeSelection(int side, int x, int y, int fighter, bool decided, bool computer = false);
NetMessage NetMakeStageChoice(int stageKind, int backgroundKind, bool decided);
NetMessage NetMakeBoutStart(int bout, std::uint64_t seed, int stageKind, int backgroundKind, int fighter0, int fighter1,
                            bool computer0 = false, bool computer1 = false);
NetMessage NetMakeRematch(int choice);
NetMessage NetMakeQuit();
NetMessage NetMakeBoutEnd(int bout, int frame, int winner);
NetMessage NetMakeHash(int bout, int frame, std::uint64_t hash);
NetMessage NetMakeDesync(int bout, int frame, std::uint64_t senderHash, std::uint64_t receiverHash);
