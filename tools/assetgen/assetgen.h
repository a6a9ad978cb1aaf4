// The asset generator: draws every picture and synthesises every sound the
// game loads, deterministically (the same bytes on every run).
//
// Each topic file adds its jobs to the lists; main.cpp renders them.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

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

// A picture cut into cols x rows cells of cellW x cellH; paintCell draws cell
// i (left to right, then top to bottom) with the origin at the cell's top-left
// corner and drawing clipped to the cell.
PictureJob CutPicture(const std::string& path, int cols, int rows, int cellW, int cellH,
                      std::function<void(cairo_t*, int cell)> paintCell);

// Topic files.
void AddScreenPictures(std::vector<PictureJob>& jobs);     // title, selection, results, arcade, how-to, logo
void AddCharacterPictures(std::vector<PictureJob>& jobs);  // fighter sprite sheets and the boss
void AddPortraitPictures(std::vector<PictureJob>& jobs);   // portraits, name plates, selection grid rows
void AddBattlePictures(std::vector<PictureJob>& jobs);     // battle HUD, panels, banners, stage backgrounds
void AddEffectPictures(std::vector<PictureJob>& jobs);     // effects and attack objects
void AddSoundEffects(std::vector<SoundJob>& jobs);
void AddMusic(std::vector<SoundJob>& jobs);
