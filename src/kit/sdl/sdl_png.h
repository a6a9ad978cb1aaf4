// PNG files decoded into 32-bit ARGB (SDL_PIXELFORMAT_ARGB8888). Private to
// the SDL backend; both calls are safe on any thread.
#pragma once

#include <SDL.h>

#include <atomic>

namespace kit_sdl {

struct DecodedPng {
    Uint32* pixels = nullptr;  // width * height ARGB words, rows without gaps; the caller frees it (std::free)
    int width = 0, height = 0;
};

// The picture's size from its header. False with the reason in `error`
// (the C library's or libpng's words) when the file cannot be read as a PNG.
bool ReadPngSize(const char* path, int* width, int* height, char* error, int errorSize);

// Decodes the whole file. A set `stop` ends it early, as a failure. False
// with the reason in `error`; nothing to free then.
bool DecodePng(const char* path, const std::atomic<bool>* stop, DecodedPng& out, char* error, int errorSize);

// Writes 8-bit RGBA rows (bytes R, G, B, A) as a PNG file. False on failure.
bool WritePngRgba(const char* path, const Uint8* pixels, int width, int height, int pitch);

}  // namespace kit_sdl
