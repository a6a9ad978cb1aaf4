// The action state machine, the shot, the charge shot, the super freeze
// start and the panel change.
#pragma once

struct Fighter;

enum Action {
    ACTION_IDLE = 0,
    ACTION_FLINCH = 1,
    ACTION_KO = 2,
    ACTION_MOVE = 3,          // a step; also the vanish / reappear of warps
    ACTION_SHOT = 4,
    ACTION_CHARGE_SHOT = 5,
    ACTION_SPECIAL1 = 6,
    ACTION_SPECIAL2 = 7,
    ACTION_SUPER1 = 8,
    ACTION_SUPER2 = 9,        // also the decoy's counter strike
};
constexpr int ACTION_COUNT = 10;

// How long an action lasts and which sprite cells it shows.
struct ActionTiming {
    int duration;        // frames; framesPerImage * imageCount
    int framesPerImage;
    int imageCount;
    int firstImage;      // first cell in the sprite sheet
};

// [charId][action]. Writable: character 13 copies the row of the fighter
// whose move it performs.
extern ActionTiming gActionTiming[15][ACTION_COUNT];

void StartFighterActions(Fighter& self, Fighter& opponent);
void UpdateFighterActions(Fighter& self, Fighter& opponent);
void MoveShots(Fighter& self, Fighter& opponent);
// The one way a panel's type changes during a bout.
void PanelChange(int column, int row, int newType, Fighter& owner);
