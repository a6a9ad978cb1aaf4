// Start-up, shut-down, the message pump, the frame flip and file lookup.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"
#include "kit/sdl/sdl_kit_testing.h"
#include "kit_test_support.h"

namespace {

TEST(KitColour, GetColorPacksRgbEvenBeforeTheKitStarts) {
    struct Case {
        int r, g, b;
        unsigned int expected;
    };
    // The last case shows the clamping with numbers: 300 becomes 255 (0xFF), -5 becomes 0 and 256
    // becomes 255, which packs to 0xFF00FF; 18, 52, 86 are 0x12, 0x34, 0x56, which pack to
    // 0x123456.
    const Case cases[] = {
        {0, 0, 0, 0x000000}, {255, 255, 255, 0xFFFFFF}, {255, 0, 0, 0xFF0000},
        {0, 255, 0, 0x00FF00}, {0, 0, 255, 0x0000FF}, {18, 52, 86, 0x123456},
        {300, -5, 256, 0xFF00FF},  // out-of-range channels are clamped
    };
    // The channels are streamed into the message because one EXPECT covers every row, and a
    // failure must say which row it was.
    for (const Case& c : cases) EXPECT_EQ(GetColor(c.r, c.g, c.b), c.expected) << c.r << "," << c.g << "," << c.b;
}

// Before DxLib_Init, drawing, loading, flipping and pixel reads answer -1, input reads as no
// buttons down, and DxLib_End still answers 0, so ending a kit that never started is allowed.
TEST(KitBeforeInit, EveryCallFailsQuietly) {
    EXPECT_EQ(ClearDrawScreen(nullptr), -1);
    EXPECT_EQ(ScreenFlip(), -1);
    EXPECT_EQ(LoadGraph("anything.png", FALSE), -1);
    EXPECT_EQ(LoadSoundMem("anything.wav", 3, -1), -1);
    EXPECT_EQ(DrawGraph(0, 0, 1, TRUE), -1);
    EXPECT_EQ(DrawBox(0, 0, 10, 10, 0xFFFFFF, TRUE), -1);
    EXPECT_EQ(DrawString(0, 0, "text", 0xFFFFFF, 0), -1);
    EXPECT_EQ(KitSdlReadPixel(0, 0), -1);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY), 0);
    EXPECT_EQ(DxLib_End(), 0);
}

// Without a display SDL would fall back on its off-screen driver and the
// game would run unseen for ever: the kit starts only with a driver that
// shows a window, or with the dummy one when asked for it by name.
TEST(KitWithoutADisplay, StartsOnlyWithADriverThatShowsAWindow) {
    // Both display variables are removed below, so the unset case leaves SDL with nothing to pick
    // but a driver with no window; offscreen is refused even when asked for by name, and only
    // dummy starts.
    struct Case {
        const char* driver;  // SDL_VIDEODRIVER; nullptr: unset
        int result;
    };
    const Case cases[] = {{nullptr, -1}, {"offscreen", -1}, {"dummy", 0}};
    // The three variables are saved because the loop overwrites them; an unset one is saved as an
    // empty string and put back as unset.
    const std::string saved[] = {std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "",
                                 std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "",
                                 std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : ""};
    // The process id keeps test processes running side by side from sharing the folder, which is
    // removed once the cases are done.
    const std::string runtime = (std::filesystem::temp_directory_path() /
                                 ("galvein-kit-runtime-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);  // libwayland stays quiet about a missing one
    // With neither variable set, SDL finds no X or Wayland server even when the tests themselves
    // run under one.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver ? c.driver : "no driver asked for");
        if (c.driver) {
            setenv("SDL_VIDEODRIVER", c.driver, 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
        // Stderr is captured only around the start, to check its message; DxLib_End runs after
        // every case, whether or not the start worked, so each case begins with no kit running.
        testing::internal::CaptureStderr();
        EXPECT_EQ(DxLib_Init(), c.result);
        const std::string said = testing::internal::GetCapturedStderr();
        DxLib_End();
        if (c.result == -1) {
            // rfind(text, 0) == 0 means the output starts with that text, and one newline means it
            // is the only line, so nothing else may be written to stderr on the way.
            EXPECT_EQ(said.rfind("galvein: cannot open the window: no display", 0), 0u) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
    }
    std::filesystem::remove_all(runtime);
    const char* names[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    // names[i] pairs with saved[i], so both arrays must keep the same order.
    for (int i = 0; i < 3; ++i) {
        if (saved[i].empty()) {
            unsetenv(names[i]);
        } else {
            setenv(names[i], saved[i].c_str(), 1);
        }
    }
}

using WindowTest = KitTest;

TEST_F(WindowTest, ProcessMessageAnswersMinusOnceTheWindowIsClosed) {
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(ProcessMessage(), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL_PushEvent answers 1 once the event is queued; asserting it keeps the -1 below from
    // hanging on a dropped event.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_EQ(ProcessMessage(), -1) << "closed stays closed";
}

TEST_F(WindowTest, ScreenFlipShowsTheFrameAndKeepsRunning) {
    // Each round follows the order a game frame uses: messages, clear, draw, flip.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(ProcessMessage(), 0);
        EXPECT_EQ(ClearDrawScreen(nullptr), 0);
        EXPECT_EQ(DrawBox(0, 0, 10, 10, GetColor(255, 255, 255), TRUE), 0);
        EXPECT_EQ(ScreenFlip(), 0);
    }
}

// The frame being drawn, as ScreenFlip will show it.
std::vector<Uint32> FrameDrawn() {
    // ClearIfPending runs before the read so that the pixels read back are the ones ScreenFlip
    // would show.
    kit_sdl::ClearIfPending();
    // 640 x 480 is the picture size used throughout; a pitch of 640 * 4 is one row of four-byte
    // ARGB8888 pixels, so the rows pack with no gap between them.
    std::vector<Uint32> frame(640 * 480);
    SDL_RenderReadPixels(kit_sdl::gVideo.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), 640 * 4);
    return frame;
}

// The window's pixels that differ from the frame where KitSdlShownRect puts
// it (at one pixel per pixel), plus any not black around it.
int WrongPixelsShown(const std::vector<Uint32>& frame) {
    // With no window surface the answer is -1, which the callers' expectation of 0 reports as a
    // failure.
    SDL_Surface* window = SDL_GetWindowSurface(kit_sdl::gVideo.window);
    if (!window) return -1;
    const SDL_Rect shown = KitSdlShownRect();
    int wrong = 0;
    for (int y = 0; y < window->h; ++y) {
        // Rows are stepped by pitch in bytes, not by width, because a surface row may be longer
        // than its pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(window->pixels) + y * window->pitch);
        for (int x = 0; x < window->w; ++x) {
            // Window coordinates become frame coordinates by taking off the shown rectangle's
            // corner: with shown.x at 80, window x 80 is frame x 0, and window x 79 falls outside
            // the frame and must be black.
            const int fx = x - shown.x, fy = y - shown.y;
            const bool inside = fx >= 0 && fy >= 0 && fx < 640 && fy < 480;
            // Alpha is masked off on both sides, so only the colour is compared.
            const Uint32 expected = inside ? frame[static_cast<size_t>(fy * 640 + fx)] & 0xFFFFFF : 0;
            wrong += (row[x] & 0xFFFFFF) != expected ? 1 : 0;
        }
    }
    return wrong;
}

// While the picture fills the window unscaled the kit draws straight on the
// window's surface; when the window changes size, even between the drawing
// and the flip, the frame must still reach the window whole.
TEST_F(WindowTest, EveryFrameReachesTheWindowWhateverItsSize) {
    // Each dot is 0x102030 times (x + y + 1), so neighbouring pixels differ and a shifted or
    // cropped copy is caught; the pixel at (1, 2) is 0x102030 * 4 = 0x4080C0.
    WritePng(Scratch("dots.png"), 7, 5, [](int x, int y) { return 0x102030u * static_cast<unsigned>(x + y + 1); });
    const int dots = LoadGraph(Scratch("dots.png").c_str(), FALSE);
    ASSERT_GT(dots, 0);
    struct Step {
        int width, height;
        bool resizedAfterDrawing;
    };
    // The sizes grow to 800 x 600 and come back, then change after drawing: wider, back to 640 x
    // 480, and taller. This covers a resize before drawing and a resize between drawing and the
    // flip.
    const Step steps[] = {{640, 480, false}, {800, 600, false}, {640, 480, false}, {700, 480, true},
                          {640, 480, true},  {640, 480, false}, {640, 520, true}};
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.width) + " x " + std::to_string(step.height) +
                     (step.resizedAfterDrawing ? ", resized after drawing" : ""));
        // Steps that are not resized after drawing change size before the frame's messages, so the
        // kit sees the new size before it draws.
        if (!step.resizedAfterDrawing) SDL_SetWindowSize(kit_sdl::gVideo.window, step.width, step.height);
        ASSERT_EQ(ProcessMessage(), 0);
        // The frame count starts at 1 and changes the box's width and colour on every step, so no
        // two steps draw the same picture and a stale frame left on screen fails.
        ++frame;
        ClearDrawScreen(nullptr);
        DrawBox(100, 100, 300 + frame * 20, 200, GetColor(40 * frame, 200, 255 - 30 * frame), TRUE);
        DrawGraph(frame * 13, 7, dots, TRUE);
        // At 633, 475 the 7 x 5 image ends exactly on pixel 639, 479, so the frame's last column
        // and row must reach the window.
        DrawGraph(633, 475, dots, TRUE);
        // The frame is read before any resize, so the window is compared with what was drawn.
        const std::vector<Uint32> drawn = FrameDrawn();
        if (step.resizedAfterDrawing) {
            // Here the size changes between drawing and ScreenFlip, and ProcessMessage hands the
            // kit the resize before the flip.
            SDL_SetWindowSize(kit_sdl::gVideo.window, step.width, step.height);
            ASSERT_EQ(ProcessMessage(), 0);
        }
        ASSERT_EQ(ScreenFlip(), 0);
        EXPECT_EQ(WrongPixelsShown(drawn), 0);
        // A second flip with nothing drawn must show the same pixels again rather than a blank or
        // cleared window.
        ASSERT_EQ(ScreenFlip(), 0);
        EXPECT_EQ(WrongPixelsShown(drawn), 0) << "flipped again, nothing drawn";
    }
}

// The fixture's tests already run the kit, so this DxLib_Init is a second start on a running kit
// and must answer 0.
TEST_F(WindowTest, InitTwiceIsHarmlessAndARestartForgetsOldHandles) {
    EXPECT_EQ(DxLib_Init(), 0);
    WritePng(Scratch("dot.png"), 1, 1, [](int, int) { return 0xFFFFFFu; });
    const int dot = LoadGraph(Scratch("dot.png").c_str(), FALSE);
    ASSERT_GT(dot, 0);
    EXPECT_EQ(DxLib_End(), 0);
    ASSERT_EQ(DxLib_Init(), 0);
    ClearDrawScreen(nullptr);
    // After the restart the old handle is refused with -1, and pixel 0, 0 stays black, so nothing
    // from the earlier run can be drawn.
    EXPECT_EQ(DrawGraph(0, 0, dot, TRUE), -1);
    EXPECT_EQ(KitSdlReadPixel(0, 0), 0);
    // The reload gets the same number as before only if handle numbering starts over at each
    // start.
    EXPECT_EQ(LoadGraph(Scratch("dot.png").c_str(), FALSE), dot) << "tables start afresh";
}

TEST_F(WindowTest, PathsAreUtf8) {
    // The names are not ASCII and reach LoadGraph as UTF-8 bytes relative to the working
    // directory. That directory is restored before the ASSERT, which would otherwise return with
    // the tests left in scratch_.
    std::filesystem::create_directories(scratch_ / "画像");
    WritePng(Scratch("画像/テスト.png"), 3, 2, [](int, int) { return 0x00FF00u; });
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(scratch_);
    const int handle = LoadGraph("画像/テスト.png", FALSE);
    std::filesystem::current_path(before);
    ASSERT_GT(handle, 0);
    int w = 0, h = 0;
    // A size of 3 by 2 shows that the very file written here was loaded.
    EXPECT_EQ(GetGraphSize(handle, &w, &h), 0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
}

// The key event is built by hand from a scancode and a modifier mask, so no keyboard is needed;
// repeat sets SDL's auto-repeat flag on a press.
void PushKeyEvent(SDL_Scancode key, Uint16 modifiers, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

// A whole press and release, both queued, for tests that look only at what the press did after one
// ProcessMessage.
void PushKey(SDL_Scancode key, Uint16 modifiers) {
    PushKeyEvent(key, modifiers, true);
    PushKeyEvent(key, modifiers, false);
}

// Enter is a button's key here, as a settings file may make it: it plays
// when pressed alone, and never as part of Alt+Enter, repeats included.
TEST_F(WindowTest, F11AndAltEnterToggleFullscreenUnseenByTheGame) {
    // Both Enter keys are bound to PAD_INPUT_10, so the test can check that a fullscreen shortcut
    // hides them from the game.
    const int enter[] = {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER};
    ASSERT_EQ(SetJoypadKeyInput(PAD_INPUT_10, enter, 2), 0);
    struct Case {
        SDL_Scancode key;
        Uint16 modifiers;
        int fullscreenAfter;
        int bitsWhileDown;
    };
    // The cases run in order and the mode carries over from one to the next: F11 turns fullscreen
    // on, then off. Left Alt+Enter turns it on, and plain Enter leaves it on and reaches the pad.
    // Right Alt with keypad Enter turns it off, and Ctrl+Enter leaves it off and reaches the pad.
    const Case cases[] = {
        {SDL_SCANCODE_F11, KMOD_NONE, 1, 0},          {SDL_SCANCODE_F11, KMOD_NONE, 0, 0},
        {SDL_SCANCODE_RETURN, KMOD_LALT, 1, 0},       {SDL_SCANCODE_RETURN, KMOD_NONE, 1, PAD_INPUT_10},
        {SDL_SCANCODE_KP_ENTER, KMOD_RALT, 0, 0},     {SDL_SCANCODE_RETURN, KMOD_LCTRL, 0, PAD_INPUT_10},
    };
    ASSERT_EQ(KitSdlFullscreen(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetScancodeName(c.key)) + " mod " + std::to_string(c.modifiers));
        PushKeyEvent(c.key, c.modifiers, true);
        // If the repeated press toggled the mode too, every shortcut case would end in the mode it
        // started in.
        PushKeyEvent(c.key, c.modifiers, true, true);  // held long enough to repeat
        EXPECT_EQ(ProcessMessage(), 0);
        EXPECT_EQ(KitSdlFullscreen(), c.fullscreenAfter);
        // For the shortcut cases the expected bits are 0: the game sees neither F11 nor Alt+Enter.
        EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY), c.bitsWhileDown);
        PushKeyEvent(c.key, c.modifiers, false);
        EXPECT_EQ(ProcessMessage(), 0);
        // After the release no button is left down, even when the press was taken by a shortcut.
        EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY), 0);
        // The game keeps drawing on its 640 x 480 picture, whatever the window.
        ClearDrawScreen(nullptr);
        DrawBox(600, 400, 640, 480, GetColor(0, 0, 255), TRUE);
        // The box's last pixel is blue and the pixel just outside it is black, so drawing still
        // uses the 640 x 480 picture's coordinates in either mode.
        EXPECT_EQ(KitSdlReadPixel(639, 479), 0x0000FF);
        EXPECT_EQ(KitSdlReadPixel(599, 399), 0);
    }
}

TEST_F(WindowTest, ChangeWindowModeFalseStartsInFullscreen) {
    // The running kit is ended first because the window mode asked for is used at the start;
    // ChangeWindowMode(TRUE) on the running kit then leaves fullscreen at once.
    DxLib_End();
    ChangeWindowMode(FALSE);
    ASSERT_EQ(DxLib_Init(), 0);
    EXPECT_EQ(KitSdlFullscreen(), 1);
    ChangeWindowMode(TRUE);
    EXPECT_EQ(KitSdlFullscreen(), 0);
}

TEST_F(WindowTest, GetWindowModeFlagFollowsTheFullscreenKeys) {
    // The flag is TRUE in a window and FALSE in fullscreen, and the keys below move it as well as
    // ChangeWindowMode.
    EXPECT_EQ(GetWindowModeFlag(), TRUE);
    PushKey(SDL_SCANCODE_F11, KMOD_NONE);
    ProcessMessage();
    EXPECT_EQ(GetWindowModeFlag(), FALSE);
    PushKey(SDL_SCANCODE_RETURN, KMOD_LALT);
    ProcessMessage();
    EXPECT_EQ(GetWindowModeFlag(), TRUE);
    DxLib_End();
    ChangeWindowMode(FALSE);
    // After DxLib_End there is no window, so the flag reports the mode last asked for with
    // ChangeWindowMode.
    EXPECT_EQ(GetWindowModeFlag(), FALSE) << "before the start, the mode asked for";
}

// SDL's dummy screen is 1024 x 768: one multiple of 640 x 480 fits.
TEST_F(WindowTest, TheWindowScaleIsWhatTheScreenHolds) {
    // On the 1024 x 768 dummy screen, twice 640 x 480 would be 1280 x 960, which does not fit, so
    // a request for 2 answers the scale actually used, 1, and the window stays 640 x 480.
    int width = 0, height = 0;
    KitSdlWindowSize(&width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(SetWindowScale(2), 1);
    EXPECT_EQ(GetWindowScale(), 1);
    KitSdlWindowSize(&width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    DxLib_End();
    // With no screen yet, 3 is kept as asked and 0 is raised to 1. The 3 asked for next is then
    // cut to 1 at the start, to fit the screen.
    EXPECT_EQ(SetWindowScale(3), 3) << "before the start there is no screen to fit";
    EXPECT_EQ(SetWindowScale(0), 1);
    SetWindowScale(3);
    ASSERT_EQ(DxLib_Init(), 0);
    EXPECT_EQ(GetWindowScale(), 1);
    KitSdlWindowSize(&width, &height);
    EXPECT_EQ(width, 640);
}

// Where a picture is looked for: the data folder alone when one is set;
// else the working directory, the executable's folder, and the fallback
// folder (relative to the executable's, or absolute).
TEST_F(WindowTest, DataFoldersOverrideOrFollowTheUsualPlaces) {
    // SDL_GetBasePath's string must be freed with SDL_free. The folder made beside the executable
    // carries the process id so runs do not collide, and it is removed at the end.
    char* base = SDL_GetBasePath();
    ASSERT_NE(base, nullptr);
    const std::string tag = "kit-test-fallback-" + std::to_string(getpid());
    const std::filesystem::path besideExe = std::filesystem::path(base) / tag;
    SDL_free(base);
    std::filesystem::create_directories(besideExe);
    std::filesystem::create_directories(scratch_ / "data");
    std::filesystem::create_directories(scratch_ / "cwd");
    WritePng((besideExe / "installed.png").string(), 2, 2, [](int, int) { return 0x00FF00u; });
    WritePng(Scratch("data/chosen.png"), 2, 2, [](int, int) { return 0x00FF00u; });
    WritePng(Scratch("cwd/here.png"), 2, 2, [](int, int) { return 0x00FF00u; });
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(scratch_ / "cwd");
    // The fallback is tried both by its absolute path and by its name relative to the executable's
    // folder; data is the scratch data folder as an absolute path.
    const std::string absolute = besideExe.string(), data = Scratch("data");
    struct Case {
        const char* dataFolder;
        const char* fallback;
        const char* path;
        bool found;
    };
    // Without a fallback, nothing beside the executable is found; with one, by name or by absolute
    // path, installed.png is found. The working directory still finds here.png, and chosen.png is
    // found only through a data folder. Once a data folder is set, relative to the working
    // directory or absolute, it is the only place searched, so here.png and installed.png are
    // missed though they exist.
    const Case cases[] = {
        {"", "", "installed.png", false},
        {"", tag.c_str(), "installed.png", true},
        {"", absolute.c_str(), "installed.png", true},
        {"", tag.c_str(), "here.png", true},
        {"", "", "chosen.png", false},
        {"../data", tag.c_str(), "chosen.png", true},
        {data.c_str(), tag.c_str(), "chosen.png", true},
        {data.c_str(), tag.c_str(), "here.png", false},
        {data.c_str(), tag.c_str(), "installed.png", false},
    };
    for (const Case& c : cases) {
        // Both folders are set anew in every case, so no case depends on the one before it.
        SetDataFolder(c.dataFolder);
        SetDataFallbackFolder(c.fallback);
        EXPECT_EQ(LoadGraph(c.path, FALSE) > 0, c.found) << c.path << " data '" << c.dataFolder << "' fallback '" << c.fallback << "'";
    }
    std::filesystem::current_path(before);
    std::filesystem::remove_all(besideExe);
}

// A file that is not beside the working directory is looked for beside the
// executable.
TEST_F(WindowTest, FilesAreFoundBesideTheExecutableToo) {
    // The file goes straight into the executable's folder while the working directory is scratch_,
    // which has no such file, so only the lookup beside the executable can find it.
    char* base = SDL_GetBasePath();
    ASSERT_NE(base, nullptr);
    const std::string name = "kit-test-beside-exe-" + std::to_string(getpid()) + ".png";
    const std::string besideExe = std::string(base) + name;
    SDL_free(base);
    WritePng(besideExe, 2, 2, [](int, int) { return 0x00FF00u; });
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(scratch_);
    const int handle = LoadGraph(name.c_str(), FALSE);
    std::filesystem::current_path(before);
    // The directory is restored and the file removed before the check.
    std::filesystem::remove(besideExe);
    EXPECT_GT(handle, 0);
}

}  // namespace
