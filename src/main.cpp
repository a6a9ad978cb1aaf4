// The game executable: the game on the SDL kit.
#include "shell/main_loop.h"

int main() { return GameMain(); }
