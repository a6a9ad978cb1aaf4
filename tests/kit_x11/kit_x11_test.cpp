// The SDL kit on a bare X server (Xvfb, no window manager), read back from
// the server itself: the renderer it picks on a machine without a GPU, and a
// picture that keeps its edges when the window goes fullscreen and back or
// is made smaller than 640 x 480 by somebody else.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <glob.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"
#include "kit/sdl/sdl_kit_testing.h"

namespace {

constexpr unsigned int kBlue = 0x0000FF;
constexpr unsigned int kRed = 0xFF0000;

class X11Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
        ASSERT_EQ(DxLib_Init(), 0);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(kit_sdl::gVideo.window, &info));
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        window_ = info.info.x11.window;
        other_ = XOpenDisplay(nullptr);  // another client of the same server
        ASSERT_NE(other_, nullptr);
    }
    void TearDown() override {
        if (other_) XCloseDisplay(other_);
        DxLib_End();
        unsetenv("SDL_RENDER_DRIVER");
    }

    // A few frames of the kit: messages, a picture with a red corner, flip.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            XSync(other_, False);
            ProcessMessage();
            ClearDrawScreen(nullptr);
            DrawBox(0, 0, 640, 480, kBlue, TRUE);
            DrawBox(632, 472, 640, 480, kRed, TRUE);
            ScreenFlip();
            SDL_Delay(10);
        }
    }

    // The colour the X server shows where the kit's logical pixel (x, y)
    // lands in the window; -1 when that is outside the window.
    long Shown(int x, int y) {
        XWindowAttributes attributes;
        XGetWindowAttributes(other_, window_, &attributes);
        const SDL_Rect shown = KitSdlShownRect();
        const int wx = shown.x + static_cast<int>((x + 0.5) * shown.w / 640.0);
        const int wy = shown.y + static_cast<int>((y + 0.5) * shown.h / 480.0);
        if (wx < 0 || wy < 0 || wx >= attributes.width || wy >= attributes.height) return -1;
        XImage* image = XGetImage(other_, window_, wx, wy, 1, 1, AllPlanes, ZPixmap);
        if (!image) return -1;
        const long pixel = static_cast<long>(XGetPixel(image, 0, 0) & 0xFFFFFF);
        XDestroyImage(image);
        return pixel;
    }

    void Size(int* width, int* height) {
        XWindowAttributes attributes;
        XGetWindowAttributes(other_, window_, &attributes);
        *width = attributes.width;
        *height = attributes.height;
    }

    Window window_ = 0;
    Display* other_ = nullptr;
};

void PushKey(SDL_Scancode key, Uint16 modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

TEST_F(X11Test, ThePictureKeepsItsEdgesWithoutAWindowManager) {
    struct Step {
        const char* name;
        int key;              // 0: another client resizes the window instead
        Uint16 modifiers;
        bool fullscreen;
    };
    const Step steps[] = {
        {"F11", SDL_SCANCODE_F11, KMOD_NONE, true},
        {"Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LALT, false},
        {"resized to 320 x 240", 0, KMOD_NONE, false},
        {"F11 again", SDL_SCANCODE_F11, KMOD_NONE, true},
        {"resized while fullscreen", 0, KMOD_NONE, true},
        {"F11 back", SDL_SCANCODE_F11, KMOD_NONE, false},
    };
    RunFrames(5);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.key != 0) {
            PushKey(static_cast<SDL_Scancode>(step.key), step.modifiers);
        } else {
            XResizeWindow(other_, window_, 320, 240);
        }
        // The X server takes its time on a busy machine: frames run until the
        // window has settled as it should, for three seconds at most.
        int width = 0, height = 0;
        auto settled = [&] {
            Size(&width, &height);
            const bool sized = step.fullscreen || (width >= 640 && height >= 480);
            return sized && Shown(0, 0) == static_cast<long>(kBlue) && Shown(639, 479) == static_cast<long>(kRed);
        };
        RunFrames(10);
        for (int i = 0; i < 100 && !settled(); ++i) RunFrames(3);
        EXPECT_EQ(KitSdlFullscreen(), step.fullscreen ? 1 : 0);
        if (!step.fullscreen) {
            EXPECT_GE(width, 640);
            EXPECT_GE(height, 480);
        }
        EXPECT_EQ(Shown(0, 0), static_cast<long>(kBlue)) << "window " << width << " x " << height;
        EXPECT_EQ(Shown(639, 479), static_cast<long>(kRed)) << "window " << width << " x " << height;
        EXPECT_EQ(Shown(631, 471), static_cast<long>(kBlue));
    }
}

bool MachineHasRenderNode() {
    glob_t nodes;
    const bool found = glob("/dev/dri/renderD*", 0, nullptr, &nodes) == 0 && nodes.gl_pathc > 0;
    globfree(&nodes);
    return found;
}

// Whether any OpenGL driver is mapped into this process.
bool OpenGlLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        for (const char* library : {"libGLX_mesa", "swrast_dri", "libgallium", "libLLVM", "libGL.so"}) {
            if (line.find(library) != std::string::npos) return true;
        }
    }
    return false;
}

TEST_F(X11Test, WithoutAGpuTheSoftwareRendererDrawsAndNoOpenGlIsLoaded) {
    if (MachineHasRenderNode()) GTEST_SKIP() << "this machine has a GPU";
    EXPECT_STREQ(KitSdlRendererName(), "software");
    RunFrames(3);
    EXPECT_EQ(Shown(639, 479), static_cast<long>(kRed));
    EXPECT_FALSE(OpenGlLoaded());
}

TEST_F(X11Test, SdlRenderDriverForcesTheRenderer) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "Mesa's software rasteriser does not get going under AddressSanitizer";
#endif
    DxLib_End();
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    ASSERT_EQ(DxLib_Init(), 0);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(kit_sdl::gVideo.window, &info));
    window_ = info.info.x11.window;
    if (std::string(KitSdlRendererName()) != "opengl") GTEST_SKIP() << "no OpenGL on this X server";
    RunFrames(3);
    EXPECT_EQ(Shown(639, 479), static_cast<long>(kRed));
}

}  // namespace
