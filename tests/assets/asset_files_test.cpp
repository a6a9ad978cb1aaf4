// The generated pictures and sounds against the catalogue the game loads:
// every file exists, is a valid PNG or 16-bit PCM WAV, and every picture is
// exactly columns x cell width by rows x cell height (a whole picture being
// one cell).
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/assets.h"

namespace fs = std::filesystem;

namespace {

// Asset paths are relative to GAME_ASSET_DIR when it is set, otherwise to the working directory.
fs::path AssetDir() {
    const char* dir = std::getenv("GAME_ASSET_DIR");
    return dir ? fs::path(dir) : fs::path(".");
}

std::vector<unsigned char> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A missing or unreadable file gives an empty vector, which every reader below treats as
    // invalid.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// PNG stores its header numbers big-endian, so the bytes 00 00 02 80 read as 640.
std::uint32_t BigEndian32(const std::vector<unsigned char>& b, size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

std::uint32_t LittleEndian(const std::vector<unsigned char>& b, size_t at, int bytes) {
    std::uint32_t v = 0;
    // Bytes are folded from the last to the first, so the first byte ends up lowest: 44 AC 00 00
    // gives 0xAC44, that is 44100.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

struct PngSize {
    bool valid = false;
    std::uint32_t width = 0, height = 0;
};

PngSize ReadPngSize(const fs::path& file) {
    const std::vector<unsigned char> b = ReadFile(file);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PngSize size;
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk (4 length, 4 type, 13 data, 4
    // CRC). The type sits at 12, the width at 16 and the height at 20.
    if (b.size() < 33 || !std::equal(kSignature, kSignature + 8, b.begin())) return size;
    if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return size;
    size.valid = true;
    size.width = BigEndian32(b, 16);
    size.height = BigEndian32(b, 20);
    return size;
}

struct WaveInfo {
    bool valid = false;
    int channels = 0, rate = 0, bits = 0;
    double seconds = 0.0;
};

WaveInfo ReadWave(const fs::path& file) {
    const std::vector<unsigned char> b = ReadFile(file);
    WaveInfo info;
    // 44 bytes are the smallest usual header: 12 for RIFF and WAVE, 24 for the fmt chunk and 8 for
    // the data chunk header.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return info;
    size_t at = 12;
    std::uint32_t dataBytes = 0;
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const std::uint32_t length = LittleEndian(b, at + 4, 4);
        // The fields read here end at chunk offset 24, with the bits per sample at 22, so a file
        // too short for them skips the chunk.
        if (id == "fmt " && at + 24 <= b.size()) {
            if (LittleEndian(b, at + 8, 2) != 1) return info;  // PCM only
            info.channels = static_cast<int>(LittleEndian(b, at + 10, 2));
            info.rate = static_cast<int>(LittleEndian(b, at + 12, 4));
            info.bits = static_cast<int>(LittleEndian(b, at + 22, 2));
        } else if (id == "data") {
            dataBytes = length;
            if (at + 8 + length > b.size()) return info;  // truncated
        }
        // Chunks are padded to an even length, so an odd length skips one more byte: a 5-byte
        // chunk moves at by 14.
        at += 8 + length + (length & 1);
    }
    if (info.channels <= 0 || info.rate <= 0 || info.bits != 16 || dataBytes == 0) return info;
    info.valid = true;
    // The length is data bytes over bytes per second at 16 bits: 176400 bytes with 2 channels at
    // 44100 Hz give 1.0 s.
    info.seconds = double(dataBytes) / (info.channels * 2.0 * info.rate);
    return info;
}

}  // namespace

TEST(GeneratedAssets, EveryPictureExistsWithItsCatalogueSize) {
    for (const ImageEntry& e : kImageCatalogue) {
        EXPECT_GT(e.cellWidth, 0) << e.path;
        EXPECT_GT(e.cellHeight, 0) << e.path;
        if (e.cells == 0) {
            // cells 0 is loaded with LoadGraph as one picture, so its grid must be 1 x 1 for the
            // size check below to hold.
            EXPECT_EQ(e.columns * e.rows, 1) << e.path << ": a whole picture is one cell";
        } else {
            // A sheet may leave grid slots at its end unused, so cells may be fewer than columns x
            // rows.
            EXPECT_LE(e.cells, e.columns * e.rows) << e.path;
        }
        const PngSize size = ReadPngSize(AssetDir() / fs::u8path(e.path));
        // ASSERT ends the test at the first bad file, because the size of a file that cannot be
        // read cannot be checked.
        ASSERT_TRUE(size.valid) << e.path << " is missing or not a PNG";
        // For example, a 4 x 2 sheet of 64 x 64 cells must be a 256 x 128 PNG.
        EXPECT_EQ(size.width, std::uint32_t(e.columns * e.cellWidth)) << e.path;
        EXPECT_EQ(size.height, std::uint32_t(e.rows * e.cellHeight)) << e.path;
    }
}

TEST(GeneratedAssets, WholePicturesHaveTheSizesTheDrawingNeeds) {
    struct Case {
        int* handle;
        std::uint32_t width, height;
    };
    // Spot checks where the drawing fixes the size: full screens, the tiling
    // stage layers and the gauges cut by DrawRectGraph.
    const Case cases[] = {
        {&gImgLogo, 640, 480},        {&gImgTitle1, 640, 480},     {&gImgHowTo1, 640, 480},
        {&gImgStageIron2, 640, 960},  {&gImgStageDark, 640, 4128}, {&gImgStageNormal2, 320, 480},
        {&gImgHpGauge, 200, 20},      {&gImgSpGauge, 100, 15},
    };
    for (const Case& c : cases) {
        const ImageEntry* entry = nullptr;
        for (const ImageEntry& e : kImageCatalogue)
            if (e.handles == c.handle) entry = &e;
        ASSERT_NE(entry, nullptr) << "a handle the drawing uses is not in the catalogue";
        const PngSize size = ReadPngSize(AssetDir() / fs::u8path(entry->path));
        ASSERT_TRUE(size.valid) << entry->path << " is missing or not a PNG";
        EXPECT_EQ(size.width, c.width) << entry->path;
        EXPECT_EQ(size.height, c.height) << entry->path;
    }
}

TEST(GeneratedAssets, EverySoundIsA16BitPcmWave) {
    for (const SoundEntry& e : kSoundCatalogue) {
        const WaveInfo wave = ReadWave(AssetDir() / fs::u8path(e.path));
        ASSERT_TRUE(wave.valid) << e.path << " is missing or not a 16-bit PCM WAV";
        EXPECT_GT(wave.seconds, 0.02) << e.path;
        // Music is told apart by a /BGM/ folder in its path; every sound must last over 0.02 s,
        // and music at least 30 s.
        const bool music = std::string(e.path).find("/BGM/") != std::string::npos;
        if (music) {
            EXPECT_GE(wave.seconds, 30.0) << e.path;
        }
    }
}

// The game draws the cloud layer as it is, so its half strength must be in
// the picture: no pixel more opaque than half, and the streaks still there.
TEST(GeneratedAssets, TheCloudLayerCarriesItsHalfOpacity) {
    const ImageEntry* entry = nullptr;
    for (const ImageEntry& e : kImageCatalogue)
        if (e.handles == &gImgStageNormal2) entry = &e;
    ASSERT_NE(entry, nullptr);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::string path = (AssetDir() / fs::u8path(entry->path)).string();
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    // Asking for RGBA makes libpng convert any colour type, so alpha is always every fourth byte,
    // starting at index 3.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    int most = 0;
    for (size_t i = 3; i < pixels.size(); i += 4) most = std::max(most, static_cast<int>(pixels[i]));
    // 128 of 255 is half strength; a top alpha below 100 means the streaks have faded.
    EXPECT_LE(most, 128);
    EXPECT_GE(most, 100) << "the streaks are nearly gone";
}
