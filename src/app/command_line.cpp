// The command line, read with CLI11. A new option is one more field of
// CommandLine and one more add_option or add_flag below.
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include "app/settings.h"

CommandLine gCommandLine;

int ReadCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    gCommandLine = CommandLine();
    CLI::App app("ガルヴェイン: a two-player action battle game on a field of panels.", "galvein");
    app.set_version_flag("--version", std::string("galvein ") + GAME_VERSION);
    app.footer(
        "Settings are kept in $XDG_CONFIG_HOME/galvein/settings.toml (else ~/.config/galvein/).\n"
        "While playing: F5 / F6 music volume, F7 / F8 effects volume, F9 / F10 window size,\n"
        "F11 or Alt+Enter fullscreen.");
    bool fullscreen = false, windowed = false, mute = false;
    CLI::Option* fullscreenFlag = app.add_flag("--fullscreen", fullscreen, "Start in fullscreen");
    app.add_flag("--windowed", windowed, "Start in a window")->excludes(fullscreenFlag);
    app.add_option("--scale", gCommandLine.windowScale, "Window size, N times 640 x 480")
        ->type_name("N")
        ->check(CLI::Range(MIN_WINDOW_SCALE, MAX_WINDOW_SCALE));
    app.add_flag("--mute", mute, "No music and no sound effects this time");
    app.add_option("--data", gCommandLine.dataFolder, "Read the pictures and sounds from DIR")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    // The player refuses a file it cannot play with a line of its own.
    app.add_option("--replay", gCommandLine.replayFile,
                   "Watch a kept replay instead of playing (\"last\": the newest). Space pauses,\n"
                   "holding Right fast-forwards, Esc stops. Exit code 1: the file is refused;\n"
                   "2: the game no longer plays the bout as recorded")
        ->type_name("FILE");
    // CLI11 answers --help, --version and every fault by throwing.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e, out, err);
        err << "galvein: " << e.what() << "\n\n" << app.help();
        return 2;
    }
    if (fullscreen) gCommandLine.fullscreen = 1;
    if (windowed) gCommandLine.fullscreen = 0;
    gCommandLine.mute = mute ? 1 : 0;
    return -1;
}
