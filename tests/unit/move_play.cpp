#include "move_play.h"

#include "battle/battle_state.h"
#include "battle/battle_words.h"
#include "bout_driver.h"

void PlaceOn(Fighter& f, int row, int col) {
    OwnPanel(f).occupant = 0;
    const int startCol = f.side == 2 ? 5 : 2;
    const int startX = f.side == 2 ? 350 : 110;
    f.posX = startX + PANEL_W * (col - startCol);
    f.posY = 150 + PANEL_H * (row - 2);
    f.gridX = col;
    f.gridY = row;
    OwnPanel(f).occupant = f.side;
}

SeenHit PressAndWatch(int buttons, int frames) {
    SeenHit seen;
    const int start = gP2.hp;
    for (int frame = 1; frame <= frames; ++frame) {
        const int before = gP2.hp;
        StepBout(frame == 1 ? buttons : 0);
        if (seen.frame == 0 && gP2.hp < before) {
            seen.frame = frame;
            seen.damage = before - gP2.hp;
        }
    }
    seen.total = start - gP2.hp;
    return seen;
}

SeenHit SuperAndWatch(int gauge, int frames) {
    gP1.superGauge = gauge;
    gP1.sp = 50;
    return PressAndWatch(BTN_D, frames);
}
