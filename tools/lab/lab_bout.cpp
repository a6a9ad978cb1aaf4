// One lab bout, played as the game plays a bout between two computers.
#include <cstdio>
#include <memory>
#include <string>

#include "app/main_loop.h"
#include "app/replay.h"
#include "app/replay_files.h"
#include "app/replay_player.h"
#include "bout/battle_state.h"
#include "bout/bout_step.h"
#include "bout/bout_checks.h"
#include "kit/kit.h"
#include "lab.h"
#include "screens/scene_machine.h"

volatile std::sig_atomic_t gLabStop = 0;

namespace {

// SplitMix64: spreads the master seed and the bout's coordinates over the seed.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The bout as a transition into the battle leaves it, from the program's
// start so nothing of an earlier bout plays in: both sides computers at the
// arcade's pace, the field chosen, both fighters set up, the screen about to
// fade in.
void StartLabBout(const LabSettings& settings, const LabPairing& pairing, std::uint32_t seed) {
    ResetGameState();
    gReplayRecorder.on = 1;
    gP1.charId = pairing.p1;
    gP2.charId = pairing.p2;
    gP1.selectedControlType = gP1.controlType = CONTROL_CPU;
    gP2.selectedControlType = gP2.controlType = CONTROL_CPU;
    const bool boss = pairing.p2 == CHAR_BOSS;
    if (boss) {
        gP2.isBoss = 1;
        gP2.bossForm = 0;
    }
    // What a kept replay's header names.
    gArcadeMode = 1;
    gArcadeDifficulty = settings.difficulty;
    gArcadeStage = boss ? ARCADE_BOSS_STAGE : 1;
    SRand(static_cast<int>(seed));
    gStageKind = pairing.stageKind;
    gBackgroundKind = pairing.stageKind == STAGE_RANDOM_PANELS ? GetRand(5) : pairing.stageKind;
    BoutStart start;
    start.seed = GetRandState();
    start.computerPace = settings.difficulty;
    SetUpBout(start);
    BeginReplayRecording();
}

// The hits of a frame, by the attacker's side and hit class.
void CountHits(const BoutEvents& events, LabBoutResult& result) {
    for (int i = 0; i < events.count; ++i) {
        const BoutEvent& event = events.list[i];
        if (event.kind != EVENT_HIT || event.side < 1 || event.side > 2 || event.hitClass >= HIT_CLASSES) continue;
        result.hits[event.side - 1][event.hitClass] += 1;
        result.damage[event.side - 1][event.hitClass] += event.amount;
    }
}

void Copy(char (&to)[256], const std::string& from) { std::snprintf(to, sizeof to, "%s", from.c_str()); }

// Keeps the bout so far as a replay, checks that it plays back to the same
// state, and names it in the result.
void KeepReplay(const LabSettings& settings, const LabPairing& pairing, int number, std::uint32_t seed,
                LabBoutResult& result) {
    EndReplayRecording(REPLAY_CUT_SHORT, result.note);
    const Replay& replay = gReplayRecorder.replay;
    char name[160];
    std::snprintf(name, sizeof name, "%s-vs-%s_stage%d_bout%d_seed%u%s", FighterFileName(pairing.p1),
                  FighterFileName(pairing.p2), pairing.stageKind, number, seed, REPLAY_EXTENSION);
    const std::string path = settings.out + "/replays/" + name;
    std::string error;
    if (!WriteFileAtomically(path, EncodeReplay(replay), &error)) {
        Copy(result.replay, "(not kept: " + error + ")");
        return;
    }
    Copy(result.replay, path);
    // The kept replay must show what happened: play it back from the file.
    auto copy = std::make_unique<Replay>();
    std::string why;
    if (!ReadReplayFile(path, copy.get(), &why)) {
        Copy(result.replay, path + " (cannot be read back: " + why + ")");
        return;
    }
    if (PlayReplayHeadless(*copy).desyncFrame != 0) Copy(result.replay, path + " (does not play back the same)");
}

}  // namespace

std::vector<LabPairing> PlanPairings(const LabSettings& settings) {
    std::vector<int> fighters = settings.fighters;
    if (fighters.empty())
        for (int id = 0; id < PLAYABLE_CHARACTERS; ++id) fighters.push_back(id);
    std::vector<int> stages = settings.stages;
    if (stages.empty())
        for (int kind = 0; kind < LAB_ALL_STAGES; ++kind) stages.push_back(kind);
    std::vector<LabPairing> plan;
    for (int p1 : fighters)
        for (int p2 : fighters)
            for (int stage : stages) plan.push_back({p1, p2, stage});
    // The arcade's boss always fights on the normal stage.
    if (settings.boss)
        for (int p1 : fighters) plan.push_back({p1, CHAR_BOSS, 0});
    return plan;
}

std::uint32_t LabBoutSeed(std::uint64_t master, const LabPairing& pairing, int number) {
    const std::uint64_t where = (static_cast<std::uint64_t>(pairing.p1) << 48) ^
                                (static_cast<std::uint64_t>(pairing.p2) << 40) ^
                                (static_cast<std::uint64_t>(pairing.stageKind) << 32) ^
                                static_cast<std::uint32_t>(number);
    return static_cast<std::uint32_t>(Mix(Mix(master) ^ where));
}

LabBoutResult RunLabBout(const LabSettings& settings, const std::vector<LabPairing>& plan, int pairing, int number) {
    const LabPairing& p = plan[static_cast<std::size_t>(pairing)];
    const std::uint32_t seed = LabBoutSeed(settings.seed, p, number);
    LabBoutResult result;
    result.pairing = pairing;
    result.number = number;
    StartLabBout(settings, p, seed);
    Watch watch;
    int frame = 0;
    const BoutInput noDevice;  // both sides are computers
    while (!BoutFinished()) {
        if (gLabStop) {
            result.abandoned = 1;
            break;
        }
        const BoutEvents& events = StepBout(noDevice);
        AddReplayFrame(noDevice, gBout);
        CountHits(events, result);
        frame += 1;
        if (gBattlePhase == PHASE_FIGHT) result.fightFrames += 1;
        if (const char* broken = BrokenBoutInvariant(watch)) {
            result.broken = 1;
            std::snprintf(result.note, sizeof result.note, "frame %d: %s", frame, broken);
            break;
        }
        if (result.fightFrames >= settings.frameLimit) {
            result.timedOut = 1;
            std::snprintf(result.note, sizeof result.note, "still fighting after %d frames", settings.frameLimit);
            break;
        }
    }
    result.p1Won = gP1.won;
    result.p2Won = gP2.won;
    if (result.broken || result.timedOut) KeepReplay(settings, p, number, seed, result);
    return result;
}
