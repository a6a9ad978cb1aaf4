// The spectators' wire format: what the host and a spectator exchange, with
// its encoder and its strict decoder. A spectator connects to the host's
// ENet socket with NET_CONNECT_SPECTATOR as the connect's data word, so the
// host tells it from a player before a byte of it is read; its messages
// never reach the players' session.
//
// Protocol. The same header as packets.h ('G' 'V', NET_PROTOCOL_VERSION, the
// kind), numbers little-endian, frames i32 counted from 0 at a bout's first
// frame. Channel 1 (reliable, in order) carries everything the host sends;
// the spectator's ACK goes unreliably on channel 0, its HELLO and QUIT on
// channel 1 (a leaving spectator repeats its QUIT on channel 0, as a player
// does). Four kinds of their own:
//
//   WATCH_HELLO    spectator: 32 bytes of game version (printable ASCII, zero
//                  padded), u64 bout layout fingerprint. 44 bytes.
//   WATCH_WELCOME  host: u8 accepted (0/1), u8 refusal (NetWatchRefusal;
//                  0 exactly when accepted). 6 bytes.
//   WATCH_INPUTS   host: u8 bout, i32 first frame, u8 count (1..255), then
//                  runs of frames with the same buttons: u8 frames - 1, u8
//                  sizes (low nibble: bytes of side 0's word, high nibble:
//                  side 1's, each 0..4), then each word XOR the previous
//                  run's (the first run's XOR 0) in that many bytes. The
//                  runs add up to the count exactly and end at the last
//                  byte. 12 to 128 bytes.
//   WATCH_ACK      spectator: u8 bout, i32 frames of the bout it holds
//                  (0..), i32 frames it has played (0..held). 13 bytes.
//
// and four of the players' (packets.h), with their layouts and checks:
// BOUT_START (the bout begins; a spectator that joins later gets it first),
// BOUT_END, HASH (the bout's hash after every 60th frame) and QUIT (the
// players left, or the spectator leaves). REMATCH tells the spectator that a
// player asked for another bout.
//
// Limits: nothing longer than NET_MAX_DATAGRAM; every field in range;
// nothing is sized from a packet (inputs decode into a fixed array of
// NET_WATCH_MAX_INPUTS pairs).
#pragma once

#include <cstdint>

#include "net/packets.h"

constexpr std::uint32_t NET_CONNECT_PLAYER = 0;            // the connect's data word of a player
constexpr std::uint32_t NET_CONNECT_SPECTATOR = 0x48435457; // "WTCH": a spectator
constexpr int NET_WATCH_MAX_INPUTS = 255;   // frames one WATCH_INPUTS holds at most
constexpr int NET_WATCH_INPUTS_HEADER = 10; // a WATCH_INPUTS without runs

enum NetWatchKind {
    NET_WATCH_HELLO = 12,
    NET_WATCH_WELCOME = 13,
    NET_WATCH_INPUTS = 14,
    NET_WATCH_ACK = 15,
    NET_WATCH_KIND_END
};

enum NetWatchRefusal {
    NET_WATCH_REFUSED_NONE = 0,
    NET_WATCH_REFUSED_VERSION = 1,  // another game version
    NET_WATCH_REFUSED_LAYOUT = 2,   // same version text, another bout layout
    NET_WATCH_REFUSED_END
};

struct NetWatchHello {
    char version[NET_VERSION_TEXT];
    std::uint64_t fingerprint;
};

struct NetWatchWelcome {
    std::uint8_t accepted;
    std::uint8_t reason;  // NetWatchRefusal
};

struct NetWatchInputs {
    std::uint8_t bout;
    std::int32_t firstFrame;
    std::int32_t count;
    std::uint32_t words[NET_WATCH_MAX_INPUTS][2];  // by frame, by side
};

struct NetWatchAck {
    std::uint8_t bout;
    std::int32_t held;
    std::int32_t played;
};

// One decoded spectator message: `kind` says which member holds it; the
// players' kinds are in `shared`.
struct NetWatchMessage {
    int kind = 0;
    union {
        NetWatchHello hello;
        NetWatchWelcome welcome;
        NetWatchInputs inputs;
        NetWatchAck ack;
        NetBoutStart boutStart;
        NetBoutEnd boutEnd;
        NetHashReport hash;
        NetRematch rematch;
    };
    NetWatchMessage() : inputs{} {}
};

// Decodes one datagram of the spectators' protocol (the kinds above and the
// players' BOUT_START, BOUT_END, HASH, REMATCH and QUIT). On anything but
// NET_DECODE_OK `out` is unspecified.
NetDecodeResult NetDecodeWatch(const std::uint8_t* data, int size, NetWatchMessage& out);

// Encoders write into `out` (NET_MAX_DATAGRAM bytes) and return the size; a
// value out of range encodes as 0 bytes.
//
// WATCH_INPUTS: frames first .. first + count - 1 of `words` (two words a
// frame, by side, `words[2 * i + side]`); as many as fit go in, and
// `*written` says how many.
int NetEncodeWatchInputs(int bout, std::int32_t firstFrame, const std::uint32_t* words, int count, std::uint8_t* out,
                         int* written);
int NetEncodeWatchMessage(const NetWatchMessage& message, std::uint8_t* out);

NetWatchMessage NetMakeWatchHello(const char* version, std::uint64_t fingerprint);
NetWatchMessage NetMakeWatchWelcome(int reason);
NetWatchMessage NetMakeWatchAck(int bout, std::int32_t held, std::int32_t played);
// A message of the players' protocol, as the spectators' protocol carries it.
NetWatchMessage NetWatchFromShared(const NetMessage& message);
