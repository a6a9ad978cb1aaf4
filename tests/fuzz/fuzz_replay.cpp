// Fuzz target: the replay reader on any bytes, as a file or the network
// would hand them over. Each input is read twice: as it is, and with its
// checksum made right, so that the mutations also reach what lies behind
// the checksum (the header, the packed body); then once more taken as a
// replay's fields, written as the game writes them, so that the start state
// and frames are read whatever they hold. A replay that is accepted is
// played for a few seconds.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "app/replay.h"
#include "app/replay_player.h"
#include "small_replay.h"

namespace {

constexpr int PLAYED_FRAMES = 240;  // frames of an accepted replay played: past its countdown, into the fight

void Read(const std::vector<unsigned char>& bytes) {
    static auto* replay = new Replay();  // the bout record is too large for the stack
    std::string why;
    if (DecodeReplay(bytes, replay, &why)) {
        // What was read holds together as the player uses it, and plays
        // (whether or not it parts from its hashes) without a fault.
        if (replay->frames.size() != static_cast<std::size_t>(replay->header.frames)) std::abort();
        if (replay->hashes.size() != static_cast<std::size_t>(ReplayHashCount(replay->header.frames))) std::abort();
        StartReplay(*replay);
        for (int i = 0; i < replay->header.frames && i < PLAYED_FRAMES; ++i) StepReplay(*replay, i);
        return;
    }
    // A refusal is one line.
    if (why.empty() || why.find('\n') != std::string::npos || why.size() > 300) std::abort();
}

// The header of a replay the game recorded: what this build writes in the
// fields a replay cannot be made up without (the layout's fingerprint).
const ReplayHeader& RecordedHeader() {
    static const ReplayHeader header = [] {
        auto replay = std::make_unique<Replay>();
        std::string why;
        if (!DecodeReplay(RecordSmallReplay(5), replay.get(), &why)) std::abort();
        return replay->header;
    }();
    return header;
}

// The input taken as the fields of a replay rather than its file: the
// header's numbers, then the start state's bytes, then frames; written as
// the game writes a replay, so that the reading of every part behind the
// packing is reached. What is read back is what was written.
void WriteAndRead(const std::uint8_t* data, std::size_t size) {
    static auto* written = new Replay();
    static auto* read = new Replay();
    Replay& r = *written;
    r = Replay();
    std::size_t at = 0;
    auto take = [&](void* into, std::size_t count) {
        const std::size_t n = std::min(count, size - at);
        std::memcpy(into, data + at, n);
        at += n;
    };
    ReplayHeader& h = r.header;
    h.gameVersion = GameVersion();
    h.stateSize = static_cast<int>(sizeof(Bout));
    for (int* v : {&h.p1Char, &h.p2Char, &h.stageKind, &h.backgroundKind, &h.p1Control, &h.p2Control, &h.arcadeMode,
                   &h.arcadeStage, &h.arcadeDifficulty, &h.training, &h.ending, &h.p1Won, &h.p2Won})
        take(v, 1);  // small values: a byte each
    std::uint16_t frames = 0;
    take(&frames, sizeof frames);
    take(&r.start, sizeof(Bout));
    // Mostly values a game could have written (and a few past them), the
    // start state saying what the header says, as a recording's does.
    for (int* v : {&h.p1Char, &h.p2Char}) *v %= CHAR_BOSS + 2;
    for (int* v : {&h.stageKind, &h.backgroundKind, &h.p1Control, &h.p2Control, &h.arcadeStage}) *v %= 8;
    for (int* v : {&h.arcadeMode, &h.training, &h.ending, &h.p1Won, &h.p2Won, &h.arcadeDifficulty}) *v %= 4;
    r.start.p1.charId = h.p1Char;
    r.start.p2.charId = h.p2Char;
    r.start.stageKind = h.stageKind;
    r.start.backgroundKind = h.backgroundKind;
    r.start.p1.selectedControlType = h.p1Control;
    r.start.p2.selectedControlType = h.p2Control;
    h.seed = r.start.randState;
    h.frames = frames % 600;
    r.frames.resize(static_cast<std::size_t>(h.frames));
    for (ReplayFrame& frame : r.frames) take(&frame, sizeof frame);
    r.hashes.assign(static_cast<std::size_t>(ReplayHashCount(h.frames)), 0);
    h.stateFingerprint = RecordedHeader().stateFingerprint;
    const std::vector<unsigned char> blank = EncodeReplay(r);
    std::string why;
    if (blank.empty()) return;
    if (!DecodeReplay(blank, read, &why)) {
        if (why.empty() || why.find('\n') != std::string::npos) std::abort();
        return;
    }
    if (EncodeReplay(*read) != blank) std::abort();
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
    WriteAndRead(data, size);
    return 0;
}
