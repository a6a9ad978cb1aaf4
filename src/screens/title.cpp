#include "screens/title.h"

#include "kit/kit.h"
#include "screens/screen_common.h"
#include "shell/assets.h"
#include "shell/input.h"
#include "shell/shell.h"

TitleScreen gTitle;

namespace {
constexpr int kTitleItems = 3;
constexpr int kPressStartShown = 30;   // shown while the counter is below this
constexpr int kPressStartCycle = 60;   // back to 0 once above this
constexpr int kMenuStartX = 50;        // the menu picture slides in from here
constexpr int kMenuSlideStep = 10;
constexpr int kMenuAlphaStep = 20;
constexpr int kCursorTopY = 314;       // cursor marks at 314, 354, 394
constexpr int kCursorRowHeight = 40;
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
            PlayEffect(gSndDecide);
        }
        return;
    }
    // Confirm and cancel read held buttons; the sound still playing keeps a
    // held button from firing again.
    if (MenuConfirmHeld()) {
        if (!SoundPlaying(gSndDecide)) {
            gFadingOut = 1;
            PlayEffect(gSndDecide);
        }
    } else if (MenuCancelHeld() && !SoundPlaying(gSndCancel)) {
        gTitleCursor = 0;
        gTitleMenuOpen = 0;
        gTitleMenuAlpha = 0;
        gTitleMenuFadeIn = 0;
        gTitleMenuX = kMenuStartX;
        PlayEffect(gSndCancel);
    }
    if (gMenuPadPressed & PAD_INPUT_UP) {
        gTitleCursor = WrapPrev(gTitleCursor, kTitleItems);
        PlayEffect(gSndSelect);
    }
    if (gMenuPadPressed & PAD_INPUT_DOWN) {
        gTitleCursor = WrapNext(gTitleCursor, kTitleItems);
        PlayEffect(gSndSelect);
    }
}

void UpdateTitleAnimation() {
    gTitleCursorY = gTitleCursor * kCursorRowHeight + kCursorTopY;
    gTitleMenuAlpha = StepAlpha(gTitleMenuAlpha, gTitleMenuFadeIn != 0, kMenuAlphaStep);
    if (gTitleMenuOpen == 1) gTitleMenuX = StepToward(gTitleMenuX, 0, kMenuSlideStep);
}
