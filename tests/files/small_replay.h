// A real replay to test the readers with: a short bout between two
// computers, recorded through the game's own frame pass on the fake kit.
#pragma once

#include <vector>

// The file's bytes of a bout of `frames` frames from its start (the fade in
// and the ready countdown first), fighters and stage kind as given. Leaves
// the game where the bout stopped.
std::vector<unsigned char> RecordSmallReplay(int frames, int p1Char = 0, int p2Char = 9, int stageKind = 0);
