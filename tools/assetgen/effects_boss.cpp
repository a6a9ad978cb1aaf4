#include "battle_draw.h"
void AddBossEffectPictures(std::vector<PictureJob>&) {}
