// Private to the SDL backend: the loaded picture files and their handles,
// as the drawing calls see them.
#pragma once

#include <SDL.h>

#include <vector>

namespace kit_sdl {

// Rows of a picture that are alike: every pixel clear (nothing to draw),
// every pixel opaque (copied), or some of each or half-transparent (blended).
enum RowKind { ROWS_CLEAR, ROWS_OPAQUE, ROWS_MIXED };
struct RowBand {
    int top = 0, bottom = 0;  // rows top .. bottom - 1 of the cell
    int kind = ROWS_MIXED;    // RowKind
};

// A handle's picture: a rectangle of one file's texture (the cells of a cut
// picture share their file). Drawing skips the see-through margin around
// `content` and the clear rows, and copies opaque rows drawn at full
// opacity without blending: the very same pixels, only sooner.
struct Picture {
    int file = 0;                // index into the file table
    SDL_Rect source{};           // the whole cell; GetGraphSize reports its size
    SDL_Rect content{};          // bounding box of the visible pixels, relative to source; empty when none
    std::vector<RowBand> bands;  // the cell's rows top to bottom, by kind
};

// The picture of a handle with its file's pixels in a texture: decoded now,
// or waited for when the loading thread is decoding it. Null for a handle
// that is not valid and for a file that failed.
const Picture* DrawablePicture(int handle);

// The file's texture, and its left-right mirrored twin for the software
// renderer (made at the first mirrored draw; null when it cannot be).
SDL_Texture* PlainTexture(const Picture& picture);
SDL_Texture* MirroredTexture(const Picture& picture);
int FileWidth(const Picture& picture);
// With the software renderer, the file's pixels (ARGB) as its texture keeps
// them, and the pitch in pixels; null otherwise.
const Uint32* PlainPixels(const Picture& picture, int* pitch);

// Called once a frame by ProcessMessage: files the thread has decoded get
// their textures, for a few milliseconds at most.
void AdoptDecodedPictures();

void PicturesInit();
void PicturesShutdown();  // stops the thread, frees every picture; handles become invalid

}  // namespace kit_sdl
