// PNG files read with libpng straight into 32-bit ARGB, the order SDL's
// software renderer blends fastest. Safe to call from the loading thread:
// nothing here touches SDL's video state or any global.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/sdl/sdl_png.h"

using kit_sdl::DecodedPng;

namespace {

// What libpng's callbacks reach through its error and io pointers. It lives
// in memory (not in registers), so it is still right after a longjmp.
struct ReadState {
    std::FILE* file = nullptr;
    long offset = 0;        // bytes read so far
    char* error = nullptr;  // the caller's buffer for libpng's message
    int errorSize = 0;
    const std::atomic<bool>* stop = nullptr;
    Uint32* pixels = nullptr;
    png_bytep* rows = nullptr;
};

void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(state->error, static_cast<size_t>(state->errorSize), "%s", message);
    std::longjmp(png_jmpbuf(png), 1);
}

// libpng's warnings are about files it still reads in full; they are not
// failures and the game stays quiet about them.
void OnWarning(png_structp, png_const_charp) {}

// Called after each row: a decode the kit no longer wants stops here.
void OnRow(png_structp png, png_uint_32, int) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    if (state->stop && state->stop->load(std::memory_order_relaxed)) png_error(png, "stopped");
}

// Reads for libpng; a file that ends early says so (libpng's own reader only
// says "Read Error").
void OnRead(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    const size_t got = std::fread(data, 1, length, state->file);
    if (got == length) {
        state->offset += static_cast<long>(got);
        return;
    }
    if (std::ferror(state->file)) png_error(png, std::strerror(errno));
    png_error(png, state->offset + static_cast<long>(got) == 0 ? "the file is empty" : "the file is cut short");
}

bool OpenFile(const char* path, ReadState& state) {
    state.file = std::fopen(path, "rb");
    if (state.file) {
        std::setvbuf(state.file, nullptr, _IOFBF, 1 << 16);  // whole chunks per read
        return true;
    }
    std::snprintf(state.error, static_cast<size_t>(state.errorSize), "%s", std::strerror(errno));
    return false;
}

// Every kind of PNG becomes 8-bit BGRA in memory, which is ARGB8888 read as
// 32-bit words on a little-endian machine.
void AskForArgb(png_structp png, png_infop info) {
    const int type = png_get_color_type(png, info);
    png_set_expand(png);  // palette, low-bit grey and tRNS to full channels
    png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // no effect where there is alpha already
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Reads the header (and every chunk up to the pixels) of an open file.
bool ReadHeader(png_structp png, png_infop info, ReadState& state, int* width, int* height) {
    png_set_read_fn(png, &state, OnRead);
    png_read_info(png, info);
    *width = static_cast<int>(png_get_image_width(png, info));
    *height = static_cast<int>(png_get_image_height(png, info));
    if (*width <= 0 || *height <= 0 || *width > 16384 || *height > 16384) {
        png_error(png, "the picture's size is out of range");
    }
    return true;
}

bool Finish(ReadState& state, png_structp png, png_infop info, bool ok) {
    png_destroy_read_struct(&png, &info, nullptr);
    if (state.file) std::fclose(state.file);
    std::free(state.rows);
    if (!ok) std::free(state.pixels);
    state.file = nullptr;
    state.rows = nullptr;
    return ok;
}

// The part of DecodePng between setjmp and its return: no object with a
// destructor may live here, since libpng's errors jump over it.
bool DecodeInto(png_structp png, png_infop info, ReadState& state, DecodedPng& out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_status_fn(png, OnRow);
    // The chunks' CRCs already guard every byte; zlib's own sum over the
    // inflated data adds nothing but time.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    int width = 0, height = 0;
    ReadHeader(png, info, state, &width, &height);
    AskForArgb(png, info);
    state.pixels = static_cast<Uint32*>(std::malloc(static_cast<size_t>(width) * static_cast<size_t>(height) * 4));
    state.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(height)));
    if (!state.pixels || !state.rows) png_error(png, "out of memory");
    for (int y = 0; y < height; ++y) state.rows[y] = reinterpret_cast<png_bytep>(state.pixels + y * width);
    png_read_image(png, state.rows);
    png_read_end(png, nullptr);
    out.pixels = state.pixels;
    out.width = width;
    out.height = height;
    return true;
}

bool WriteRows(png_structp png, png_infop info, std::FILE* file, const Uint8* pixels, int width, int height,
               int pitch) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + y * pitch);
    png_write_end(png, nullptr);
    return true;
}

bool HeaderInto(png_structp png, png_infop info, ReadState& state, int* width, int* height) {
    if (setjmp(png_jmpbuf(png))) return false;
    return ReadHeader(png, info, state, width, height);
}

// Opens the file and libpng's reader around `read`, which does the part
// between libpng's setjmp and its return.
template <typename Read>
bool ReadPng(const char* path, ReadState& state, Read read) {
    if (!OpenFile(path, state)) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        std::snprintf(state.error, static_cast<size_t>(state.errorSize), "out of memory");
        return Finish(state, png, info, false);
    }
    return Finish(state, png, info, read(png, info));
}

}  // namespace

namespace kit_sdl {

bool ReadPngSize(const char* path, int* width, int* height, char* error, int errorSize) {
    ReadState state;
    state.error = error;
    state.errorSize = errorSize;
    return ReadPng(path, state, [&](png_structp png, png_infop info) {
        return HeaderInto(png, info, state, width, height);
    });
}

bool DecodePng(const char* path, const std::atomic<bool>* stop, DecodedPng& out, char* error, int errorSize) {
    out = DecodedPng();
    ReadState state;
    state.error = error;
    state.errorSize = errorSize;
    state.stop = stop;
    return ReadPng(path, state, [&](png_structp png, png_infop info) {
        return DecodeInto(png, info, state, out);
    });
}

bool WritePngRgba(const char* path, const Uint8* pixels, int width, int height, int pitch) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    char error[256];
    ReadState state;  // only its error buffer
    state.error = error;
    state.errorSize = sizeof error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = info && WriteRows(png, info, file, pixels, width, height, pitch);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

}  // namespace kit_sdl
