// The command line: options that override the settings for one run.
#pragma once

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
    std::string join;        // --join ADDRESS[:PORT]: play the player hosting there
    int inputDelay = -1;     // --delay N|auto: frames of input delay, -1 chosen from the ping
    int computer = 0;        // --computer: the computer plays this side
    int fighter = -1;        // --fighter NAME|NUMBER: this side's fighter, chosen ahead
    int stage = -1;          // --stage KIND: the stage kind, chosen ahead (the host's)
};

extern CommandLine gCommandLine;

// Reads the options into gCommandLine. -1 when the game (or the replay) is to start;
// otherwise the exit code: 0 after --help or --version (printed to out), 2
// after a wrong option (the fault and the usage printed to err).
int ReadCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
