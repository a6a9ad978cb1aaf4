#include "assetgen.h"

// To be drawn: the pictures of this topic are not generated yet.
void AddMusic(std::vector<SoundJob>&) {}
