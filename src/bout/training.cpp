#include "bout/training.h"

#include "bout/battle_state.h"
#include "bout/battle_words.h"
#include "bout/bout_events.h"
#include "bout/buttons.h"
#include "bout/setup.h"

namespace {

constexpr std::uint32_t TWO_BITS = 3u;

int SideShift(int side) { return TRAINING_SIDE_SHIFT + TRAINING_SIDE_BITS * (side - 1); }

// Both fighters start again from their set-up on a cleared field, as a new
// bout would, with what a session keeps: its settings, the dummy's control,
// the menu read-out, the fade and the backgrounds' scroll (the picture must
// not jump). The countdown is skipped.
void RestartTrainingBout() {
    const int dummy = gBout.trainingDummy;
    TrainingSide sides[3];
    for (int side = 1; side <= 2; ++side) {
        sides[side] = TrainingSide();
        sides[side].refillHp = gBout.trainingSides[side].refillHp;
        sides[side].fullSp = gBout.trainingSides[side].fullSp;
        sides[side].superGauge = gBout.trainingSides[side].superGauge;
    }
    const int pace = gBout.computerPace, padNow = gBout.pausePadNow, padPrev = gBout.pausePadPrev;
    const int fade = gBout.fade, leaving = gBout.leaving;
    const int scroll = gBgScroll, scrollY = gBgScrollY;
    SetUpBattle(gP1);
    SetUpBattle(gP2);
    gBout.training = 1;
    gBout.trainingDummy = dummy;
    for (int side = 1; side <= 2; ++side) gBout.trainingSides[side] = sides[side];
    gBout.computerPace = pace;
    gBout.pausePadNow = padNow;
    gBout.pausePadPrev = padPrev;
    gBout.fade = fade;
    gBout.leaving = leaving;
    gBgScroll = scroll;
    gBgScrollY = scrollY;
    gBattlePhase = PHASE_FIGHT;
    gReadyCount = -1;
    gPhaseTimer = 0;
    AssignInputSources();
}

// The dummy plays its side's bits in its own layout, or the computer plays
// it at the word's pace; a switch drops every press of the other.
void SetDummyControl(int level) {
    Fighter& dummy = gP2;
    gBout.trainingDummy = level;
    gBout.computerPace = level;
    const int wanted = level != 0 ? CONTROL_CPU : TRAINING_DUMMY_LAYOUT;
    if (dummy.selectedControlType == wanted) return;
    dummy.selectedControlType = wanted;
    // A confused dummy gets its new control when the confusion ends.
    if (dummy.controlType != CONTROL_CONFUSED) dummy.controlType = wanted;
    ClearButtonState(&dummy);
    AssignInputSources();
}

// A combo on a side runs on while that side cannot act of its own: it
// flinches, is held by a hit, stunned or pushed, or the field is frozen.
bool HeldByCombo(const Fighter& f) {
    return f.action == ACTION_FLINCH || f.paralyzed != 0 || f.hitStun > 0 || f.slideKind != 0 ||
           gSuperPhase != SUPER_NONE;
}

void CountHit(TrainingSide& t, int amount) {
    if (t.inCombo == 0) {
        t.comboHits = 0;
        t.comboDamage = 0;
    }
    t.inCombo = 1;
    t.comboHits += 1;
    t.comboDamage += amount;
    t.lastDamage = amount;
    t.lastHitFrame = gBattleFrame;
}

// The gauges stay where the side's settings hold them; a super under way
// keeps the gauge it started with.
void HoldGauges(Fighter& f, const TrainingSide& t) {
    if (t.fullSp != 0) f.sp = SP_MAX;
    if (gSuperPhase != SUPER_NONE || f.superActive != 0) return;
    if (t.superGauge == GAUGE_FULL) f.superGauge = SUPER_GAUGE_MAX;
    else if (t.superGauge == GAUGE_HALF) f.superGauge = SUPER_GAUGE_LEVEL1;
}

}  // namespace

std::uint32_t EncodeTrainingWord(const TrainingWord& word) {
    std::uint32_t bits = TRAINING_ON;
    if (word.reset) bits |= TRAINING_RESET;
    if (word.leave) bits |= TRAINING_LEAVE;
    bits |= (static_cast<std::uint32_t>(word.dummyComputer) & TWO_BITS) << TRAINING_DUMMY_SHIFT;
    for (int side = 1; side <= 2; ++side) {
        const TrainingSideSettings& s = word.sides[side];
        std::uint32_t sideBits = (static_cast<std::uint32_t>(s.superGauge) & TWO_BITS) << TRAINING_GAUGE_SHIFT;
        if (s.refillHp != 0) sideBits |= TRAINING_REFILL_HP_BIT;
        if (s.fullSp != 0) sideBits |= TRAINING_FULL_SP_BIT;
        bits |= sideBits << SideShift(side);
    }
    return bits;
}

TrainingWord DecodeTrainingWord(std::uint32_t bits) {
    TrainingWord word;
    if ((bits & TRAINING_ON) == 0) return word;
    word.reset = (bits & TRAINING_RESET) != 0;
    word.leave = (bits & TRAINING_LEAVE) != 0;
    word.dummyComputer = static_cast<int>((bits >> TRAINING_DUMMY_SHIFT) & TWO_BITS);
    for (int side = 1; side <= 2; ++side) {
        const std::uint32_t sideBits = bits >> SideShift(side);
        TrainingSideSettings& s = word.sides[side];
        s.refillHp = (sideBits & TRAINING_REFILL_HP_BIT) != 0 ? 1 : 0;
        s.fullSp = (sideBits & TRAINING_FULL_SP_BIT) != 0 ? 1 : 0;
        const int gauge = static_cast<int>((sideBits >> TRAINING_GAUGE_SHIFT) & TWO_BITS);
        s.superGauge = gauge < SUPER_GAUGE_MODES ? gauge : GAUGE_AS_PLAYED;
    }
    return word;
}

void StartTrainingFrame(std::uint32_t bits) {
    if ((bits & TRAINING_ON) == 0) return;
    const TrainingWord word = DecodeTrainingWord(bits);
    gBout.training = 1;
    for (int side = 1; side <= 2; ++side) {
        TrainingSide& t = gBout.trainingSides[side];
        t.refillHp = word.sides[side].refillHp;
        t.fullSp = word.sides[side].fullSp;
        t.superGauge = word.sides[side].superGauge;
    }
    if (word.reset) RestartTrainingBout();
    if (word.leave) gBout.leaving = 1;
    SetDummyControl(word.dummyComputer);
    if (gBattlePhase == PHASE_READY) {
        gBattlePhase = PHASE_FIGHT;
        gReadyCount = -1;
        gPhaseTimer = 0;
    }
}

void EndTrainingFrame() {
    if (gBout.training == 0) return;
    bool hit[3] = {false, false, false};
    for (int i = 0; i < gBoutEvents.count; ++i) {
        const BoutEvent& event = gBoutEvents.list[i];
        if (event.kind != EVENT_HIT || (event.side != 1 && event.side != 2)) continue;
        const int defender = 3 - event.side;
        CountHit(gBout.trainingSides[defender], event.amount);
        hit[defender] = true;
    }
    for (int side = 1; side <= 2; ++side) {
        TrainingSide& t = gBout.trainingSides[side];
        Fighter& f = FighterOfSide(side);
        if (t.inCombo != 0 && !hit[side] && !HeldByCombo(f)) t.inCombo = 0;
        HoldGauges(f, t);
        const bool refills = t.refillHp != 0 && t.inCombo == 0 && gBattlePhase == PHASE_FIGHT;
        if (refills && f.hp > 0 && f.hp < f.maxHp) f.hp = f.maxHp;
    }
}

bool RestartAfterKnockOut() {
    if (gBout.training == 0) return false;
    RestartTrainingBout();
    return true;
}
