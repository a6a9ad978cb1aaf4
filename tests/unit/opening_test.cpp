/*
 * Tests for the opening logo scene and the how-to-play screen, driven frame by frame through
 * RunFrames with faked input. The opening must ask to fade out on exactly its 120th frame and then
 * hand over to the title. While fading in, neither scene reads buttons. Both scenes share one
 * table of which sources and bits count as confirm or cancel. How-to pages wrap both ways, and
 * leaving them goes back through a freshly started opening.
 */
#include <gtest/gtest.h>

#include "screen_helpers.h"
#include "screens/opening.h"
#include "screens/title.h"
#include "services/assets.h"

namespace {

// The opening as every way into it leaves it: 120 frames, fading in.
void StartOpening() {
    ResetGame();
    gScene = SCENE_OPENING;
    gOpeningTimer = OPENING_FRAMES;
    gFadeAlpha = 255;
}

// Fade alpha 0 means input is read on the first frame; NothingIsReadWhileFadingIn sets 255
// afterwards to cover the other case.
void StartHowTo(int page) {
    ResetGame();
    gScene = SCENE_HOWTO;
    gHowToPage = page;
    gFadeAlpha = 0;
}

TEST(OpeningLogo, AsksToLeaveInIts120thFrameThenShowsTheTitle) {
    StartOpening();
    // Frames 1 to 119 must not request the fade-out, so an off-by-one in the timer fails here
    // rather than passing a loose check.
    for (int frame = 1; frame <= 119; ++frame) {
        RunFrames(1);
        ASSERT_EQ(gFadingOut, 0) << "frame " << frame;
    }
    RunFrames(1);
    EXPECT_EQ(gFadingOut, 1);
    EXPECT_TRUE(Drawn(gImgLogo));
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_TITLE);
    // After the logo the title starts with its menu closed and at x 50.
    EXPECT_EQ(gTitleMenuOpen, 0);
    EXPECT_EQ(gTitleMenuX, 50);
}

struct SkipCase {
    int source;
    int bits;
    bool skips;
};

// Shared by both scenes: keyboard and pad 1 use different bits for the same buttons, so
// PAD_INPUT_4 skips on pad 1 but not on the keyboard, and pad 2 never counts.
const SkipCase kSkipCases[] = {
    {DX_INPUT_KEY, PAD_INPUT_3, true},   {DX_INPUT_KEY, PAD_INPUT_2, true},  {DX_INPUT_KEY, PAD_INPUT_1, true},
    {DX_INPUT_KEY, PAD_INPUT_5, true},   {DX_INPUT_KEY, PAD_INPUT_10, true}, {DX_INPUT_KEY, PAD_INPUT_9, true},
    {DX_INPUT_PAD1, PAD_INPUT_4, true},  {DX_INPUT_PAD1, PAD_INPUT_3, true}, {DX_INPUT_PAD1, PAD_INPUT_10, true},
    {DX_INPUT_PAD1, PAD_INPUT_2, true},  {DX_INPUT_PAD1, PAD_INPUT_1, true}, {DX_INPUT_PAD1, PAD_INPUT_9, true},
    {DX_INPUT_KEY, PAD_INPUT_4, false},  {DX_INPUT_KEY, PAD_INPUT_LEFT, false},
    {DX_INPUT_PAD2, PAD_INPUT_10, false},
};

TEST(OpeningLogo, ConfirmAndCancelButtonsSkipItOnceFadedIn) {
    for (const SkipCase& c : kSkipCases) {
        StartOpening();
        Hold(c.source, c.bits);
        RunFrames(12);  // the fade-in: buttons are not looked at
        EXPECT_EQ(gFadingOut, 0);
        RunFrames(2);
        // Frames 13 and 14 are past the fade-in, so a held button is seen without being newly
        // pressed.
        EXPECT_EQ(gFadingOut, c.skips ? 1 : 0) << c.source << " " << c.bits;
        EXPECT_EQ(gOpeningTimer, OPENING_FRAMES - 14);  // the timer ran through the fade-in
    }
}

struct PageCase {
    int start;
    int pressed;
    int page;
};

TEST(HowToPlay, PagesWrapBothWays) {
    // From page 1, holding left and right together gives page 0: left is taken when both are held.
    const PageCase cases[] = {
        {0, PAD_INPUT_LEFT, 2}, {2, PAD_INPUT_RIGHT, 0}, {1, PAD_INPUT_LEFT, 0},
        {1, PAD_INPUT_RIGHT, 2}, {1, PAD_INPUT_LEFT | PAD_INPUT_RIGHT, 0},
    };
    for (const PageCase& c : cases) {
        StartHowTo(c.start);
        const int pics[3] = {gImgHowTo1, gImgHowTo2, gImgHowTo3};
        Hold(DX_INPUT_PAD1, c.pressed);
        RunFrames(1);
        EXPECT_EQ(gHowToPage, c.page) << c.start << " " << c.pressed;
        EXPECT_EQ(FakePlayCount(gSndSelect), 1);
        FakeClearCalls();
        RunFrames(3);  // held: no repeat
        EXPECT_EQ(gHowToPage, c.page);
        // The three held frames each draw the chosen page's image once and no other page.
        EXPECT_EQ(FakeDrawsOf(pics[c.page]).size(), 3u);
    }
}

TEST(HowToPlay, AnyConfirmOrCancelLeavesThroughTheOpening) {
    for (const SkipCase& c : kSkipCases) {
        StartHowTo(1);
        Hold(c.source, c.bits);
        RunFrames(1);
        EXPECT_EQ(gFadingOut, c.skips ? 1 : 0) << c.source << " " << c.bits;
        // The cancel sound plays on the press itself, before the fade finishes.
        EXPECT_EQ(FakePlayCount(gSndCancel), c.skips ? 1 : 0);
        if (!c.skips) continue;
        FinishFadeOut();
        EXPECT_EQ(FakePlayCount(gSndCancel), 1);
        EXPECT_EQ(gScene, SCENE_OPENING);
        // The opening is re-entered with its full timer, not the value left from any earlier
        // visit.
        EXPECT_EQ(gOpeningTimer, OPENING_FRAMES);
    }
}

TEST(HowToPlay, NothingIsReadWhileFadingIn) {
    StartHowTo(0);
    gFadeAlpha = 255;
    Hold(DX_INPUT_KEY, PAD_INPUT_LEFT | PAD_INPUT_10);
    RunFrames(12);
    EXPECT_EQ(gHowToPage, 0);
    EXPECT_EQ(gFadingOut, 0);
    EXPECT_TRUE(Drawn(gImgHowTo1));
}

TEST(HowToPlay, TitleItemThreeOpensPageZero) {
    ResetGame();
    gScene = SCENE_TITLE;
    gFadeAlpha = 0;
    gTitleMenuOpen = 1;
    // Cursor 2 is the third item; the page is set to 2 first so that the test proves entering
    // resets it to 0.
    gTitleCursor = 2;
    gHowToPage = 2;
    Hold(DX_INPUT_KEY, PAD_INPUT_10);
    RunFrames(1);
    ReleaseAll();
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_HOWTO);
    EXPECT_EQ(gHowToPage, 0);
}

}  // namespace
