// The loading scene and its failure rules.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bout/battle_state.h"
#include "bout_view/bout_pictures.h"
#include "bout/setup.h"
#include "screen_helpers.h"
#include "screens/select.h"
#include "screens/title.h"
#include "services/assets.h"
#include "app/main_loop.h"
#include "screens/scene_machine.h"
#include "test_support.h"

namespace {

void ClearHandles() {
    for (const ImageEntry& e : kImageCatalogue)
        for (int i = 0; i < (e.cells == 0 ? 1 : e.cells); ++i) e.handles[i] = 0;
    for (const SoundEntry& e : kSoundCatalogue) *e.handle = 0;
}

// Starts the program from its first frame with the given file missing.
void StartWithMissing(const std::string& path) {
    ResetGame();
    ClearHandles();
    if (!path.empty()) FakeFailLoad(path);
    gScene = SCENE_LOADING;
    gLoadFrame = 0;
    RunFramePass();
}

// The same, with a picture whose file checks out in the first frame but
// cannot be decoded.
void StartWithUndecodable(const std::string& path) {
    ResetGame();
    ClearHandles();
    FakeFailDecode(path);
    gScene = SCENE_LOADING;
    gLoadFrame = 0;
    RunFramePass();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int ImageRowOf(const std::string& path) {
    for (int i = 0; i < IMAGE_COUNT; ++i)
        if (path == kImageCatalogue[i].path) return i;
    return -1;
}

int SoundRowOf(const std::string& path) {
    for (int i = 0; i < SOUND_COUNT; ++i)
        if (path == kSoundCatalogue[i].path) return i;
    return -1;
}

bool ImageLoaded(int row) {
    const ImageEntry& e = kImageCatalogue[row];
    for (int i = 0; i < (e.cells == 0 ? 1 : e.cells); ++i)
        if (e.handles[i] <= 0) return false;
    return true;
}

bool ImageFailed(int row) {
    const ImageEntry& e = kImageCatalogue[row];
    for (int i = 0; i < (e.cells == 0 ? 1 : e.cells); ++i)
        if (e.handles[i] != -1) return false;
    return true;
}

bool ImageUntouched(int row) {
    const ImageEntry& e = kImageCatalogue[row];
    for (int i = 0; i < (e.cells == 0 ? 1 : e.cells); ++i)
        if (e.handles[i] != 0) return false;
    return true;
}

}  // namespace

TEST(Loading, ShowsItsMessageThenLoadsEverythingInTheFirstFrame) {
    StartWithMissing("");
    const std::vector<FakeCall> text = FakeCallsOf(FakeOp::DrawString);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].text, "起動中...");
    EXPECT_EQ(text[0].x, 0);
    EXPECT_EQ(text[0].y, 0);
    // The message is drawn before the first load.
    EXPECT_EQ(FakeCalls()[0].op, FakeOp::ClearDrawScreen);
    EXPECT_EQ(FakeCalls()[2].op, FakeOp::DrawString);
    for (int row = 0; row < IMAGE_COUNT; ++row) EXPECT_TRUE(ImageLoaded(row)) << kImageCatalogue[row].path;
    for (const SoundEntry& e : kSoundCatalogue) EXPECT_GT(*e.handle, 0) << e.path;
    EXPECT_EQ(FakeCallsOf(FakeOp::LoadGraph).size() + FakeCallsOf(FakeOp::LoadDivGraph).size(), 153u);
    EXPECT_EQ(FakeCallsOf(FakeOp::LoadSoundMem).size(), 38u);
    EXPECT_EQ(gScene, SCENE_LOADING);
    RunFramePass();
    EXPECT_EQ(gScene, SCENE_OPENING);
    EXPECT_EQ(gOpeningTimer, 120);
    EXPECT_EQ(gFadingOut, 0);  // no fade-out: the start's fade-in carries on
}

TEST(Loading, CatalogueIsLoadedInRowOrderWithItsCuts) {
    StartWithMissing("");
    const std::vector<FakeCall> loads = FakeCalls();
    int row = 0;
    for (const FakeCall& c : loads) {
        if (c.op != FakeOp::LoadGraph && c.op != FakeOp::LoadDivGraph) continue;
        ASSERT_LT(row, IMAGE_COUNT);
        EXPECT_EQ(c.text, kImageCatalogue[row].path);
        EXPECT_EQ(c.op == FakeOp::LoadDivGraph, kImageCatalogue[row].cells > 0);
        ++row;
    }
    EXPECT_EQ(kImageCatalogue[87].path, std::string("画像/その他/竹槍.png"));  // the 88th picture
    EXPECT_EQ(kImageCatalogue[41].path, std::string("画像/キャラ/爆斬1_1.png"));  // the 42nd picture
    EXPECT_EQ(kImageCatalogue[68].path, std::string("画像/キャラ/圧縮1_2.png"));  // the 69th picture
    EXPECT_EQ(kSoundCatalogue[9].path, std::string("音楽/SE/NG.wav"));  // the 10th sound
}

TEST(Loading, AMissingPictureStopsThePicturesButNotTheSounds) {
    StartWithMissing("画像/その他/竹槍.png");
    const int missing = ImageRowOf("画像/その他/竹槍.png");
    for (int row = 0; row < missing; ++row) EXPECT_TRUE(ImageLoaded(row));
    EXPECT_EQ(gImgBambooSpear, -1);
    for (int row = missing + 1; row < IMAGE_COUNT; ++row) EXPECT_TRUE(ImageUntouched(row)) << row;
    for (const SoundEntry& e : kSoundCatalogue) EXPECT_GT(*e.handle, 0) << e.path;
    RunFramePass();
    EXPECT_EQ(gScene, SCENE_OPENING);  // the game runs on
}

TEST(Loading, AMissingSoundSilencesTheRestOfTheSounds) {
    StartWithMissing("音楽/SE/NG.wav");
    const int missing = SoundRowOf("音楽/SE/NG.wav");
    for (int row = 0; row < IMAGE_COUNT; ++row) EXPECT_TRUE(ImageLoaded(row));
    for (int row = 0; row < missing; ++row) EXPECT_GT(*kSoundCatalogue[row].handle, 0);
    EXPECT_EQ(gSndNg, -1);
    for (int row = missing + 1; row < SOUND_COUNT; ++row) EXPECT_EQ(*kSoundCatalogue[row].handle, 0);
    EXPECT_EQ(gBgmMain, 0);  // music too
}

TEST(Loading, MissingHandlesDrawAndPlayNothing) {
    StartWithMissing("画像/オープニング/ロゴ.png");
    RunFramePass();  // to the opening
    FakeClearCalls();
    RunFramePass();  // the opening draws its missing logo
    EXPECT_TRUE(FakeCallsOf(FakeOp::DrawGraph).empty());
}

TEST(Loading, PicturesAreCheckedInTheFirstFrameAndDecodedInTheBackground) {
    StartWithMissing("");
    EXPECT_TRUE(FakeASyncLoadFlag());
    // Only a bout draws the sprite sheets, the boss and the stage backgrounds:
    // they rest until one needs them; everything else is decoded now.
    const std::set<int> boutRows = {69, 122, 123, 124, 125, 126, 127, 128, 129};
    for (int row = 0; row < IMAGE_COUNT; ++row) {
        const bool boutOnly = (row >= 41 && row <= 68) || boutRows.count(row) > 0;
        EXPECT_EQ(FakeGraphResident(kImageCatalogue[row].handles[0]), !boutOnly) << kImageCatalogue[row].path;
    }
}

// The loading rule holds whenever a file turns out broken: in the first
// frame (a missing file), in the background while the logo shows, or only
// when a bout needs the picture. In each case the failed row holds -1, the
// rows after it hold 0 and let go of their pixels, and one line sums them up.
TEST(Loading, APictureThatFailsLaterFailsTheSameWay) {
    struct Case {
        const char* path;
        bool inFirstFrame;  // missing: known at once; otherwise it fails when decoded
    };
    const Case cases[] = {
        {"画像/その他/竹槍.png", true},
        {"画像/その他/竹槍.png", false},
        {"画像/キャラ/竹風1_1.png", false},  // a sprite sheet, decoded when a bout needs it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.inFirstFrame ? " missing" : " undecodable"));
        testing::internal::CaptureStderr();
        if (c.inFirstFrame) {
            StartWithMissing(c.path);
        } else {
            StartWithUndecodable(c.path);
        }
        const int row = ImageRowOf(c.path);
        RunFrames(5);  // the opening: the background decoding ends
        if (row >= 41 && row <= 68) {
            EXPECT_TRUE(ImageLoaded(IMAGE_COUNT - 1)) << "a resting sheet is not decoded before a bout";
            gP1.charId = 2;  // 竹風 on side 1
            gP2.charId = 0;
            gStageKind = gBackgroundKind = 0;
            SetUpBattle(gP1);
            SetUpBattle(gP2);
            PrepareBoutPictures();
        }
        const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStderr());
        for (int r = 0; r < row; ++r) ASSERT_TRUE(ImageLoaded(r)) << r;
        EXPECT_TRUE(ImageFailed(row));
        for (int r = row + 1; r < IMAGE_COUNT; ++r) EXPECT_TRUE(ImageUntouched(r)) << r;
        // What was handed out for the rows after it has let go of its pixels.
        for (const FakeCall& load : FakeCalls()) {
            const bool isLoad = load.op == FakeOp::LoadGraph || load.op == FakeOp::LoadDivGraph;
            if (isLoad && ImageRowOf(load.text) > row) {
                EXPECT_FALSE(FakeGraphResident(load.handle)) << load.text;
            }
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "ガルヴェイン: " + std::to_string(IMAGE_COUNT - row - 1) + " pictures after " + c.path +
                                " in the catalogue are not loaded either");
        EXPECT_EQ(gLoading.imageRows, row);
        RunFrames(3);
        EXPECT_TRUE(ImageFailed(row)) << "applied once";
        for (const SoundEntry& e : kSoundCatalogue) EXPECT_GT(*e.handle, 0) << "sounds are another kind";
    }
}

TEST(Loading, AFailedSoundIsSummedUpInOneLine) {
    testing::internal::CaptureStderr();
    StartWithMissing("音楽/SE/NG.wav");
    EXPECT_EQ(Lines(testing::internal::GetCapturedStderr()),
              std::vector<std::string>{"ガルヴェイン: 28 sounds after 音楽/SE/NG.wav in the catalogue are not loaded either"});
    testing::internal::CaptureStderr();
    StartWithMissing("音楽/BGM/Result.wav");  // the last row: nothing left to sum up
    EXPECT_TRUE(testing::internal::GetCapturedStderr().empty());
}

// A menu waits for its confirm or cancel sound to end before it takes the
// button again; a sound that never loaded (handle -1, or 0 after a failed
// one) must never read as playing, or the menu would wait for ever.
TEST(Loading, AFailedSoundNeverLocksTheMenus) {
    for (const char* missing : {"音楽/SE/決定.wav", "音楽/SE/キャンセル.wav", "音楽/SE/NG.wav"}) {
        SCOPED_TRACE(missing);
        testing::internal::CaptureStderr();
        StartWithMissing(missing);
        testing::internal::GetCapturedStderr();
        FakeSetSoundFrames(2);
        gScene = SCENE_TITLE;
        gFadeAlpha = 0;
        Tap(DX_INPUT_KEY, PAD_INPUT_10);  // opens the menu
        ASSERT_EQ(gTitleMenuOpen, 1);
        RunFrames(3);
        Tap(DX_INPUT_KEY, PAD_INPUT_10);  // arcade
        ASSERT_EQ(gFadingOut, 1) << "the title menu could not be confirmed";
        FinishFadeOut();
        ASSERT_EQ(gScene, SCENE_SELECT);
        ASSERT_GE(RunUntil([] {
                      return gSelectPanelAlpha == 255 && gCtrlPanelX1 == 0 && gCtrlPanelY1 == 0 && gFadeAlpha == 0;
                  }),
                  0);
        Tap(DX_INPUT_KEY, PAD_INPUT_10);  // player 1 on the keyboard
        EXPECT_EQ(gSelectStep, SELECT_CHARACTERS) << "player 1's control type could not be chosen";
        ASSERT_GE(RunUntil([] { return gSelectPanelAlpha == 0; }), 0);
        Tap(DX_INPUT_KEY, PAD_INPUT_9);  // one step back, and only one
        RunFrames(20);
        EXPECT_EQ(gSelectStep, SELECT_P1_CONTROL);
        EXPECT_EQ(gFadingOut, 0);
    }
}

// Each bout keeps in memory the sprite sheets of its two fighters (side 1
// from the first sheet, side 2 from the second), the boss's body in the boss
// bout, and the pictures of its background; every other bout picture rests.
// Played a while, the bout draws no resting picture.
TEST(Loading, ABoutKeepsOnlyItsOwnPicturesInMemory) {
    struct Case {
        int p1, p2, background;
    };
    const Case cases[] = {{0, 5, 0}, {3, 3, 1}, {13, 9, 2}, {7, 1, 3}, {2, 11, 4}, {12, 6, 5}, {4, CHAR_BOSS, 0}};
    StartWithMissing("");
    RunFrames(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1 << " against " << c.p2 << " on background " << c.background);
        gP1.charId = c.p1;
        gP2.charId = c.p2;
        gP2.isBoss = c.p2 == CHAR_BOSS;
        gStageKind = gBackgroundKind = c.background;
        SetUpBattle(gP1);
        SetUpBattle(gP2);
        PrepareBoutPictures();
        for (int id = 0; id < PLAYABLE_CHARACTERS; ++id) {
            EXPECT_EQ(FakeGraphResident(gImgCharSheet1[id][0]), id == c.p1) << id;
            EXPECT_EQ(FakeGraphResident(gImgCharSheet2[id][0]), id == c.p2) << id;
        }
        EXPECT_EQ(FakeGraphResident(gImgBossSprite[0]), c.p2 == CHAR_BOSS);
        gScene = SCENE_BATTLE;
        gFadeAlpha = 0;
        FakeClearCalls();
        RunFrames(400);
        int drawnResting = 0;
        for (const FakeCall& call : FakeCalls()) {
            const bool draw = call.op == FakeOp::DrawGraph || call.op == FakeOp::DrawTurnGraph ||
                              call.op == FakeOp::DrawRectGraph || call.op == FakeOp::DrawExtendGraph ||
                              call.op == FakeOp::DrawRotaGraph;
            if (draw && !FakeGraphResident(call.handle)) ++drawnResting;
        }
        EXPECT_EQ(drawnResting, 0);
        int stageDraws = 0;
        for (int handle : {gImgStageNormal1, gImgStageNormal2, gImgStageFire[0], gImgStageWater[0], gImgStageIron1,
                           gImgStageIron2, gImgStageLight, gImgStageDark}) {
            stageDraws += static_cast<int>(FakeDrawsOf(handle).size());
        }
        EXPECT_GT(stageDraws + static_cast<int>(FakeDrawsOf(gImgStageFire[1]).size()), 0) << "the background was drawn";
    }
}
