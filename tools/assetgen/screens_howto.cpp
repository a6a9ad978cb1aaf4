#include "screens_draw.h"

namespace screens {
void AddHowToPictures(std::vector<PictureJob>&) {}
}  // namespace screens
