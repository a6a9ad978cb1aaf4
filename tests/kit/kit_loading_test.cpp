// Pictures loaded in the background and kept in memory only while needed:
// the handles come at once, drawing waits for the pixels, a file that turns
// out broken later fails then, and every failure is named on stderr once.
#include <SDL.h>

#include <sstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit_testing.h"
#include "kit_test_support.h"

namespace {

constexpr int kW = 96, kH = 64;  // big enough that decoding takes a moment

unsigned int Colour(int x, int y) {
    return (static_cast<unsigned>(x * 2) << 16) | (static_cast<unsigned>(y * 3) << 8) | static_cast<unsigned>((x + y) % 256);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LoadingTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        for (int i = 0; i < kFiles; ++i) WritePng(Scratch("picture" + std::to_string(i) + ".png"), kW, kH, Colour);
    }
    void TearDown() override {
        SetUseASyncLoadFlag(FALSE);
        KitTest::TearDown();
    }
    std::string Picture(int i) const { return Scratch("picture" + std::to_string(i) + ".png"); }

    // The picture drawn at the top left shows its own pixels.
    static void ExpectDrawsItsPixels(int handle) {
        ClearDrawScreen(nullptr);
        ASSERT_EQ(DrawGraph(0, 0, handle, TRUE), 0);
        for (int y : {0, kH / 2, kH - 1}) {
            for (int x : {0, kW / 3, kW - 1}) {
                EXPECT_EQ(KitSdlReadPixel(x, y), static_cast<int>(Colour(x, y))) << x << "," << y;
            }
        }
    }

    static constexpr int kFiles = 12;
};

TEST_F(LoadingTest, InTheBackgroundHandlesComeAtOnceAndDrawingWaitsForThePixels) {
    SetUseASyncLoadFlag(TRUE);
    int handles[kFiles];
    int cells[kFiles][6];
    for (int i = 0; i < kFiles; ++i) {
        handles[i] = LoadGraph(Picture(i).c_str(), FALSE);
        ASSERT_GT(handles[i], 0);
        ASSERT_EQ(LoadDivGraph(Picture(i).c_str(), 6, 3, 2, kW / 3, kH / 2, cells[i], FALSE), 0);
        int w = 0, h = 0;
        EXPECT_EQ(GetGraphSize(handles[i], &w, &h), 0) << "the size is known from the header";
        EXPECT_EQ(w, kW);
        EXPECT_NE(CheckHandleASyncLoad(handles[i]), -1);
    }
    // Drawn in the reverse order: most are still waiting for the thread.
    for (int i = kFiles - 1; i >= 0; --i) {
        SCOPED_TRACE(i);
        ExpectDrawsItsPixels(handles[i]);
        EXPECT_EQ(CheckHandleASyncLoad(handles[i]), FALSE);
        ClearDrawScreen(nullptr);
        ASSERT_EQ(DrawGraph(5, 5, cells[i][4], TRUE), 0);
        EXPECT_EQ(KitSdlReadPixel(5, 5), static_cast<int>(Colour(kW / 3, kH / 2)));
    }
    EXPECT_EQ(WaitHandleASyncLoadAll(), 0);
    EXPECT_EQ(GetASyncLoadNum(), 0);
    for (int i = 0; i < kFiles; ++i) EXPECT_EQ(CheckHandleASyncLoad(cells[i][5]), FALSE);
}

TEST_F(LoadingTest, ARestingPictureLetsGoOfItsPixelsAndComesBackWhenNeeded) {
    for (int async : {FALSE, TRUE}) {
        SCOPED_TRACE(async ? "in the background" : "at once");
        SetUseASyncLoadFlag(async);
        const int handle = LoadGraph(Picture(0).c_str(), FALSE);
        ASSERT_GT(handle, 0);
        EXPECT_EQ(SetGraphResident(handle, FALSE), 0);
        EXPECT_EQ(CheckHandleASyncLoad(handle), FALSE);
        ExpectDrawsItsPixels(handle);  // drawn while resting: decoded then and there
        EXPECT_EQ(SetGraphResident(handle, FALSE), 0);
        EXPECT_EQ(SetGraphResident(handle, TRUE), 0);
        WaitHandleASyncLoadAll();
        EXPECT_EQ(CheckHandleASyncLoad(handle), FALSE);
        ExpectDrawsItsPixels(handle);
        ClearDrawScreen(nullptr);
        EXPECT_EQ(DrawTurnGraph(0, 0, handle, TRUE), 0);
        EXPECT_EQ(KitSdlReadPixel(0, 0), static_cast<int>(Colour(kW - 1, 0))) << "mirrored";
        EXPECT_EQ(SetGraphResident(handle, FALSE), 0);
        ClearDrawScreen(nullptr);
        EXPECT_EQ(DrawTurnGraph(0, 0, handle, TRUE), 0);
        EXPECT_EQ(KitSdlReadPixel(0, 0), static_cast<int>(Colour(kW - 1, 0))) << "mirrored after resting";
    }
    EXPECT_EQ(SetGraphResident(0, TRUE), -1);
    EXPECT_EQ(CheckHandleASyncLoad(-1), -1);
}

// Every way a picture can fail, loaded at once and in the background: -1 (at
// once when the file or its header is at fault, from CheckHandleASyncLoad
// once its pixels fail), drawing nothing, and one line naming the file with
// the reason.
TEST_F(LoadingTest, EachFailureIsNamedOnceWithItsReason) {
    struct Case {
        const char* name;
        bool headerIsSound;  // loaded in the background, it fails only when decoded
    };
    const Case cases[] = {{"truncated", true}, {"scrambled", false}, {"empty", false}, {"text", false},
                          {"missing", false},  {"too small", false}};
    WritePng(Scratch("small.png"), 10, 10, Colour);
    for (Damage damage : {Damage::Truncated, Damage::Scrambled, Damage::Empty, Damage::Text}) {
        WriteDamagedCopy(Picture(0), Scratch(std::string(DamageName(damage)) + ".png"), damage);
    }
    for (int async : {FALSE, TRUE}) {
        for (bool cut : {false, true}) {
            for (const Case& c : cases) {
                const std::string name = c.name;
                const std::string path =
                    name == "missing" ? Scratch("missing.png") : name == "too small" ? Scratch("small.png")
                                                                                     : Scratch(name + ".png");
                if (name == "too small" && !cut) continue;  // a whole picture may be any size
                SCOPED_TRACE(name + (cut ? ", cut" : ", whole") + (async ? ", in the background" : ", at once"));
                SetUseASyncLoadFlag(async);
                testing::internal::CaptureStderr();
                int cells[6] = {};
                const int result = cut ? LoadDivGraph(path.c_str(), 6, 3, 2, 32, 32, cells, FALSE)
                                       : LoadGraph(path.c_str(), FALSE);
                const int handle = cut ? cells[0] : result;
                if (async && c.headerIsSound) {
                    ASSERT_GT(handle, 0);
                    WaitHandleASyncLoadAll();
                    EXPECT_EQ(CheckHandleASyncLoad(handle), -1);
                    EXPECT_EQ(DrawGraph(0, 0, handle, TRUE), -1);
                } else {
                    EXPECT_EQ(result, -1);
                }
                const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStderr());
                ASSERT_EQ(lines.size(), 1u);
                const std::string named = "galvein: cannot load " + path + ": ";
                EXPECT_EQ(lines[0].rfind(named, 0), 0u) << lines[0];
                EXPECT_GT(lines[0].size(), named.size() + 3) << "a reason follows: " << lines[0];
            }
        }
    }
}

// A file that checked out when loaded and broke while it rested fails when
// it is needed again, and says so.
TEST_F(LoadingTest, APictureThatBreaksWhileRestingFailsWhenNeeded) {
    SetUseASyncLoadFlag(TRUE);
    const int handle = LoadGraph(Picture(1).c_str(), FALSE);
    ASSERT_GT(handle, 0);
    WaitHandleASyncLoadAll();
    SetGraphResident(handle, FALSE);
    WriteDamagedCopy(Picture(0), Picture(1), Damage::Truncated);
    testing::internal::CaptureStderr();
    SetGraphResident(handle, TRUE);
    WaitHandleASyncLoadAll();
    const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStderr());
    EXPECT_EQ(CheckHandleASyncLoad(handle), -1);
    EXPECT_EQ(DrawGraph(0, 0, handle, TRUE), -1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("galvein: cannot load " + Picture(1) + ": ", 0), 0u) << lines[0];
}

// Ending the kit in the middle of a background load stops the thread.
TEST_F(LoadingTest, EndingTheKitStopsTheLoading) {
    SetUseASyncLoadFlag(TRUE);
    for (int i = 0; i < kFiles; ++i) ASSERT_GT(LoadGraph(Picture(i).c_str(), FALSE), 0);
    EXPECT_EQ(DxLib_End(), 0);
    ASSERT_EQ(DxLib_Init(), 0);
    EXPECT_EQ(GetASyncLoadNum(), 0);
    const int handle = LoadGraph(Picture(0).c_str(), FALSE);
    ExpectDrawsItsPixels(handle);
}

}  // namespace
