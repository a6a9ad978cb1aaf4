// The lab's table (lab.csv), its summary, and the names it writes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bout/battle_state.h"
#include "lab.h"
#include "app/replay_files.h"

namespace {

// Indexed by character id; per the header, the last name is the boss's. FighterName checks the id
// against CHAR_BOSS before indexing.
const char* const FIGHTER_NAMES[] = {
    "爆斬", "殴反", "竹風", "狙溜", "双隕", "大砲", "波転", "大鎌", "斧槍", "忍者", "双刃", "放受", "使魔", "圧縮", "終焉",
};

// One name per hit class, in class order. The CSV's damage column names come from these.
const char* const HIT_CLASS_NAMES[HIT_CLASSES] = {"shot", "normal", "super", "steady"};

// With 25 stuck pairings, the first 10 are printed, then "and 15 more".
constexpr int MOST_LISTED = 10;  // pairings or bouts named in the summary before "and N more"

// One pairing's bouts added up.
struct PairingStats {
    // A double knock-out is counted on its own, not as a win for either side, so p1Wins + p2Wins +
    // doubleKnockOuts can fall short of bouts.
    int bouts = 0, p1Wins = 0, p2Wins = 0, doubleKnockOuts = 0, timeouts = 0, broken = 0;
    // Only bouts that neither timed out nor broke add here, so a frame-limit stop does not pull up
    // the mean.
    long long endedFrames = 0;  // fight frames of the bouts that ended
    int ended = 0, longest = 0;
    long long hits[2][HIT_CLASSES] = {};
    long long damage[2][HIT_CLASSES] = {};
};

// Folds every finished bout into the stats of its plan index. Pairings with no finished bouts stay
// all zero, and the writers below skip them.
std::vector<PairingStats> AddUp(const std::vector<LabPairing>& plan, const LabRun& run) {
    std::vector<PairingStats> stats(plan.size());
    for (const LabBoutResult& r : run.results) {
        PairingStats& s = stats[static_cast<std::size_t>(r.pairing)];
        s.bouts += 1;
        if (r.p1Won && r.p2Won) s.doubleKnockOuts += 1;
        else if (r.p1Won) s.p1Wins += 1;
        else if (r.p2Won) s.p2Wins += 1;
        s.timeouts += r.timedOut;
        s.broken += r.broken;
        // Mean and longest fight length come only from bouts that ended normally.
        if (!r.timedOut && !r.broken) {
            s.ended += 1;
            s.endedFrames += r.fightFrames;
            s.longest = std::max(s.longest, r.fightFrames);
        }
        // Hits and damage are summed per side and class, so MeanDamage can divide total damage by
        // total hits later.
        for (int side = 0; side < 2; ++side)
            for (int kind = 0; kind < HIT_CLASSES; ++kind) {
                s.hits[side][kind] += r.hits[side][kind];
                s.damage[side][kind] += r.damage[side][kind];
            }
    }
    return stats;
}

// Gives an empty CSV cell when that side never landed that class of hit. This also avoids dividing
// by zero.
std::string MeanDamage(const PairingStats& s, int side, int kind) {
    if (s.hits[side][kind] == 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(s.damage[side][kind]) / s.hits[side][kind]);
    return text;
}

// Writes one row per plan entry that has bouts. There are 11 fixed columns, then a mean-damage
// column for each side and hit class (19 in all with four classes).
bool WriteCsv(const std::string& path, const std::vector<LabPairing>& plan, const std::vector<PairingStats>& stats,
              std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        *error = "cannot write " + path;
        return false;
    }
    std::fprintf(file, "p1,p2,stage,bouts,p1_wins,p2_wins,double_knockouts,timeouts,broken,mean_frames,longest_frames");
    for (const char* side : {"p1", "p2"})
        for (const char* kind : HIT_CLASS_NAMES) std::fprintf(file, ",%s_mean_damage_%s", side, kind);
    std::fprintf(file, "\n");
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PairingStats& s = stats[i];
        if (s.bouts == 0) continue;
        std::fprintf(file, "%s,%s,%d,%d,%d,%d,%d,%d,%d,", FighterFileName(plan[i].p1), FighterFileName(plan[i].p2),
                     plan[i].stageKind, s.bouts, s.p1Wins, s.p2Wins, s.doubleKnockOuts, s.timeouts, s.broken);
        // The lone comma in the else branch leaves two empty cells, so later columns stay in place
        // when no bout ended.
        if (s.ended > 0) std::fprintf(file, "%.1f,%d", static_cast<double>(s.endedFrames) / s.ended, s.longest);
        else std::fprintf(file, ",");
        for (int side = 0; side < 2; ++side)
            for (int kind = 0; kind < HIT_CLASSES; ++kind) std::fprintf(file, ",%s", MeanDamage(s, side, kind).c_str());
        std::fprintf(file, "\n");
    }
    // fclose is checked because buffered writes can fail only at the flush.
    const bool ok = std::fclose(file) == 0;
    if (!ok) *error = "cannot write " + path;
    return ok;
}

// Returns 0 when there are no bouts, instead of dividing by zero.
double Percent(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0; }

// Each fighter's wins and bouts over every pairing with another fighter, on either side.
struct Record {
    int wins = 0, bouts = 0;
};

// Prints the strongest and weakest fighter and the most one-sided matchup. Boss pairings and
// mirrors are left out of both.
void PrintFighters(std::FILE* out, const std::vector<LabPairing>& plan, const std::vector<PairingStats>& stats) {
    Record records[PLAYABLE_CHARACTERS];
    Record pairs[PLAYABLE_CHARACTERS][PLAYABLE_CHARACTERS];  // [a][b]: a's wins against b
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const LabPairing& p = plan[i];
        // Each kept pairing credits both fighters. For example, A vs B with 10 bouts, 6 side-1
        // wins and 3 side-2 wins gives A 6/10 and B 3/10.
        if (p.p2 == CHAR_BOSS || p.p1 == p.p2) continue;
        const PairingStats& s = stats[i];
        records[p.p1].wins += s.p1Wins;
        records[p.p1].bouts += s.bouts;
        records[p.p2].wins += s.p2Wins;
        records[p.p2].bouts += s.bouts;
        // pairs[a][b] gathers a's wins over b from both sides' orders, so A-vs-B and B-vs-A
        // pairings add to the same cell.
        pairs[p.p1][p.p2].wins += s.p1Wins;
        pairs[p.p1][p.p2].bouts += s.bouts;
        pairs[p.p2][p.p1].wins += s.p2Wins;
        pairs[p.p2][p.p1].bouts += s.bouts;
    }
    int strongest = -1, weakest = -1;
    for (int id = 0; id < PLAYABLE_CHARACTERS; ++id) {
        if (records[id].bouts == 0) continue;
        const double rate = Percent(records[id].wins, records[id].bouts);
        // The strict comparisons keep the lowest id when rates tie.
        if (strongest < 0 || rate > Percent(records[strongest].wins, records[strongest].bouts)) strongest = id;
        if (weakest < 0 || rate < Percent(records[weakest].wins, records[weakest].bouts)) weakest = id;
    }
    if (strongest < 0) return;
    const double top = Percent(records[strongest].wins, records[strongest].bouts);
    // If the best rate is zero, no fighter won any such bout, so naming a strongest one would mean
    // nothing.
    if (top == 0) {
        std::fprintf(out, "no bout between two fighters was won (each timed out, broke or ended in a double "
                          "knock-out): none is strongest or weakest\n");
        return;
    }
    // When the best and worst rates are equal, every fighter with bouts has the same rate.
    if (top == Percent(records[weakest].wins, records[weakest].bouts)) {
        std::fprintf(out, "every fighter wins %.1f%% of its bouts: none is strongest or weakest\n", top);
    } else {
        std::fprintf(out, "strongest: %s (%s) wins %.1f%% of %d bouts\n", FighterName(strongest),
                     FighterFileName(strongest), top, records[strongest].bouts);
        std::fprintf(out, "weakest:   %s (%s) wins %.1f%% of %d bouts\n", FighterName(weakest),
                     FighterFileName(weakest), Percent(records[weakest].wins, records[weakest].bouts),
                     records[weakest].bouts);
    }
    int winner = -1, loser = -1;
    for (int a = 0; a < PLAYABLE_CHARACTERS; ++a)
        for (int b = 0; b < PLAYABLE_CHARACTERS; ++b) {
            if (a == b || pairs[a][b].bouts == 0) continue;
            // The winner starts at the first pair with bouts and moves only on a strictly higher
            // rate, so ties keep the earlier pair.
            if (winner < 0 ||
                Percent(pairs[a][b].wins, pairs[a][b].bouts) > Percent(pairs[winner][loser].wins, pairs[winner][loser].bouts)) {
                winner = a;
                loser = b;
            }
        }
    if (winner >= 0)
        std::fprintf(out, "most one-sided: %s against %s, %.1f%% of %d bouts\n", FighterName(winner), FighterName(loser),
                     Percent(pairs[winner][loser].wins, pairs[winner][loser].bouts), pairs[winner][loser].bouts);
}

// Adds up the boss's wins over all its pairings and finds the side-1 fighter with the best rate
// against it.
void PrintBoss(std::FILE* out, const std::vector<LabPairing>& plan, const std::vector<PairingStats>& stats) {
    Record boss;
    int best = -1;
    // bestRate starts below any rate, so the first boss pairing with bouts is always taken. The
    // bestRate > 0 check later decides whether anyone actually beat the boss.
    double bestRate = -1;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].p2 != CHAR_BOSS || stats[i].bouts == 0) continue;
        boss.wins += stats[i].p2Wins;
        boss.bouts += stats[i].bouts;
        const double rate = Percent(stats[i].p1Wins, stats[i].bouts);
        if (rate > bestRate) {
            bestRate = rate;
            best = plan[i].p1;
        }
    }
    if (boss.bouts == 0) return;
    std::fprintf(out, "the boss (%s) wins %.1f%% of %d bouts; ", FighterName(CHAR_BOSS), Percent(boss.wins, boss.bouts),
                 boss.bouts);
    if (bestRate > 0) std::fprintf(out, "best against it: %s, %.1f%%\n", FighterName(best), bestRate);
    else std::fprintf(out, "no fighter beat it\n");
}

// Reports pairings that hit the frame limit, bouts that broke an invariant, how many replays were
// kept, and workers that died.
void PrintTrouble(std::FILE* out, const LabSettings& settings, const std::vector<LabPairing>& plan,
                  const std::vector<PairingStats>& stats, const LabRun& run) {
    int stuckPairings = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (stats[i].timeouts == 0) continue;
        // The post-increment prints the heading only before the first listed pairing, while still
        // counting every pairing past MOST_LISTED.
        if (stuckPairings++ == 0)
            std::fprintf(out, "pairings whose bouts do not end within %d frames:\n", settings.frameLimit);
        if (stuckPairings <= MOST_LISTED)
            std::fprintf(out, "  %s against %s on stage %d: %d of %d bouts\n", FighterName(plan[i].p1),
                         FighterName(plan[i].p2), plan[i].stageKind, stats[i].timeouts, stats[i].bouts);
    }
    if (stuckPairings > MOST_LISTED) std::fprintf(out, "  and %d more\n", stuckPairings - MOST_LISTED);
    if (stuckPairings == 0) std::fprintf(out, "every bout ended within %d frames\n", settings.frameLimit);
    int broken = 0, kept = 0;
    for (const LabBoutResult& r : run.results) {
        // Broken and timed-out bouts are the ones RunLabBout keeps as replays, so this counts the
        // files in replays/.
        kept += r.broken || r.timedOut;
        if (!r.broken) continue;
        if (broken++ == 0) std::fprintf(out, "bouts that broke an invariant:\n");
        if (broken <= MOST_LISTED) std::fprintf(out, "  %s: %s\n", r.replay, r.note);
    }
    if (broken > MOST_LISTED) std::fprintf(out, "  and %d more\n", broken - MOST_LISTED);
    if (broken == 0) std::fprintf(out, "no invariant broke\n");
    if (kept > 0) std::fprintf(out, "every such bout is kept as a replay in %s/replays (%d)\n", settings.out.c_str(), kept);
    // A crashed entry packs the plan index plus bout number times the number of pairings. With 100
    // pairings, 305 decodes to pairing 5, bout 3, and the seed is rebuilt from those.
    for (int index : run.crashed) {
        const int pairings = static_cast<int>(plan.size());
        const LabPairing& p = plan[static_cast<std::size_t>(index % pairings)];
        std::fprintf(out, "a worker crashed in %s against %s on stage %d, bout %d (seed %u)\n", FighterName(p.p1),
                     FighterName(p.p2), p.stageKind, index / pairings, LabBoutSeed(settings.seed, p, index / pairings));
    }
}

// The heat map's caption, in the picture's Japanese: the bouts, the pace,
// the seed and the stage kinds the run played.
std::string MapCaption(const LabSettings& settings, const LabRun& run) {
    std::string stages = "全ステージ";
    // A stage list is shown only when a proper subset was chosen. An empty choice or all seven
    // kinds is labelled as all stages.
    if (!settings.stages.empty() && static_cast<int>(settings.stages.size()) < LAB_ALL_STAGES) {
        stages = "ステージ ";
        for (std::size_t i = 0; i < settings.stages.size(); ++i)
            stages += (i > 0 ? "・" : "") + std::to_string(settings.stages[i]);
        stages += " のみ";
    }
    char caption[300];
    // snprintf cuts the caption off at 299 bytes instead of overrunning the buffer.
    std::snprintf(caption, sizeof caption, "全 %d 戦%s　難易度 %d　シード %llu　%s%s", static_cast<int>(run.results.size()),
                  run.interrupted ? "（中断）" : "", settings.difficulty,
                  static_cast<unsigned long long>(settings.seed), stages.c_str(),
                  settings.boss ? "（ボスはステージ 0）" : "");
    return caption;
}

}  // namespace

// Ids outside 0..CHAR_BOSS give "?" instead of reading past the table.
const char* FighterName(int charId) { return charId >= 0 && charId <= CHAR_BOSS ? FIGHTER_NAMES[charId] : "?"; }

// Abandoned bouts do not count as trouble. Any crash, broken bout or timed-out bout does.
bool LabFoundTrouble(const LabRun& run) {
    if (!run.crashed.empty()) return true;
    for (const LabBoutResult& r : run.results)
        if (r.broken || r.timedOut) return true;
    return false;
}

bool WriteLabReport(const LabSettings& settings, const std::vector<LabPairing>& plan, const LabRun& run,
                    std::FILE* summary, std::string* error) {
    // A failure to create the folder is caught here and not reported. It shows up later as a file
    // that cannot be written.
    std::error_code made;
    std::filesystem::create_directories(settings.out, made);
    const std::vector<PairingStats> stats = AddUp(plan, run);
    const std::string csv = settings.out + "/lab.csv";
    const std::string picture = settings.out + "/win-rates.png";
    // The && means the heat map is not drawn if the CSV fails, and *error then holds the CSV's
    // message.
    const bool written =
        WriteCsv(csv, plan, stats, error) && DrawWinRateMap(picture, plan, run, MapCaption(settings, run), error);

    const int done = static_cast<int>(run.results.size());
    // The summary is printed even when the files failed. The rate is guarded so zero seconds gives
    // 0 instead of a division by zero.
    std::fprintf(summary, "galvein-lab: %d of %d bouts%s in %.1f s on %d processes (%.1f bouts a second); "
                 "difficulty %d, seed %llu\n",
                 done, run.planned, run.interrupted ? " (stopped by Ctrl-C)" : "", run.seconds, run.jobs,
                 run.seconds > 0 ? done / run.seconds : 0.0, settings.difficulty,
                 static_cast<unsigned long long>(settings.seed));
    PrintFighters(summary, plan, stats);
    PrintBoss(summary, plan, stats);
    PrintTrouble(summary, settings, plan, stats, run);
    // File paths are printed only when both files were written.
    if (written) std::fprintf(summary, "table: %s\nheat map: %s\n", csv.c_str(), picture.c_str());
    return written;
}
