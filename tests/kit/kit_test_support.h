// Shared helpers of the SDL kit tests: a started kit per test, a scratch
// folder, and fixture files (pictures, sounds, broken copies) made on the spot.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Starts the kit under SDL's dummy drivers (unless the environment picks
// others) with a cleared screen, and ends it after the test.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside this test's own scratch folder.
    std::string Scratch(const std::string& name) const;

    std::filesystem::path scratch_;
};

// Colour of each pixel of a fixture picture, as 0xRRGGBB (fully opaque).
using PixelFunction = unsigned int (*)(int x, int y);

void WritePng(const std::string& path, int width, int height, PixelFunction pixel);

// A mono 8-bit PCM WAV of the given length (a quiet square wave).
void WriteWav(const std::string& path, int milliseconds);

std::vector<char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<char>& bytes);

// Broken copies of a good file, for the load-failure tables.
enum class Damage { Truncated, Scrambled, Empty, Text };
void WriteDamagedCopy(const std::string& good, const std::string& path, Damage damage);
const char* DamageName(Damage damage);
