// The asset generator: draws every picture and synthesises every sound the
// game loads, deterministically (the same bytes on every run).
//
// Each topic file adds its jobs to the lists, naming each picture or sound by
// the game's handle for it; the game's own catalogue gives its file and size.
// main.cpp renders them.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "services/asset_catalogue.h"

struct PictureJob {
    std::string path;                     // catalogue path, e.g. "画像/タイトル画面/タイトル1.png"
    int width = 0, height = 0;            // whole picture, in pixels
    std::function<void(cairo_t*)> paint;  // draws on a transparent surface of that size
};


// A sound as floating-point samples in -1..1, interleaved when stereo.
struct Wave {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;
};

struct SoundJob {
    std::string path;                  // e.g. "音楽/SE/決定.wav"
    std::function<void(Wave&)> synth;  // fills the wave
};

// A picture loaded whole, named by its handle: the catalogue gives its path and size.
PictureJob Picture(const int& handle, std::function<void(cairo_t*)> paint);

// A picture cut into cells, named by its handles: the catalogue gives its path,
// its columns and rows and the cell size. paintCell draws cell i (left to
// right, then top to bottom) with the origin at the cell's top-left corner
// and drawing clipped to the cell.
PictureJob CutPicture(const int* handles, std::function<void(cairo_t*, int cell)> paintCell);

// A sound, named by its handle: the catalogue gives its path.
SoundJob Sound(const int& handle, std::function<void(Wave&)> synth);

// True when every file of the catalogue has exactly one job; names the others on stderr.
bool EveryFileHasOneJob(const std::vector<PictureJob>& pictures, const std::vector<SoundJob>& sounds);

// Topic files.
void AddScreenPictures(std::vector<PictureJob>& jobs);     // title, selection, results, arcade, how-to, logo
void AddCharacterPictures(std::vector<PictureJob>& jobs);  // fighter sprite sheets and the boss
void AddPortraitPictures(std::vector<PictureJob>& jobs);   // portraits, name plates, selection grid rows
void AddBattlePictures(std::vector<PictureJob>& jobs);     // battle HUD, panels, banners, stage backgrounds
void AddEffectPictures(std::vector<PictureJob>& jobs);     // effects and attack objects
void AddSoundEffects(std::vector<SoundJob>& jobs);
void AddMusic(std::vector<SoundJob>& jobs);
