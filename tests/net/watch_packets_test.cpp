// The spectators' codec: every kind survives encoding, a long bout's inputs
// pack into few datagrams, and a table of malformed datagrams is refused for
// the right reason.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/watch_packets.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Encodes into a buffer of the largest datagram size, then shrinks it to the byte count the
// encoder returns. Equal encodings then compare equal as vectors.
Bytes Encode(const NetWatchMessage& m) {
    Bytes out(NET_MAX_DATAGRAM);
    out.resize(static_cast<std::size_t>(NetEncodeWatchMessage(m, out.data())));
    return out;
}

NetDecodeResult Decode(const Bytes& bytes, NetWatchMessage& out) {
    return NetDecodeWatch(bytes.data(), static_cast<int>(bytes.size()), out);
}

// `words` holds two words per frame (side 0, then side 1), so the frame count passed is half its
// size. Only the bytes of the first datagram are kept; the frames it covered are not reported.
Bytes InputsOf(int bout, std::int32_t first, const std::vector<std::uint32_t>& words) {
    Bytes out(NET_MAX_DATAGRAM);
    int written = 0;
    out.resize(static_cast<std::size_t>(
        NetEncodeWatchInputs(bout, first, words.data(), static_cast<int>(words.size() / 2), out.data(), &written)));
    return out;
}

TEST(WatchPackets, EveryKindDecodesToWhatWasEncoded) {
    const NetWatchMessage messages[] = {
        NetMakeWatchHello("0.3.1-test", 0xFEDCBA9876543210ull),
        NetMakeWatchWelcome(NET_WATCH_REFUSED_NONE),
        NetMakeWatchWelcome(NET_WATCH_REFUSED_LAYOUT),
        NetMakeWatchAck(255, 432000, 431000),
        NetWatchFromShared(NetMakeBoutStart(7, 0x1122334455667788ull, 6, 5, 13, 0, true, false)),
        NetWatchFromShared(NetMakeBoutEnd(7, 3845, 2)),
        NetWatchFromShared(NetMakeHash(7, 3840, 0xABCDEF0123456789ull)),
        NetWatchFromShared(NetMakeRematch(NET_REMATCH_YES)),
        NetWatchFromShared(NetMakeQuit()),
    };
    for (const NetWatchMessage& m : messages) {
        SCOPED_TRACE("kind " + std::to_string(m.kind));
        const Bytes bytes = Encode(m);
        ASSERT_GT(bytes.size(), 0u);
        NetWatchMessage back;
        ASSERT_EQ(Decode(bytes, back), NET_DECODE_OK);
        // Re-encoding what was decoded and comparing bytes checks the round trip for every kind
        // without naming each kind's fields.
        EXPECT_EQ(Encode(back), bytes);
    }
    // Inputs: runs of both sides' words, changes of every width.
    std::vector<std::uint32_t> words;
    // Read by column, one frame per column: pairs repeat for runs of two or three frames, and the
    // values need zero to four bytes (0x12, 0x1234, 0x123456, 0xFFFFFFFF).
    const std::uint32_t side0[] = {0, 0, 0, 0x12, 0x12, 0x1234, 0xFFFFFFFF, 0xFFFFFFFF, 0, 7};
    const std::uint32_t side1[] = {0, 0, 5, 5, 0x123456, 0x123456, 0x123456, 0, 0, 7};
    for (int i = 0; i < 10; ++i) {
        words.push_back(side0[i]);
        words.push_back(side1[i]);
    }
    const Bytes bytes = InputsOf(3, 1000, words);
    NetWatchMessage back;
    ASSERT_EQ(Decode(bytes, back), NET_DECODE_OK);
    ASSERT_EQ(back.kind, NET_WATCH_INPUTS);
    EXPECT_EQ(back.inputs.bout, 3);
    EXPECT_EQ(back.inputs.firstFrame, 1000);
    ASSERT_EQ(back.inputs.count, 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(back.inputs.words[i][0], side0[i]) << i;
        EXPECT_EQ(back.inputs.words[i][1], side1[i]) << i;
    }
}

// Held buttons cost nothing: 255 frames of the same words are one run, and
// a minute of computer play (no buttons) is 15 datagrams of 12 bytes.
TEST(WatchPackets, HeldButtonsPackIntoOneRun) {
    // Both sides press nothing for 3600 frames, which is a minute at 60 frames a second.
    const std::vector<std::uint32_t> still(2 * 3600, 0);
    int frames = 0, datagrams = 0, bytes = 0;
    while (frames < 3600) {
        std::uint8_t out[NET_MAX_DATAGRAM];
        int written = 0;
        // Each call packs as many frames from `frames` on as one datagram takes and reports them
        // in `written`; the loop advances by that count. Fifteen datagrams for 3600 frames means
        // each carried at least 240.
        bytes += NetEncodeWatchInputs(1, frames, &still[2 * static_cast<std::size_t>(frames)], 3600 - frames, out, &written);
        ASSERT_GT(written, 0);
        frames += written;
        ++datagrams;
    }
    EXPECT_EQ(datagrams, 15);
    EXPECT_EQ(bytes, 15 * 12);
}

TEST(WatchPackets, MalformedDatagramsAreRefusedForTheirReason) {
    const Bytes ack = Encode(NetMakeWatchAck(1, 10, 5));
    const Bytes hello = Encode(NetMakeWatchHello("0.3.1", 1));
    const Bytes welcome = Encode(NetMakeWatchWelcome(NET_WATCH_REFUSED_NONE));
    const Bytes inputs = InputsOf(1, 0, {1, 2, 1, 2, 3, 4});  // two runs: 2 frames, 1 frame
    struct Row {
        const char* what;
        Bytes bytes;
        NetDecodeResult expected;
    };
    std::vector<Row> rows;
    // Returns a copy with one byte replaced, so each row starts from the untouched encoding.
    auto with = [](Bytes b, std::size_t at, std::uint8_t value) {
        b[at] = value;
        return b;
    };
    rows.push_back({"ACK a byte short", Bytes(ack.begin(), ack.end() - 1), NET_DECODE_TRUNCATED});
    rows.push_back({"ACK a byte long", [&] { Bytes b = ack; b.push_back(0); return b; }(), NET_DECODE_BAD_LENGTH});
    // These rows read the ACK's held count as the little-endian word in bytes 5 to 8 (0x80 in byte
    // 8 makes it negative) and its played count as starting at byte 9. An 11 there is past the 10
    // held.
    rows.push_back({"ACK played past held", with(ack, 9, 11), NET_DECODE_BAD_FIELD});
    rows.push_back({"ACK held negative", with(ack, 8, 0x80), NET_DECODE_BAD_FIELD});
    rows.push_back({"HELLO version not printable", with(hello, 4, 0x07), NET_DECODE_BAD_FIELD});
    // Byte 4 is the version text's first character, and byte 30 lies past the end of "0.3.1", so
    // any character there is text after its end.
    rows.push_back({"HELLO text after its end", with(hello, 30, 'x'), NET_DECODE_BAD_FIELD});
    rows.push_back({"WELCOME accepted with a reason", with(welcome, 5, 1), NET_DECODE_BAD_FIELD});
    // Byte 4 marks acceptance and byte 5 holds the reason. An accepted WELCOME with any reason is
    // refused, and so is a refusal whose reason is past the known ones.
    rows.push_back({"WELCOME unknown reason", with(with(welcome, 4, 0), 5, 9), NET_DECODE_BAD_FIELD});
    // Byte 9 holds the frame count (3 here); 0 is a bad field, while 2 or 4 disagree with the
    // runs' total of 3. Byte 11 at 0x15 asks for a 5-byte word, and 0x80 in byte 8 makes the first
    // frame negative.
    rows.push_back({"INPUTS count 0", with(inputs, 9, 0), NET_DECODE_BAD_FIELD});
    rows.push_back({"INPUTS count over its runs", with(inputs, 9, 4), NET_DECODE_BAD_RUNS});
    rows.push_back({"INPUTS count under its runs", with(inputs, 9, 2), NET_DECODE_BAD_RUNS});
    rows.push_back({"INPUTS a word of 5 bytes", with(inputs, 11, 0x15), NET_DECODE_BAD_FIELD});
    rows.push_back({"INPUTS cut in a run", Bytes(inputs.begin(), inputs.end() - 1), NET_DECODE_TRUNCATED});
    rows.push_back({"INPUTS first frame negative", with(inputs, 8, 0x80), NET_DECODE_BAD_FIELD});
    // Byte 3 is the kind. A players' kind, or a value at NET_WATCH_KIND_END or beyond, is not a
    // spectator message.
    rows.push_back({"a players' INPUT", with(ack, 3, NET_MSG_INPUT), NET_DECODE_BAD_KIND});
    rows.push_back({"a players' HELLO", with(ack, 3, NET_MSG_HELLO), NET_DECODE_BAD_KIND});
    rows.push_back({"unknown kind", with(ack, 3, NET_WATCH_KIND_END), NET_DECODE_BAD_KIND});
    rows.push_back({"wrong magic", with(ack, 1, 'W'), NET_DECODE_BAD_MAGIC});
    rows.push_back({"another protocol", with(ack, 2, NET_PROTOCOL_VERSION + 1), NET_DECODE_BAD_VERSION});
    rows.push_back({"oversized", Bytes(NET_MAX_DATAGRAM + 1, 0), NET_DECODE_OVERSIZED});
    rows.push_back({"three bytes", Bytes(3, 'G'), NET_DECODE_TRUNCATED});
    for (const Row& row : rows) {
        NetWatchMessage m;
        EXPECT_EQ(Decode(row.bytes, m), row.expected) << row.what;
    }
    // And the players' decoder refuses every spectator kind.
    for (const Bytes& b : {ack, hello, welcome, inputs}) {
        NetMessage m;
        EXPECT_EQ(NetDecode(b.data(), static_cast<int>(b.size()), m), NET_DECODE_BAD_KIND);
    }
}

}  // namespace
