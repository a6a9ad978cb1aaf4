// The wire codec: every message survives encoding, the input packet's runs
// stay within its budget, and a table of malformed datagrams is refused for
// the right reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "net/packets.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Encodes into a buffer of the largest datagram, then cuts it to the size returned; a size of 0
// leaves an empty vector, which the out-of-range test takes as refused.
Bytes Encode(const NetMessage& m) {
    Bytes out(NET_MAX_DATAGRAM);
    out.resize(static_cast<std::size_t>(NetEncodeMessage(m, out.data())));
    return out;
}

NetDecodeResult Decode(const Bytes& bytes, NetMessage& out) {
    return NetDecode(bytes.data(), static_cast<int>(bytes.size()), out);
}

// The header fields take edge values (sequence 65535, bout 255, ackFrame -1, a negative advantage,
// a timestamp near the top of 32 bits) so a round trip also checks their extremes.
NetMessage Input(std::int32_t first, std::initializer_list<std::uint32_t> words) {
    NetMessage m;
    m.kind = NET_MSG_INPUT;
    NetInputPacket& p = m.input;
    p.sequence = 65535;
    p.bout = 255;
    p.lossPercent = 20;
    p.senderFrame = 1234;
    p.ackFrame = -1;
    p.advantage = -300;
    p.timestamp = 0xFFFFFFF0u;
    p.echo = 7;
    p.echoHold = NET_NO_ECHO;
    p.firstFrame = first;
    p.count = 0;
    for (std::uint32_t w : words) p.inputs[p.count++] = w;
    return m;
}

// The version is copied without its terminator, up to the field's size, so a 32-letter text fills
// the field completely.
NetMessage Hello(const char* version) {
    NetMessage m;
    m.kind = NET_MSG_HELLO;
    m.hello.side = 1;
    m.hello.inputDelay = NET_AUTO_INPUT_DELAY;
    std::memcpy(m.hello.version, version, std::min(std::strlen(version), sizeof m.hello.version));
    m.hello.fingerprint = 0x0123456789ABCDEFull;
    m.hello.seed = ~0ull;
    m.hello.timestamp = 99;
    return m;
}

// The braces fill the answer's fields in order: accepted as 0 or 1, the reason, then two more
// values.
NetMessage Answer(bool accepted, int reason) {
    NetMessage m;
    m.kind = NET_MSG_ANSWER;
    m.answer = {static_cast<std::uint8_t>(accepted), static_cast<std::uint8_t>(reason), 0xABCDEF01u, 1234};
    return m;
}

// Each message is encoded, decoded and encoded again; equal bytes show decoding lost or altered no
// field without checking each field by hand.
TEST(Packets, EveryKindDecodesToWhatWasEncoded) {
    const NetMessage messages[] = {
        Input(0, {}),
        Input(NET_MAX_FRAME - 64, {0, 0, 0, 0x3FFF, 0x3FFF, 1, 0x100, 0x10000, 0x1000000, 0xFFFFFFFFu, 0}),
        Hello("0.1.0"),
        Hello("a version text of all 32 letters"),
        Answer(true, NET_REFUSED_NONE),
        Answer(false, NET_REFUSED_BUSY),
        NetMakeSelection(1, NET_POINTER_WIDTH - 1, NET_POINTER_HEIGHT - 1, NET_NO_FIGHTER, false),
        NetMakeSelection(0, 0, 0, NET_FIGHTER_COUNT - 1, true),
        NetMakeStageChoice(NET_STAGE_KINDS - 1, NET_BACKGROUND_KINDS - 1, true),
        NetMakeBoutStart(255, 0xFEEDFACECAFEBEEFull, 0, 5, 13, 0),
        NetMakeRematch(NET_REMATCH_YES),
        NetMakeRematch(NET_REMATCH_SELECTION),
        NetMakeQuit(),
        NetMakeBoutEnd(7, NET_MAX_FRAME - 1, 2),
        NetMakeHash(3, 30 * 1000, 0x8000000000000001ull),
        NetMakeDesync(3, 0, 1, ~1ull),
    };
    for (const NetMessage& m : messages) {
        SCOPED_TRACE(m.kind);
        const Bytes bytes = Encode(m);
        ASSERT_FALSE(bytes.empty());
        NetMessage decoded;
        ASSERT_EQ(Decode(bytes, decoded), NET_DECODE_OK);
        ASSERT_EQ(decoded.kind, m.kind);
        EXPECT_EQ(Encode(decoded), bytes);
    }
    NetMessage decoded;
    // Spot checks of the input words, the -1 acknowledgement and the negative advantage after
    // decoding.
    ASSERT_EQ(Decode(Encode(messages[1]), decoded), NET_DECODE_OK);
    EXPECT_EQ(decoded.input.count, 11);
    EXPECT_EQ(0, std::memcmp(decoded.input.inputs, messages[1].input.inputs, 11 * sizeof(std::uint32_t)));
    EXPECT_EQ(decoded.input.ackFrame, -1);
    EXPECT_EQ(decoded.input.advantage, -300);
    ASSERT_EQ(Decode(Encode(messages[3]), decoded), NET_DECODE_OK);
    // strnlen is needed because a 32-letter version fills the field with no terminator.
    EXPECT_EQ(std::string(decoded.hello.version, strnlen(decoded.hello.version, NET_VERSION_TEXT)),
              "a version text of all 32 letters");
}

// Each message is one step past a limit: fighter equal to NET_FIGHTER_COUNT, a hash of frame 31,
// acceptance with a refusal reason, and one input more than a packet may hold.
TEST(Packets, AMessageOutOfRangeIsNotEncoded) {
    EXPECT_TRUE(Encode(NetMakeSelection(0, 0, 0, NET_FIGHTER_COUNT, false)).empty());
    EXPECT_TRUE(Encode(NetMakeHash(0, 31, 1)).empty());
    EXPECT_TRUE(Encode(Answer(true, NET_REFUSED_VERSION)).empty());
    NetMessage tooMany = Input(0, {});
    tooMany.input.count = NET_MAX_PACKET_INPUTS + 1;
    EXPECT_TRUE(Encode(tooMany).empty());
}

// Held buttons cost a run each; a new word each frame costs a run per frame.
// Whatever the mix, the packet keeps to its budget and carries the oldest
// inputs: the ones the other end is waiting for.
TEST(Packets, InputsBeyondTheBudgetWaitForTheNextPacket) {
    struct Case {
        const char* name;
        int change;  // a new word every `change` frames
        int budget;
        int expectAll;
    };
    const Case cases[] = {
        {"held for 64 frames and more", 1000, NET_INPUT_PACKET_BUDGET, 1},
        {"changed every 4 frames", 4, NET_INPUT_PACKET_BUDGET, 1},
        {"a new word every frame", 1, NET_INPUT_PACKET_BUDGET, 0},
        {"a budget with room for the header only", 4, NET_INPUT_HEADER_BYTES, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetMessage m = Input(500, {});
        for (int i = 0; i < NET_MAX_PACKET_INPUTS; ++i)
            m.input.inputs[m.input.count++] = 0x1000u + static_cast<std::uint32_t>(i / c.change) * 0x0101u;
        std::uint8_t out[NET_MAX_DATAGRAM];
        int written = -1;
        // NetEncodeInput reports in `written` how many inputs fit; the decoded count must equal it
        // and the words must be the first ones, the oldest.
        const int size = NetEncodeInput(m.input, c.budget, out, &written);
        EXPECT_LE(size, c.budget);
        EXPECT_EQ(written == NET_MAX_PACKET_INPUTS, c.expectAll == 1) << written;
        NetMessage decoded;
        ASSERT_EQ(NetDecode(out, size, decoded), NET_DECODE_OK);
        ASSERT_EQ(decoded.input.count, written);
        EXPECT_EQ(decoded.input.firstFrame, 500);
        for (int i = 0; i < written; ++i) ASSERT_EQ(decoded.input.inputs[i], m.input.inputs[i]) << i;
    }
}

struct Malformed {
    const char* name;
    Bytes bytes;
    NetDecodeResult expected;
};

// Takes the bytes by value, so each case patches its own copy and the shared encodings stay
// unchanged.
Bytes Patched(Bytes bytes, std::size_t at, std::initializer_list<std::uint8_t> values) {
    for (std::uint8_t v : values) bytes[at++] = v;
    return bytes;
}

// Cuts the bytes short, or pads them with zeros when the size is larger.
Bytes Resized(Bytes bytes, std::size_t size) {
    bytes.resize(size, 0);
    return bytes;
}

Bytes Appended(Bytes bytes, std::initializer_list<std::uint8_t> values) {
    bytes.insert(bytes.end(), values);
    return bytes;
}

// Each case changes one thing in a valid encoding and names the result the decoder must give; run
// and count cases check that the runs' lengths add up exactly to the count.
TEST(Packets, MalformedDatagramsAreRefusedForTheirReason) {
    const Bytes input = Encode(Input(10, {5, 5, 6}));      // runs: (2 x 5), (1 x 6)
    const Bytes noInputs = Encode(Input(10, {}));
    const Bytes hello = Encode(Hello("0.1.0"));
    // INPUT fields: 4 sequence, 6 bout, 7 loss, 8 sender frame, 12 ack, 28 first frame, 32 count, 33 runs.
    const Malformed cases[] = {
        {"empty", {}, NET_DECODE_TRUNCATED},
        {"shorter than a header", {'G', 'V', 1}, NET_DECODE_TRUNCATED},
        {"longer than any message", Resized(input, NET_MAX_DATAGRAM + 1), NET_DECODE_OVERSIZED},
        {"wrong magic", Patched(input, 0, {'g'}), NET_DECODE_BAD_MAGIC},
        {"another protocol version", Patched(input, 2, {NET_PROTOCOL_VERSION + 1}), NET_DECODE_BAD_VERSION},
        {"kind 0", Patched(input, 3, {0}), NET_DECODE_BAD_KIND},
        {"kind past the last", Patched(hello, 3, {NET_MSG_KIND_END}), NET_DECODE_BAD_KIND},
        {"input header cut short", Resized(noInputs, NET_INPUT_HEADER_BYTES - 1), NET_DECODE_TRUNCATED},
        {"input count over 64", Patched(noInputs, 32, {NET_MAX_PACKET_INPUTS + 1}), NET_DECODE_BAD_FIELD},
        {"count says 64, no runs follow", Patched(noInputs, 32, {64}), NET_DECODE_BAD_RUNS},
        {"runs overflow the count", Patched(input, 32, {2}), NET_DECODE_BAD_RUNS},
        {"runs fall short of the count", Patched(input, 32, {4}), NET_DECODE_BAD_RUNS},
        {"a run of 64 in a packet of 3", Patched(input, 33, {0x3F}), NET_DECODE_BAD_RUNS},
        {"a run's word cut short", Resized(Patched(input, 35, {0xC0}), input.size()), NET_DECODE_TRUNCATED},
        {"bytes after the last run", Appended(input, {0x00}), NET_DECODE_BAD_RUNS},
        {"negative first frame", Patched(input, 28, {0xFF, 0xFF, 0xFF, 0xFF}), NET_DECODE_BAD_FIELD},
        {"first frame far past any bout", Patched(input, 28, {0, 0, 0, 0x10}), NET_DECODE_BAD_FIELD},
        {"sender frame far past any bout", Patched(input, 8, {0, 0, 0, 0x7F}), NET_DECODE_BAD_FIELD},
        {"acknowledgement below -1", Patched(input, 12, {0xFE, 0xFF, 0xFF, 0xFF}), NET_DECODE_BAD_FIELD},
        {"loss over 100 %", Patched(input, 7, {101}), NET_DECODE_BAD_FIELD},
        {"hello cut short", Resized(hello, hello.size() - 1), NET_DECODE_TRUNCATED},
        {"hello with a byte too many", Appended(hello, {0}), NET_DECODE_BAD_LENGTH},
        {"hello side 2", Patched(hello, 4, {2}), NET_DECODE_BAD_FIELD},
        {"hello delay 7", Patched(hello, 5, {7}), NET_DECODE_BAD_FIELD},
        {"version with a control character", Patched(hello, 7, {'\n'}), NET_DECODE_BAD_FIELD},
        {"version text after its end", Patched(hello, 30, {'x'}), NET_DECODE_BAD_FIELD},
        {"accepted with a reason", Patched(Encode(Answer(true, 0)), 5, {NET_REFUSED_VERSION}), NET_DECODE_BAD_FIELD},
        {"refused without a reason", Patched(Encode(Answer(false, 1)), 5, {0}), NET_DECODE_BAD_FIELD},
        {"fighter 14", Patched(Encode(NetMakeSelection(0, 1, 1, 0, false)), 9, {14}), NET_DECODE_BAD_FIELD},
        {"pointer off the screen", Patched(Encode(NetMakeSelection(0, 1, 1, 0, false)), 5, {0x80, 0x02}),
         NET_DECODE_BAD_FIELD},
        {"stage kind 7", Patched(Encode(NetMakeStageChoice(0, 0, false)), 4, {7}), NET_DECODE_BAD_FIELD},
        {"bout start fighter 14", Patched(Encode(NetMakeBoutStart(1, 1, 0, 0, 0, 0)), 15, {14}),
         NET_DECODE_BAD_FIELD},
        {"rematch 3", Patched(Encode(NetMakeRematch(NET_REMATCH_NO)), 4, {3}), NET_DECODE_BAD_FIELD},
        {"winner 3", Patched(Encode(NetMakeBoutEnd(1, 60, 0)), 9, {3}), NET_DECODE_BAD_FIELD},
        {"hash of a frame between checks", Patched(Encode(NetMakeHash(1, 30, 5)), 5, {31}), NET_DECODE_BAD_FIELD},
        {"quit with a byte too many", Appended(Encode(NetMakeQuit()), {0}), NET_DECODE_BAD_LENGTH},
    };
    // On failure the case's name and the decoder's actual result are printed, decoding a second
    // time just to name it.
    for (const Malformed& c : cases) {
        NetMessage out;
        EXPECT_EQ(Decode(c.bytes, out), c.expected)
            << c.name << ": " << NetDecodeResultName(Decode(c.bytes, out));
    }
}

// Byte 2 is still read when it holds another build's protocol version, so that build can be named;
// without the magic, or with fewer than four bytes, the result is -1.
TEST(Packets, TheProtocolVersionOfAnotherBuildCanBeRead) {
    const Bytes other = Patched(Encode(Hello("0.2.0")), 2, {7});
    EXPECT_EQ(NetPeekProtocolVersion(other.data(), static_cast<int>(other.size())), 7);
    const Bytes stranger = {'X', 'Y', 1, 2};
    EXPECT_EQ(NetPeekProtocolVersion(stranger.data(), 4), -1);
    EXPECT_EQ(NetPeekProtocolVersion(stranger.data(), 3), -1);
}

}  // namespace
