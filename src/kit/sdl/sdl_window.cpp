// Window, start-up and shut-down, the message pump and the frame flip.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"
#include "kit/sdl/sdl_kit_testing.h"
#include "kit/sdl/sdl_pictures.h"

namespace kit_sdl {
Video gVideo;
}  // namespace kit_sdl

using namespace kit_sdl;

namespace {

constexpr int kMaxWindowScale = 16;

// What the game asks for before DxLib_Init; kept across an End/Init cycle.
struct WindowRequest {
    bool windowed = true;
    bool icon = false;
    int scale = 1;  // window size in multiples of 640 x 480, before fitting the screen
    char caption[256] = "galvein";
};
WindowRequest gRequest;
bool gSdlStarted = false;

// The one line a failed start prints; the game itself shows nothing.
int FailStart(const char* what) {
    std::fprintf(stderr, "%s: %s: %s\n", gRequest.caption, what, SDL_GetError());
    DxLib_End();
    return -1;
}

void ApplyIcon() {
    if (!gVideo.window || !gRequest.icon) return;
    SDL_Surface* icon = MakeWindowIcon();
    if (!icon) return;
    SDL_SetWindowIcon(gVideo.window, icon);
    SDL_FreeSurface(icon);
}

// A real GPU renderer with vsync (against tearing only: the frame clock
// paces the game); otherwise the software one, which needs no display and
// gets no vsync, since SDL would fake it with sleeps of its own.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer) return renderer;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool HeadlessVideo() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// The largest multiple up to the one asked for whose window fits the usable
// part of the window's screen; at least 1.
int FittingScale(int scale) {
    SDL_Rect usable;
    const int display = gVideo.window ? SDL_GetWindowDisplayIndex(gVideo.window) : 0;
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) return scale;
    while (scale > 1 && (kScreenWidth * scale > usable.w || kScreenHeight * scale > usable.h)) --scale;
    return scale;
}

// In fullscreen SDL keeps the size for when the window comes back. A
// window that has the size already stays where it is.
void ApplyWindowSize() {
    const int scale = FittingScale(gRequest.scale);
    int width = 0, height = 0;
    SDL_GetWindowSize(gVideo.window, &width, &height);
    if (!gVideo.fullscreen && width == kScreenWidth * scale && height == kScreenHeight * scale) return;
    SDL_SetWindowSize(gVideo.window, kScreenWidth * scale, kScreenHeight * scale);
    if (!gVideo.fullscreen) {
        const int display = SDL_GetWindowDisplayIndex(gVideo.window);
        const int centred = SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display);
        SDL_SetWindowPosition(gVideo.window, centred, centred);
    }
}

void ToggleFullscreen() {
    gVideo.fullscreen = !gVideo.fullscreen;
    SDL_SetWindowFullscreen(gVideo.window, gVideo.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return false;
    if (key.keysym.scancode == SDL_SCANCODE_F11) return true;
    const bool enter = key.keysym.scancode == SDL_SCANCODE_RETURN ||
                       key.keysym.scancode == SDL_SCANCODE_KP_ENTER;
    return enter && (key.keysym.mod & KMOD_ALT);
}

}  // namespace

namespace kit_sdl {
const char* Caption() { return gRequest.caption; }
}  // namespace kit_sdl

int ChangeWindowMode(int windowed) {
    gRequest.windowed = windowed != FALSE;
    gVideo.fullscreen = !gRequest.windowed;
    if (gVideo.window) {
        SDL_SetWindowFullscreen(gVideo.window, gVideo.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    return 0;
}

int SetWindowScale(int scale) {
    gRequest.scale = std::clamp(scale, 1, kMaxWindowScale);
    if (gVideo.window) ApplyWindowSize();
    return GetWindowScale();
}

int GetWindowScale() { return gVideo.window ? FittingScale(gRequest.scale) : gRequest.scale; }

int GetWindowModeFlag() {
    const bool fullscreen = gVideo.window ? gVideo.fullscreen : !gRequest.windowed;
    return fullscreen ? FALSE : TRUE;
}

int SetMainWindowText(const char* caption) {
    if (!caption) return -1;
    std::snprintf(gRequest.caption, sizeof gRequest.caption, "%s", caption);
    if (gVideo.window) SDL_SetWindowTitle(gVideo.window, gRequest.caption);
    return 0;
}

// The kit never writes a log file, so there is nothing to switch off.
int SetOutApplicationLogValidFlag(int) { return 0; }

int SetWindowIconID(int id) {
    gRequest.icon = id > 0;
    ApplyIcon();
    return 0;
}

int DxLib_Init() {
    if (gSdlStarted) return 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: cannot open the window: %s\n", gRequest.caption, SDL_GetError());
        SDL_Quit();
        return -1;
    }
    gSdlStarted = true;
    gVideo = Video();
    gVideo.fullscreen = !gRequest.windowed;

    // Pixel art: scale by whole multiples with nearest-neighbour sampling.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | (gVideo.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const int scale = FittingScale(gRequest.scale);
    gVideo.window = SDL_CreateWindow(gRequest.caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kScreenWidth * scale, kScreenHeight * scale, flags);
    if (!gVideo.window) return FailStart("cannot open the window");
    SDL_SetWindowMinimumSize(gVideo.window, kScreenWidth, kScreenHeight);
    gVideo.renderer = CreateRenderer(gVideo.window);
    if (!gVideo.renderer) return FailStart("cannot start the renderer");
    SDL_RendererInfo info;
    gVideo.software = SDL_GetRendererInfo(gVideo.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_RenderSetLogicalSize(gVideo.renderer, kScreenWidth, kScreenHeight);
    SDL_RenderSetIntegerScale(gVideo.renderer, SDL_TRUE);
    ApplyIcon();

    // Without a focused window SDL drops pad events; a headless run has none.
    if (HeadlessVideo()) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    InputInit();
    SoundInit();
    PicturesInit();
    TextInit();

    ClearDrawScreen(nullptr);
    SDL_RenderPresent(gVideo.renderer);
    PacingReset();
    return 0;
}

int DxLib_End() {
    if (!gSdlStarted) return 0;
    TextShutdown();
    SoundShutdown();
    PicturesShutdown();
    InputShutdown();
    if (gVideo.renderer) SDL_DestroyRenderer(gVideo.renderer);
    if (gVideo.window) SDL_DestroyWindow(gVideo.window);
    gVideo = Video();
    PathsShutdown();
    SDL_Quit();
    gSdlStarted = false;
    return 0;
}

// Called by the game at the top of every frame pass.
int ProcessMessage() {
    if (!gSdlStarted) return -1;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) gVideo.closed = true;
        if (event.type == SDL_KEYDOWN && IsFullscreenKey(event.key)) ToggleFullscreen();
        InputHandleEvent(event);
    }
    AdoptDecodedPictures();
    return gVideo.closed ? -1 : 0;
}

int ClearDrawScreen(const KitRect*) {
    if (!gVideo.renderer) return -1;
    SDL_SetRenderDrawBlendMode(gVideo.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(gVideo.renderer, 0, 0, 0, 255);
    SDL_RenderClear(gVideo.renderer);
    return 0;
}

int ScreenFlip() {
    if (!gVideo.renderer) return -1;
    SDL_RenderPresent(gVideo.renderer);
    PacingWaitForNextTick();
    return 0;
}

unsigned int GetColor(int red, int green, int blue) {
    auto channel = [](int v) { return static_cast<unsigned int>(std::clamp(v, 0, 255)); };
    return (channel(red) << 16) | (channel(green) << 8) | channel(blue);
}

int KitSdlFullscreen() {
    if (!gVideo.window) return 0;
    return (SDL_GetWindowFlags(gVideo.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void KitSdlWindowSize(int* width, int* height) {
    *width = *height = 0;
    if (gVideo.window) SDL_GetWindowSize(gVideo.window, width, height);
}

void KitSdlResetSettings() {
    gRequest.windowed = true;
    gRequest.scale = 1;
    InputResetSettings();
    SoundResetSettings();
    PathsResetSettings();
}
