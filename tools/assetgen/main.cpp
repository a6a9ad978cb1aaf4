// assetgen OUTDIR [--contact-sheet FILE] [--only PREFIX]
// Writes every picture and sound under OUTDIR with its catalogue path.
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "assetgen.h"

namespace fs = std::filesystem;

PictureJob CutPicture(const std::string& path, int cols, int rows, int cellW, int cellH,
                      std::function<void(cairo_t*, int cell)> paintCell) {
    PictureJob job;
    job.path = path;
    job.width = cols * cellW;
    job.height = rows * cellH;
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

namespace {

bool RenderPicture(const PictureJob& job, const fs::path& outDir) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.width, job.height);
    cairo_t* cr = cairo_create(surface);
    job.paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const fs::path file = outDir / fs::u8path(job.path);
    fs::create_directories(file.parent_path());
    const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
    return ok;
}

void PutLE(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// 16-bit PCM WAV.
bool WriteWave(const Wave& wave, const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(wave.samples.size() * 2);
    out.write("RIFF", 4);
    PutLE(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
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
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        PutLE(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))), 2);
    }
    return static_cast<bool>(out);
}

bool RenderSound(const SoundJob& job, const fs::path& outDir) {
    Wave wave;
    job.synth(wave);
    const fs::path file = outDir / fs::u8path(job.path);
    const bool ok = !wave.samples.empty() && WriteWave(wave, file);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
    return ok;
}

// Runs job(i) for i in 0..count-1 on a few threads; false if any failed.
bool RunAll(size_t count, const std::function<bool(size_t)>& job) {
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++)
                if (!job(i)) ok = false;
        });
    }
    for (std::thread& t : pool) t.join();
    return ok;
}

bool WriteContactSheet(const std::vector<PictureJob>& pictures, const fs::path& outDir,
                       const fs::path& sheetFile);

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen OUTDIR [--contact-sheet FILE] [--only PREFIX]\n");
        return 2;
    }
    const fs::path outDir = argv[1];
    std::string sheet, only;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--contact-sheet") == 0) sheet = argv[i + 1];
        if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
    }

    std::vector<PictureJob> pictures;
    AddScreenPictures(pictures);
    AddCharacterPictures(pictures);
    AddPortraitPictures(pictures);
    AddBattlePictures(pictures);
    AddEffectPictures(pictures);
    std::vector<SoundJob> sounds;
    AddSoundEffects(sounds);
    AddMusic(sounds);

    auto wanted = [&](const std::string& path) { return only.empty() || path.rfind(only, 0) == 0; };
    bool ok = RunAll(pictures.size(), [&](size_t i) {
        return !wanted(pictures[i].path) || RenderPicture(pictures[i], outDir);
    });
    ok = RunAll(sounds.size(), [&](size_t i) {
        return !wanted(sounds[i].path) || RenderSound(sounds[i], outDir);
    }) && ok;
    if (!sheet.empty()) ok = WriteContactSheet(pictures, outDir, sheet) && ok;
    return ok ? 0 : 1;
}

namespace {

// One overview picture of every generated picture, for review.
bool WriteContactSheet(const std::vector<PictureJob>&, const fs::path&, const fs::path&) {
    std::fprintf(stderr, "assetgen: contact sheet not written yet\n");
    return true;
}

}  // namespace
