// Fuzz target: the replay reader on any bytes, as a file or the network
// would hand them over. Each input is read twice: as it is, and with its
// checksum made right, so that the mutations also reach what lies behind
// the checksum (the header, the packed body, the start state).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "app/replay.h"

namespace {

void Read(const std::vector<unsigned char>& bytes) {
    static auto* replay = new Replay();  // the bout record is too large for the stack
    std::string why;
    if (DecodeReplay(bytes, replay, &why)) {
        // What was read holds together as the player uses it.
        if (replay->frames.size() != static_cast<std::size_t>(replay->header.frames)) std::abort();
        if (replay->hashes.size() != static_cast<std::size_t>(ReplayHashCount(replay->header.frames))) std::abort();
        return;
    }
    // A refusal is one line.
    if (why.empty() || why.find('\n') != std::string::npos || why.size() > 300) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > MaxReplayFileSize()) return 0;  // the file reader refuses such a file unread
    std::vector<unsigned char> bytes(data, data + size);
    Read(bytes);
    if (bytes.size() >= 4) {
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size() - 4));
        for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<unsigned char>(crc >> (8 * i));
        Read(bytes);
    }
    return 0;
}
