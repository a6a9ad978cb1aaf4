/*
 * Shows the opening logo for a fixed time and the how-to-play pages. Each Run function draws first
 * and, once the fade-in is over, reads input, ending its scene by setting gFadingOut.
 */
#include "screens/opening.h"

#include "kit/kit.h"
#include "screens/screen_common.h"
#include "services/assets.h"
#include "services/input.h"
#include "screens/scene_machine.h"
#include "services/sounds.h"

HowToScreen gHowTo;

namespace {
constexpr int HOW_TO_PAGES = 3;
}

void EnterOpening() {
    gOpeningTimer = OPENING_FRAMES;
    gScene = SCENE_OPENING;
}

void RunOpening() {
    DrawGraph(0, 0, gImgLogo, TRUE);
    if (gFadeAlpha <= 0 && AnyButtonHeld(true)) gFadingOut = 1;
    // The logo's time also runs during the fade-in.
    gOpeningTimer -= 1;
    if (gOpeningTimer <= 0) {
        // The timer is held at zero, so it does not run negative on the frames the fade-out takes.
        gOpeningTimer = 0;
        gFadingOut = 1;
    }
}

void EnterHowToPlay() {
    gHowToPage = 0;
    gScene = SCENE_HOWTO;
}

void RunHowToPlay() {
    const int pages[HOW_TO_PAGES] = {gImgHowTo1, gImgHowTo2, gImgHowTo3};
    // A page number out of range shows the first page.
    const int page = gHowToPage >= 0 && gHowToPage < HOW_TO_PAGES ? gHowToPage : 0;
    DrawGraph(0, 0, pages[page], TRUE);
    if (gFadeAlpha > 0) return;
    ReadMenuPad();
    if (gMenuPadPressed & PAD_INPUT_LEFT) {
        gHowToPage = WrapPrev(gHowToPage, HOW_TO_PAGES);
        PlayOnce(gSndSelect);
    } else if (gMenuPadPressed & PAD_INPUT_RIGHT) {
        gHowToPage = WrapNext(gHowToPage, HOW_TO_PAGES);
        PlayOnce(gSndSelect);
    }
    if (AnyButtonHeld(true)) {
        gFadingOut = 1;
        PlayOnce(gSndCancel);
    }
}
