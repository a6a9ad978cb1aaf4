// Playing one move through the real battle frame for the move tests: place
// the fighters, press, and watch what lands on the opponent.
#pragma once

struct Fighter;

// Puts a fighter on the panel (row, col), its sprite and occupancy with it.
void PlaceOn(Fighter& f, int row, int col);

// The first hit side 2 takes: the frame it landed on (the press is frame 1;
// 0 when nothing landed) and the hit points it took.
struct SeenHit {
    int frame = 0;
    int damage = 0;
    int total = 0;  // hit points lost over all the frames
};

// Side 1 holds `buttons` on the first frame only; then `frames` frames run
// in all. Side 2 stands still.
SeenHit PressAndWatch(int buttons, int frames);

// Side 1's super at the given gauge (full sp), pressed on the first frame.
SeenHit SuperAndWatch(int gauge, int frames);
