// assetgen OUTDIR [--only PREFIX] [--contact-sheet FILE]
// Writes every picture and sound under OUTDIR with its catalogue path.
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "assetgen.h"

namespace fs = std::filesystem;

namespace {

// ARGB32 leaves unpainted pixels transparent. The context is destroyed and the surface flushed
// before the PNG is written, so all drawing is in the pixels. The file's folders are created
// first. Failure is reported and returned, not fatal.
bool RenderPicture(const PictureJob& job, const fs::path& outDir) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.width, job.height);
    cairo_t* cr = cairo_create(surface);
    job.paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // u8path keeps catalogue paths with non-ASCII folder names, such as those shown in the usage
    // text, as UTF-8.
    const fs::path file = outDir / fs::u8path(job.path);
    fs::create_directories(file.parent_path());
    const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
    return ok;
}

// Writes the low `bytes` bytes of value, least significant first, as RIFF requires: 0x12345678
// with bytes 2 writes 0x78, then 0x34.
void PutLE(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// 16-bit PCM WAV.
bool WriteWave(const Wave& wave, const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Two bytes per sample; samples holds every channel's samples, so this is the whole data chunk
    // size.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(wave.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: the 36 bytes from "WAVE" through the data
    // chunk's size field, plus the samples.
    PutLE(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    // fmt chunk of 16 bytes: format 1, channels, rate, byte rate (rate x channels x 2), block
    // align (channels x 2), and 16 bits per sample.
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, wave.channels, 2);
    PutLE(out, wave.sampleRate, 4);
    PutLE(out, wave.sampleRate * wave.channels * 2, 4);
    PutLE(out, wave.channels * 2, 2);
    PutLE(out, 16, 2);
    out.write("data", 4);
    PutLE(out, dataBytes, 4);
    for (float s : wave.samples) {
        // Clamping keeps the scaled value within int16: 1.2 becomes 32767, and -0.5 gives
        // -16383.5, which lround turns into -16384. The int16 then uint16 cast keeps the
        // two's-complement bits for PutLE.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        PutLE(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))), 2);
    }
    // The stream state covers both a file that failed to open and a failed write.
    return static_cast<bool>(out);
}

bool RenderSound(const SoundJob& job, const fs::path& outDir) {
    Wave wave;
    job.synth(wave);
    const fs::path file = outDir / fs::u8path(job.path);
    // An empty wave counts as a failure and writes no file, because && skips WriteWave.
    const bool ok = !wave.samples.empty() && WriteWave(wave, file);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
    return ok;
}

// Runs job(i) for i in 0..count-1 on a few threads; false if any failed.
bool RunAll(size_t count, const std::function<bool(size_t)>& job) {
    // Each worker claims the next index with an atomic increment, so every index runs exactly once
    // whatever the thread count. ok only ever changes from true to false.
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    // hardware_concurrency may report 0; this clamps the thread count to between 1 and 4.
    const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++)
                if (!job(i)) ok = false;
        });
    }
    // All workers are joined before ok is read. job is called from several threads at once.
    for (std::thread& t : pool) t.join();
    return ok;
}

bool WriteContactSheet(const std::vector<PictureJob>& pictures, const fs::path& outDir,
                       const fs::path& sheetFile);

const char kUsage[] =
    "usage: assetgen OUTDIR [--only PREFIX] [--contact-sheet FILE]\n"
    "Writes every picture and sound of the game's catalogue under OUTDIR.\n"
    "  --only PREFIX         only the files whose catalogue path starts with PREFIX\n"
    "                        (e.g. 画像/キャラ/ or 音楽/SE/)\n"
    "  --contact-sheet FILE  also one overview picture of everything written\n"
    "  --help                this text\n";

struct Options {
    fs::path outDir;
    std::string only;
    std::string sheet;
};

// Exits with the usage: 0 on stdout for --help, 2 on stderr for a mistake.
[[noreturn]] void Usage(const std::string& mistake) {
    if (mistake.empty()) {
        std::fputs(kUsage, stdout);
        std::exit(0);
    }
    std::fprintf(stderr, "assetgen: %s\n%s", mistake.c_str(), kUsage);
    std::exit(2);
}

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") Usage("");
        // Both options take the next argument as their value, even one starting with "-". Giving
        // an option again replaces the earlier value.
        if (arg == "--only" || arg == "--contact-sheet") {
            if (i + 1 >= argc) Usage(arg + " needs a value");
            (arg == "--only" ? options.only : options.sheet) = argv[++i];
        } else if (arg.rfind("-", 0) == 0) {
            // Any other argument starting with "-", including a lone "-", is rejected with exit
            // status 2.
            Usage("unknown option " + arg);
        } else if (options.outDir.empty()) {
            options.outDir = arg;
        } else {
            Usage("one output folder only, not also " + arg);
        }
    }
    if (options.outDir.empty()) Usage("no output folder");
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv);

    std::vector<PictureJob> pictures;
    AddScreenPictures(pictures);
    AddCharacterPictures(pictures);
    AddPortraitPictures(pictures);
    AddBattlePictures(pictures);
    AddEffectPictures(pictures);
    std::vector<SoundJob> sounds;
    AddSoundEffects(sounds);
    AddMusic(sounds);
    // The catalogue check runs before anything is written; a mismatch ends the run with status 1.
    if (!EveryFileHasOneJob(pictures, sounds)) return 1;

    // The default empty prefix matches every path, because rfind("", 0) is 0.
    auto wanted = [&](const std::string& path) { return path.rfind(options.only, 0) == 0; };
    const bool anyWanted =
        std::any_of(pictures.begin(), pictures.end(), [&](const PictureJob& job) { return wanted(job.path); }) ||
        std::any_of(sounds.begin(), sounds.end(), [&](const SoundJob& job) { return wanted(job.path); });
    if (!anyWanted) Usage("no picture or sound matches --only " + options.only);

    // All pictures finish before sounds start. Jobs skipped by --only count as successes.
    bool ok = RunAll(pictures.size(), [&](size_t i) {
        return !wanted(pictures[i].path) || RenderPicture(pictures[i], options.outDir);
    });
    // RunAll comes first in the && so sounds are still made after a picture has failed.
    ok = RunAll(sounds.size(), [&](size_t i) {
        return !wanted(sounds[i].path) || RenderSound(sounds[i], options.outDir);
    }) && ok;
    // The sheet reads files back from disk, so it may also show pictures left there by earlier
    // runs.
    if (!options.sheet.empty()) ok = WriteContactSheet(pictures, options.outDir, options.sheet) && ok;
    return ok ? 0 : 1;
}

namespace {

// One overview picture of every generated picture, for review: a grid of
// thumbnails, each on a checkerboard so transparency shows, with its file
// name and size underneath. Pictures missing from outDir (skipped by
// --only) are left out. Labels use cairo's own text so that this file needs
// nothing beyond cairo.
bool WriteContactSheet(const std::vector<PictureJob>& pictures, const fs::path& outDir, const fs::path& sheetFile) {
    constexpr int kThumbW = 200, kThumbH = 160, kLabelH = 30, kGap = 10, kColumns = 6;
    constexpr double kMaxUpscale = 4.0;  // tiny icons grow, but not into mush
    std::vector<const PictureJob*> present;
    for (const PictureJob& job : pictures)
        if (fs::exists(outDir / fs::u8path(job.path))) present.push_back(&job);

    const int count = static_cast<int>(present.size());
    // Rows are rounded up and never fewer than one, so even an empty sheet is 210 px high; the
    // width is always 10 + 6 x 210 = 1270.
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    const int sheetW = kGap + kColumns * (kThumbW + kGap);
    const int sheetH = kGap + rows * (kThumbH + kLabelH + kGap);
    // RGB24 has no alpha channel, which is why the background is painted over the whole sheet
    // first.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.15);
    cairo_paint(cr);

    // 8 px squares; the clip trims the last row and column of squares to the thumbnail's edge.
    auto checkerboard = [&](double x, double y, double w, double h) {
        cairo_save(cr);
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        for (int cy = 0; cy * 8 < h; ++cy) {
            for (int cx = 0; cx * 8 < w; ++cx) {
                const double shade = (cx + cy) % 2 ? 0.42 : 0.55;
                cairo_set_source_rgb(cr, shade, shade, shade);
                cairo_rectangle(cr, x + cx * 8, y + cy * 8, 8, 8);
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
    };
    // One line of text centred on cx, shrunk to fit the thumbnail width.
    auto label = [&](const std::string& text, double cx, double baseline, double size, double grey) {
        cairo_select_font_face(cr, "Noto Sans CJK JP", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_text_extents_t ext;
        // Shrinks the size in 0.5 steps (11, 10.5, 10, ...) until the text fits the thumbnail
        // width or the size reaches 6, where longer text may overflow.
        for (;; size -= 0.5) {
            cairo_set_font_size(cr, size);
            cairo_text_extents(cr, text.c_str(), &ext);
            if (ext.x_advance <= kThumbW || size <= 6) break;
        }
        cairo_set_source_rgb(cr, grey, grey, grey);
        cairo_move_to(cr, cx - ext.x_advance / 2, baseline);
        cairo_show_text(cr, text.c_str());
    };

    bool ok = true;
    for (int i = 0; i < count; ++i) {
        const PictureJob& job = *present[i];
        const double cellX = kGap + (i % kColumns) * (kThumbW + kGap);
        const double cellY = kGap + (i / kColumns) * (kThumbH + kLabelH + kGap);
        const fs::path file = outDir / fs::u8path(job.path);
        cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "assetgen: cannot read back %s\n", file.c_str());
            cairo_surface_destroy(picture);
            ok = false;
            continue;
        }
        const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
        // A 480 x 144 picture gets min(0.417, 1.11, 4) = 0.417, giving 200 x 60. A 16 x 16 icon
        // gets min(12.5, 10, 4) = 4, giving 64 x 64.
        const double scale = std::min({double(kThumbW) / w, double(kThumbH) / h, kMaxUpscale});
        const double drawW = w * scale, drawH = h * scale;
        // Centres the scaled picture in its 200 x 160 slot.
        const double x = cellX + (kThumbW - drawW) / 2, y = cellY + (kThumbH - drawH) / 2;
        checkerboard(x, y, drawW, drawH);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_surface_destroy(picture);

        const std::string name = job.path.substr(job.path.rfind('/') + 1);  // npos + 1 is 0
        label(name, cellX + kThumbW / 2.0, cellY + kThumbH + 13, 11, 0.95);
        label(std::to_string(w) + " x " + std::to_string(h), cellX + kThumbW / 2.0, cellY + kThumbH + 26, 9, 0.6);
    }
    cairo_destroy(cr);
    cairo_surface_flush(sheet);
    // A bare file name has no parent, so no folder is created for it.
    if (sheetFile.has_parent_path()) fs::create_directories(sheetFile.parent_path());
    if (cairo_surface_write_to_png(sheet, sheetFile.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", sheetFile.c_str());
        ok = false;
    }
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace
