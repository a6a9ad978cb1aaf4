#include "battle_draw.h"
void AddWeaponEffectPictures(std::vector<PictureJob>&) {}
