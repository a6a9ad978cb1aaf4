// Waits until a window of the game shows a given picture: the picture is
// compared, at a grid of points, with what the window holds, scaled by
// whole multiples and centred as the game draws its 640 x 480 screen.
//   window_shows WINDOW-ID PICTURE.png SECONDS
// Exit 0 once it does, 1 if it never did (with the best likeness seen).
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kStep = 10;             // one sample every 10 logical pixels
constexpr int kTolerance = 24;        // per channel
constexpr double kLikeness = 0.95;    // share of samples that must agree

struct Rgb {
    int r, g, b;
};

// The picture's colour at (x, y), drawn over black.
Rgb PicturePixel(SDL_Surface* picture, int x, int y) {
    const Uint32 pixel = static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, picture->format, &r, &g, &b, &a);
    return {r * a / 255, g * a / 255, b * a / 255};
}

int MaskShift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

Rgb WindowPixel(XImage* image, int x, int y) {
    const unsigned long pixel = XGetPixel(image, x, y);
    return {static_cast<int>((pixel & image->red_mask) >> MaskShift(image->red_mask)),
            static_cast<int>((pixel & image->green_mask) >> MaskShift(image->green_mask)),
            static_cast<int>((pixel & image->blue_mask) >> MaskShift(image->blue_mask))};
}

// Share of the sample points where the window shows the picture.
double Likeness(Display* display, Window window, SDL_Surface* picture) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return 0.0;
    const int scale = std::max(1, std::min(attributes.width / kWidth, attributes.height / kHeight));
    const int left = (attributes.width - kWidth * scale) / 2, top = (attributes.height - kHeight * scale) / 2;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return 0.0;
    int agree = 0, samples = 0;
    for (int y = kStep / 2; y < kHeight; y += kStep) {
        for (int x = kStep / 2; x < kWidth; x += kStep) {
            const Rgb want = PicturePixel(picture, x, y);
            const Rgb got = WindowPixel(image, left + x * scale + scale / 2, top + y * scale + scale / 2);
            ++samples;
            agree += std::abs(want.r - got.r) <= kTolerance && std::abs(want.g - got.g) <= kTolerance &&
                     std::abs(want.b - got.b) <= kTolerance;
        }
    }
    XDestroyImage(image);
    return static_cast<double>(agree) / samples;
}

// A window that goes away or is off the screen is not fatal: it just does
// not show the picture.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s WINDOW-ID PICTURE.png SECONDS\n", argv[0]);
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[2]);
    SDL_Surface* picture = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!picture || picture->w != kWidth || picture->h != kHeight) {
        std::fprintf(stderr, "%s: %s is not a 640 x 480 picture\n", argv[0], argv[2]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(IgnoreXError);
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[3]));
    double best = 0.0;
    while (std::chrono::steady_clock::now() < deadline) {
        best = std::max(best, Likeness(display, window, picture));
        if (best >= kLikeness) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    XCloseDisplay(display);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(loaded);
    if (best >= kLikeness) return 0;
    std::fprintf(stderr, "%s: the window never showed %s (best likeness %.0f %%)\n", argv[0], argv[2], best * 100);
    return 1;
}
