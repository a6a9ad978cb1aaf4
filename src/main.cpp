// The game executable: the command line and the settings, then the game on
// the SDL kit.
#include <iostream>

#include "kit/kit.h"
#include "shell/command_line.h"
#include "shell/main_loop.h"
#include "shell/settings.h"

int main(int argc, char** argv) {
    const int exitCode = ReadCommandLine(argc, argv, std::cout, std::cerr);
    if (exitCode >= 0) return exitCode;
    // Installed, the pictures and sounds are in the share folder beside bin.
    SetDataFallbackFolder(GAME_DATA_FROM_EXECUTABLE);
    LoadSettings();
    return GameMain();
}
