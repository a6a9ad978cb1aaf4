#include "battle_draw.h"
void AddStatusEffectPictures(std::vector<PictureJob>&) {}
void AddWeaponEffectPictures(std::vector<PictureJob>&) {}
void AddMagicEffectPictures(std::vector<PictureJob>&) {}
void AddBossEffectPictures(std::vector<PictureJob>&) {}
void AddEffectPictures(std::vector<PictureJob>& jobs) {
    AddStatusEffectPictures(jobs);
    AddWeaponEffectPictures(jobs);
    AddMagicEffectPictures(jobs);
    AddBossEffectPictures(jobs);
}
