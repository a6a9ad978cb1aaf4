#include "battle_draw.h"
void AddStagePictures(std::vector<PictureJob>&) {}
