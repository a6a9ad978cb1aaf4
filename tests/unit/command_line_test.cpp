// The command line: each option, its faults, and what is printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <vector>

#include "app/command_line.h"
#include "app/online.h"
#include "app/settings.h"

namespace {

// One run of ReadCommandLine: what it is given, what it returns, and what it leaves. With no
// options, fullscreen is -1 (neither --fullscreen nor --windowed given), scale is 0 (no scale
// asked for) and mute is 0.
struct LineCase {
    std::vector<const char*> args;  // after the program name
    int exitCode;                   // -1: the game starts
    int fullscreen, scale, mute;    // what gCommandLine holds when it starts
    bool data;                      // --data named the scratch folder
    const char* replay;             // what --replay named ("" for none)
    const char* out;                // found on stdout ("" for nothing printed)
    const char* err;                // found on stderr ("" for nothing printed)
};

// The cases show the rules. --scale takes 3 and 8 but refuses 0, 9, a missing value and a word.
// Both the spaced form and the = form are read. --fullscreen and --windowed cannot go together.
// --data needs a folder that exists, and --replay takes exactly one file, so a second one is named
// in the fault. --help, -h and --version print to stdout and return 0; every fault returns 2 and
// names the argument at fault.
TEST(CommandLine, EachOptionAndEachFault) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    const LineCase cases[] = {
        {{}, -1, -1, 0, 0, false, "", "", ""},
        {{"--fullscreen"}, -1, 1, 0, 0, false, "", "", ""},
        {{"--windowed"}, -1, 0, 0, 0, false, "", "", ""},
        {{"--scale", "3"}, -1, -1, 3, 0, false, "", "", ""},
        {{"--scale=8"}, -1, -1, 8, 0, false, "", "", ""},
        {{"--mute"}, -1, -1, 0, 1, false, "", "", ""},
        {{"--data", "DIR"}, -1, -1, 0, 0, true, "", "", ""},
        {{"--windowed", "--scale", "2", "--mute", "--data", "DIR"}, -1, 0, 2, 1, true, "", "", ""},
        {{"--replay", "last"}, -1, -1, 0, 0, false, "last", "", ""},
        {{"--replay", "some.replay", "--fullscreen", "--scale", "2", "--mute", "--data", "DIR"}, -1, 1, 2, 1, true,
         "some.replay", "", ""},
        {{"--help"}, 0, -1, 0, 0, false, "", "Usage: galvein", ""},
        {{"--help"}, 0, -1, 0, 0, false, "", "--replay FILE", ""},
        {{"-h"}, 0, -1, 0, 0, false, "", "--scale N", ""},
        {{"--version"}, 0, -1, 0, 0, false, "", "galvein ", ""},
        {{"--bogus"}, 2, -1, 0, 0, false, "", "", "--bogus"},
        {{"stray"}, 2, -1, 0, 0, false, "", "", "stray"},
        {{"--scale"}, 2, -1, 0, 0, false, "", "", "--scale"},
        {{"--scale", "0"}, 2, -1, 0, 0, false, "", "", "--scale"},
        {{"--scale", "9"}, 2, -1, 0, 0, false, "", "", "--scale"},
        {{"--scale", "two"}, 2, -1, 0, 0, false, "", "", "--scale"},
        {{"--fullscreen", "--windowed"}, 2, -1, 0, 0, false, "", "", "--fullscreen excludes --windowed"},
        {{"--data", "/no/such/folder"}, 2, -1, 0, 0, false, "", "", "/no/such/folder"},
        {{"--replay"}, 2, -1, 0, 0, false, "", "", "--replay"},
        {{"--replay", "a.replay", "b.replay"}, 2, -1, 0, 0, false, "", "", "b.replay"},
    };
    for (const LineCase& c : cases) {
        std::vector<const char*> argv = {"galvein"};
        std::string shown = "galvein";
        for (const char* arg : c.args) {
            // "DIR" is swapped for the temp folder, which exists, so --data is accepted. The trace
            // still shows "DIR", keeping the message the same on every machine.
            argv.push_back(std::string(arg) == "DIR" ? folder.c_str() : arg);
            shown += std::string(" ") + arg;
        }
        SCOPED_TRACE(shown);
        std::ostringstream out, err;
        // The streams are passed in, so everything printed is caught here instead of reaching the
        // console.
        EXPECT_EQ(ReadCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), c.exitCode);
        // An empty expected text means nothing at all may be printed on that stream.
        if (*c.out) EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        else EXPECT_EQ(out.str(), "");
        if (*c.err) {
            EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
            // rfind from position 0 returns 0 only if the message starts with "galvein: ".
            EXPECT_EQ(err.str().rfind("galvein: ", 0), 0u) << err.str();
            EXPECT_NE(err.str().find("Usage: galvein"), std::string::npos) << "a fault shows the usage";
        } else {
            EXPECT_EQ(err.str(), "");
        }
        // Only cases that start the game check gCommandLine; after exit code 0 or 2 the values
        // left in it are not checked.
        if (c.exitCode != -1) continue;
        EXPECT_EQ(gCommandLine.fullscreen, c.fullscreen);
        EXPECT_EQ(gCommandLine.windowScale, c.scale);
        EXPECT_EQ(gCommandLine.mute, c.mute);
        EXPECT_EQ(gCommandLine.dataFolder, c.data ? folder : "");
        EXPECT_EQ(gCommandLine.replayFile, c.replay);
    }
    // gCommandLine is global and still holds the last case's values, so it is reset for the tests
    // that follow.
    gCommandLine = CommandLine();
}

// --training and the options that choose the fighters and the stage ahead
// (training's, and online play's): names as the replay files write them, or
// numbers, -1 when not given; anything else is a fault.
TEST(CommandLine, TrainingWithItsFightersAndStage) {
    // The fields from training to stage are read only when the case starts the game; in the fault
    // rows they are zeros that are never checked.
    struct Case {
        std::vector<const char*> args;
        int exitCode;
        int training, fighter, dummy, stage;
        const char* err;
    };
    // Names map to numbers: souha 10, asshuku 13, shima 12, ninja 9, water 2, mixed 6. Fighters 0
    // to 13 and stages up to 7 are accepted; 14, 8 and boss are refused. Names are matched exactly
    // as written, so Souha fails, and -1 is refused even though it is the not-given value. --join
    // also takes --fighter and --stage, leaving training 0 and dummy -1.
    const Case cases[] = {
        {{"--training"}, -1, 1, -1, -1, -1, ""},
        {{"--training", "--fighter", "souha", "--dummy", "asshuku", "--stage", "water"}, -1, 1, 10, 13, 2, ""},
        {{"--training", "--fighter=0", "--dummy=13", "--stage=7"}, -1, 1, 0, 13, 7, ""},
        {{"--training", "--stage", "mixed", "--fighter", "shima"}, -1, 1, 12, -1, 6, ""},
        {{"--join", "example.net", "--fighter", "ninja", "--stage", "3"}, -1, 0, 9, -1, 3, ""},
        {{"--training", "--fighter", "boss"}, 2, 0, 0, 0, 0, "no fighter boss"},
        {{"--training", "--fighter", "14"}, 2, 0, 0, 0, 0, "no fighter 14"},
        {{"--training", "--dummy", "Souha"}, 2, 0, 0, 0, 0, "no fighter Souha"},
        {{"--training", "--dummy", "-1"}, 2, 0, 0, 0, 0, "--dummy"},
        {{"--training", "--stage", "8"}, 2, 0, 0, 0, 0, "no stage 8"},
        {{"--training", "--stage", "lava"}, 2, 0, 0, 0, 0, "no stage lava"},
        {{"--dummy", "ninja"}, 2, 0, 0, 0, 0, "--dummy requires --training"},
        {{"--training", "--replay", "last"}, 2, 0, 0, 0, 0, "--replay excludes --training"},
        {{"--training", "--host"}, 2, 0, 0, 0, 0, "--host excludes --training"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"galvein"};
        std::string shown = "galvein";
        for (const char* arg : c.args) {
            argv.push_back(arg);
            shown += std::string(" ") + arg;
        }
        SCOPED_TRACE(shown);
        std::ostringstream out, err;
        EXPECT_EQ(ReadCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), c.exitCode);
        if (*c.err) {
            EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
            // On a fault only the message is checked.
            continue;
        }
        EXPECT_EQ(err.str(), "");
        EXPECT_EQ(gCommandLine.training, c.training);
        EXPECT_EQ(gCommandLine.fighter, c.fighter);
        EXPECT_EQ(gCommandLine.dummy, c.dummy);
        EXPECT_EQ(gCommandLine.stage, c.stage);
    }
    gCommandLine = CommandLine();
}

// Watching, ending after one bout, and the host's fixed seed: what they
// hold, and the options they cannot go with.
TEST(CommandLine, WatchingAndTheUnattendedOptions) {
    // seed is unsigned long long, so the largest 64-bit value fits; the table shows it being read
    // without loss.
    struct Case {
        std::vector<const char*> args;
        int exitCode;
        const char* watch;
        int exitAfterBout;
        unsigned long long seed;
        const char* err;
    };
    // --seed refuses 0 and words, and needs --host. --exit-after-bout goes with --watch or --join.
    // --watch cannot go with --host, --join, --computer or --replay.
    const Case cases[] = {
        {{"--watch", "example.net:7461"}, -1, "example.net:7461", 0, 0, ""},
        {{"--watch", "[::1]", "--exit-after-bout"}, -1, "[::1]", 1, 0, ""},
        {{"--host", "--seed", "18446744073709551615"}, -1, "", 0, 18446744073709551615ull, ""},
        {{"--join", "h", "--exit-after-bout"}, -1, "", 1, 0, ""},
        {{"--watch", "h", "--host"}, 2, "", 0, 0, "--host excludes --watch"},
        {{"--watch", "h", "--join", "h"}, 2, "", 0, 0, "--join excludes --watch"},
        {{"--watch", "h", "--computer"}, 2, "", 0, 0, "--watch excludes --computer"},
        {{"--watch", "h", "--replay", "last"}, 2, "", 0, 0, "--replay excludes --watch"},
        {{"--watch"}, 2, "", 0, 0, "--watch"},
        {{"--join", "h", "--seed", "3"}, 2, "", 0, 0, "--seed requires --host"},
        {{"--host", "--seed", "0"}, 2, "", 0, 0, "--seed"},
        {{"--host", "--seed", "x"}, 2, "", 0, 0, "--seed"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"galvein"};
        std::string shown = "galvein";
        for (const char* arg : c.args) {
            argv.push_back(arg);
            shown += std::string(" ") + arg;
        }
        SCOPED_TRACE(shown);
        std::ostringstream out, err;
        EXPECT_EQ(ReadCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), c.exitCode);
        if (*c.err) {
            EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
            continue;
        }
        EXPECT_EQ(gCommandLine.watch, c.watch);
        EXPECT_EQ(gCommandLine.exitAfterBout, c.exitAfterBout);
        EXPECT_EQ(gCommandLine.seed, c.seed);
    }
    gCommandLine = CommandLine();
}

// Online by room code: --relay and --relay-only, and whether --host and
// --join meet through a relay (with one listed in the settings, as --relay
// or the settings file leave it) or by address.
TEST(CommandLine, RoomCodesOrAddresses) {
    // byRoom and relayOnly are read from OnlineOptionsFromCommandLine, which combines gCommandLine
    // with the relays counted in gSettings.
    struct Case {
        std::vector<const char*> args;
        int exitCode;
        int byRoom, relayOnly;
        const char* err;
    };
    // --host with no port meets by room code, while a port means by address. A six-letter code is
    // matched in either case, but adding a port makes it an address. abcdef holds a letter no code
    // uses, so it is taken as a host's name. A relay with a space or port 0 is refused.
    const Case cases[] = {
        {{"--host"}, -1, 1, 0, ""},
        {{"--host", "7460"}, -1, 0, 0, ""},  // a port asked for: by address
        {{"--host", "--relay", "relay.example:7470", "--relay-only"}, -1, 1, 1, ""},
        {{"--join", "3kvpvf", "--relay", "127.0.0.3"}, -1, 1, 0, ""},
        {{"--join", "3KVPVF"}, -1, 1, 0, ""},
        {{"--join", "3KVPVF:7460"}, -1, 0, 0, ""},
        {{"--join", "abcdef"}, -1, 0, 0, ""},  // b is no code's letter: a host's name
        {{"--join", "127.0.0.2"}, -1, 0, 0, ""},
        {{"--relay", "relay example"}, 2, 0, 0, "--relay"},
        {{"--relay", "relay.example:0"}, 2, 0, 0, "--relay"},
    };
    // The test changes relayCount, so the settings are saved here and restored at the end.
    const Settings saved = gSettings;
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"galvein"};
        for (const char* arg : c.args) argv.push_back(arg);
        std::ostringstream out, err;
        // The first one or two arguments are enough to tell the cases apart in a failure message.
        SCOPED_TRACE(c.args.size() > 1 ? std::string(c.args[0]) + " " + c.args[1] : c.args[0]);
        ASSERT_EQ(ReadCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), c.exitCode);
        if (*c.err) {
            EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
            continue;
        }
        // One relay listed, so room codes are possible.
        gSettings.relayCount = 1;
        const OnlineOptions o = OnlineOptionsFromCommandLine();
        EXPECT_EQ(o.byRoom, c.byRoom);
        EXPECT_EQ(o.relayOnly, c.relayOnly);
        gSettings.relayCount = 0;  // no relay at all: by address, whatever was typed
        // With no relay, the expected value depends on o.host: when it is set, byRoom must drop to
        // 0; otherwise byRoom stays as it was with a relay, so --join 3KVPVF still gives 1.
        EXPECT_EQ(OnlineOptionsFromCommandLine().byRoom, o.host ? 0 : c.byRoom);
    }
    gSettings = saved;
    gCommandLine = CommandLine();
}

TEST(CommandLine, VersionIsOneLineWithTheReleaseNumber) {
    const char* argv[] = {"galvein", "--version"};
    std::ostringstream out, err;
    EXPECT_EQ(ReadCommandLine(2, argv, out, err), 0);
    // The match is on the whole output: the name, three dot-separated numbers, one newline, and
    // nothing more.
    EXPECT_TRUE(std::regex_match(out.str(), std::regex("galvein [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << out.str();
}

}  // namespace
