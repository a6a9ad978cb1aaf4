/*
 * Runs the title screen one frame at a time. RunTitleScreen advances the PRESS START blink, draws,
 * reads input only once the screen fade has cleared, and then moves the menu's fade and slide. All
 * state lives in gTitle, reached through the reference aliases in the header. Any held button
 * opens the menu. In the menu, up and down wrap the cursor, confirm begins the fade-out, and
 * cancel returns to PRESS START.
 */
#include "screens/title.h"

#include "kit/kit.h"
#include "screens/screen_common.h"
#include "services/assets.h"
#include "services/input.h"
#include "screens/scene_machine.h"
#include "services/sounds.h"
#include "services/title_menu.h"

TitleScreen gTitle;

namespace {
constexpr int PRESS_START_SHOWN = 30;   // shown while the counter is below this
// The counter cycles 1..61, and the picture shows below 30, so it is visible for 29 frames and
// hidden for 32.
constexpr int PRESS_START_CYCLE = 61;   // frames of one blink: the counter runs 1..61
constexpr int MENU_START_X = 50;        // the menu picture slides in from here
constexpr int MENU_SLIDE_STEP = 10;
constexpr int MENU_ALPHA_STEP = 20;

// The blink runs only while PRESS START is up; it steps before the drawing,
// which shows the counter's new value.
void StepPressStartBlink() {
    if (gTitleMenuOpen != 0) return;
    // At 61 the next value is 1, so entry's 0 appears only once.
    gPressStartBlink = gPressStartBlink >= PRESS_START_CYCLE ? 1 : gPressStartBlink + 1;
}
}  // namespace

void EnterTitleScreen() {
    gTitleMenuOpen = 0;
    gTitleCursor = 0;
    gPressStartBlink = 0;
    gTitleMenuAlpha = 0;
    gTitleMenuFadeIn = 0;
    // Starting at 50 makes the slide run again each time the screen is entered.
    gTitleMenuX = MENU_START_X;
    gScene = SCENE_TITLE;
}

void RunTitleScreen() {
    StepPressStartBlink();
    DrawTitle();
    // While a fade is still visible, the blink, drawing and animation go on, but presses are
    // ignored.
    if (gFadeAlpha <= 0) UpdateTitleInput();
    UpdateTitleAnimation();
}

void DrawTitle() {
    if (gTitleMenuOpen == 0) {
        DrawGraph(0, 0, gImgTitle1, TRUE);
        if (gPressStartBlink < PRESS_START_SHOWN) DrawGraph(0, 0, gImgPressStart, TRUE);
    } else {
        DrawGraph(0, 0, gImgTitle2, TRUE);
        // The menu picture and both cursor marks share one alpha. Blending is turned off again so
        // that the bottom strip's own blend starts clean.
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, gTitleMenuAlpha);
        DrawGraph(gTitleMenuX, 0, gImgTitleMenu, TRUE);
        DrawGraph(200, gTitleCursorY, gImgTitleIcon[0], TRUE);
        DrawGraph(420, gTitleCursorY, gImgTitleIcon[1], TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    // A half-transparent strip along the bottom 15 pixels, under the text at y 465.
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
            // Setting fade-in makes the next UpdateTitleAnimation raise the menu alpha from 0.
            gTitleMenuFadeIn = 1;
            PlayOnce(gSndDecide);
        }
        return;
    }
    // Confirm and cancel read held buttons; the sound still playing keeps a
    // held button from firing again.
    if (MenuConfirmHeld()) {
        if (!SoundPlaying(gSndDecide)) {
            gFadingOut = 1;
            PlayOnce(gSndDecide);
        }
    } else if (MenuCancelHeld() && !SoundPlaying(gSndCancel)) {
        // These are the same values EnterTitleScreen sets, except the blink counter and the scene.
        gTitleCursor = 0;
        gTitleMenuOpen = 0;
        gTitleMenuAlpha = 0;
        gTitleMenuFadeIn = 0;
        gTitleMenuX = MENU_START_X;
        PlayOnce(gSndCancel);
    }
    if (gMenuPadPressed & PAD_INPUT_UP) {
        gTitleCursor = WrapPrev(gTitleCursor, TITLE_ITEM_COUNT);
        PlayOnce(gSndSelect);
    }
    if (gMenuPadPressed & PAD_INPUT_DOWN) {
        gTitleCursor = WrapNext(gTitleCursor, TITLE_ITEM_COUNT);
        PlayOnce(gSndSelect);
    }
}

void UpdateTitleAnimation() {
    // The cursor is clamped before the lookup, so an out-of-range cursor still yields a valid y.
    gTitleCursorY = TitleCursorY(ClampIndex(gTitleCursor, TITLE_ITEM_COUNT));
    gTitleMenuAlpha = StepAlpha(gTitleMenuAlpha, gTitleMenuFadeIn != 0, MENU_ALPHA_STEP);
    // The slide runs only while the menu is open; it moves menuX toward 0 by 10 a frame from the
    // entry value of 50.
    if (gTitleMenuOpen == 1) gTitleMenuX = StepToward(gTitleMenuX, 0, MENU_SLIDE_STEP);
}

int TitleChoiceUnderCursor() { return TITLE_ITEMS[ClampIndex(gTitleCursor, TITLE_ITEM_COUNT)].choice; }
