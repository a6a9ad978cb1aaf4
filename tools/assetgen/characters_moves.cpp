// The specials and supers of each fighter, 10 frames each.
#include "characters_fx.h"
#include "characters_moves.h"

CellArt MoveCell(const Look& look, int, int) {
    CellArt art;
    art.pose = HoldPose(look);
    return art;
}
