// Frame count and seed of a random-input run, read from the environment so
// that a long soak or a failing seed needs no edit:
//   GAME_FUZZ_FRAMES=1000000 GAME_FUZZ_SEED=7 build/tests/game_tests --gtest_filter=GameFuzz.*
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

struct FuzzSettings {
    std::string prefix;
    long frames;
    unsigned int seed;
    bool fullRun;  // at least the default frame count: everything the run should reach is checked
};

// A number from the environment, or the fallback when the variable is unset.
// A value that is not a whole number fails the test rather than being ignored.
inline long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || errno != 0 || value < 0) {
        ADD_FAILURE() << name << "=" << text << " is not a whole number; using " << fallback;
        return fallback;
    }
    return value;
}

// <prefix>_FRAMES and <prefix>_SEED, each with its default.
inline FuzzSettings ReadFuzzSettings(const std::string& prefix, long defaultFrames, unsigned int defaultSeed) {
    FuzzSettings s;
    s.prefix = prefix;
    s.frames = EnvNumber((prefix + "_FRAMES").c_str(), defaultFrames);
    s.seed = static_cast<unsigned int>(EnvNumber((prefix + "_SEED").c_str(), defaultSeed));
    s.fullRun = s.frames >= defaultFrames;
    return s;
}

// The settings as the variables that repeat the run.
inline std::string Describe(const FuzzSettings& s) {
    return s.prefix + "_FRAMES=" + std::to_string(s.frames) + " " + s.prefix + "_SEED=" + std::to_string(s.seed);
}
