// The loading scene and its failure rules.
#include <gtest/gtest.h>

#include <string>

#include "shell/assets.h"
#include "shell/main_loop.h"
#include "shell/shell.h"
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
    EXPECT_EQ(FakeCallsOf(FakeOp::LoadGraph).size() + FakeCallsOf(FakeOp::LoadDivGraph).size(), 152u);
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
