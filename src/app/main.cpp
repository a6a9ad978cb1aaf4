// The game executable: the command line and the settings, then the game, or
// a replay, on the SDL kit.
#include <iostream>

#include "kit/kit.h"
#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/replay_player.h"
#include "app/settings.h"

int main(int argc, char** argv) {
    const int exitCode = ReadCommandLine(argc, argv, std::cout, std::cerr);
    if (exitCode >= 0) return exitCode;
    // Installed, the pictures and sounds are in the share folder beside bin.
    SetDataFallbackFolder(GAME_DATA_FROM_EXECUTABLE);
    LoadSettings();
    if (!gCommandLine.replayFile.empty()) return PlayReplayFile(gCommandLine.replayFile);
    return GameMain();
}
