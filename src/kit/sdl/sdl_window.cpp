// Window, start-up and shut-down, the message pump and the frame flip.
#include <SDL_syswm.h>
#include <glob.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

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

bool HeadlessVideo() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// Whether SDL_VIDEODRIVER (a list, comma-separated) names the driver.
bool VideoDriverAskedFor(const char* driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const size_t length = std::strlen(driver);
    for (const char* at = asked; at && *at; at = std::strchr(at, ',') ? std::strchr(at, ',') + 1 : nullptr) {
        if (SDL_strncasecmp(at, driver, length) == 0 && (at[length] == ',' || at[length] == '\0')) return true;
    }
    return false;
}

// With no display SDL falls back on its off-screen driver by itself, and the
// game would run unseen for ever. Only drivers that show a window count, and
// the dummy one when asked for by name (the kit's tests).
bool ShowsAWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0) return false;
    return std::strcmp(driver, "dummy") != 0 || VideoDriverAskedFor("dummy");
}

// A GPU the user may draw with: a DRM render node (every GPU driver of
// today's Linux makes one). Without one, OpenGL runs on Mesa's software
// rasteriser, slower than SDL's own software renderer for a 2-D game and
// with a compiler's worth of memory more; LIBGL_ALWAYS_SOFTWARE asks for
// that rasteriser too.
bool MachineHasGpu() {
    const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (software && *software && std::strcmp(software, "0") != 0) return false;
    glob_t nodes;
    bool found = false;
    if (glob("/dev/dri/renderD*", 0, nullptr, &nodes) == 0) {
        for (size_t i = 0; i < nodes.gl_pathc && !found; ++i) found = access(nodes.gl_pathv[i], R_OK | W_OK) == 0;
    }
    globfree(&nodes);
    return found;
}

// The software renderer draws on a picture of 640 x 480 of its own, at one
// pixel per pixel whatever the window's size, which ScreenFlip then copies
// into the window scaled: every draw is a plain copy, which the kit can also
// do itself (sdl_graphics), and only the one copy a frame is scaled. In the
// window's pixel format when that is 32-bit, so the copy is a plain one.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    // Else SDL shows the window's pixels through an OpenGL texture of its
    // own, which brings the whole rasteriser back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 format = SDL_GetWindowPixelFormat(window);
    if (SDL_BITSPERPIXEL(format) != 24 || SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_ALPHA(format)) {
        format = SDL_PIXELFORMAT_RGB888;
    }
    gVideo.frame = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, format);
    if (!gVideo.frame) return nullptr;
    gVideo.framePixels = gVideo.frame->pixels;
    return SDL_CreateSoftwareRenderer(gVideo.frame);
}

// The renderer SDL_RENDER_DRIVER names, if any (SDL takes it first);
// otherwise an accelerated one with vsync (against tearing only: the frame
// clock paces the game) when there is a GPU to accelerate, else the software
// one, which gets no vsync since SDL would fake it with sleeps of its own.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = asked && *asked ? SDL_strcasecmp(asked, "software") == 0
                                          : HeadlessVideo() || !MachineHasGpu();
    if (software) return CreateSoftwareRenderer(window);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return renderer ? renderer : CreateSoftwareRenderer(window);
}

bool DrawsOnWindow() { return gVideo.frame && gVideo.frame->pixels != gVideo.framePixels; }

// Back to the frame's own pixels, the picture kept: the window's surface
// stays readable until the next SDL_GetWindowSurface, which makes a new one.
void LeaveWindowSurface() {
    std::memcpy(gVideo.framePixels, gVideo.frame->pixels, static_cast<size_t>(gVideo.frame->pitch) * kScreenHeight);
    gVideo.frame->pixels = gVideo.framePixels;
}

// Whether the next frame may be drawn straight on the window's surface: the
// picture fills the window unscaled in the same pixel layout, and the video
// driver is done with the surface once SDL_UpdateWindowSurface returns (X11
// puts the image and waits for the server; the dummy driver shows nothing).
bool CanDrawOnWindow(const SDL_Surface* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool copiesAtOnce = driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "dummy") == 0);
    const SDL_Rect& shown = gVideo.shown;
    return copiesAtOnce && window->w == kScreenWidth && window->h == kScreenHeight && shown.x == 0 && shown.y == 0 &&
           shown.w == kScreenWidth && shown.h == kScreenHeight && window->pitch == gVideo.frame->pitch &&
           window->format->format == gVideo.frame->format->format && !SDL_MUSTLOCK(window);
}

// Copies the software renderer's picture into the window: black around it,
// scaled as KeepPictureWhole placed it. A frame drawn on the window's
// surface is shown as it is, unless the window changed since: SDL then
// refuses the update until it is given a new surface.
void ShowFrame() {
    if (DrawsOnWindow()) {
        if (SDL_UpdateWindowSurface(gVideo.window) == 0) return;
        LeaveWindowSurface();
    }
    SDL_Surface* window = SDL_GetWindowSurface(gVideo.window);
    if (!window) return;
    const SDL_Rect& shown = gVideo.shown;
    if (shown.x > 0 || shown.y > 0 || shown.w < window->w || shown.h < window->h) {
        const SDL_Rect borders[] = {{0, 0, window->w, shown.y},
                                    {0, shown.y + shown.h, window->w, window->h - shown.y - shown.h},
                                    {0, shown.y, shown.x, shown.h},
                                    {shown.x + shown.w, shown.y, window->w - shown.x - shown.w, shown.h}};
        SDL_FillRects(window, borders, 4, SDL_MapRGB(window->format, 0, 0, 0));
    }
    SDL_Rect target = shown;
    if (shown.w == kScreenWidth && shown.h == kScreenHeight) {
        SDL_BlitSurface(gVideo.frame, nullptr, window, &target);
    } else {
        SDL_BlitScaled(gVideo.frame, nullptr, window, &target);
    }
    SDL_UpdateWindowSurface(gVideo.window);
    // The window now holds the same picture: the next frame is drawn on it.
    if (CanDrawOnWindow(window)) gVideo.frame->pixels = window->pixels;
}

#if defined(SDL_VIDEO_DRIVER_X11)
bool gXError = false;
int NoteXError(Display*, XErrorEvent*) {
    gXError = true;
    return 0;
}

// The window that _NET_SUPPORTING_WM_CHECK on `from` names, or None.
Window CheckWindowOf(Display* display, Window from, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, from, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        named = *reinterpret_cast<Window*>(data);
    }
    if (data) XFree(data);
    return named;
}
#endif

// Whether a window manager looks after the window: on X11 one may be
// missing (a bare X server), and then nobody makes a window fullscreen or
// keeps it to its minimum size. A running one names a window of its own on
// the root window, which names itself back.
bool WindowManagerRuns() {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!gVideo.window || !SDL_GetWindowWMInfo(gVideo.window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XSync(display, False);
    gXError = false;
    auto previous = XSetErrorHandler(NoteXError);  // a stale check window is no manager
    const Window named = CheckWindowOf(display, DefaultRootWindow(display), check);
    const bool runs = named != None && CheckWindowOf(display, named, check) == named;
    XSync(display, False);
    XSetErrorHandler(previous);
    return runs && !gXError;
#else
    return true;
#endif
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

// In fullscreen SDL keeps the size for when the window comes back; while the
// kit covers the screen itself, the size is put back when it stops. A window
// that has the size already stays where it is.
void ApplyWindowSize() {
    if (gVideo.coversScreen) return;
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

// Fullscreen without a window manager: the window itself, borderless, over
// the whole screen; and back.
void CoverScreen(bool on) {
    gVideo.coversScreen = on;
    SDL_SetWindowBordered(gVideo.window, on ? SDL_FALSE : SDL_TRUE);
    if (!on) {
        ApplyWindowSize();
        return;
    }
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(gVideo.window);
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;
    SDL_SetWindowPosition(gVideo.window, bounds.x, bounds.y);
    SDL_SetWindowSize(gVideo.window, bounds.w, bounds.h);
}

// Desktop fullscreen is the window manager's to give. Without one, SDL would
// draw for the whole screen into a window that stays as it was, and only a
// corner of the picture would show: the kit covers the screen itself.
void SetFullscreen(bool on) {
    gVideo.fullscreen = on;
    if (!gVideo.window) return;
    if (gVideo.coversScreen || (on && !WindowManagerRuns())) {
        CoverScreen(on);
    } else {
        SDL_SetWindowFullscreen(gVideo.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

// The picture keeps its edges whatever the window's size: scaled by whole
// multiples while the window holds 640 x 480, shrunk to fit while it is
// smaller. A window manager keeps the window to its minimum size; without
// one (or with one that does not) the kit puts it back.
void KeepPictureWhole(int width, int height) {
    if (!gVideo.fullscreen && (width < kScreenWidth || height < kScreenHeight)) {
        SDL_SetWindowSize(gVideo.window, std::max(width, kScreenWidth), std::max(height, kScreenHeight));
    }
    int outputWidth = 0, outputHeight = 0;
    if (gVideo.frame) {
        SDL_GetWindowSize(gVideo.window, &outputWidth, &outputHeight);
    } else {
        SDL_GetRendererOutputSize(gVideo.renderer, &outputWidth, &outputHeight);
    }
    const bool holds = outputWidth >= kScreenWidth && outputHeight >= kScreenHeight;
    if (!gVideo.frame) SDL_RenderSetIntegerScale(gVideo.renderer, holds ? SDL_TRUE : SDL_FALSE);
    // Where the picture lies: centred, scaled by the largest whole multiple
    // the window holds, or shrunk to fit a window smaller than it.
    const int whole = std::min(outputWidth / kScreenWidth, outputHeight / kScreenHeight);
    const double scale = holds ? whole : std::min(outputWidth / double(kScreenWidth), outputHeight / double(kScreenHeight));
    const int shownWidth = std::max(1, static_cast<int>(kScreenWidth * scale));
    const int shownHeight = std::max(1, static_cast<int>(kScreenHeight * scale));
    gVideo.shown = SDL_Rect{(outputWidth - shownWidth) / 2, (outputHeight - shownHeight) / 2, shownWidth, shownHeight};
}

// F11, or Enter with Alt held: the window's own keys, repeats included.
bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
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
    if (gVideo.window) {
        SetFullscreen(!gRequest.windowed);
    } else {
        gVideo.fullscreen = !gRequest.windowed;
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
    SignalsInit();
    if (!ShowsAWindow()) {
        std::fprintf(stderr, "%s: cannot open the window: no display (SDL could start only its %s video driver)\n",
                     gRequest.caption, SDL_GetCurrentVideoDriver());
        DxLib_End();
        return -1;
    }

    // Pixel art: scale by whole multiples with nearest-neighbour sampling.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Hidden until it is fullscreen, if it is to be: no windowed flash first.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    const int scale = FittingScale(gRequest.scale);
    gVideo.window = SDL_CreateWindow(gRequest.caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kScreenWidth * scale, kScreenHeight * scale, flags);
    if (!gVideo.window) return FailStart("cannot open the window");
    SDL_SetWindowMinimumSize(gVideo.window, kScreenWidth, kScreenHeight);
    gVideo.renderer = CreateRenderer(gVideo.window);
    if (!gVideo.renderer) return FailStart("cannot start the renderer");
    SDL_RendererInfo info;
    gVideo.software = SDL_GetRendererInfo(gVideo.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (!gVideo.frame) SDL_RenderSetLogicalSize(gVideo.renderer, kScreenWidth, kScreenHeight);
    SetFullscreen(!gRequest.windowed);
    SDL_ShowWindow(gVideo.window);
    int width = 0, height = 0;
    SDL_GetWindowSize(gVideo.window, &width, &height);
    KeepPictureWhole(width, height);
    ApplyIcon();

    // Without a focused window SDL drops pad events; a headless run has none.
    if (HeadlessVideo()) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    InputInit();
    SoundInit();
    PicturesInit();
    TextInit();

    ClearDrawScreen(nullptr);
    SDL_RenderPresent(gVideo.renderer);
    if (gVideo.frame) ShowFrame();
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
    if (gVideo.frame) {
        gVideo.frame->pixels = gVideo.framePixels;  // SDL frees its own
        SDL_FreeSurface(gVideo.frame);
    }
    if (gVideo.window) SDL_DestroyWindow(gVideo.window);
    gVideo = Video();
    SignalsShutdown();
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
        // The fullscreen keys are not the game's: Enter may be a button's key,
        // yet Alt+Enter must not press it.
        if (event.type == SDL_KEYDOWN && IsFullscreenKey(event.key)) {
            if (!event.key.repeat) SetFullscreen(!gVideo.fullscreen);
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            KeepPictureWhole(event.window.data1, event.window.data2);
        }
        InputHandleEvent(event);
    }
    if (QuitSignalled()) gVideo.closed = true;
    AdoptDecodedPictures();
    return gVideo.closed ? -1 : 0;
}

namespace kit_sdl {
namespace {
// Columns from .. to - 1 of row y filled black: 0 in the picture's format
// (no alpha), the fill SDL would make.
void FillBlack(int y, int from, int to) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(gVideo.frame->pixels) + y * gVideo.frame->pitch);
    std::memset(row + from, 0, static_cast<size_t>(to - from) * 4);
}
}  // namespace

void ClearIfPending() {
    if (gVideo.pendingRows == 0) return;
    gVideo.pendingRows = 0;
    if (!gVideo.frame) {
        SDL_SetRenderDrawBlendMode(gVideo.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(gVideo.renderer, 0, 0, 0, 255);
        SDL_RenderClear(gVideo.renderer);
        for (Video::PendingRow& row : gVideo.pendingRow) row = Video::PendingRow();
        return;
    }
    SDL_RenderFlush(gVideo.renderer);  // whatever SDL still holds was drawn before the clear
    for (int y = 0; y < kScreenHeight; ++y) {
        Video::PendingRow& row = gVideo.pendingRow[y];
        if (!row.pending) continue;
        FillBlack(y, 0, row.left);
        FillBlack(y, row.right, kScreenWidth);
        row = Video::PendingRow();
    }
}

bool TakePendingRow(int y, int left, int right) {
    Video::PendingRow& row = gVideo.pendingRow[y];
    if (!row.pending) return false;
    bool overBlack = true;
    if (row.left == row.right) {  // the first drawing on the row
        row.left = left;
        row.right = right;
    } else if (right <= row.left) {  // left of what is drawn: the gap between filled
        FillBlack(y, right, row.left);
        row.left = left;
    } else if (left >= row.right) {
        FillBlack(y, row.right, left);
        row.right = right;
    } else {  // over part of what is drawn: the rest of the row filled now
        FillBlack(y, 0, row.left);
        FillBlack(y, row.right, kScreenWidth);
        row.left = 0;
        row.right = kScreenWidth;
        overBlack = false;
    }
    if (row.left == 0 && row.right == kScreenWidth) {
        row = Video::PendingRow();
        --gVideo.pendingRows;
    }
    return overBlack;
}
}  // namespace kit_sdl

// With the software renderer the fill waits for the drawing: most frames
// begin with pictures over the whole screen, drawn as over black with the
// fill left out where they land (TakePendingRow).
int ClearDrawScreen(const KitRect*) {
    if (!gVideo.renderer) return -1;
    for (Video::PendingRow& row : gVideo.pendingRow) row = Video::PendingRow{true, 0, 0};
    gVideo.pendingRows = kScreenHeight;
    if (!gVideo.frame) ClearIfPending();
    return 0;
}

int ScreenFlip() {
    if (!gVideo.renderer) return -1;
    ClearIfPending();
    SDL_RenderPresent(gVideo.renderer);
    if (gVideo.frame) ShowFrame();
    PacingWaitForNextTick();
    return 0;
}

unsigned int GetColor(int red, int green, int blue) {
    auto channel = [](int v) { return static_cast<unsigned int>(std::clamp(v, 0, 255)); };
    return (channel(red) << 16) | (channel(green) << 8) | channel(blue);
}

int KitSdlFullscreen() {
    if (!gVideo.window) return 0;
    const Uint32 flags = SDL_GetWindowFlags(gVideo.window);
    return (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP || gVideo.coversScreen;
}

SDL_Rect KitSdlShownRect() {
    if (gVideo.frame) return gVideo.shown;
    SDL_Rect viewport;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetViewport(gVideo.renderer, &viewport);
    SDL_RenderGetScale(gVideo.renderer, &scaleX, &scaleY);
    return SDL_Rect{static_cast<int>(static_cast<float>(viewport.x) * scaleX),
                    static_cast<int>(static_cast<float>(viewport.y) * scaleY),
                    static_cast<int>(static_cast<float>(viewport.w) * scaleX),
                    static_cast<int>(static_cast<float>(viewport.h) * scaleY)};
}

const char* KitSdlRendererName() {
    SDL_RendererInfo info;
    if (!gVideo.renderer || SDL_GetRendererInfo(gVideo.renderer, &info) != 0) return "";
    return info.name;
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
