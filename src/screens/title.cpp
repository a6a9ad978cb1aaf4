#include "screens/title.h"

#include "kit/kit.h"
#include "shell/assets.h"
#include "shell/input.h"
#include "shell/shell.h"

int gTitleMenuOpen;
int gTitleCursor;
int gTitleCursorY;
int gTitleMenuAlpha;
int gTitleMenuFadeIn;
int gTitleMenuX;
int gPressStartBlink;

namespace {
constexpr int kTitleItems = 3;
constexpr int kPressStartShown = 30;   // shown while the counter is below this
constexpr int kPressStartCycle = 60;   // back to 0 once above this
}  // namespace

void DrawTitle() {
    if (gTitleMenuOpen == 0) {
        DrawGraph(0, 0, gImgTitle1, TRUE);
        gPressStartBlink += 1;
        if (gPressStartBlink < kPressStartShown) DrawGraph(0, 0, gImgPressStart, TRUE);
        else if (gPressStartBlink > kPressStartCycle) gPressStartBlink = 0;
    } else {
        DrawGraph(0, 0, gImgTitle2, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, gTitleMenuAlpha);
        DrawGraph(gTitleMenuX, 0, gImgTitleMenu, TRUE);
        DrawGraph(200, gTitleCursorY, gImgTitleIcon[0], TRUE);
        DrawGraph(420, gTitleCursorY, gImgTitleIcon[1], TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    DrawBox(0, 465, 640, 480, ColorBlack, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetFontSize(15);
    DrawString(580, 465, "Ver 1", ColorWhite, 0);
}

void UpdateTitleInput() {
    ReadMenuPad();
    if (gTitleMenuOpen == 0) {
        if (AnyButtonHeld(false)) {
            gTitleMenuOpen = 1;
            gTitleMenuFadeIn = 1;
            PlaySoundMem(gSndDecide, DX_PLAYTYPE_BACK, TRUE);
        }
        return;
    }
    // Confirm and cancel read held buttons; the sound still playing keeps a
    // held button from firing again.
    const int keys = GetJoypadInputState(DX_INPUT_KEY);
    const int pad = GetJoypadInputState(DX_INPUT_PAD1);
    if ((keys & PAD_INPUT_10) || (pad & PAD_INPUT_2)) {
        if (CheckSoundMem(gSndDecide) == 0) {
            gFadingOut = 1;
            PlaySoundMem(gSndDecide, DX_PLAYTYPE_BACK, TRUE);
        }
    } else if (((keys & PAD_INPUT_9) || (pad & PAD_INPUT_3)) && CheckSoundMem(gSndCancel) == 0) {
        gTitleCursor = 0;
        gTitleMenuOpen = 0;
        gTitleMenuAlpha = 0;
        gTitleMenuFadeIn = 0;
        gTitleMenuX = 50;
        PlaySoundMem(gSndCancel, DX_PLAYTYPE_BACK, TRUE);
    }
    if (gMenuPadPressed & PAD_INPUT_UP) {
        gTitleCursor = gTitleCursor - 1 < 0 ? kTitleItems - 1 : gTitleCursor - 1;
        PlaySoundMem(gSndSelect, DX_PLAYTYPE_BACK, TRUE);
    }
    if (gMenuPadPressed & PAD_INPUT_DOWN) {
        gTitleCursor = gTitleCursor + 1 >= kTitleItems ? 0 : gTitleCursor + 1;
        PlaySoundMem(gSndSelect, DX_PLAYTYPE_BACK, TRUE);
    }
}

void UpdateTitleAnimation() {
    gTitleCursorY = gTitleCursor * 40 + 314;
    if (gTitleMenuFadeIn != 0) gTitleMenuAlpha = gTitleMenuAlpha + 20 > 255 ? 255 : gTitleMenuAlpha + 20;
    else gTitleMenuAlpha = gTitleMenuAlpha - 20 <= 0 ? 0 : gTitleMenuAlpha - 20;
    if (gTitleMenuOpen == 1) gTitleMenuX = gTitleMenuX - 10 <= 0 ? 0 : gTitleMenuX - 10;
}
