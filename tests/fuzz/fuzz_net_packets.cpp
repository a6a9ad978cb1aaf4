// libFuzzer entry point for the network packet decoders, the players' and
// the spectators'. Any bytes decode without reading past them; whatever
// decodes encodes again, and the encoding is stable: a fixed layout gives
// back the very bytes it came from, and an INPUT or WATCH_INPUTS packet's
// runs come back in their shortest form, which decodes to the same inputs.
//
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -Isrc
//           tests/fuzz/fuzz_net_packets.cpp src/net/packets.cpp src/net/watch_packets.cpp -o /tmp/fuzz_net_packets
//   /tmp/fuzz_net_packets -max_total_time=20 <scratch dir> tests/fuzz/corpus/net_packets
// (libFuzzer adds what it finds to the first folder: a scratch one keeps the seeds as they are.)
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "net/packets.h"
#include "net/watch_packets.h"

namespace {

bool SameInputs(const NetInputPacket& a, const NetInputPacket& b) {
    return a.firstFrame == b.firstFrame && a.count == b.count &&
           std::memcmp(a.inputs, b.inputs, sizeof(std::uint32_t) * static_cast<std::size_t>(a.count)) == 0;
}

bool SameWatchInputs(const NetWatchInputs& a, const NetWatchInputs& b) {
    return a.bout == b.bout && a.firstFrame == b.firstFrame && a.count == b.count &&
           std::memcmp(a.words, b.words, sizeof a.words[0] * static_cast<std::size_t>(a.count)) == 0;
}

void CheckWatch(const std::uint8_t* data, int length) {
    NetWatchMessage message;
    if (NetDecodeWatch(data, length, message) != NET_DECODE_OK) return;
    std::uint8_t encoded[NET_MAX_DATAGRAM];
    const int encodedSize = NetEncodeWatchMessage(message, encoded);
    if (encodedSize <= 0 || encodedSize > length) std::abort();
    const bool runs = message.kind == NET_WATCH_INPUTS;
    if (!runs && std::memcmp(encoded, data, static_cast<std::size_t>(length)) != 0) std::abort();
    NetWatchMessage again;
    if (NetDecodeWatch(encoded, encodedSize, again) != NET_DECODE_OK || again.kind != message.kind) std::abort();
    if (runs && !SameWatchInputs(message.inputs, again.inputs)) std::abort();
    std::uint8_t twice[NET_MAX_DATAGRAM];
    if (NetEncodeWatchMessage(again, twice) != encodedSize ||
        std::memcmp(twice, encoded, static_cast<std::size_t>(encodedSize)) != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int length = size > 4096 ? 4096 : static_cast<int>(size);
    CheckWatch(data, length);
    NetMessage message;
    if (NetDecode(data, length, message) != NET_DECODE_OK) return 0;

    std::uint8_t encoded[NET_MAX_DATAGRAM];
    const int encodedSize = NetEncodeMessage(message, encoded);
    if (encodedSize <= 0 || encodedSize > length) std::abort();
    if (message.kind != NET_MSG_INPUT && std::memcmp(encoded, data, static_cast<std::size_t>(length)) != 0) std::abort();

    NetMessage again;
    if (NetDecode(encoded, encodedSize, again) != NET_DECODE_OK || again.kind != message.kind) std::abort();
    if (message.kind == NET_MSG_INPUT && !SameInputs(message.input, again.input)) std::abort();
    std::uint8_t twice[NET_MAX_DATAGRAM];
    if (NetEncodeMessage(again, twice) != encodedSize || std::memcmp(twice, encoded, static_cast<std::size_t>(encodedSize)) != 0)
        std::abort();
    return 0;
}
