// galvein-lab: the command line of the computer-versus-computer lab.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "bout/battle_state.h"
#include "lab.h"
#include "app/replay.h"
#include "app/replay_files.h"

namespace {

constexpr int EXIT_TROUBLE = 1;       // a bout broke an invariant, did not end, or crashed; or no report
constexpr int EXIT_USAGE = 2;         // a wrong option
constexpr int EXIT_INTERRUPTED = 130;  // Ctrl-C, as the shell counts it
constexpr int ENDS_OF_A_BOUT = 1000;   // frames of fade, countdown and end banner around the fight

// A fighter by number (0..13) or by file name ("bakuzan" ... "asshuku").
int FighterId(const std::string& text) {
    // Each name is checked against the decimal form of every id and against its file name, so "3"
    // and "ninja" match, but "03" matches nothing, because to_string(3) is "3"; with no match the
    // result is -1.
    for (int id = 0; id < PLAYABLE_CHARACTERS; ++id)
        if (text == std::to_string(id) || text == FighterFileName(id)) return id;
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("galvein-lab: bouts between two computers over every pairing of the fourteen fighters on every "
                 "stage kind, and the boss against each of them; headless, on every core.",
                 "galvein-lab");
    app.footer(
        "Writes OUT/lab.csv (a row per pairing and stage kind), OUT/win-rates.png (side 1's win rates) and a\n"
        "summary. A bout that breaks an invariant of the game or runs into the frame limit is kept in\n"
        "OUT/replays/ (watch it with: galvein --replay FILE) and the exit code is 1. Ctrl-C stops with\n"
        "what it has (exit code 130). Fighters: 0..13 or bakuzan ouhan chikufuu sodame souin taihou\n"
        "haten ookama fusou ninja souha houju shima asshuku.");
    LabSettings settings;
    std::vector<std::string> fighters;
    bool noBoss = false;
    app.add_option("-b,--bouts", settings.bouts, "Bouts of each pairing on each stage kind")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000000));
    app.add_option("-s,--seed", settings.seed, "Master seed every bout's seed comes from")->capture_default_str();
    app.add_option("-d,--difficulty", settings.difficulty, "The computers' pace, as the arcade's 1 to 3")
        ->capture_default_str()
        ->check(CLI::Range(1, 3));
    // This option records no default; RunLab treats a jobs value of 0 or less as one worker per
    // online core, and never starts more workers than there are planned bouts.
    app.add_option("-j,--jobs", settings.jobs, "Worker processes (default: one per core)")->check(CLI::Range(1, 256));
    app.add_option("--frame-limit", settings.frameLimit, "Fight frames after which a bout counts as not ending")
        ->capture_default_str()
        ->check(CLI::Range(1, REPLAY_MAX_FRAMES - ENDS_OF_A_BOUT));
    app.add_option("-o,--out", settings.out, "Folder for the table, the heat map and kept replays")
        ->capture_default_str();
    // Names are kept as text here and resolved after parsing, because an entry may be either a
    // number or a name.
    app.add_option("--fighters", fighters, "Only these fighters, e.g. 0,3,ninja")->delimiter(',');
    app.add_option("--stages", settings.stages, "Only these stage kinds (0..5, 6 the random panels)")
        ->delimiter(',')
        ->check(CLI::Range(0, LAB_ALL_STAGES - 1));
    app.add_flag("--no-boss", noBoss, "Leave out the boss's bouts");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help or the error; a help request gives 0 and is passed on as 0, and
        // every other parse failure becomes EXIT_USAGE.
        return app.exit(e) == 0 ? 0 : EXIT_USAGE;
    }
    // The first unknown name ends the run before any bout is played; repeated names are added as
    // often as they are given.
    for (const std::string& name : fighters) {
        const int id = FighterId(name);
        if (id < 0) {
            std::fprintf(stderr, "galvein-lab: no fighter called '%s'\n", name.c_str());
            return EXIT_USAGE;
        }
        settings.fighters.push_back(id);
    }
    settings.boss = !noBoss;

    const std::vector<LabPairing> plan = PlanPairings(settings);
    // Progress goes to stderr, which leaves stdout for the report.
    const LabRun run = RunLab(settings, plan, true);
    std::string error;
    const bool reported = WriteLabReport(settings, plan, run, stdout, &error);
    if (!reported) std::fprintf(stderr, "galvein-lab: %s\n", error.c_str());
    // An interrupted run still writes its report first, and exit code 130 then takes precedence
    // over a failed report or any trouble found.
    if (run.interrupted) return EXIT_INTERRUPTED;
    return reported && !LabFoundTrouble(run) ? 0 : EXIT_TROUBLE;
}
