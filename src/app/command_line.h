// The command line: options that override the settings for one run.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

struct CommandLine {
    int fullscreen = -1;     // -1: as the settings say; 0 --windowed; 1 --fullscreen
    int windowScale = 0;     // 0: as the settings say; else --scale N
    int mute = 0;            // 1: --mute, both volumes 0 for this run
    std::string dataFolder;  // --data DIR: pictures and sounds from there alone; "" for the usual places
    std::string replayFile;  // --replay FILE: watch that replay ("last": the newest kept) instead of playing
    // Online versus, straight from the command line.
    int host = 0;            // --host [PORT]: wait for the other player
    int hostPort = 0;        // the port hosted on (0 until given: the default)
    std::string join;        // --join ADDRESS[:PORT]|CODE: play the player hosting there, or in that room
    std::string relay;       // --relay HOST[:PORT]: the relay for room codes this run, instead of the settings' list
    int relayOnly = 0;       // --relay-only: through the relay's forwarding, no direct path tried
    int inputDelay = -1;     // --delay N|auto: frames of input delay, -1 chosen from the ping
    int computer = 0;        // --computer: the computer plays this side
    int bouts = 1;           // --bouts N: with --computer, bouts played (each after the first a rematch) before leaving
    std::string watch;       // --watch ADDRESS[:PORT]: watch the bout hosted there
    int exitAfterBout = 0;   // --exit-after-bout: the game ends after the first bout (--computer implies it)
    std::uint64_t seed = 0;  // --seed N: the online host's first bout's seed, for tests (0: drawn)
    // Chosen ahead, online and in training.
    int fighter = -1;        // --fighter NAME|NUMBER: this side's fighter (character id), -1 when not given
    int stage = -1;          // --stage KIND: the stage as the selection offers it, 0..7 (6 mixed panels, 7 random); -1 not given
    // Training, straight from the command line.
    int training = 0;        // 1: --training, straight into a training session
    int dummy = -1;          // --dummy NAME|NUMBER: the dummy's fighter, -1 when not given
};

extern CommandLine gCommandLine;

// Reads the options into gCommandLine. -1 when the game (or the replay) is to start;
// otherwise the exit code: 0 after --help or --version (printed to out), 2
// after a wrong option (the fault and the usage printed to err).
int ReadCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// A fighter as the command line names it: as the replay files do (bakuzan
// ... asshuku) or by its number 0..13; -1 for neither.
int FighterFromText(const std::string& text);
// A stage as the command line names it: normal, fire, water, iron, light,
// dark, mixed (every panel its own kind), random, or its number 0..7 in
// that order; -1 for neither.
int StageFromText(const std::string& text);
