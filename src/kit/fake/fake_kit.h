// Test controls of the fake kit: it records every drawing and sound call in
// order, returns scripted input bits and random numbers, and needs no display.
#pragma once

#include <string>
#include <vector>

enum class FakeOp {
    LoadGraph, LoadDivGraph, LoadSoundMem,
    ClearDrawScreen, ScreenFlip,
    DrawGraph, DrawTurnGraph, DrawRectGraph, DrawExtendGraph, DrawRotaGraph,
    DrawBox, DrawString, SetFontSize, SetDrawBlendMode,
    PlaySoundMem, StopSoundMem, ChangeVolumeSoundMem,
    SetGraphResident,
};

struct FakeCall {
    FakeOp op;
    int handle = 0;         // picture or sound handle (first cell for LoadDivGraph)
    int x = 0, y = 0;       // destination, or top-left (x1, y1)
    int x2 = 0, y2 = 0;     // DrawExtendGraph / DrawBox far corner
    int sx = 0, sy = 0;     // DrawRectGraph source corner
    int w = 0, h = 0;       // DrawRectGraph size
    int turn = 0;           // mirrored (turn flag, or DrawTurnGraph)
    double scale = 0.0;     // DrawRotaGraph
    double angle = 0.0;     // DrawRotaGraph
    unsigned int color = 0; // DrawBox / DrawString
    int value = 0;          // font size, blend parameter, play type, volume or residency
    std::string text;       // DrawString text, or the path of a load
    int blendMode = 0;      // blend state in force when the call was made
    int blendParam = 0;
};

// Puts the kit back to its start: no handles, no calls, no input, no script.
void FakeKitReset();

// Off: drawing and sound calls and GetRand requests are no longer logged, for
// long random runs whose log would only grow. A reset turns it back on.
void FakeSetRecording(bool on);

const std::vector<FakeCall>& FakeCalls();
std::vector<FakeCall> FakeCallsOf(FakeOp op);
void FakeClearCalls();
// Drawing calls (any DrawXxx) that used this picture handle.
std::vector<FakeCall> FakeDrawsOf(int handle);
int FakePlayCount(int soundHandle);

// Input bits per source: DX_INPUT_KEY, DX_INPUT_PAD1 or DX_INPUT_PAD2.
void FakeSetInput(int source, int bits);

// GetRand answers these values first, in order (each clamped to 0..n), then
// falls back to the seeded generator. GetRandState and SetRandState save and
// restore only that generator, never the script.
void FakeScriptRand(const std::vector<int>& values);
int FakeScriptedRandLeft();
const std::vector<int>& FakeRandRequests();  // the n of every GetRand call
// The same script and log for a generator other than the kit's (the unit
// tests' draws of the bout): logs the request and, while a scripted value is
// left, sets *value to it (clamped to 0..n) and answers true.
bool FakeTakeScriptedRand(int n, int* value);

// A load of this exact path fails with -1.
void FakeFailLoad(const std::string& path);
// This picture's file loads (its header is sound) but its pixels cannot be
// decoded: loaded at once it fails with -1; loaded in the background, or made
// resident again later, CheckHandleASyncLoad answers TRUE until the next
// ScreenFlip (or WaitHandleASyncLoadAll) and -1 from then on, and its handles
// draw nothing.
void FakeFailDecode(const std::string& path);
// Whether the picture's file keeps its pixels (SetGraphResident).
bool FakeGraphResident(int handle);
bool FakeASyncLoadFlag();

// Sounds: a sound played with DX_PLAYTYPE_BACK reads as playing for this many
// frames (ScreenFlip calls), its length; looped ones until stopped. As on the
// SDL kit, CheckSoundMem answers 1 only while a sound plays, 0 otherwise.
void FakeSetSoundFrames(int frames);
void FakeSetSoundPlaying(int soundHandle, bool playing);

// Keys for CheckHitKey (they set no bits: FakeSetInput does that).
void FakeSetKeyDown(int keyCode, bool down);
// Text for the next GetTypedText, and the clipboard's for GetClipboardText.
void FakeType(const std::string& text);
void FakeSetClipboard(const std::string& text);
// GetNowHiPerformanceCount moves a frame's worth (16667 µs) per ScreenFlip,
// and this much more.
void FakeAdvanceClock(long long micros);
// The keys the game put behind a bit of DX_INPUT_KEY with SetJoypadKeyInput;
// empty with set false when it never did.
struct FakeKeyInput {
    bool set = false;
    std::vector<int> keys;
};
FakeKeyInput FakeJoypadKeyInput(int padBit);

// Window, sound and data-folder settings as the game last set them.
struct FakeSettings {
    int windowed = 1;         // ChangeWindowMode; Alt+Enter / F11 as FakeToggleFullscreen
    int windowScale = 1;      // SetWindowScale, as asked (before fitting the screen)
    int musicVolume = 255;
    int effectVolume = 255;
    std::string dataFolder;
    std::string dataFallbackFolder;
    std::string joypadMappingFile;
};
const FakeSettings& FakeKitSettings();
void FakeToggleFullscreen();
// The largest window scale the pretend screen holds (4 after a reset).
void FakeSetMaxWindowScale(int scale);

void FakeCloseWindow();          // ProcessMessage answers -1 from now on
void FakeSetInitFails(bool fails);
int FakeFrameCount();            // ScreenFlip calls since the reset
// The microseconds of every DelayNextFrame call since the reset, as asked.
const std::vector<int>& FakeFrameDelays();
