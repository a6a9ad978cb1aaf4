/*
 * Prepares and tears down the kit for each test, and writes the fixture files the tests load.
 * SetUp and TearDown bracket every KitTest: SetUp picks SDL's dummy drivers, makes an empty
 * scratch folder named after the test and the process, and starts the kit. TearDown ends the kit,
 * resets its settings and removes the folder. The PNG and WAV writers and the damage helpers write
 * into paths from Scratch, so they are called after SetUp.
 */
#include "kit_test_support.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit_testing.h"

void KitTest::SetUp() {
    // The last argument 0 keeps a value already set, so SilentSoundTest's bad audio driver, set
    // before it calls SetUp, survives here.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps runs of other builds, at the same time, apart.
    std::string name = std::string("galvein-kit-") + info->test_suite_name() + "-" + info->name() + "-" +
                       std::to_string(getpid());
    // A '/' in a suite or test name would otherwise split the folder name into nested folders.
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    scratch_ = std::filesystem::temp_directory_path() / name;
    // Clears anything left under the same name before the folder is made fresh.
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_);
    ASSERT_EQ(DxLib_Init(), 0);
    ClearDrawScreen(nullptr);
}

void KitTest::TearDown() {
    // A test can leave blending on, as TextHonoursTheBlendMode leaves alpha at 128; it is set back
    // before the kit ends.
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DxLib_End();
    // Master volumes outlive DxLib_End, as the sound tests show, so they are cleared here and not
    // only by ending the kit.
    KitSdlResetSettings();
    std::filesystem::remove_all(scratch_);
}

std::string KitTest::Scratch(const std::string& name) const { return (scratch_ / name).string(); }

void WritePng(const std::string& path, int width, int height, PixelFunction pixel) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < height; ++y) {
        // Rows are found by pitch in bytes, which may be wider than width times four.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) row[x] = 0xFF000000u | pixel(x, y);
    }
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

namespace {
// Writes the low byte first; for example, 0x1234 over 2 bytes gives 0x34 then 0x12.
void PutLe(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

void WriteWav(const std::string& path, int milliseconds) {
    constexpr std::uint32_t kRate = 8000;
    // At one byte per 8-bit mono sample, 600 ms gives 4800 samples and 4800 data bytes, so the
    // RIFF size is 36 + 4800.
    const std::uint32_t samples = kRate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::vector<char> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    PutLe(out, 36 + samples, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);     // fmt chunk size
    PutLe(out, 1, 2);      // PCM
    PutLe(out, 1, 2);      // mono
    PutLe(out, kRate, 4);  // sample rate
    PutLe(out, kRate, 4);  // bytes per second
    PutLe(out, 1, 2);      // block align
    PutLe(out, 8, 2);      // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, samples, 4);
    // The level flips every 20 samples, a 40-sample period, which is 200 Hz at 8000 samples a
    // second.
    for (std::uint32_t i = 0; i < samples; ++i) out.push_back(static_cast<char>((i / 20) % 2 ? 0x90 : 0x70));
    WriteBytes(path, out);
}

std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty vector.
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteDamagedCopy(const std::string& good, const std::string& path, Damage damage) {
    std::vector<char> bytes = ReadBytes(good);
    switch (damage) {
        case Damage::Truncated:
            bytes.resize(bytes.size() / 2);
            break;
        case Damage::Scrambled:
            // Keeps the leading signature (so the file is taken for what it
            // claims to be) and garbles everything after it.
            for (size_t i = 12; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] * 31 + 7 + i);
            break;
        case Damage::Empty:
            bytes.clear();
            break;
        // The braces scope the string declared inside this case.
        case Damage::Text: {
            const std::string text = "this is not a picture nor a sound\n";
            bytes.assign(text.begin(), text.end());
            break;
        }
    }
    WriteBytes(path, bytes);
}

const char* DamageName(Damage damage) {
    switch (damage) {
        case Damage::Truncated: return "truncated";
        case Damage::Scrambled: return "scrambled";
        case Damage::Empty: return "empty";
        case Damage::Text: return "text";
    }
    return "?";
}
