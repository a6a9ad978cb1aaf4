// The platform kit: the only door from the game to the window, pictures,
// sound, input and random numbers. Two backends implement it: kit/sdl (the
// real one, on SDL2) and kit/fake (records calls for the unit tests). Which
// one a program gets is decided at link time.
//
// Handles are small positive integers; 0 and -1 are never valid, and every
// drawing or sound call given such a handle does nothing.
#pragma once

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Blend modes for SetDrawBlendMode.
constexpr int DX_BLENDMODE_NOBLEND = 0;
constexpr int DX_BLENDMODE_ALPHA = 1;

// Play types for PlaySoundMem.
constexpr int DX_PLAYTYPE_BACK = 1;  // once, returns at once
constexpr int DX_PLAYTYPE_LOOP = 3;  // looped until stopped

#include "kit/kit_input_bits.h"  // the input sources and pad bits

// Keyboard keys by position: USB HID keyboard usage codes (4 is A, 41 Esc, 82
// the up arrow ...), whatever the keyboard's printed layout. The replay
// viewer's keys, which are no button's:
constexpr int KEY_INPUT_ESCAPE = 41;
constexpr int KEY_INPUT_SPACE = 44;
constexpr int KEY_INPUT_RIGHT = 79;
// Typing an address: Backspace, Enter, Ctrl+V; F3 shows the online overlay.
constexpr int KEY_INPUT_RETURN = 40;
constexpr int KEY_INPUT_BACK = 42;
constexpr int KEY_INPUT_V = 25;
constexpr int KEY_INPUT_LCONTROL = 224;
constexpr int KEY_INPUT_RCONTROL = 228;
constexpr int KEY_INPUT_F3 = 60;
// The settings keys:
constexpr int KEY_INPUT_F5 = 62;
constexpr int KEY_INPUT_F6 = 63;
constexpr int KEY_INPUT_F7 = 64;
constexpr int KEY_INPUT_F8 = 65;
constexpr int KEY_INPUT_F9 = 66;
constexpr int KEY_INPUT_F10 = 67;
constexpr int KEY_INPUT_F11 = 68;

struct KitRect;  // never defined: ClearDrawScreen only takes nullptr (whole screen)

// Window and frame loop.
int ChangeWindowMode(int windowed);
int SetMainWindowText(const char* caption);  // UTF-8
int SetOutApplicationLogValidFlag(int enabled);
int SetWindowIconID(int id);
// 0, or -1 (after one line on stderr) when the window or renderer cannot
// start, or there is no display: only a video driver that shows a window
// will do, or SDL's dummy driver when SDL_VIDEODRIVER names it (tests). The
// renderer is the one SDL_RENDER_DRIVER names; otherwise an accelerated one
// when the machine has a GPU, else the software one.
int DxLib_Init();
int DxLib_End();
int ProcessMessage();  // 0 while the window is open, -1 once it was closed
int ClearDrawScreen(const KitRect* clearRect);
int ScreenFlip();      // shows the frame and waits for the next 1/60 s tick
// The window's size as a whole multiple of 640 x 480 (1 by default),
// limited to what the screen can hold. In fullscreen it is the size the
// window gets back. Returns the multiple in force.
int SetWindowScale(int scale);
int GetWindowScale();
// TRUE while windowed, FALSE in fullscreen; Alt+Enter and F11 switch it.
int GetWindowModeFlag();
// TRUE (the default): ScreenFlip paces at 60 frames per second; FALSE: it
// returns at once (benchmarks).
int SetWaitVSyncFlag(int flag);
// Stretches the wait before the next tick by this many microseconds (0 to
// 16666, one frame; more is cut to that), once: the ticks after it keep the
// 1/60 s rhythm from the later one. Online play uses it to fall back in step
// with a peer running ahead. Calls before the same tick add up, to at most
// one frame. Returns the delay the next wait will have.
int DelayNextFrame(int microseconds);

// Colours: 0xRRGGBB. Usable before DxLib_Init.
unsigned int GetColor(int red, int green, int blue);

// Pictures (PNG). Paths are UTF-8, relative to the working directory or,
// failing that, to the folder of the executable, then to the fallback folder.
int LoadGraph(const char* path, int notUse3DFlag);
// Cuts the picture into allNum cells of xSize x ySize, left to right then top
// to bottom, into handleBuf. 0, or -1 on failure.
int LoadDivGraph(const char* path, int allNum, int xNum, int yNum, int xSize, int ySize,
                 int* handleBuf, int notUse3DFlag);
int GetGraphSize(int handle, int* width, int* height);

// Where pictures and sounds are looked for. The fallback folder (relative to
// the executable's folder unless absolute) is tried last: the installed
// game's data. A data folder set here is the only place looked in instead.
// nullptr or "" unsets either.
int SetDataFallbackFolder(const char* folder);
int SetDataFolder(const char* folder);

// Loading in the background. While the flag is TRUE, LoadGraph and
// LoadDivGraph only check the file (it opens, and its header is a PNG big
// enough for the cut) and hand out its handles at once; a thread of the kit
// decodes the files in the order they were asked for. Drawing a picture whose
// file is still being decoded waits for it, so nothing is drawn before it is
// loaded. A file that fails to decode is named on stderr with the reason;
// its handles then draw nothing and CheckHandleASyncLoad answers -1.
int SetUseASyncLoadFlag(int flag);
// TRUE while the picture's file waits to be decoded or is being decoded,
// FALSE once it is ready (or resting, below), -1 when it failed or the
// handle is not a picture.
int CheckHandleASyncLoad(int handle);
int GetASyncLoadNum();         // files waiting to be decoded or being decoded
int WaitHandleASyncLoadAll();  // returns once none is
// Whether a picture's pixels stay in memory. A picture made not resident
// lets them go; made resident again it is decoded anew (in the background
// while the flag above is TRUE), and a resting picture that is drawn is
// decoded then and there. Any cell of a cut picture stands for its whole
// file. Pictures start resident.
int SetGraphResident(int handle, int resident);

// Drawing. Every call honours the blend mode set last.
int DrawGraph(int x, int y, int handle, int transFlag);
int DrawTurnGraph(int x, int y, int handle, int transFlag);  // mirrored left-right
// Draws the w x h part at (sx, sy) of the picture at (dx, dy); the part is
// clipped to the picture. turnFlag mirrors it within the destination rectangle.
int DrawRectGraph(int dx, int dy, int sx, int sy, int w, int h, int handle, int transFlag,
                  int turnFlag);
// Stretches over x1..x2, y1..y2; x2 < x1 or y2 < y1 mirrors.
int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int transFlag);
// Centred at (x, y), scaled (a negative scale mirrors) and rotated (radians).
int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int transFlag,
                  int turnFlag);
// Filled box; x2 and y2 are exclusive.
int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag);
int DrawString(int x, int y, const char* text, unsigned int color, unsigned int edgeColor);  // UTF-8
int SetFontSize(int size);
int SetDrawBlendMode(int blendMode, int blendParam);

// Input: the bit mask of one source (0 for source 0).
int GetJoypadInputState(int inputType);
// 1 while the key (a KEY_INPUT_ code) is down, else 0.
int CheckHitKey(int keyCode);
// The text typed into the window since the last call (UTF-8, as the
// keyboard's layout gives it), at most size - 1 bytes and a terminating 0;
// the number of bytes. For typing an address.
int GetTypedText(char* out, int size);
// The clipboard's text, at most size - 1 bytes and a 0; the number of bytes
// (0 when it holds none).
int GetClipboardText(char* out, int size);
// Key names as players write them ("Z", "Space", "Escape", "Up", "Keypad 8",
// "Left Shift" ...; any case). Both work before DxLib_Init.
int GetKeyCodeByName(const char* name);   // -1 for no such key
const char* GetKeyNameByCode(int keyCode);  // nullptr for no such key
// The keys behind one bit of DX_INPUT_KEY (a single PAD_INPUT_ bit), in
// place of its default keys above; count 0 leaves the bit without a key.
// At most KEYS_PER_PAD_BIT keys; 0, or -1 when refused. Kept across an
// End/Init cycle.
constexpr int KEYS_PER_PAD_BIT = 4;
int SetJoypadKeyInput(int padBit, const int* keyCodes, int count);
// Adds the pad layouts of a mapping file in SDL's gamecontrollerdb.txt format
// to those the kit knows (SDL's own, and SDL_GAMECONTROLLERCONFIG's, which
// win). Before DxLib_Init the file is read when the pads start. 0, or -1 when
// the file cannot be read.
int LoadJoypadMappingFile(const char* path);

// Sound (WAV). Each sound has bufferNum voices, so it can overlap itself.
int LoadSoundMem(const char* path, int bufferNum, int unionHandle);
int PlaySoundMem(int handle, int playType, int topPositionFlag);
int StopSoundMem(int handle);
int CheckSoundMem(int handle);  // 1 while playing; 0 otherwise, also for 0, -1 and unknown handles
int ChangeVolumeSoundMem(int volume, int handle);  // 0..255
// Master volumes, 0..255 (the default, which leaves every sound as it is),
// scaling each sound's own volume: music is what plays looped
// (DX_PLAYTYPE_LOOP), effects what plays once.
int SetMusicVolume(int volume);
int SetEffectVolume(int volume);

// Microseconds of a monotonic clock, from any origin: what online play
// times its packets and the link's silences with.
long long GetNowHiPerformanceCount();

// Random numbers: uniform over 0..n, both included, from one seedable generator.
int GetRand(int n);
int SRand(int seed);
// The generator's whole state. GetRandState reads it and SetRandState puts a
// value it returned back, so the numbers drawn after the restore repeat those
// drawn after the read: a saved bout carries it to replay the same future.
// SetRandState(0), a value GetRandState never returns, restarts the unseeded
// sequence.
unsigned long long GetRandState();
void SetRandState(unsigned long long state);
