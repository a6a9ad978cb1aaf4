#include "screens_draw.h"

namespace screens {
void AddArcadePictures(std::vector<PictureJob>&) {}
}  // namespace screens
