// The lab on a few pairings and a few bouts: worker processes give the same
// bouts as one process, every bout is counted once, a bout that does not end
// is kept as a replay that plays back, and the table and the picture are
// written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bout/battle_state.h"
#include "lab.h"
#include "app/replay.h"
#include "app/replay_files.h"
#include "app/replay_player.h"

namespace fs = std::filesystem;

namespace {

// A Scratch empties a folder named by the process id both when it is made and when it is
// destroyed, so each test starts without earlier files; tests in one process reuse the path one
// after another.
struct Scratch {
    fs::path root = fs::temp_directory_path() / ("galvein-lab-test-" + std::to_string(getpid()));
    Scratch() { fs::remove_all(root); }
    ~Scratch() { fs::remove_all(root); }
};

// Two fighters on one stage, two bouts each and a fixed seed keep the runs short and repeatable,
// with every output under the scratch folder.
LabSettings Small(const Scratch& scratch) {
    LabSettings settings;
    settings.fighters = {CHAR_SODAME, CHAR_NINJA};
    settings.stages = {STAGE_RANDOM_PANELS};
    settings.bouts = 2;
    settings.seed = 7;
    settings.out = scratch.root.string();
    return settings;
}

// The results in plan order, whatever order the workers finished in.
std::vector<LabBoutResult> Sorted(std::vector<LabBoutResult> results) {
    // The sort is by bout number, then by pairing, so with P pairings the result at index i has
    // pairing i % P, which the loop below relies on.
    std::sort(results.begin(), results.end(), [](const LabBoutResult& a, const LabBoutResult& b) {
        return a.number != b.number ? a.number < b.number : a.pairing < b.pairing;
    });
    return results;
}

}  // namespace

// The default settings plan every ordered pair of playable fighters on each stage, plus each
// fighter against the boss on stageKind 0 only; with 3 fighters and 2 stages that would be 3 * 3 *
// 2 + 3 = 21 pairings.
TEST(Lab, PlansEveryPairingOnEveryStageAndTheBossAgainstEachFighter) {
    LabSettings settings;
    const std::vector<LabPairing> full = PlanPairings(settings);
    EXPECT_EQ(full.size(), static_cast<std::size_t>(PLAYABLE_CHARACTERS * PLAYABLE_CHARACTERS * LAB_ALL_STAGES +
                                                    PLAYABLE_CHARACTERS));
    EXPECT_EQ(std::count_if(full.begin(), full.end(), [](const LabPairing& p) { return p.p2 == CHAR_BOSS; }),
              PLAYABLE_CHARACTERS);
    for (const LabPairing& p : full)
        if (p.p2 == CHAR_BOSS) {
            EXPECT_EQ(p.stageKind, 0);
        }
    // A bout's seed depends on the bout, not on the plan around it.
    const LabPairing some = {CHAR_HATEN, CHAR_SHIMA, 4};
    // The pairing is built anew, so equal seeds come from equal contents. Changing either numeric
    // argument, or swapping the two sides, must change the seed.
    EXPECT_EQ(LabBoutSeed(1, some, 3), LabBoutSeed(1, LabPairing{CHAR_HATEN, CHAR_SHIMA, 4}, 3));
    EXPECT_NE(LabBoutSeed(1, some, 3), LabBoutSeed(1, some, 4));
    EXPECT_NE(LabBoutSeed(1, some, 3), LabBoutSeed(2, some, 3));
    EXPECT_NE(LabBoutSeed(1, some, 3), LabBoutSeed(1, LabPairing{CHAR_SHIMA, CHAR_HATEN, 4}, 3));
}

TEST(Lab, TwoWorkersPlayTheSameBoutsAsOneAndCountEachOnce) {
    Scratch scratch;
    LabSettings settings = Small(scratch);
    const std::vector<LabPairing> plan = PlanPairings(settings);
    settings.jobs = 1;
    // The same plan runs once in a single process (jobs 1) and once with two workers, and the
    // results must match.
    const LabRun one = RunLab(settings, plan, false);
    settings.jobs = 2;
    const LabRun two = RunLab(settings, plan, false);
    // Each pairing gets settings.bouts results, two here, in both runs.
    ASSERT_EQ(one.results.size(), plan.size() * 2);
    ASSERT_EQ(two.results.size(), plan.size() * 2);
    EXPECT_FALSE(one.interrupted);
    EXPECT_TRUE(one.crashed.empty());
    const std::vector<LabBoutResult> a = Sorted(one.results), b = Sorted(two.results);
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "pairing " << a[i].pairing << " bout " << a[i].number);
        EXPECT_EQ(a[i].pairing, b[i].pairing);
        EXPECT_EQ(a[i].number, b[i].number);
        // After the sort, each pairing appearing once per bout number shows that no bout was lost
        // or counted twice.
        EXPECT_EQ(static_cast<int>(i % plan.size()), a[i].pairing) << "each bout once";
        EXPECT_EQ(a[i].fightFrames, b[i].fightFrames);
        EXPECT_EQ(a[i].p1Won, b[i].p1Won);
        EXPECT_EQ(a[i].p2Won, b[i].p2Won);
        EXPECT_TRUE(a[i].p1Won || a[i].p2Won) << "the bout ended in a knock-out";
        // All four hit counters are summed, so a hit counted under any index passes.
        EXPECT_GT(a[i].hits[0][0] + a[i].hits[1][0] + a[i].hits[0][1] + a[i].hits[1][1], 0) << "hits were counted";
        EXPECT_EQ(a[i].broken, 0) << a[i].note;
    }
    // Another seed, other bouts.
    settings.seed = 8;
    // With one bout per pairing, c lines up with a's first P entries (bout 0), so fight lengths
    // are compared pairing by pairing, and at least one must differ.
    settings.bouts = 1;
    const LabRun other = RunLab(settings, plan, false);
    const std::vector<LabBoutResult> c = Sorted(other.results);
    int same = 0;
    for (std::size_t i = 0; i < c.size(); ++i) same += a[i].fightFrames == c[i].fightFrames;
    EXPECT_LT(same, static_cast<int>(c.size()));
}

TEST(Lab, ABoutThatDoesNotEndIsKeptAsAReplayThatPlaysBack) {
    Scratch scratch;
    LabSettings settings = Small(scratch);
    // One fighter, no boss, one stage and one bout make a one-pairing plan, and the test expects
    // the 300-frame limit to cut the bout short.
    settings.fighters = {CHAR_OUHAN};
    settings.stages = {PANEL_IRON};
    settings.boss = false;
    settings.bouts = 1;
    settings.frameLimit = 300;
    const std::vector<LabPairing> plan = PlanPairings(settings);
    const LabRun run = RunLab(settings, plan, false);
    ASSERT_EQ(run.results.size(), 1u);
    const LabBoutResult& result = run.results.front();
    EXPECT_EQ(result.timedOut, 1);
    EXPECT_EQ(result.fightFrames, 300);
    // A bout that timed out counts as trouble for the run.
    EXPECT_TRUE(LabFoundTrouble(run));
    const std::string path = result.replay;
    ASSERT_TRUE(fs::exists(path)) << path;
    auto replay = std::make_unique<Replay>();
    std::string why;
    // The kept replay is read back from the path in the result; it must carry the note and the
    // cut-short ending, and play back headless with desyncFrame 0.
    ASSERT_TRUE(ReadReplayFile(path, replay.get(), &why)) << why;
    EXPECT_NE(replay->header.note.find("still fighting after 300 frames"), std::string::npos);
    EXPECT_EQ(replay->header.ending, REPLAY_CUT_SHORT);
    EXPECT_EQ(replay->header.p1Control, CONTROL_CPU);
    EXPECT_EQ(PlayReplayHeadless(*replay).desyncFrame, 0);

    // The report names the pairing and the replay and writes both files.
    std::FILE* summary = std::tmpfile();
    // The report goes to an unnamed temporary file that is read back, though only its first 4096
    // bytes are read.
    std::string error;
    ASSERT_TRUE(WriteLabReport(settings, plan, run, summary, &error)) << error;
    std::rewind(summary);
    std::string said(4096, '\0');
    said.resize(std::fread(said.data(), 1, said.size(), summary));
    std::fclose(summary);
    EXPECT_NE(said.find("do not end within 300 frames"), std::string::npos) << said;
    // The replays folder lies under settings.out, and the summary counts it as holding one replay.
    EXPECT_NE(said.find("kept as a replay in " + settings.out + "/replays (1)"), std::string::npos) << said;
    std::ifstream csv(scratch.root / "lab.csv");
    std::string header, row, extra;
    std::getline(csv, header);
    std::getline(csv, row);
    EXPECT_EQ(header.rfind("p1,p2,stage,bouts,p1_wins,p2_wins,double_knockouts,timeouts,", 0), 0u) << header;
    // The row starts with the mirror pairing, the stage number as written, one bout, no wins, no
    // double knock-outs and one timeout.
    EXPECT_EQ(row.rfind("ouhan,ouhan,3,1,0,0,0,1,0,", 0), 0u) << row;
    // A second getline that fails shows there is exactly one row.
    EXPECT_FALSE(std::getline(csv, extra)) << "one row per pairing and stage";
    // file_size throws if win-rates.png is missing, so this both finds the picture and checks that
    // it is not empty.
    EXPECT_GT(fs::file_size(scratch.root / "win-rates.png"), 0u);
}

namespace {

// The summary of a run whose bouts are made up: each of the plan's pairings
// gets `bouts` results from `make`.
std::string SummaryOf(const LabSettings& settings, LabBoutResult (*make)(const LabPairing&)) {
    // The bouts are made up rather than played: each plan entry gets settings.bouts results from
    // make, numbered the same way RunLab numbers them.
    const std::vector<LabPairing> plan = PlanPairings(settings);
    LabRun run;
    // planned is set to the full count, so the report sees a complete run.
    run.planned = static_cast<int>(plan.size()) * settings.bouts;
    for (std::size_t i = 0; i < plan.size(); ++i)
        for (int number = 0; number < settings.bouts; ++number) {
            LabBoutResult result = make(plan[i]);
            result.pairing = static_cast<int>(i);
            result.number = number;
            run.results.push_back(result);
        }
    std::FILE* summary = std::tmpfile();
    std::string error;
    EXPECT_TRUE(WriteLabReport(settings, plan, run, summary, &error)) << error;
    std::rewind(summary);
    // Only the first 8192 bytes of the report are read back.
    std::string said(8192, '\0');
    said.resize(std::fread(said.data(), 1, said.size(), summary));
    std::fclose(summary);
    return said;
}

}  // namespace

// A summary names a strongest and a weakest fighter, and the best against
// the boss, only when there is one.
TEST(Lab, TheSummaryNamesNoBestWhereNobodyWon) {
    // Every text in says must appear in the summary and none of the texts in never may appear.
    struct Case {
        const char* name;
        LabBoutResult (*make)(const LabPairing&);
        std::vector<std::string> says, never;
    };
    const Case cases[] = {
        {"every bout timed out",
         [](const LabPairing&) {
             LabBoutResult r;
             r.timedOut = 1;
             return r;
         },
         {"no bout between two fighters was won", "none is strongest or weakest", "no fighter beat it"},
         {"strongest:", "weakest:", "most one-sided", "best against it"}},
        {"the boss always wins, side 1 always wins otherwise",
         [](const LabPairing& p) {
             LabBoutResult r;
             // Each fighter is on side 1 as often as on side 2, so side 1 winning every fighter
             // bout gives each fighter exactly 50%. The boss wins both bouts against each of the
             // two fighters, which is 100% of 4 bouts.
             r.p1Won = p.p2 != CHAR_BOSS;
             r.p2Won = p.p2 == CHAR_BOSS;
             return r;
         },
         {"every fighter wins 50.0% of its bouts: none is strongest or weakest", "most one-sided",
          "wins 100.0% of 4 bouts; no fighter beat it"},
         {"strongest:", "best against it"}},
        {"the ninja wins everything",
         [](const LabPairing& p) {
             LabBoutResult r;
             // The ninja wins whichever side it is on. Against the boss, the ninja on side 1 wins
             // and the other fighter loses, so the ninja is the best against it at 100%.
             r.p1Won = p.p1 == CHAR_NINJA;
             r.p2Won = p.p1 != CHAR_NINJA;
             return r;
         },
         {"strongest: 忍者", "weakest:   狙溜", "best against it: 忍者, 100.0%"},
         {"none is strongest"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const std::string said = SummaryOf(Small(scratch), c.make);
        for (const std::string& text : c.says) EXPECT_NE(said.find(text), std::string::npos) << text << " in:\n" << said;
        for (const std::string& text : c.never) EXPECT_EQ(said.find(text), std::string::npos) << text << " in:\n" << said;
    }
}
