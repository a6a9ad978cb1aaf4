/*
 * Drives the title scene through whole frame passes with fake input. It checks what the scene
 * draws, plays and sets: the blinking prompt, the version band, which buttons open or close the
 * menu, the menu's fade and slide, the cursor wrap, and where each item leads after the fade-out.
 * StartTitle and OpenMenu set the globals to where the opening leaves them, and every case starts
 * again from ResetGame.
 */
#include <gtest/gtest.h>

#include "screen_helpers.h"
#include "screens/select.h"
#include "screens/title.h"
#include "services/assets.h"
#include "services/input.h"
#include "services/title_menu.h"

namespace {

// The title as the opening leaves it, already faded in.
void StartTitle() {
    ResetGame();
    gScene = SCENE_TITLE;
    gFadeAlpha = 0;
    // 50 is the menu's slid-out offset. Cancelling restores it, and the fade-in slides it to 0.
    gTitleMenuX = 50;
}

void OpenMenu(int cursor) {
    StartTitle();
    gTitleMenuOpen = 1;
    // The menu is marked open and fading in, with its alpha left at the reset value.
    gTitleMenuFadeIn = 1;
    gTitleCursor = cursor;
}

TEST(TitleScreen, PressStartShows29FramesAndHides32InA61FrameCycle) {
    StartTitle();
    for (int frame = 1; frame <= 183; ++frame) {
        FakeClearCalls();
        RunFrames(1);
        // The prompt shows on the first 29 frames of each 61-frame cycle: frames 1 to 29, 62 to 90
        // and 123 to 151, over the three cycles in 183 frames.
        const bool shown = (frame - 1) % 61 < 29;
        EXPECT_EQ(Drawn(gImgPressStart), shown) << "frame " << frame;
        EXPECT_TRUE(Drawn(gImgTitle1));
    }
}

TEST(TitleScreen, VersionBandIsDrawnOnBothStages) {
    for (int open : {0, 1}) {
        StartTitle();
        gTitleMenuOpen = open;
        RunFrames(1);
        // The version text sits inside the black band from y 465 to 480, which is drawn at half
        // blend (128 of 255).
        const std::vector<FakeCall> texts = TextsAt(580, 465);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Ver 1");
        EXPECT_EQ(texts[0].color, ColorWhite);
        bool band = false;
        for (const FakeCall& c : FakeCallsOf(FakeOp::DrawBox))
            band |= c.x == 0 && c.y == 465 && c.x2 == 640 && c.y2 == 480 && c.blendParam == 128 && c.color == ColorBlack;
        EXPECT_TRUE(band);
    }
}

struct OpenCase {
    int source;
    int bits;
    bool opens;
};

TEST(TitleScreen, ConfirmLikeButtonsOpenTheMenuAndCancelKeysDoNot) {
    // The buttons differ by source. Bit 9 cancels on the keyboard but opens the menu on pad 1, and
    // bit 3 does the reverse. Pad 2 opens nothing.
    const OpenCase cases[] = {
        {DX_INPUT_KEY, PAD_INPUT_3, true},    {DX_INPUT_KEY, PAD_INPUT_2, true},
        {DX_INPUT_KEY, PAD_INPUT_1, true},    {DX_INPUT_KEY, PAD_INPUT_5, true},
        {DX_INPUT_KEY, PAD_INPUT_10, true},   {DX_INPUT_PAD1, PAD_INPUT_4, true},
        {DX_INPUT_PAD1, PAD_INPUT_10, true},  {DX_INPUT_PAD1, PAD_INPUT_2, true},
        {DX_INPUT_PAD1, PAD_INPUT_1, true},   {DX_INPUT_PAD1, PAD_INPUT_9, true},
        {DX_INPUT_KEY, PAD_INPUT_9, false},   {DX_INPUT_PAD1, PAD_INPUT_3, false},
        {DX_INPUT_KEY, PAD_INPUT_4, false},   {DX_INPUT_KEY, PAD_INPUT_UP, false},
        {DX_INPUT_PAD2, PAD_INPUT_10, false},
    };
    for (const OpenCase& c : cases) {
        StartTitle();
        Hold(c.source, c.bits);
        RunFrames(1);
        EXPECT_EQ(gTitleMenuOpen, c.opens ? 1 : 0) << c.source << " " << c.bits;
        // Opening the menu plays the decide sound exactly once.
        EXPECT_EQ(FakePlayCount(gSndDecide), c.opens ? 1 : 0);
    }
}

TEST(TitleScreen, MenuFadesInOver13FramesWhileSlidingIn5) {
    StartTitle();
    Hold(DX_INPUT_KEY, PAD_INPUT_3);
    RunFrames(1);
    ReleaseAll();
    int frames = 1;
    // The count includes the pass that opened the menu, so alpha reaches 255 on pass 13. By then
    // the offset has gone from 50 to 0.
    while (gTitleMenuAlpha < 255 && frames < 50) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(gTitleMenuX, 0);
    FakeClearCalls();
    RunFrames(1);
    // Once settled, the icons stand at x 200 and 420, and the menu is drawn at full blend.
    ASSERT_EQ(FakeDrawsOf(gImgTitleIcon[0]).size(), 1u);
    EXPECT_EQ(FakeDrawsOf(gImgTitleIcon[0])[0].x, 200);
    EXPECT_EQ(FakeDrawsOf(gImgTitleIcon[1])[0].x, 420);
    EXPECT_EQ(FakeDrawsOf(gImgTitleMenu)[0].blendParam, 255);
}

struct WrapCase {
    int start;
    int pressed;
    int cursor;
    int selectSounds;
};

TEST(TitleScreen, MenuCursorWrapsBothWays) {
    constexpr int last = TITLE_ITEM_COUNT - 1;
    const WrapCase cases[] = {
        {0, PAD_INPUT_UP, last, 1},
        {last, PAD_INPUT_DOWN, 0, 1},
        {1, PAD_INPUT_UP, 0, 1},
        {1, PAD_INPUT_DOWN, 2, 1},
        {1, PAD_INPUT_UP | PAD_INPUT_DOWN, 1, 2},
        {0, PAD_INPUT_UP | PAD_INPUT_DOWN, 0, 2},
    };
    for (const WrapCase& c : cases) {
        for (int source : {DX_INPUT_KEY, DX_INPUT_PAD1}) {
            OpenMenu(c.start);
            Hold(source, c.pressed);
            RunFrames(1);
            EXPECT_EQ(gTitleCursor, c.cursor) << c.start << " " << c.pressed;
            EXPECT_EQ(gTitleCursorY, TitleCursorY(c.cursor));
            EXPECT_EQ(FakePlayCount(gSndSelect), c.selectSounds);
            RunFrames(5);  // held: no repeat
            EXPECT_EQ(gTitleCursor, c.cursor);
        }
    }
}

TEST(TitleScreen, SpaceHeldFromOpeningConfirmsArcadeOnceTheDecideSoundEnds) {
    StartTitle();
    Hold(DX_INPUT_KEY, PAD_INPUT_10);
    RunFrames(1);
    ASSERT_EQ(gTitleMenuOpen, 1);
    int frames = 0;
    while (gFadingOut == 0 && frames < 100) {
        // This is sampled before the pass, so no pass that begins while the decide sound still
        // plays may start the fade-out.
        const bool playing = CheckSoundMem(gSndDecide) != 0;
        RunFrames(1);
        ++frames;
        if (playing) {
            EXPECT_EQ(gFadingOut, 0) << "confirmed while the decide sound played";
        }
    }
    EXPECT_EQ(gFadingOut, 1);
    // One decide play opened the menu and the second confirmed the item. The fade-out adds none.
    EXPECT_EQ(FakePlayCount(gSndDecide), 2);
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_SELECT);
    EXPECT_EQ(gArcadeMode, 1);
    EXPECT_EQ(FakePlayCount(gSndDecide), 2);
}

struct ConfirmCase {
    int source;
    int bits;
    int cursor;
    int scene;
    int arcade;
    int training;
};

TEST(TitleScreen, ConfirmLeadsToTheChosenItem) {
    // TitleItemOf turns an item into its cursor position. Training also goes to the selection,
    // told apart by gTrainingMode.
    const ConfirmCase cases[] = {
        {DX_INPUT_KEY, PAD_INPUT_10, TitleItemOf(TITLE_ARCADE), SCENE_SELECT, 1, 0},
        {DX_INPUT_PAD1, PAD_INPUT_2, TitleItemOf(TITLE_VERSUS), SCENE_SELECT, 0, 0},
        {DX_INPUT_KEY, PAD_INPUT_10, TitleItemOf(TITLE_HOW_TO), SCENE_HOWTO, 0, 0},
        {DX_INPUT_PAD1, PAD_INPUT_2, TitleItemOf(TITLE_TRAINING), SCENE_SELECT, 0, 1},
    };
    for (const ConfirmCase& c : cases) {
        OpenMenu(c.cursor);
        Hold(c.source, c.bits);
        RunFrames(1);
        EXPECT_EQ(gFadingOut, 1);
        // No input is read during the fade-out: the cursor stays.
        Hold(DX_INPUT_KEY, PAD_INPUT_DOWN);
        FinishFadeOut();
        EXPECT_EQ(gScene, c.scene);
        if (c.scene == SCENE_SELECT) {
            EXPECT_EQ(gArcadeMode, c.arcade);
            EXPECT_EQ(gTrainingMode, c.training);
        }
        EXPECT_EQ(gTitleCursor, c.cursor);
    }
}

TEST(TitleScreen, CancelClosesTheMenuAtOnceAndDoesNotReopenIt) {
    for (int source : {DX_INPUT_KEY, DX_INPUT_PAD1}) {
        OpenMenu(2);
        gTitleMenuAlpha = 255;
        gTitleMenuX = 0;
        // These are the cancel bits for each source: 9 on the keyboard and 3 on pad 1.
        Hold(source, source == DX_INPUT_KEY ? PAD_INPUT_9 : PAD_INPUT_3);
        RunFrames(1);
        EXPECT_EQ(gTitleMenuOpen, 0);
        // Cancel resets the cursor, the alpha and the offset in the same pass, not through a fade.
        EXPECT_EQ(gTitleCursor, 0);
        EXPECT_EQ(gTitleMenuAlpha, 0);
        EXPECT_EQ(gTitleMenuX, 50);
        EXPECT_EQ(FakePlayCount(gSndCancel), 1);
        RunFrames(40);  // still held
        EXPECT_EQ(gTitleMenuOpen, 0);
        EXPECT_EQ(FakePlayCount(gSndCancel), 1);
    }
}

TEST(TitleScreen, ConfirmWinsOverCancelHeldWithIt) {
    OpenMenu(1);
    // Confirm and cancel held in the same pass: the confirm starts the fade-out, the menu stays
    // open and no cancel sound plays.
    Hold(DX_INPUT_KEY, PAD_INPUT_10 | PAD_INPUT_9);
    RunFrames(1);
    EXPECT_EQ(gFadingOut, 1);
    EXPECT_EQ(gTitleMenuOpen, 1);
    EXPECT_EQ(FakePlayCount(gSndCancel), 0);
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_SELECT);
    EXPECT_EQ(gArcadeMode, 0);
}

TEST(TitleScreen, NoInputIsReadWhileFadingIn) {
    StartTitle();
    // With the fade at 255, the held confirm is ignored for 12 passes and opens the menu within
    // the next two.
    gFadeAlpha = 255;
    Hold(DX_INPUT_KEY, PAD_INPUT_10);
    RunFrames(12);
    EXPECT_EQ(gTitleMenuOpen, 0);
    RunFrames(2);
    EXPECT_EQ(gTitleMenuOpen, 1);
}

}  // namespace
