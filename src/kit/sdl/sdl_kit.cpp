// Placeholder until the SDL backend lands: every operation fails or does nothing.
#include "kit/kit.h"
#include "kit/common/kit_random.h"

int ChangeWindowMode(int) { return 0; }
int SetMainWindowText(const char*) { return 0; }
int SetOutApplicationLogValidFlag(int) { return 0; }
int SetWindowIconID(int) { return 0; }
// Answers -1, so a game that checks the result stops here, before it opens or draws anything.
int DxLib_Init() { return -1; }
int DxLib_End() { return 0; }
// -1 is the answer that ends the game's loop, so a loop that runs while ProcessMessage() == 0
// never runs once.
int ProcessMessage() { return -1; }
int ClearDrawScreen(const KitRect*) { return 0; }
int ScreenFlip() { return 0; }
// Packs 0xRRGGBB and keeps only the low 8 bits of each part: GetColor(300, 0, 0) gives 300 & 255 =
// 44, so 0x2C0000.
unsigned int GetColor(int r, int g, int b) { return (unsigned(r & 255) << 16) | (unsigned(g & 255) << 8) | unsigned(b & 255); }
int LoadGraph(const char*, int) { return -1; }
int LoadDivGraph(const char*, int, int, int, int, int, int*, int) { return -1; }
int GetGraphSize(int, int*, int*) { return -1; }
int DrawGraph(int, int, int, int) { return -1; }
int DrawTurnGraph(int, int, int, int) { return -1; }
int DrawRectGraph(int, int, int, int, int, int, int, int, int) { return -1; }
int DrawExtendGraph(int, int, int, int, int, int) { return -1; }
int DrawRotaGraph(int, int, double, double, int, int, int) { return -1; }
int DrawBox(int, int, int, int, unsigned int, int) { return 0; }
int DrawString(int, int, const char*, unsigned int, unsigned int) { return 0; }
int SetFontSize(int) { return 0; }
int SetDrawBlendMode(int, int) { return 0; }
// No key or pad counts as pressed: every bit of the answer is 0.
int GetJoypadInputState(int) { return 0; }
int LoadSoundMem(const char*, int, int) { return -1; }
int PlaySoundMem(int, int, int) { return -1; }
int StopSoundMem(int) { return -1; }
int CheckSoundMem(int) { return 0; }
int ChangeVolumeSoundMem(int, int) { return -1; }
// Drawn from KitRandomNext, the generator that SRand seeds.
int GetRand(int n) { return KitRandomNext(n); }
// A negative seed wraps when converted to unsigned, so -1 becomes the largest unsigned value.
int SRand(int seed) { KitRandomSeed(static_cast<unsigned>(seed)); return 0; }
