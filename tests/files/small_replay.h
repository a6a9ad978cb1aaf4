// Real replays to test the readers with: short bouts recorded through the
// game's own frame pass on the fake kit.
#pragma once

#include <vector>

// How the game reaches the bout: the versus selection, the arcade's versus
// screen (with CHAR_BOSS as side 2, the boss's stage), the selection into a
// training session, or --training (straight from the loading screen, with
// no transition before the session).
enum class ReplayRoute { VERSUS, ARCADE, TRAINING, TRAINING_AT_START };

struct ReplayRecipe {
    int frames = 60;
    int p1Char = 0, p2Char = 9;
    int stageKind = 0;  // the selection's stage choice (versus and training)
    ReplayRoute route = ReplayRoute::VERSUS;
    bool afterABout = false;  // the game runs on from where the last recording left it
};

// The file's bytes of the bout of `recipe`, from its start (the fade in and
// the ready countdown first). Both sides are the computer but in training,
// where side 1 is the keyboard. Leaves the game where the bout stopped.
std::vector<unsigned char> RecordReplay(const ReplayRecipe& recipe);
// A versus bout of `frames` frames between two computers.
std::vector<unsigned char> RecordSmallReplay(int frames, int p1Char = 0, int p2Char = 9, int stageKind = 0);
