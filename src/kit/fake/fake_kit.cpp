// The fake kit backend for unit tests.
#include "kit/fake/fake_kit.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>

#include "kit/common/kit_random.h"
#include "kit/kit.h"

namespace {

// PlaySoundMem sets framesLeft to soundFrames, or to -1 when looping; ScreenFlip counts down only
// positive values, and CheckSoundMem reads any nonzero value as playing, so a looped sound plays
// until StopSoundMem or FakeSetSoundPlaying sets 0.
struct FakeSound {
    int framesLeft = 0;  // -1 while looping
    int volume = 255;
};

// One loaded picture file and its handles first .. first + count - 1.
struct FakeFile {
    // One FakeFile per LoadGraph (count 1) or LoadDivGraph (count allNum); its handles are
    // consecutive and never reused.
    int first = 0, count = 0;
    bool failsDecode = false;  // FakeFailDecode
    // Starts true; SetGraphResident changes it, and FakeGraphResident reports it.
    bool resident = true;
    // FALSE means ready or resting, TRUE decoding until the next ScreenFlip or
    // WaitHandleASyncLoadAll, and -1 failed; ValidGraph refuses only -1.
    int status = FALSE;        // CheckHandleASyncLoad's answer
};

// Every piece of the fake's state lives in this one value, so FakeKitReset can start over by
// assigning a fresh FakeState.
struct FakeState {
    std::vector<FakeCall> calls;
    // Record hands back a reference the caller fills in; while recording is off it points here,
    // and each call overwrites the last.
    FakeCall unrecorded;  // what a call fills in while recording is off
    bool recording = true;
    // The n of each GetRand or FakeTakeScriptedRand, logged only while recording is on.
    std::vector<int> randRequests;
    // Popped from the front; FakeScriptRand appends, so several scripts queue in order.
    std::deque<int> randScript;
    std::set<std::string> failingPaths;
    std::set<std::string> undecodablePaths;
    std::vector<FakeFile> files;
    // Grown by AddFakeFile with -1 fill; slot 0 is never a handle's, because nextGraph starts at
    // 1.
    std::vector<int> fileOfHandle;  // picture handle -> index in files; -1 for none
    // Kept in step by StartDecoding, FinishDecoding and SetGraphResident; it is GetASyncLoadNum's
    // answer.
    int filesLoading = 0;           // files whose status is TRUE
    bool async = false;
    std::map<int, FakeSound> sounds;
    // Filled on load and never erased, so GetGraphSize still answers for a file whose decode
    // failed.
    std::map<int, std::pair<int, int>> graphSizes;
    // Both counters start at 1 and only grow, so 0 is never handed out.
    int nextGraph = 1;
    int nextSound = 1;
    int keyBits = 0, pad1Bits = 0, pad2Bits = 0;
    // How many flips a sound played once reads as playing.
    int soundFrames = 30;
    int blendMode = DX_BLENDMODE_NOBLEND;
    int blendParam = 0;
    bool closed = false;
    bool initFails = false;
    int frames = 0;
    std::vector<int> frameDelays;  // DelayNextFrame's microseconds, in order
    std::set<int> keysDown;
    std::string typed;      // text for GetTypedText
    std::string clipboard;  // text for GetClipboardText
    // Advanced by ScreenFlip and FakeAdvanceClock only.
    long long nowMicros = 0;  // GetNowHiPerformanceCount: a frame's worth per ScreenFlip
    std::map<int, std::vector<int>> joypadKeys;
    FakeSettings settings;
    // Caps what GetWindowScale answers; the scale as asked stays in settings.windowScale.
    int maxWindowScale = 4;
};

FakeState gFake;
// 1/60 s rounded up; 60 flips move the clock by 1,000,020 µs.
constexpr long long FAKE_FRAME_MICROS = 16667;

// Handles of 0 or below, past the table, or in a slot holding -1 give nullptr.
FakeFile* FileOf(int handle) {
    if (handle <= 0 || handle >= static_cast<int>(gFake.fileOfHandle.size())) return nullptr;
    const int file = gFake.fileOfHandle[handle];
    return file < 0 ? nullptr : &gFake.files[file];
}

// A handle handed out by a load whose file has not failed since.
bool ValidGraph(int handle) {
    // A file still decoding (status TRUE) or resting counts as valid, so draws of it are recorded.
    const FakeFile* file = FileOf(handle);
    return file && file->status != -1;
}

// Decoding takes until the next flip; then the file is ready or has failed.
void StartDecoding(FakeFile& file) {
    // Guards the counter: a file already decoding is not counted twice in filesLoading.
    if (file.status == TRUE) return;
    file.status = TRUE;
    ++gFake.filesLoading;
}

void FinishDecoding() {
    // Every decoding file settles at once, to -1 when it cannot decode and FALSE otherwise, so
    // GetASyncLoadNum reads 0 right after.
    for (FakeFile& file : gFake.files) {
        if (file.status != TRUE) continue;
        file.status = file.failsDecode ? -1 : FALSE;
        --gFake.filesLoading;
    }
}

// A new file of `count` handles from nextGraph on; -1 when it cannot load
// at once.
int AddFakeFile(const char* path, int count, int width, int height) {
    // A path set to fail always gives -1; an undecodable one fails at once only when loading
    // synchronously, and otherwise gets its handles and fails at the next flip.
    const bool undecodable = gFake.undecodablePaths.count(path) > 0;
    if (gFake.failingPaths.count(path) || (undecodable && !gFake.async)) return -1;
    FakeFile file;
    file.first = gFake.nextGraph;
    file.count = count;
    file.failsDecode = undecodable;
    gFake.files.push_back(file);
    // With nextGraph at 3 and count 4, the handles are 3..6 and the table grows to 7 entries, the
    // new ones -1 until filled below.
    gFake.fileOfHandle.resize(static_cast<size_t>(file.first + count), -1);
    for (int i = 0; i < count; ++i) {
        gFake.fileOfHandle[static_cast<size_t>(file.first + i)] = static_cast<int>(gFake.files.size()) - 1;
        gFake.graphSizes[file.first + i] = {width, height};
    }
    // files.back() is the file just pushed; the local copy would not be seen by FinishDecoding.
    if (gFake.async) StartDecoding(gFake.files.back());
    gFake.nextGraph += count;
    return file.first;
}

// Stamps the blend state in force so tests can check it per call. The reference returned points
// into calls and holds only until the next Record, since push_back may reallocate; callers fill it
// in at once.
FakeCall& Record(FakeOp op) {
    FakeCall call;
    call.op = op;
    call.blendMode = gFake.blendMode;
    call.blendParam = gFake.blendParam;
    if (!gFake.recording) return gFake.unrecorded = call;
    gFake.calls.push_back(call);
    return gFake.calls.back();
}

// The picture draws only; DrawBox and DrawString carry no handle, so FakeDrawsOf leaves them out.
bool IsDraw(FakeOp op) {
    switch (op) {
        case FakeOp::DrawGraph: case FakeOp::DrawTurnGraph: case FakeOp::DrawRectGraph:
        case FakeOp::DrawExtendGraph: case FakeOp::DrawRotaGraph:
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---- test controls ----

void FakeKitReset() { gFake = FakeState(); KitRandomSeed(1); }
// Calls made while off are dropped for good, not held back.
void FakeSetRecording(bool on) { gFake.recording = on; }
const std::vector<FakeCall>& FakeCalls() { return gFake.calls; }
// Clears the call log only; randRequests, frameDelays and the frame count stay.
void FakeClearCalls() { gFake.calls.clear(); }

// Returns copies in call order; later calls do not change them.
std::vector<FakeCall> FakeCallsOf(FakeOp op) {
    std::vector<FakeCall> out;
    for (const FakeCall& c : gFake.calls) if (c.op == op) out.push_back(c);
    return out;
}

std::vector<FakeCall> FakeDrawsOf(int handle) {
    std::vector<FakeCall> out;
    for (const FakeCall& c : gFake.calls) if (IsDraw(c.op) && c.handle == handle) out.push_back(c);
    return out;
}

// Counts recorded PlaySoundMem calls, so plays made while recording was off are not counted.
int FakePlayCount(int soundHandle) {
    int n = 0;
    for (const FakeCall& c : gFake.calls) n += (c.op == FakeOp::PlaySoundMem && c.handle == soundHandle);
    return n;
}

// DX_INPUT_KEY_PAD1 has no bits of its own; GetJoypadInputState ORs the key and pad-1 bits for it.
void FakeSetInput(int source, int bits) {
    if (source == DX_INPUT_KEY) gFake.keyBits = bits;
    if (source == DX_INPUT_PAD1) gFake.pad1Bits = bits;
    if (source == DX_INPUT_PAD2) gFake.pad2Bits = bits;
}

void FakeScriptRand(const std::vector<int>& values) {
    gFake.randScript.insert(gFake.randScript.end(), values.begin(), values.end());
}
int FakeScriptedRandLeft() { return static_cast<int>(gFake.randScript.size()); }
const std::vector<int>& FakeRandRequests() { return gFake.randRequests; }
void FakeFailLoad(const std::string& path) { gFake.failingPaths.insert(path); }
void FakeFailDecode(const std::string& path) { gFake.undecodablePaths.insert(path); }
void FakeSetSoundFrames(int frames) { gFake.soundFrames = frames; }

// False for a handle that belongs to no file.
bool FakeGraphResident(int handle) {
    const FakeFile* file = FileOf(handle);
    return file && file->resident;
}

bool FakeASyncLoadFlag() { return gFake.async; }

// Only for a loaded sound; playing sets the looping value -1, so it reads as playing until
// stopped.
void FakeSetSoundPlaying(int soundHandle, bool playing) {
    auto it = gFake.sounds.find(soundHandle);
    if (it != gFake.sounds.end()) it->second.framesLeft = playing ? -1 : 0;
}

void FakeSetKeyDown(int keyCode, bool down) {
    if (down) gFake.keysDown.insert(keyCode);
    else gFake.keysDown.erase(keyCode);
}

// Appends; GetTypedText takes all of it at once.
void FakeType(const std::string& text) { gFake.typed += text; }
void FakeSetClipboard(const std::string& text) { gFake.clipboard = text; }
void FakeAdvanceClock(long long micros) { gFake.nowMicros += micros; }

// A mapping set with count 0 answers set true with no keys.
FakeKeyInput FakeJoypadKeyInput(int padBit) {
    FakeKeyInput input;
    auto it = gFake.joypadKeys.find(padBit);
    if (it == gFake.joypadKeys.end()) return input;
    input.set = true;
    input.keys = it->second;
    return input;
}

const FakeSettings& FakeKitSettings() { return gFake.settings; }
// windowed is stored as an int: 1 becomes 0 and 0 becomes 1.
void FakeToggleFullscreen() { gFake.settings.windowed = !gFake.settings.windowed; }
void FakeSetMaxWindowScale(int scale) { gFake.maxWindowScale = scale; }

void FakeCloseWindow() { gFake.closed = true; }
void FakeSetInitFails(bool fails) { gFake.initFails = fails; }
int FakeFrameCount() { return gFake.frames; }
const std::vector<int>& FakeFrameDelays() { return gFake.frameDelays; }

// ---- kit operations ----

int ChangeWindowMode(int windowed) {
    // Any nonzero argument stores 1.
    gFake.settings.windowed = windowed != FALSE;
    return 0;
}

int SetWindowScale(int scale) {
    // The request is clamped to 1..16 and stored, but the answer is also capped: asking for 20
    // with the cap at 4 stores 16 and returns 4.
    gFake.settings.windowScale = std::clamp(scale, 1, 16);
    return GetWindowScale();
}

int GetWindowScale() { return std::min(gFake.settings.windowScale, gFake.maxWindowScale); }
int GetWindowModeFlag() { return gFake.settings.windowed; }
// A null folder stores an empty string, which unsets it.
int SetDataFolder(const char* folder) { gFake.settings.dataFolder = folder ? folder : ""; return 0; }
int SetDataFallbackFolder(const char* folder) { gFake.settings.dataFallbackFolder = folder ? folder : ""; return 0; }
int SetMainWindowText(const char*) { return 0; }
int SetOutApplicationLogValidFlag(int) { return 0; }
int SetWindowIconID(int) { return 0; }
// Fails only when FakeSetInitFails asked for it.
int DxLib_Init() { return gFake.initFails ? -1 : 0; }
int DxLib_End() { return 0; }
// FakeCloseWindow is the only way to get -1.
int ProcessMessage() { return gFake.closed ? -1 : 0; }

int ClearDrawScreen(const KitRect*) { Record(FakeOp::ClearDrawScreen); return 0; }

int SetWaitVSyncFlag(int) { return 0; }

// Logs each request as given and returns it clamped to 0..16666: 20000 gives 16666, -5 gives 0.
int DelayNextFrame(int microseconds) {
    gFake.frameDelays.push_back(microseconds);
    return std::clamp(microseconds, 0, 16666);
}

// Order matters to tests: the flip is recorded, the frame counted and the clock moved before
// pending decodes settle and sounds count down. With FakeSetSoundFrames(2), a played sound reads
// as playing after one flip and silent after the second.
int ScreenFlip() {
    Record(FakeOp::ScreenFlip);
    ++gFake.frames;
    gFake.nowMicros += FAKE_FRAME_MICROS;
    FinishDecoding();
    for (auto& [handle, sound] : gFake.sounds)
        if (sound.framesLeft > 0) --sound.framesLeft;
    return 0;
}

// Each channel is clamped to 0..255 first: (300, -1, 16) gives 0xFF0010.
unsigned int GetColor(int red, int green, int blue) {
    auto clamp = [](int v) { return static_cast<unsigned int>(std::clamp(v, 0, 255)); };
    return (clamp(red) << 16) | (clamp(green) << 8) | clamp(blue);
}

// Every picture is one 640 x 480 cell; the call is recorded even when the load fails, with handle
// -1.
int LoadGraph(const char* path, int) {
    FakeCall& c = Record(FakeOp::LoadGraph);
    c.text = path;
    c.handle = AddFakeFile(path, 1, 640, 480);
    return c.handle;
}

// Refuses allNum of 0 or below, or more cells than the xNum x yNum grid, before the path is looked
// at.
int LoadDivGraph(const char* path, int allNum, int xNum, int yNum, int xSize, int ySize,
                 int* handleBuf, int) {
    FakeCall& c = Record(FakeOp::LoadDivGraph);
    c.text = path;
    c.w = xSize;
    c.h = ySize;
    c.handle = allNum <= 0 || allNum > xNum * yNum ? -1 : AddFakeFile(path, allNum, xSize, ySize);
    if (c.handle < 0) return -1;
    // Consecutive handles: allNum 6 from first handle 5 gives 5..10. handleBuf is left alone on
    // failure.
    for (int i = 0; i < allNum; ++i) handleBuf[i] = c.handle + i;
    return 0;
}

int SetUseASyncLoadFlag(int flag) {
    gFake.async = flag != FALSE;
    return 0;
}

// -1 for a handle that is no picture, otherwise the file's status as is.
int CheckHandleASyncLoad(int handle) {
    const FakeFile* file = FileOf(handle);
    return file ? file->status : -1;
}

int GetASyncLoadNum() { return gFake.filesLoading; }

// Settles every decoding file at once, as a flip would, without counting a frame.
int WaitHandleASyncLoadAll() {
    FinishDecoding();
    return 0;
}

// An unknown handle is refused before recording, so the log shows only calls on real pictures.
int SetGraphResident(int handle, int resident) {
    FakeFile* file = FileOf(handle);
    if (!file) return -1;
    FakeCall& c = Record(FakeOp::SetGraphResident);
    c.handle = handle;
    c.value = resident;
    // Only a change from resting to resident starts a new decode; setting resident on a resident
    // picture is just recorded.
    const bool waking = resident && !file->resident;
    file->resident = resident != FALSE;
    if (!resident && file->status == TRUE) {
        // Let go before it was decoded: it never is, and cannot fail yet.
        file->status = FALSE;
        --gFake.filesLoading;
    }
    // A file that already failed stays failed when woken.
    if (!waking || file->status == -1) return 0;
    // In the background a woken file decodes until the next flip, like a fresh async load.
    if (gFake.async) {
        StartDecoding(*file);
        return 0;
    }
    // Loading at once, an undecodable file fails right here.
    if (file->failsDecode) file->status = -1;
    return file->failsDecode ? -1 : 0;
}

// Sizes come from the load: 640 x 480 for LoadGraph, the cell size for LoadDivGraph.
int GetGraphSize(int handle, int* width, int* height) {
    auto it = gFake.graphSizes.find(handle);
    if (it == gFake.graphSizes.end()) return -1;
    *width = it->second.first;
    *height = it->second.second;
    return 0;
}

int DrawGraph(int x, int y, int handle, int) {
    // A refused draw returns -1 and is not recorded, so FakeDrawsOf lists only draws that would
    // show.
    if (!ValidGraph(handle)) return -1;
    FakeCall& c = Record(FakeOp::DrawGraph);
    c.handle = handle; c.x = x; c.y = y;
    return 0;
}

int DrawTurnGraph(int x, int y, int handle, int) {
    if (!ValidGraph(handle)) return -1;
    FakeCall& c = Record(FakeOp::DrawTurnGraph);
    // Mirrored always, so turn is 1 whatever the arguments.
    c.handle = handle; c.x = x; c.y = y; c.turn = 1;
    return 0;
}

int DrawRectGraph(int dx, int dy, int sx, int sy, int w, int h, int handle, int, int turnFlag) {
    if (!ValidGraph(handle)) return -1;
    FakeCall& c = Record(FakeOp::DrawRectGraph);
    // Stored exactly as given; no clipping to the picture is done here.
    c.handle = handle; c.x = dx; c.y = dy; c.sx = sx; c.sy = sy; c.w = w; c.h = h;
    c.turn = turnFlag;
    return 0;
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int) {
    if (!ValidGraph(handle)) return -1;
    FakeCall& c = Record(FakeOp::DrawExtendGraph);
    // Corners are stored as given, so a mirrored stretch shows as x2 < x1 or y2 < y1.
    c.handle = handle; c.x = x1; c.y = y1; c.x2 = x2; c.y2 = y2;
    return 0;
}

int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int, int turnFlag) {
    if (!ValidGraph(handle)) return -1;
    FakeCall& c = Record(FakeOp::DrawRotaGraph);
    c.handle = handle; c.x = x; c.y = y; c.scale = scale; c.angle = angle; c.turn = turnFlag;
    return 0;
}

// Recorded whatever fillFlag says.
int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int) {
    FakeCall& c = Record(FakeOp::DrawBox);
    c.x = x1; c.y = y1; c.x2 = x2; c.y2 = y2; c.color = color;
    return 0;
}

int DrawString(int x, int y, const char* text, unsigned int color, unsigned int) {
    FakeCall& c = Record(FakeOp::DrawString);
    c.x = x; c.y = y; c.text = text; c.color = color;
    return 0;
}

// The size is kept only in the log, not in the state.
int SetFontSize(int size) { Record(FakeOp::SetFontSize).value = size; return 0; }

// The state is set before Record, so this call's own entry already carries the new mode.
int SetDrawBlendMode(int blendMode, int blendParam) {
    gFake.blendMode = blendMode;
    gFake.blendParam = blendParam;
    FakeCall& c = Record(FakeOp::SetDrawBlendMode);
    c.value = blendParam;
    return 0;
}

// Unknown sources answer 0.
int GetJoypadInputState(int inputType) {
    switch (inputType) {
        case DX_INPUT_KEY: return gFake.keyBits;
        case DX_INPUT_PAD1: return gFake.pad1Bits;
        case DX_INPUT_PAD2: return gFake.pad2Bits;
        case DX_INPUT_KEY_PAD1: return gFake.keyBits | gFake.pad1Bits;
        default: return 0;
    }
}

int CheckHitKey(int keyCode) { return gFake.keysDown.count(keyCode) ? 1 : 0; }

// Consumes all typed text even when it is cut short: "abcdef" with size 4 writes "abc", returns 3
// and drops the rest.
int GetTypedText(char* out, int size) {
    if (!out || size <= 0) return 0;
    const int length = std::snprintf(out, static_cast<std::size_t>(size), "%s", gFake.typed.c_str());
    gFake.typed.clear();
    return length < size ? length : size - 1;
}

// Unlike typed text, the clipboard is not consumed and answers the same on every call.
int GetClipboardText(char* out, int size) {
    if (!out || size <= 0) return 0;
    const int length = std::snprintf(out, static_cast<std::size_t>(size), "%s", gFake.clipboard.c_str());
    return length < size ? length : size - 1;
}

long long GetNowHiPerformanceCount() { return gFake.nowMicros; }

// Refuses what the SDL kit refuses: not one bit of the fourteen, too many
// keys, a code outside the keyboard's.
int SetJoypadKeyInput(int padBit, const int* keyCodes, int count) {
    // (padBit & (padBit - 1)) is 0 only for a single bit: 6 gives 6 & 5 = 4 and is refused.
    if (padBit <= 0 || padBit > PAD_INPUT_10 || (padBit & (padBit - 1)) != 0) return -1;
    // A null keyCodes passes only with count 0.
    if (count < 0 || count > KEYS_PER_PAD_BIT || (count > 0 && !keyCodes)) return -1;
    // Copied and checked before storing, so a refused call leaves the bit's earlier keys in place.
    std::vector<int> keys(keyCodes, keyCodes + count);
    for (int key : keys) {
        if (key <= 0 || key >= 512) return -1;
    }
    // Replaces the bit's keys; count 0 stores an empty list, which FakeJoypadKeyInput reports as
    // set.
    gFake.joypadKeys[padBit] = keys;
    return 0;
}

// Only checks that the file opens; nothing in it is read, and its path is stored.
int LoadJoypadMappingFile(const char* path) {
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return -1;
    std::fclose(file);
    gFake.settings.joypadMappingFile = path;
    return 0;
}

// Out-of-range volumes are clamped, not refused.
int SetMusicVolume(int volume) { gFake.settings.musicVolume = std::clamp(volume, 0, 255); return 0; }
int SetEffectVolume(int volume) { gFake.settings.effectVolume = std::clamp(volume, 0, 255); return 0; }

// Recorded even when it fails; a sound has no decode step, so only FakeFailLoad makes it fail.
int LoadSoundMem(const char* path, int, int) {
    FakeCall& c = Record(FakeOp::LoadSoundMem);
    c.text = path;
    if (gFake.failingPaths.count(path)) { c.handle = -1; return -1; }
    c.handle = gFake.nextSound++;
    gFake.sounds[c.handle] = FakeSound();
    return c.handle;
}

// Any play type but DX_PLAYTYPE_LOOP lasts soundFrames flips; an unknown handle returns -1
// unrecorded.
int PlaySoundMem(int handle, int playType, int) {
    auto it = gFake.sounds.find(handle);
    if (it == gFake.sounds.end()) return -1;
    it->second.framesLeft = playType == DX_PLAYTYPE_LOOP ? -1 : gFake.soundFrames;
    FakeCall& c = Record(FakeOp::PlaySoundMem);
    c.handle = handle; c.value = playType;
    return 0;
}

int StopSoundMem(int handle) {
    auto it = gFake.sounds.find(handle);
    if (it == gFake.sounds.end()) return -1;
    // Only real stops are recorded, so the log shows when music was cut off.
    if (it->second.framesLeft != 0) Record(FakeOp::StopSoundMem).handle = handle;
    it->second.framesLeft = 0;
    return 0;
}

// 1 only while the sound plays: never for 0, -1 or a handle that is not a sound.
int CheckSoundMem(int handle) {
    auto it = gFake.sounds.find(handle);
    if (it == gFake.sounds.end()) return 0;
    return it->second.framesLeft != 0 ? 1 : 0;
}

// The volume is stored as given, without clamping.
int ChangeVolumeSoundMem(int volume, int handle) {
    auto it = gFake.sounds.find(handle);
    if (it == gFake.sounds.end()) return -1;
    it->second.volume = volume;
    FakeCall& c = Record(FakeOp::ChangeVolumeSoundMem);
    c.handle = handle; c.value = volume;
    return 0;
}

// Logs n even when no scripted value is left. Values are clamped to 0..max(n, 0): 7 with n 3 gives
// 3, -2 gives 0, and any negative n gives 0.
bool FakeTakeScriptedRand(int n, int* value) {
    if (gFake.recording) gFake.randRequests.push_back(n);
    if (gFake.randScript.empty()) return false;
    *value = std::clamp(gFake.randScript.front(), 0, std::max(n, 0));
    gFake.randScript.pop_front();
    return true;
}

// A scripted answer leaves the generator untouched, so the seeded sequence goes on from where it
// was.
int GetRand(int n) {
    int scripted = 0;
    if (FakeTakeScriptedRand(n, &scripted)) return scripted;
    return KitRandomNext(n);
}

// The seed's bits are reused as unsigned, so a negative seed gives its own sequence.
int SRand(int seed) { KitRandomSeed(static_cast<unsigned int>(seed)); return 0; }

// The scripted numbers are a test's own and not part of the state.
unsigned long long GetRandState() { return KitRandomState(); }

// 0 restarts the unseeded sequence; the script queue is not touched.
void SetRandState(unsigned long long state) { KitRandomRestore(state); }
