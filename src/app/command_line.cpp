// The command line, read with CLI11. A new option is one more field of
// CommandLine and one more add_option or add_flag below.
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include "app/replay_files.h"
#include "app/settings.h"
#include "bout/battle_state.h"

// Reset to its defaults at the start of every ReadCommandLine, so a second call keeps nothing from
// the first.
CommandLine gCommandLine;

namespace {

// A stage's number is its index here, so "water" is 2 and "random" 7; StageFromText returns these
// indexes.
const char* const STAGE_NAMES[] = {"normal", "fire", "water", "iron", "light", "dark", "mixed", "random"};
// Counted from the table, so one more name widens both the name search and the number range (now 8
// names, numbers 0..7).
constexpr int STAGE_COUNT = static_cast<int>(sizeof STAGE_NAMES / sizeof STAGE_NAMES[0]);

// A whole number of one or two digits within 0..last, else -1.
int SmallNumber(const std::string& text, int last) {
    // Text of three or more characters is refused before the loop, so the value stays at most 99
    // and cannot overflow; empty text also gives -1.
    if (text.empty() || text.size() > 2) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    // Example with last 13: "12" gives 12, "05" gives 5, "14" gives -1, and "1a" gives -1 at the
    // 'a'.
    return value <= last ? value : -1;
}

// The options that name a fighter or a stage (online play's and training's)
// share these: a name or a number, checked by CLI11 so that a wrong one is
// reported as any fault is.
CLI::Option* AddFighterOption(CLI::App& app, const char* name, int* charId, const std::string& help) {
    // An empty string accepts the text; any other string becomes a CLI11 parse error, which
    // ReadCommandLine prints with the usage and answers with exit code 2.
    CLI::Validator fighter(
        [](std::string& text) {
            return FighterFromText(text) >= 0 ? std::string()
                                              : "no fighter " + text + " (bakuzan ... asshuku, or 0 to 13)";
        },
        "");
    // CLI11 runs the check before this callback, so the stored id comes from text that passed;
    // charId must stay valid until parsing ends.
    return app.add_option_function<std::string>(name, [charId](const std::string& text) { *charId = FighterFromText(text); },
                                                help)
        ->type_name("NAME|NUMBER")
        ->check(fighter);
}

// Built the same way as the fighter option, over StageFromText and the stage names.
CLI::Option* AddStageOption(CLI::App& app, const char* name, int* stage, const std::string& help) {
    CLI::Validator kind(
        [](std::string& text) {
            return StageFromText(text) >= 0 ? std::string()
                                            : "no stage " + text + " (normal fire water iron light dark mixed random, or 0 to 7)";
        },
        "");
    return app.add_option_function<std::string>(name, [stage](const std::string& text) { *stage = StageFromText(text); },
                                                help)
        ->type_name("KIND")
        ->check(kind);
}

// Every fighter's name, for the help, a new line after every `perLine`.
std::string FighterNames(int perLine) {
    std::string names;
    for (int id = 0; id < PLAYABLE_CHARACTERS; ++id)
        names += std::string(id == 0 ? "" : (id % perLine == 0 ? "\n" : " ")) + FighterFileName(id);
    return names;
}

}  // namespace

int FighterFromText(const std::string& text) {
    // The number form is tried first: one or two digits within range give the id directly, while
    // an out-of-range number such as "20" goes on to the name search.
    const int number = SmallNumber(text, PLAYABLE_CHARACTERS - 1);
    if (number >= 0) return number;
    for (int id = 0; id < PLAYABLE_CHARACTERS; ++id)
        if (text == FighterFileName(id)) return id;
    return -1;
}

int StageFromText(const std::string& text) {
    // Same order as for fighters: a number in 0..7 first, then the names in table order.
    const int number = SmallNumber(text, STAGE_COUNT - 1);
    if (number >= 0) return number;
    for (int kind = 0; kind < STAGE_COUNT; ++kind)
        if (text == STAGE_NAMES[kind]) return kind;
    return -1;
}

int ReadCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Options that are not given keep these defaults.
    gCommandLine = CommandLine();
    CLI::App app("ガルヴェイン: a two-player action battle game on a field of panels.", "galvein");
    app.set_version_flag("--version", std::string("galvein ") + GAME_VERSION);
    app.footer(
        "Settings are kept in $XDG_CONFIG_HOME/galvein/settings.toml (else ~/.config/galvein/).\n"
        "While playing: F5 / F6 music volume, F7 / F8 effects volume, F9 / F10 window size,\n"
        "F11 or Alt+Enter fullscreen.");
    // These flags land in locals and are copied into gCommandLine's int fields only after a
    // successful parse, where fullscreen keeps -1 for "neither given".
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
    CLI::Option* replayOption = app.add_option("--replay", gCommandLine.replayFile,
                   "Watch a kept replay instead of playing (\"last\": the newest). Space pauses,\n"
                   "holding Right fast-forwards, Esc stops. Exit code 1: the file is refused;\n"
                   "2: the game no longer plays the bout as recorded")
        ->type_name("FILE");
    // Kept as text because "auto" and the numbers share one option; it is converted once parsing
    // has succeeded.
    std::string delay;
    // expected(0, 1) lets --host stand without a PORT; then hostPort stays 0, so whether hosting
    // was asked is read later through app.count.
    CLI::Option* hostOption =
        app.add_option("--host", gCommandLine.hostPort,
                       "Online versus: wait for the other player on PORT (7460 unless given); the host plays the left\n"
                       "side in the first bout, the players change sides at each rematch. Without PORT and with a\n"
                       "relay (--relay, or the settings' list), opens a room there instead and prints \"room CODE\"\n"
                       "for the other player")
            ->type_name("[PORT]")
            ->expected(0, 1)
            ->check(CLI::Range(1, 65535));
    CLI::Option* joinOption =
        app.add_option("--join", gCommandLine.join,
                       "Online versus: play the player hosting at ADDRESS (port 7460 unless given),\n"
                       "or in the room CODE (6 characters, no dot or colon) on a relay")
            ->type_name("ADDRESS[:PORT]|CODE");
    CLI::Validator relayAddress(
        [](std::string& text) { return RelayAddressValid(text) ? std::string() : "not HOST or HOST:PORT: " + text; }, "");
    app.add_option("--relay", gCommandLine.relay,
                   "Online: the relay that meets players by room code this time (port 7470 unless\n"
                   "given), instead of the settings' list")
        ->type_name("HOST[:PORT]")
        ->check(relayAddress);
    bool relayOnly = false;
    app.add_flag("--relay-only", relayOnly, "Online by room code: through the relay's forwarding, no direct path tried");
    // IsMember allows only the listed strings, so the later std::stoi sees just "0" to "6" and
    // cannot throw.
    app.add_option("--delay", delay, "Online: frames of input delay, 0 to 6, or auto (from the ping; the default)")
        ->type_name("N|auto")
        ->check(CLI::IsMember({"auto", "0", "1", "2", "3", "4", "5", "6"}));
    CLI::Option* watchOption =
        app.add_option("--watch", gCommandLine.watch,
                       "Online: watch the bout hosted at ADDRESS as a spectator, a second behind (port 7460 unless given)")
            ->type_name("ADDRESS[:PORT]")
            ->excludes(hostOption)
            ->excludes(joinOption)
            ->excludes(replayOption);
    bool computer = false;
    CLI::Option* computerFlag =
        app.add_flag("--computer", computer, "Online: the computer plays this side; the game ends after the bout")
            ->excludes(watchOption);
    // needs(computerFlag) turns --bouts without --computer into a parse error; without --bouts,
    // bouts stays 1.
    app.add_option("--bouts", gCommandLine.bouts,
                   "Online, with --computer: bouts to play before the game ends, each after the first a\n"
                   "rematch (the players change sides)")
        ->type_name("N")
        ->check(CLI::Range(1, 99))
        ->needs(computerFlag);
    bool exitAfterBout = false;
    app.add_flag("--exit-after-bout", exitAfterBout, "Online (playing or watching): the game ends after the first bout");
    // The range starts at 1 because 0 in gCommandLine.seed means the seed is drawn;
    // needs(hostOption) ties it to --host.
    app.add_option("--seed", gCommandLine.seed,
                   "Online host: the first bout's random seed, N > 0, to play a bout again the same (for tests)")
        ->type_name("N")
        ->check(CLI::Range(static_cast<std::uint64_t>(1), UINT64_MAX))
        ->needs(hostOption);
    bool training = false;
    CLI::Option* trainingFlag =
        app.add_flag("--training", training, "Go straight into training: your fighter against a dummy")
            ->excludes(replayOption)
            ->excludes(hostOption)
            ->excludes(joinOption)
            ->excludes(watchOption);
    AddFighterOption(app, "--fighter", &gCommandLine.fighter,
                     "This side's fighter, chosen ahead (online; training, where bakuzan is the default):\n" +
                         FighterNames(8) + ", or 0 to 13");
    AddFighterOption(app, "--dummy", &gCommandLine.dummy, "The dummy's fighter in training, the same way (bakuzan)")
        ->needs(trainingFlag);
    AddStageOption(app, "--stage", &gCommandLine.stage,
                   "The stage, chosen ahead (the online host's; training's, normal by default):\n"
                   "normal fire water iron light dark mixed random, or 0 to 7");
    // CLI11 answers --help, --version and every fault by throwing.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version arrive as ParseErrors with exit code 0, and app.exit prints them to
        // out and returns that 0; every other fault is printed with the full help to err, and the
        // function returns 2 whatever code CLI11 gives.
        if (e.get_exit_code() == 0) return app.exit(e, out, err);
        err << "galvein: " << e.what() << "\n\n" << app.help();
        return 2;
    }
    // With neither flag, fullscreen keeps its -1.
    if (fullscreen) gCommandLine.fullscreen = 1;
    if (windowed) gCommandLine.fullscreen = 0;
    gCommandLine.mute = mute ? 1 : 0;
    // app.count sees --host even without a PORT, which hostPort, still 0, cannot show.
    gCommandLine.host = app.count("--host") > 0 ? 1 : 0;
    // This pair is not declared as exclusive to CLI11, so it is refused here with the same output
    // and exit code as a parse fault.
    if (gCommandLine.host && !gCommandLine.join.empty()) {
        err << "galvein: --host and --join cannot go together\n\n" << app.help();
        return 2;
    }
    // Example: --delay 3 gives 3, while "auto" or no --delay at all gives -1, the delay chosen
    // from the ping.
    gCommandLine.inputDelay = delay.empty() || delay == "auto" ? -1 : std::stoi(delay);
    gCommandLine.computer = computer ? 1 : 0;
    gCommandLine.exitAfterBout = exitAfterBout ? 1 : 0;
    gCommandLine.relayOnly = relayOnly ? 1 : 0;
    gCommandLine.training = training ? 1 : 0;
    return -1;
}
