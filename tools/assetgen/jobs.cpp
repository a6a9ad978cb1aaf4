// Jobs named by the game's handles: the game's own catalogue gives each
// file's path and size, so the generator keeps no list of its own.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "assetgen.h"

namespace {

// Reports which kind of job has no catalogue entry and ends the whole run with status 1, so no
// further files are written. Because it never returns, the lookups below may end after their loops
// without a return statement.
[[noreturn]] void NotInCatalogue(const char* what) {
    std::fprintf(stderr, "assetgen: a %s whose handle is not in the game's catalogue\n", what);
    std::exit(1);
}

// Matches an entry by the address of its handle array, not by the values in it, so only the
// catalogue's own handle object is found. The kind must also agree: an entry with cells > 0 serves
// only CutPicture, one without cells serves only Picture.
const ImageEntry& ImageEntryOf(const int* handles, bool cut) {
    for (const ImageEntry& e : kImageCatalogue)
        if (e.handles == handles && (e.cells > 0) == cut) return e;
    NotInCatalogue(cut ? "cut picture" : "whole picture");
}

}  // namespace

// A whole picture is a single cell, so its canvas takes the entry's cell width and height.
PictureJob Picture(const int& handle, std::function<void(cairo_t*)> paint) {
    const ImageEntry& e = ImageEntryOf(&handle, false);
    PictureJob job;
    job.path = e.path;
    job.width = e.cellWidth;
    job.height = e.cellHeight;
    job.paint = std::move(paint);
    return job;
}

// The canvas holds columns x rows cells. For each cell, paint moves the origin to that cell and
// clips to it, so drawing cannot spill into a neighbour. Cells are numbered row by row: with 4
// columns, row 1, column 2 is cell 6.
PictureJob CutPicture(const int* handles, std::function<void(cairo_t*, int cell)> paintCell) {
    const ImageEntry& e = ImageEntryOf(handles, true);
    const int cols = e.columns, rows = e.rows, cellW = e.cellWidth, cellH = e.cellHeight;
    PictureJob job;
    job.path = e.path;
    job.width = cols * cellW;
    job.height = rows * cellH;
    // Everything is captured by value, so the job still works after this call returns.
    job.paint = [=](cairo_t* cr) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                cairo_save(cr);
                cairo_translate(cr, c * cellW, r * cellH);
                cairo_rectangle(cr, 0, 0, cellW, cellH);
                cairo_clip(cr);
                paintCell(cr, r * cols + c);
                cairo_restore(cr);
            }
        }
    };
    return job;
}

SoundJob Sound(const int& handle, std::function<void(Wave&)> synth) {
    for (const SoundEntry& e : kSoundCatalogue)
        if (e.handle == &handle) return {e.path, std::move(synth)};
    NotInCatalogue("sound");
}

// Counts every path made by any job, then requires each catalogue path to appear exactly once, so
// a file with no job (0) and one made twice (2 or more) are both reported.
bool EveryFileHasOneJob(const std::vector<PictureJob>& pictures, const std::vector<SoundJob>& sounds) {
    std::multiset<std::string> made;
    for (const PictureJob& job : pictures) made.insert(job.path);
    for (const SoundJob& job : sounds) made.insert(job.path);
    bool ok = true;
    auto check = [&](const char* path) {
        const size_t count = made.count(path);
        if (count != 1) {
            std::fprintf(stderr, "assetgen: %s is made %zu times\n", path, count);
            ok = false;
        }
    };
    for (const ImageEntry& e : kImageCatalogue) check(e.path);
    for (const SoundEntry& e : kSoundCatalogue) check(e.path);
    return ok;
}
