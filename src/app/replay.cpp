// The recorder and the replay file's bytes.
//
// File layout, little-endian:
//   magic "GALVREP" 0x1A, u32 format version,
//   the header: u16-long strings and 32/64-bit numbers in ReplayHeader order,
//   u32 raw body size, u32 packed body size, the body packed by zlib:
//     the start bout's bytes, four u32 per frame, one u64 per hash,
//   u32 CRC-32 of every byte before it (the last field of every format).
#include "app/replay.h"

#include <zlib.h>

#include <cstddef>
#include <cstring>

#include "bout/bout_start_checks.h"
#include "kit/kit.h"
#include "screens/battle_scene.h"
#include "services/printable_text.h"
#include "screens/scene_machine.h"

#ifndef GAME_VERSION
#error "GAME_VERSION is set by the build"
#endif

// The one recorder every function below works on: `on` lets BeginReplayRecording start,
// `recording` lets frames be added, and `finished` is set once EndReplayRecording has closed the
// recording.
ReplayRecorder gReplayRecorder;

namespace {

// Compared byte for byte against the file's first bytes by DecodeReplay and HasReplayMagic; its
// size also sets where the format version begins.
constexpr unsigned char MAGIC[REPLAY_MAGIC_SIZE] = {'G', 'A', 'L', 'V', 'R', 'E', 'P', 0x1A};
// Written texts are cut to this length, and a read length above it marks the file damaged, so a
// two-byte length always suffices.
constexpr std::size_t MAX_TEXT = 1000;  // longest string a header may hold
constexpr std::size_t START_LINE_LENGTH = 160;  // what a refusal quotes of a broken start state

// ---- Writing ----

void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    // Least significant byte first, matching Reader::Bytes.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void PutU64(std::vector<unsigned char>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A negative int goes out as its 32-bit pattern (-1 as 0xFFFFFFFF), and Reader::I32 casts it back.
void PutI32(std::vector<unsigned char>& out, int v) { PutU32(out, static_cast<std::uint32_t>(v)); }

void PutText(std::vector<unsigned char>& out, const std::string& text) {
    // Longer strings are silently truncated rather than refused, so a note of 1200 characters is
    // stored as its first 1000.
    const std::size_t length = text.size() < MAX_TEXT ? text.size() : MAX_TEXT;
    out.push_back(static_cast<unsigned char>(length));
    out.push_back(static_cast<unsigned char>(length >> 8));
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

// The field order here must match GetHeader exactly, and MaxReplayFileSize counts the same fields.
void PutHeader(std::vector<unsigned char>& out, const ReplayHeader& h) {
    PutText(out, h.gameVersion);
    PutI32(out, h.stateSize);
    PutU64(out, h.stateFingerprint);
    for (int v : {h.p1Char, h.p2Char, h.stageKind, h.backgroundKind, h.p1Control, h.p2Control, h.arcadeMode,
                  h.arcadeStage, h.arcadeDifficulty, h.training})
        PutI32(out, v);
    PutU64(out, h.seed);
    for (int v : {h.frames, h.ending, h.p1Won, h.p2Won}) PutI32(out, v);
    PutText(out, h.note);
}

std::vector<unsigned char> Body(const Replay& replay) {
    // The start state is copied as raw memory, which is why DecodeReplay refuses files whose
    // build, Bout size or layout fingerprint differ.
    std::vector<unsigned char> body(sizeof(Bout));
    std::memcpy(body.data(), &replay.start, sizeof(Bout));
    for (const ReplayFrame& frame : replay.frames) {
        PutU32(body, frame.side1);
        PutU32(body, frame.side2);
        PutU32(body, frame.menu);
        PutU32(body, frame.training);
    }
    for (std::uint64_t hash : replay.hashes) PutU64(body, hash);
    return body;
}

// ---- Reading ----

struct Reader {
    const unsigned char* at;
    const unsigned char* end;
    // Once false it stays false; a failed read returns 0 and does not advance, so callers may read
    // several fields and check `ok` once.
    bool ok = true;

    std::uint64_t Bytes(int count) {
        if (end - at < count) {
            ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < count; ++i) v |= static_cast<std::uint64_t>(at[i]) << (8 * i);
        at += count;
        return v;
    }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Bytes(4)); }
    std::uint64_t U64() { return Bytes(8); }
    int I32() { return static_cast<int>(U32()); }
    std::string Text() {
        const std::size_t length = static_cast<std::size_t>(Bytes(2));
        // Checks `ok` first so that a length read past the end, which returns 0, is not taken as
        // an empty string.
        if (!ok || length > MAX_TEXT || static_cast<std::size_t>(end - at) < length) {
            ok = false;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(at), length);
        at += length;
        return text;
    }
};

// Leaves zeros in any field read past the end; the caller must test `in.ok` afterwards.
void GetHeader(Reader& in, ReplayHeader& h) {
    h.gameVersion = in.Text();
    h.stateSize = in.I32();
    h.stateFingerprint = in.U64();
    for (int* v : {&h.p1Char, &h.p2Char, &h.stageKind, &h.backgroundKind, &h.p1Control, &h.p2Control,
                   &h.arcadeMode, &h.arcadeStage, &h.arcadeDifficulty, &h.training})
        *v = in.I32();
    h.seed = in.U64();
    for (int* v : {&h.frames, &h.ending, &h.p1Won, &h.p2Won}) *v = in.I32();
    h.note = in.Text();
}

bool Within(int value, int low, int high) { return value >= low && value <= high; }

// The header's own values are possible ones.
bool HeaderInRange(const ReplayHeader& h) {
    // Each bound is inclusive; a file whose header fails any of them is reported as damaged rather
    // than played.
    return Within(h.p1Char, 0, CHAR_BOSS) && Within(h.p2Char, 0, CHAR_BOSS) &&
           Within(h.stageKind, 0, STAGE_RANDOM_PANELS) && Within(h.backgroundKind, 0, 5) &&
           Within(h.p1Control, CONTROL_KEYBOARD, CONTROL_CONFUSED) &&
           Within(h.p2Control, CONTROL_KEYBOARD, CONTROL_CONFUSED) &&
           Within(h.arcadeMode, 0, 1) && Within(h.arcadeStage, 0, ARCADE_BOSS_STAGE) &&
           Within(h.arcadeDifficulty, 1, 3) && Within(h.training, 0, 1) && Within(h.frames, 0, REPLAY_MAX_FRAMES) &&
           Within(h.ending, REPLAY_BOUT_OVER, REPLAY_CUT_SHORT) && Within(h.p1Won, 0, 1) && Within(h.p2Won, 0, 1);
}

// The start state says what the header says.
bool StartAgrees(const Replay& r) {
    // Besides matching fields, the hash count must follow from the frame count: with a period of
    // 60, 125 frames need 125 / 60 + 1 = 3 hashes.
    const ReplayHeader& h = r.header;
    const Bout& s = r.start;
    return s.p1.charId == h.p1Char && s.p2.charId == h.p2Char && s.stageKind == h.stageKind &&
           s.backgroundKind == h.backgroundKind && s.p1.selectedControlType == h.p1Control &&
           s.p2.selectedControlType == h.p2Control && s.randState == h.seed &&
           static_cast<int>(r.hashes.size()) == ReplayHashCount(h.frames);
}

// Four u32 per frame plus one u64 per hash; with a period of 60, 100 frames give sizeof(Bout) +
// 1600 + 16 bytes.
std::size_t BodySize(int frames) {
    return sizeof(Bout) + 16 * static_cast<std::size_t>(frames) +
           8 * static_cast<std::size_t>(ReplayHashCount(frames));
}

void GetBody(Reader& in, Replay& r) {
    // No bounds check here: the caller must already have made the body exactly BodySize(frames)
    // bytes long, as DecodeReplay does before calling.
    std::memcpy(&r.start, in.at, sizeof(Bout));
    in.at += sizeof(Bout);
    // Uses the frame count from the header, so GetHeader must run first.
    r.frames.resize(static_cast<std::size_t>(r.header.frames));
    for (ReplayFrame& frame : r.frames) {
        frame.side1 = in.U32();
        frame.side2 = in.U32();
        frame.menu = in.U32();
        frame.training = in.U32();
    }
    r.hashes.resize(static_cast<std::size_t>(ReplayHashCount(r.header.frames)));
    for (std::uint64_t& hash : r.hashes) hash = in.U64();
}

std::uint32_t Crc(const unsigned char* data, std::size_t size) {
    // crc32(0, Z_NULL, 0) yields zlib's initial CRC value, so this is the standard CRC-32 of the
    // whole range.
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

void FillHeader(ReplayHeader& h) {
    // Resetting first clears the seed, frame count, ending and note, which the callers fill in
    // later.
    h = ReplayHeader();
    h.gameVersion = GameVersion();
    h.stateSize = static_cast<int>(sizeof(Bout));
    h.stateFingerprint = BoutLayoutFingerprint();
    h.p1Char = gP1.charId;
    h.p2Char = gP2.charId;
    h.stageKind = gStageKind;
    h.backgroundKind = gBackgroundKind;
    h.p1Control = gP1.selectedControlType;
    h.p2Control = gP2.selectedControlType;
    h.arcadeMode = gArcadeMode;
    h.arcadeStage = gArcadeStage;
    h.arcadeDifficulty = gArcadeDifficulty;
    // Only the training scene counts; any other scene records 0.
    h.training = gScene == SCENE_TRAINING ? 1 : 0;
}

}  // namespace

const char* GameVersion() { return GAME_VERSION; }

// Whatever HashBout gives for a default Bout; a build where this differs cannot read this build's
// replays.
std::uint64_t BoutLayoutFingerprint() { return HashBout(Bout()); }

std::uint64_t ReplayStateHash() { return HashBout(gBout); }

// One hash per full period, added by AddReplayFrame, plus the final one from EndReplayRecording.
int ReplayHashCount(int frames) { return frames / REPLAY_HASH_PERIOD + 1; }

void ResetReplayRecorder() {
    ReplayRecorder& r = gReplayRecorder;
    // Clearing `on` makes BeginReplayRecording do nothing until something sets it again.
    r.on = 0;
    r.recording = 0;
    r.finished = 0;
    r.replay.frames.clear();
    r.replay.hashes.clear();
}

void BeginReplayRecording() {
    ReplayRecorder& r = gReplayRecorder;
    if (r.on == 0) return;
    Replay& replay = r.replay;
    // Reserving the longest recording up front keeps push_back from reallocating during a bout.
    replay.frames.reserve(REPLAY_MAX_FRAMES);
    replay.hashes.reserve(static_cast<std::size_t>(ReplayHashCount(REPLAY_MAX_FRAMES)));
    replay.frames.clear();
    replay.hashes.clear();
    // The snapshot must be taken before the first frame is added, since playback starts from it.
    replay.start = SaveBout();
    FillHeader(replay.header);
    // Taken from the snapshot so that StartAgrees's `randState == seed` test holds on reading.
    replay.header.seed = replay.start.randState;
    r.recording = 1;
    r.finished = 0;
}

void AddReplayFrame(const BoutInput& input, const Bout& after) {
    ReplayRecorder& r = gReplayRecorder;
    if (r.recording == 0) return;
    Replay& replay = r.replay;
    replay.frames.push_back(input);
    // With a period of 60, the hash is taken of the state after frames 60, 120 and so on.
    if (replay.frames.size() % REPLAY_HASH_PERIOD == 0) replay.hashes.push_back(HashBout(after));
    // Ending at the limit keeps `frames` within the bound that HeaderInRange enforces; afterwards
    // `recording` is 0, so later calls return early.
    if (replay.frames.size() >= REPLAY_MAX_FRAMES) EndReplayRecording(REPLAY_CUT_SHORT, "");
}

void RecordBattleFrame() {
    if (gReplayRecorder.recording == 0) return;
    AddReplayFrame(gLastBoutInput, gBout);
    // A finished bout is left: after its end banner to the result screen,
    // or from the pause menu (its cursor on another scene), or from the
    // training menu (a session never ends by itself).
    if (gReplayRecorder.recording == 1 && BoutFinished())
        EndReplayRecording(gMenuCursor == 0 && gBout.training == 0 ? REPLAY_BOUT_OVER : REPLAY_LEFT, "");
}

void EndReplayRecording(int ending, const std::string& note) {
    ReplayRecorder& r = gReplayRecorder;
    if (r.recording == 0) return;
    Replay& replay = r.replay;
    // This closing hash is the "+1" in ReplayHashCount, taken of the live state at the moment the
    // recording ends.
    replay.hashes.push_back(ReplayStateHash());
    replay.header.frames = static_cast<int>(replay.frames.size());
    replay.header.ending = ending;
    replay.header.p1Won = gP1.won;
    replay.header.p2Won = gP2.won;
    replay.header.note = note;
    // A second call returns early, so the ending and note of the first call are kept.
    r.recording = 0;
    r.finished = 1;
}

std::vector<unsigned char> EncodeReplay(const Replay& replay) {
    std::vector<unsigned char> out(MAGIC, MAGIC + sizeof MAGIC);
    PutU32(out, REPLAY_FORMAT_VERSION);
    PutHeader(out, replay.header);
    const std::vector<unsigned char> body = Body(replay);
    // In: the buffer's capacity; compress2 overwrites it with the packed length actually used.
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, body.data(), static_cast<uLong>(body.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    PutU32(out, static_cast<std::uint32_t>(packedSize));
    out.insert(out.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
    // The checksum covers the magic, version, header, sizes and packed body, everything already in
    // `out`.
    PutU32(out, Crc(out.data(), out.size()));
    return out;
}

// `replay` and `why` must be non-null; on a false return `*replay` may hold the fields read before
// the refusal.
bool DecodeReplay(const std::vector<unsigned char>& bytes, Replay* replay, std::string* why) {
    const std::string damaged = "the file is damaged (cut short or altered: its checksum does not match)";
    if (bytes.empty()) {
        *why = "the file is empty";
        return false;
    }
    if (bytes.size() < sizeof MAGIC || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) {
        *why = "not a replay of this game";
        return false;
    }
    Reader in{bytes.data() + sizeof MAGIC, bytes.data() + bytes.size()};
    const std::uint32_t version = in.U32();
    // Eight bytes past the magic is the least room for the version and the trailing checksum
    // together.
    if (!in.ok || bytes.size() < sizeof MAGIC + 8) {
        *why = damaged;
        return false;
    }
    // Every format ends with the checksum, so a damaged format number is
    // told apart from a file written by another version.
    const std::size_t checked = bytes.size() - 4;
    // Shrinking the reader's end keeps the header and body reads from running into the checksum.
    in.end = bytes.data() + checked;
    Reader trailer{in.end, bytes.data() + bytes.size()};
    if (trailer.U32() != Crc(bytes.data(), checked)) {
        *why = damaged;
        return false;
    }
    if (version != REPLAY_FORMAT_VERSION) {
        *why = "made by another version of the game (replay format " + std::to_string(version) +
               "; this game plays format " + std::to_string(REPLAY_FORMAT_VERSION) + ")";
        return false;
    }

    Replay& r = *replay;
    GetHeader(in, r.header);
    r.header.formatVersion = static_cast<int>(version);
    const std::uint32_t rawSize = in.U32();
    const std::uint32_t packedSize = in.U32();
    if (!in.ok) {
        *why = damaged;
        return false;
    }
    // Checked before any range test because the raw start state is only meaningful in a build with
    // the same Bout.
    if (r.header.gameVersion != GameVersion() || r.header.stateSize != static_cast<int>(sizeof(Bout)) ||
        r.header.stateFingerprint != BoutLayoutFingerprint()) {
        *why = "recorded by another build of the game (version " + PrintableText(r.header.gameVersion) + "; this is version " +
               GameVersion() + (r.header.gameVersion == GameVersion() ? ", built from other code)" : ")");
        return false;
    }
    const std::string wrong = "the file is damaged (its contents do not add up)";
    // The packed size must use up exactly the bytes left before the checksum, so extra or missing
    // bytes are refused.
    if (!HeaderInRange(r.header) || rawSize != BodySize(r.header.frames) ||
        packedSize != static_cast<std::size_t>(in.end - in.at)) {
        *why = wrong;
        return false;
    }
    std::vector<unsigned char> body(rawSize);
    uLongf unpackedSize = rawSize;
    // The body must unpack to exactly the size the header's frame count implies, which GetBody
    // relies on.
    if (uncompress(body.data(), &unpackedSize, in.at, packedSize) != Z_OK || unpackedSize != rawSize) {
        *why = wrong;
        return false;
    }
    Reader bodyIn{body.data(), body.data() + body.size()};
    GetBody(bodyIn, r);
    // `bodyIn.ok` can only fail here if BodySize and GetBody disagree; StartAgrees ties the raw
    // state to the header.
    if (!bodyIn.ok || !StartAgrees(r)) {
        *why = wrong;
        return false;
    }
    // The checksum only tells accidents: a start state a bout never has
    // would be played on by code that trusts its own set-up.
    if (const char* broken = BrokenBoutStart(r.start)) {
        *why = "the file is damaged (its start state is not a bout's: " + PrintableText(broken, START_LINE_LENGTH) + ")";
        return false;
    }
    return true;
}

bool HasReplayMagic(const unsigned char* bytes, std::size_t size) {
    return size >= sizeof MAGIC && std::memcmp(bytes, MAGIC, sizeof MAGIC) == 0;
}

std::size_t MaxReplayFileSize() {
    // Magic, format version, the header with both texts at their longest,
    // the two body sizes, the body of the longest recording as zlib packs it
    // at worst, the checksum.
    constexpr std::size_t header = sizeof MAGIC + 4 + 2 * (2 + MAX_TEXT) + 4 + 8 + 10 * 4 + 8 + 4 * 4 + 4 + 4;
    // The final 4 is the checksum; this bounds the size of what EncodeReplay can write for the
    // longest recording.
    return header + compressBound(static_cast<uLong>(BodySize(REPLAY_MAX_FRAMES))) + 4;
}
