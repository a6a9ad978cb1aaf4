#include "battle_draw.h"
void AddMagicEffectPictures(std::vector<PictureJob>&) {}
