#include "services/game_words.h"

#include "kit/kit.h"

// Made before the entry point runs: GetColor works without the kit started.
const unsigned int ColorWhite = GetColor(255, 255, 255);
const unsigned int ColorBlack = GetColor(0, 0, 0);
const unsigned int ColorRed = GetColor(255, 0, 0);
const unsigned int ColorBlue = GetColor(0, 0, 255);
const unsigned int ColorYellow = GetColor(255, 255, 0);
