// What every screen shares below the scenes: the game's title and the
// colours the screens draw with.
#pragma once

// The window's caption, which also starts each line the game writes to stderr.
constexpr char GAME_TITLE[] = "ガルヴェイン";

extern const unsigned int ColorWhite;
extern const unsigned int ColorBlack;
extern const unsigned int ColorRed;
extern const unsigned int ColorBlue;
extern const unsigned int ColorYellow;
