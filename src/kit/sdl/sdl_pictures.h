// Private to the SDL backend: the loaded picture files and their handles,
// as the drawing calls see them.
#pragma once

#include <SDL.h>

namespace kit_sdl {

// A handle's picture: a rectangle of one file's texture (the cells of a cut
// picture share their file). Drawing skips the see-through margin around
// `content`, and an opaque picture drawn at full opacity is copied without
// blending: both give the very same pixels, only sooner.
struct Picture {
    int file = 0;            // index into the file table
    SDL_Rect source{};       // the whole cell; GetGraphSize reports its size
    SDL_Rect content{};      // bounding box of the visible pixels, relative to source; empty when none
    bool opaque = false;     // every pixel fully opaque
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

// Called once a frame by ProcessMessage: files the thread has decoded get
// their textures, for a few milliseconds at most.
void AdoptDecodedPictures();

void PicturesInit();
void PicturesShutdown();  // stops the thread, frees every picture; handles become invalid

}  // namespace kit_sdl
