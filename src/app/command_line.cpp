// The command line, read with CLI11. A new option is one more field of
// CommandLine and one more add_option or add_flag below.
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include "app/replay_files.h"
#include "app/settings.h"
#include "bout/battle_state.h"

CommandLine gCommandLine;

namespace {

// A fighter by the name replay files give it (bakuzan ... asshuku) or by its
// number 0..13.
int FighterOfName(const std::string& text) {
    for (int id = 0; id < PLAYABLE_CHARACTERS; ++id)
        if (text == FighterFileName(id) || text == std::to_string(id)) return id;
    return -1;
}

std::string FighterNames() {
    std::string names;
    for (int id = 0; id < PLAYABLE_CHARACTERS; ++id) names += std::string(id ? ", " : "") + FighterFileName(id);
    return names;
}

}  // namespace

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
    std::string delay, fighter;
    app.add_option("--host", gCommandLine.hostPort,
                   "Online versus: wait for the other player on PORT (7460 unless given); the host plays the left side")
        ->type_name("[PORT]")
        ->expected(0, 1)
        ->check(CLI::Range(1, 65535));
    app.add_option("--join", gCommandLine.join, "Online versus: play the player hosting at ADDRESS (port 7460 unless given)")
        ->type_name("ADDRESS[:PORT]");
    app.add_option("--delay", delay, "Online: frames of input delay, 0 to 6, or auto (from the ping; the default)")
        ->type_name("N|auto")
        ->check(CLI::IsMember({"auto", "0", "1", "2", "3", "4", "5", "6"}));
    bool computer = false;
    app.add_flag("--computer", computer, "Online: the computer plays this side; the game ends after the bout");
    app.add_option("--fighter", fighter, "Online: this side's fighter, chosen ahead: " + FighterNames() + " or 0 to 13")
        ->type_name("NAME|NUMBER")
        ->check([](const std::string& text) { return FighterOfName(text) >= 0 ? "" : "no such fighter: " + text; });
    app.add_option("--stage", gCommandLine.stage, "Online: the stage kind, chosen ahead by the host (0 to 6)")
        ->type_name("KIND")
        ->check(CLI::Range(0, STAGE_RANDOM_PANELS));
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
    gCommandLine.host = app.count("--host") > 0 ? 1 : 0;
    if (gCommandLine.host && !gCommandLine.join.empty()) {
        err << "galvein: --host and --join cannot go together\n\n" << app.help();
        return 2;
    }
    gCommandLine.inputDelay = delay.empty() || delay == "auto" ? -1 : std::stoi(delay);
    gCommandLine.computer = computer ? 1 : 0;
    gCommandLine.fighter = fighter.empty() ? -1 : FighterOfName(fighter);
    return -1;
}
